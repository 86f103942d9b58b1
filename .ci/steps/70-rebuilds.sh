#!/usr/bin/env bash
# Building again. The program alone (-DFORMASSE_TESTS=OFF), from a copy of
# the source tree whose shipped data file is then edited: the next build
# puts the new data beside the program. Then the portable tarball, the
# Windows zip, the web page and the Debian package, each built twice, the
# first time under umask 022 and the second under 077, in fresh build
# trees at the same time: the same bytes both times (SOURCE_DATE_EPOCH, by
# default the time of the commit, see cmake/package.cmake; the Debian
# package takes its time from debian/changelog).
set -euo pipefail
cd "$(dirname "$0")/../.."
. .ci/lib.sh

ensure_packages cmake g++ make build-essential dpkg-dev debhelper fakeroot file git g++-mingw-w64-x86-64 emscripten nodejs
work=$PWD/build-rebuilds
rm -rf "$work"
mkdir -p "$work/source"

echo "-- the program alone, then its data file edited"
tar -c --exclude='./build*' --exclude=./web/node_modules --exclude=./.git . | tar -x -C "$work/source"
tree=$work/source
begin=$SECONDS
ci_configure -S "$tree" -B "$tree/build" -DFORMASSE_TESTS=OFF >/dev/null
cmake --build "$tree/build" >/dev/null
echo "the program alone built in $((SECONDS - begin)) s"
if [ -e "$tree/build/tests" ]; then echo "-DFORMASSE_TESTS=OFF built the tests" >&2; exit 1; fi
weight_of_h() {  # formasse H 3, from / so that only the program's directory holds data
  (cd / && "$tree/build/formasse" H 3) | tr -d '\r' | awk 'NF { w = $NF } END { print w }'
}
[ "$(weight_of_h)" = 1.008 ]
# The data only: the program is not linked again.
LC_ALL=C sed -i '2s/,1\.008\r$/,2.016\r/' "$tree/data/ATOMDATA.CSV"
cmake --build "$tree/build" >/dev/null
cmp "$tree/data/ATOMDATA.CSV" "$tree/build/ATOMDATA.CSV"
[ "$(weight_of_h)" = 2.016 ]
echo "the edited data reached the build: formasse H 3 weighs 2.016"

echo "-- each package built twice"
# The umask of the first build and of the second.
umask_of=([1]=022 [2]=077)
configure_twice() {  # NAME and the cmake arguments of its build
  local name=$1 i
  shift
  for i in 1 2; do
    (umask "${umask_of[$i]}" && ci_configure "$@" -B "$work/$name-$i" -DFORMASSE_TESTS=OFF >/dev/null &&
      cmake --build "$work/$name-$i" >/dev/null) || return 1
  done
}
package_twice() {  # NAME GENERATOR and the cmake arguments of its build
  local name=$1 generator=$2 i
  shift 2
  configure_twice "$name" "$@" || return 1
  for i in 1 2; do
    # In another second than the first, so that the time of packing, if it
    # reached the archive, would make the two differ.
    [ "$i" = 1 ] || sleep 1
    (umask "${umask_of[$i]}" &&
      cpack -G "$generator" --config "$work/$name-$i/CPackConfig.cmake" -B "$work/$name-$i/package" \
        >/dev/null) || return 1
  done
}
build_twice() {
  case $1 in
    tgz) package_twice tgz TGZ -S . && same "$work"/tgz-{1,2}/package/formasse-*-linux-*.tar.gz ;;
    deb) debian_twice ;;
    zip) package_twice zip ZIP --preset windows && same "$work"/zip-{1,2}/package/formasse-*-win64.zip ;;
    page) preset_environment web && configure_twice page --preset web &&
            same "$work"/page-{1,2}/web/formasse.html ;;
  esac
}
# The environment a preset gives its builds (for the web's, NODE_PATH for
# Debian's Emscripten), for builds in trees of their own.
preset_environment() {
  local name value
  while IFS='=' read -r name value; do
    export "$name=$value"
  done < <(cmake --preset "$1" -N | sed -n '/^Preset environment variables:/,$ s/^  \([A-Za-z_][A-Za-z0-9_]*\)="\(.*\)"$/\1=\2/p')
}
# The Debian package from the release tarball, built twice in the same
# place (the build path reaches the debugging symbols), without its tests.
debian_twice() {
  local src=$work/debian/formasse-$version i
  ci_configure -S . -B "$work/dist" -DFORMASSE_TESTS=OFF >/dev/null &&
    cmake --build "$work/dist" --target dist >/dev/null || return 1
  for i in 1 2; do
    rm -rf "$work/debian" && mkdir -p "$work/debian" &&
      tar -xzf "$work/dist/formasse-$version.tar.gz" -C "$work/debian" &&
      cp -R debian "$src/" &&
      (cd "$src" && umask "${umask_of[$i]}" &&
        DEB_BUILD_OPTIONS=nocheck dpkg-buildpackage -us -uc -b -j"$FORMASSE_CI_JOBS" >"$work/debian-$i.log" 2>&1) &&
      mkdir -p "$work/deb-$i" && mv "$work"/debian/formasse_*.deb "$work/deb-$i/" || return 1
  done
  same "$work"/deb-{1,2}/formasse_*.deb
}
version=$(sed -n '1s/^formasse \([0-9.]*\) .*/\1/p' NEWS)
same() {
  cmp "$1" "$2" && echo "${1##*/}: $(sha256sum <"$1" | cut -c 1-16)"
}
last_line() {
  tail -n 1 "$1"
}
status=0
run_in_parallel "$work/logs" build_twice last_line tgz zip page deb || status=$?
report_time "rebuilds step"
exit "$status"
