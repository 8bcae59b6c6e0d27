#!/usr/bin/env bash
# Installs everything Veltrano needs to build, run and test on Debian 12:
# compiler, CMake, Ninja, pkg-config, Qt 6 (with Qt Charts and Qt Svg for the
# distribution window; Qt Charts' CMake files need Qt OpenGL's), GoogleTest,
# Google Benchmark, MPFR (test reference), Boost.Math (the angular
# distribution's special functions and its test's 50-digit quadrature), clang
# (fuzzing), locales, fonts, Xvfb, a window manager (openbox), the X tools of
# the end-to-end test, Qt's Wayland plugin and a compositor to test it on
# (weston), a D-Bus session with the AT-SPI bus and Python's AT-SPI client
# (the screen reader test), pybind11, Python's headers and numpy (the Python
# module; matplotlib draws the manual's plot of a scan), venv, setuptools and
# wheel (`pip install .` into a virtual environment), mypy (its stubtest
# checks the module's type stubs), and debootstrap,
# lintian and curl for the package check. Installs only what is missing; needs root or sudo.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config make libx11-dev libxcb1-dev
  qt6-base-dev libgl-dev
  qt6-charts-dev qt6-svg-dev libqt6opengl6-dev
  libgtest-dev libgmock-dev libbenchmark-dev libmpfr-dev libboost-math-dev
  clang libclang-rt-14-dev
  locales
  fonts-liberation fonts-dejavu-core
  libxdamage-dev
  xvfb xauth xdotool xclip x11-utils imagemagick openbox
  desktop-file-utils appstream groff-base
  qt6-wayland weston dbus at-spi2-core python3-pyatspi
  pybind11-dev python3-dev python3-numpy python3-matplotlib
  python3-venv python3-setuptools python3-wheel python3-mypy python3-periodictable
  python3-xraylib
  debootstrap lintian curl clang-format git
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "run as root or install sudo" >&2; exit 1; }
  as_root=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
