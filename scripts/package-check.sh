#!/usr/bin/env bash
# The Debian packages as a user installs them. Builds the packages with CPack
# (veltrano, and python3-veltrano where the build has the Python module), has
# lintian check each (no error allowed), installs them with apt-get into a
# fresh minimal Debian 12 (debootstrap --variant=minbase bookworm), pulling
# every dependency from the Debian mirror, and there checks that
#   - veltrano-batch gives, for the window's initial texts, what the build's
#     veltrano-batch gives;
#   - Debian's python3 imports the module veltrano, whose calculate gives the
#     same eight texts;
#   - veltrano starts on Qt's offscreen platform, shows its window and ends
#     with exit code 0 when the window is closed;
#   - `man veltrano` and `man veltrano-batch` show their pages;
#   - the menu entry, the metainfo and the icon are in place;
#   - every program and library the packages install finds the libraries
#     it needs.
#
# usage: scripts/package-check.sh [--no-skip] [BUILD-DIR]   (default: build)
# The build folder must hold a build with the tests (the close hook of the
# end-to-end tests closes the window). The minimal Debian is built once and
# kept as a tarball in BUILD-DIR/package-check; each run unpacks a fresh copy.
#
# Needs root (debootstrap and chroot), debootstrap, lintian and the Debian
# mirror (VELTRANO_DEBIAN_MIRROR, default http://deb.debian.org/debian); where
# one is missing it says so and skips, with exit code 0 — or, with --no-skip
# (as CI runs it), fails with exit code 1.
set -euo pipefail

cd "$(dirname "$0")/.."
skip_status=0
if [[ ${1:-} == --no-skip ]]; then
  skip_status=1
  shift
