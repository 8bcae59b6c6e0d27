#!/usr/bin/env bash
# Runs the CI (.ci/run) as a new machine would: on a clean clone of the
# current commit, inside a fresh minimal Debian 12 (debootstrap
# --variant=minbase bookworm) that has nothing but the base system.
#
#   scripts/ci-in-fresh-debian.sh [WORK-DIR]      (default: build-fresh-ci)
#
# The minimal system is built once and kept as WORK-DIR/bookworm-minbase.tar.gz;
# every run unpacks a fresh copy of it into WORK-DIR/root, clones the
# repository's HEAD into it (committed work only) and runs
# `CI=true bash .ci/run` there with /proc, /sys and /dev mounted (the package
# check builds a Debian of its own inside). The log goes to WORK-DIR/ci.log.
# Needs root, debootstrap and the Debian mirror (VELTRANO_DEBIAN_MIRROR,
# default http://deb.debian.org/debian).
set -euo pipefail
cd "$(dirname "$0")/.."
[ "$(id -u)" -eq 0 ] || { echo "needs root (debootstrap and chroot)" >&2; exit 1; }
command -v debootstrap >/dev/null || { echo "debootstrap is missing (apt-get install debootstrap)" >&2; exit 1; }
work=$(realpath -m "${1:-build-fresh-ci}")
mirror=${VELTRANO_DEBIAN_MIRROR:-http://deb.debian.org/debian}
tarball=$work/bookworm-minbase.tar.gz
root=$work/root
mkdir -p "$work"

unmount_all() {
  local point
  for point in dev/shm dev/pts dev sys proc; do
    mountpoint -q "$root/$point" && umount -l "$root/$point"
  done
  return 0
}
trap unmount_all EXIT

if [ ! -f "$tarball" ]; then
  rm -rf "$work/bootstrap"
  debootstrap --variant=minbase bookworm "$work/bootstrap" "$mirror"
  tar -C "$work/bootstrap" -czf "$tarball" .
  rm -rf "$work/bootstrap"
fi

unmount_all
rm -rf "$root"
mkdir -p "$root"
tar -C "$root" -xzf "$tarball"
cp /etc/resolv.conf "$root/etc/resolv.conf"
# The clone: exactly what is committed, as CI sees it.
git bundle create "$work/head.bundle" HEAD >/dev/null
mkdir -p "$root/src"
git clone -q "$work/head.bundle" "$root/src/veltrano"
mount -t proc proc "$root/proc"
mount -t sysfs sys "$root/sys"
mount --bind /dev "$root/dev"
mount --bind /dev/pts "$root/dev/pts"
mount -t tmpfs shm "$root/dev/shm"
echo "CI in a fresh Debian 12 at $(git rev-parse --short HEAD); log: $work/ci.log"
status=0
chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
  LANG=C.UTF-8 CI=true bash -c 'cd /src/veltrano && bash .ci/run' >"$work/ci.log" 2>&1 || status=$?
tail -n 20 "$work/ci.log"
exit $status
