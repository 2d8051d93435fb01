#!/usr/bin/env bash
# Installs what building, running and testing Fenrik needs on Debian 12.
# Runs as root (or through sudo); does nothing when everything is there.
set -euo pipefail

packages=(
  g++ cmake make pkg-config clang-format git
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev libgl-dev qt6-tools-dev qt6-l10n-tools qt6-translations-l10n qt6-svg-dev
  fonts-noto-cjk fonts-dejavu-core
  xvfb xauth xdotool x11-apps imagemagick
  texlive-latex-base texlive-pictures ghostscript python3
  texlive-latex-recommended texlive-luatex
  # The report's tests: pdftotext, pdffonts, pdfinfo and pdftoppm read its
  # PDF back; LuaTeX-ja typesets a Japanese report.tex.
  poppler-utils texlive-lang-japanese
  valgrind clang-14 libclang-rt-14-dev llvm-14
  dpkg-dev file librsvg2-bin desktop-file-utils appstream man-db
  strace  # the lock tests make flock(2) fail inside the static fenrik-batch
  # The install test reads the model files' type back as the desktop does.
  shared-mime-info libglib2.0-bin
  # The modes and the critical load factor: Eigen's symmetric eigen-solvers, and
  # numpy and scipy, against which the tests check them.
  libeigen3-dev python3-numpy python3-scipy
  # The accessibility test walks the windows through the bridge on a
  # private session bus.
  at-spi2-core python3-pyatspi gir1.2-atspi-2.0 dbus
  # The sparse factorisation's ordering takes Eigen too; CalculiX is a
  # reference the large models' tests and benchmarks compare with.
  calculix-ccx
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
echo "Installing: ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
