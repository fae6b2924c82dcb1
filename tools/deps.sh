#!/bin/sh
# Installs what the build and the tests need on Debian 12 and is quick when
# everything is there already. Needs root (or sudo).
set -e
packages="wine wine32:i386 g++-mingw-w64-i686-posix xvfb fonts-wine libboost-dev googletest cmake ninja-build"
missing=""
for p in $packages; do
  dpkg -s "$p" >/dev/null 2>&1 || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO=sudo
echo "installing:$missing"
$SUDO dpkg --add-architecture i386
$SUDO apt-get update -q
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q $missing