fi
build=$(realpath "${1:-build}")
mirror=${VELTRANO_DEBIAN_MIRROR:-http://deb.debian.org/debian}
started=$SECONDS

skip() {
  if ((skip_status)); then
    echo "package check FAILED: it cannot run here: $*" >&2
  else
    echo "package check SKIPPED: $*"
  fi
  exit $skip_status
}
fail() {
  echo "package check FAILED: $*" >&2
  exit 1
}
step() { echo "package check: $* ($((SECONDS - started)) s)"; }
# wait_until, process_ended and the close hook's steps, as the end-to-end
# tests take them (they call fail above).
source tests/e2e/close_hook_steps.sh

[[ $(id -u) -eq 0 ]] || skip "not running as root (debootstrap and chroot need root)"
command -v debootstrap >/dev/null || skip "debootstrap is not installed"
command -v lintian >/dev/null || skip "lintian is not installed"
curl -fsI --max-time 20 "$mirror/dists/bookworm/Release" >/dev/null ||
  skip "the Debian mirror $mirror is not reachable"

close_hook=$build/tests/e2e/veltrano-close-hook.so
[[ -f $close_hook ]] || fail "$close_hook is missing: build with the tests first"

step "building the packages"
rm -f "$build"/veltrano_*.deb "$build"/python3-veltrano_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
debs=("$build"/veltrano_*.deb)
[[ -f ${debs[0]} ]] || fail "cpack made no package"
deb=${debs[0]}
python_debs=("$build"/python3-veltrano_*.deb)
python_deb=
[[ -f ${python_debs[0]} ]] && python_deb=${python_debs[0]}
packages=("$deb" ${python_deb:+"$python_deb"})

for package in "${packages[@]}"; do
  step "lintian $(basename "$package")"
  lintian --fail-on error "$package" || fail "lintian reports errors in $(basename "$package")"
done

work=$build/package-check
root=$work/root
cache=$work/bookworm-minbase.tar.gz
mkdir -p "$work"

app=
cleanup() {
  # The window program, where a failed step left it running (a job that has
  # ended and been waited for is no longer listed, so no other process is hit).
  if [[ -n $app ]] && jobs -p | grep -qx "$app"; then kill "$app" 2>/dev/null || true; fi
  mountpoint -q "$root/proc" && umount "$root/proc"
  return 0
}
trap cleanup EXIT

if [[ ! -f $cache ]]; then
  step "debootstrap --variant=minbase bookworm"
  rm -rf "$work/bootstrap"
  debootstrap --variant=minbase bookworm "$work/bootstrap" "$mirror" >"$work/debootstrap.log" 2>&1 ||
    fail "debootstrap failed; see $work/debootstrap.log"
  tar -C "$work/bootstrap" -czf "$cache.part" . && mv "$cache.part" "$cache"
  rm -rf "$work/bootstrap"
fi

step "a fresh minimal Debian 12"
rm -rf "$root"
mkdir -p "$root"
tar -C "$root" -xzf "$cache"
mount -t proc proc "$root/proc" 2>/dev/null || echo "package check: /proc not mounted in the root"
cp /etc/resolv.conf "$root/etc/resolv.conf"
cp "${packages[@]}" "$close_hook" "$root/tmp/"

in_root() {
  chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
    DEBIAN_FRONTEND=noninteractive "$@"
}

local_debs=()
for package in "${packages[@]}"; do local_debs+=("./$(basename "$package")"); done
step "apt-get install ${local_debs[*]}"
in_root apt-get update -qq >"$work/apt.log" 2>&1 || fail "apt-get update failed; see $work/apt.log"
in_root sh -c 'cd /tmp && apt-get install -y -q "$@"' sh "${local_debs[@]}" >>"$work/apt.log" 2>&1 ||
  fail "apt-get install failed; see $work/apt.log"

step "veltrano-batch"
initial_texts=$'50\t28\t1\t58\t1\t1'
expected=$(printf '%s\n' "$initial_texts" | "$build/batch/veltrano-batch")
installed=$(printf '%s\n' "$initial_texts" | in_root veltrano-batch)
[[ -n $expected ]] || fail "the build's veltrano-batch gave nothing"
[[ $installed == "$expected" ]] ||
  fail "the installed veltrano-batch gives '$installed', the build's '$expected'"

if [[ -n $python_deb ]]; then
  step "import veltrano"
  texts=$(in_root python3 -c 'import veltrano; print("\t".join(veltrano.calculate(50, 28, 1, 58, 1, 1).texts))') ||
    fail "Debian's python3 cannot use the module veltrano"
  [[ $texts$'\t' == "$expected" ]] ||
    fail "the installed module gives '$texts', the build's veltrano-batch '$expected'"
  in_root python3 -c 'import os, veltrano
folder = os.path.dirname(veltrano.__file__)
assert {"__init__.pyi", "py.typed"} <= set(os.listdir(folder)), os.listdir(folder)' ||
    fail "the installed package veltrano lacks its type stubs or py.typed"
fi

step "veltrano on the offscreen platform"
install -d -m 700 "$root/run/user/0"
# Started straight from this shell, so that $! is the program itself (chroot
# and env replace themselves by it).
chroot "$root" /usr/bin/env -i PATH=/usr/bin:/bin HOME=/root LANG=C.UTF-8 \
  XDG_RUNTIME_DIR=/run/user/0 QT_QPA_PLATFORM=offscreen \
  LD_PRELOAD="/tmp/$(basename "$close_hook")" veltrano 2>"$work/veltrano.log" &
app=$!
await_shown_through_hook "$work/veltrano.log" 'shown: Veltrano 394x354 on offscreen'
close_through_hook "$work/veltrano.log"
app=

step "man veltrano, man veltrano-batch"
in_root apt-get install -y -q man-db >>"$work/apt.log" 2>&1 || fail "could not install man-db"
for page in veltrano veltrano-batch; do
  shown=$(in_root man -P cat "$page" 2>/dev/null) || fail "man $page shows nothing"
  grep -q "^NAME" <<<"$shown" && grep -q "$page" <<<"$shown" || fail "man $page: $shown"
done

step "menu entry, metainfo, icon"
for file in /usr/share/applications/org.veltrano.Veltrano.desktop \
  /usr/share/metainfo/org.veltrano.Veltrano.metainfo.xml \
  /usr/share/icons/hicolor/scalable/apps/org.veltrano.Veltrano.svg; do
  [[ -s $root$file ]] || fail "$file is not installed"
done

step "libraries of every installed program and plugin"
while read -r file; do
  [[ -f $root$file && ! -L $root$file ]] || continue
  [[ $(head -c4 "$root$file" | od -An -c | tr -d ' ') == 177ELF ]] || continue
  missing=$(in_root ldd "$file" | grep 'not found' || true)
  [[ -z $missing ]] || fail "$file lacks libraries: $missing"
done < <(in_root dpkg -L veltrano ${python_deb:+python3-veltrano})

step "passed: ${local_debs[*]} install and run on a fresh Debian 12"
