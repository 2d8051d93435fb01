#!/usr/bin/env bash
# Builds the Debian package fenrik_VERSION_amd64.deb into the current
# repository's top folder (or the folder given as $1): installs what is
# missing, configures a release build for /usr in build-package/, and lets
# CPack make the package, its dependencies computed by dpkg-shlibdeps.
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-.}")
bash scripts/install-deps.sh
dir=build-package
rm -rf "$dir"
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr \
  -DFENRIK_BUILD_TESTS=OFF -DFENRIK_BUILD_BENCHMARKS=OFF -DFENRIK_WERROR="${FENRIK_WERROR:-OFF}" >/dev/null
jobs=$(nproc)
[ "$jobs" -gt 8 ] && jobs=8
cmake --build "$dir" -j"$jobs"
if ! (cd "$dir" && cpack -G DEB) >"$dir/cpack.log" 2>&1; then
  cat "$dir/cpack.log"
  exit 1
fi
mkdir -p "$out"
package=$(ls "$dir"/fenrik_*_*.deb)
cp "$package" "$out/"
echo "Package: $out/$(basename "$package")"
