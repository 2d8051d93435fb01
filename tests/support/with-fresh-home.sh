#!/bin/bash
# Runs a test command with a home and a settings folder of its own, empty at
# the start and removed after, so that no test reads or writes the settings
# of the developer who runs it.
set -u
home=$(mktemp -d "${TMPDIR:-/tmp}/fenrik-home-XXXXXX") || exit 1
mkdir "$home/config"
export HOME="$home" XDG_CONFIG_HOME="$home/config"
"$@"
status=$?
rm -rf "$home"
exit "$status"
