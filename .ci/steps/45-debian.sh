#!/usr/bin/env bash
# The Debian source package, as a packager and the archive use it: the
# release tarball made twice (the same bytes), the source package built
# from it with dpkg-buildpackage, its whole test suite run, the build log
# checked by blhc and the program by hardening-check, lintian on the source
# and the binary package; the binary package for each other Debian release
# architecture cross-built (all at once), linted, and its program run
# under qemu-user on the end-to-end table; then the amd64 package
# installed, its settings file edited to name another data file, upgraded
# to a rebuilt package, run, removed and purged.
set -euo pipefail
cd "$(dirname "$0")/../.."
. .ci/lib.sh

# The cross compilers, in one call: they install together, but not with
# g++-multilib or gcc-multilib, which conflict with every one of them
# (apt: "held broken packages"); no step asks for those.
ensure_packages g++-aarch64-linux-gnu g++-arm-linux-gnueabi g++-arm-linux-gnueabihf \
  g++-i686-linux-gnu g++-mips64el-linux-gnuabi64 \
  g++-powerpc64le-linux-gnu g++-riscv64-linux-gnu g++-s390x-linux-gnu
report_time packages

# The end-to-end program of the build tree of .ci/run, made here when the
# step runs alone; it also makes the tarball (the dist target).
ci_configure -S . -B build >/dev/null
cmake --build build --target formasse_e2e_tests >/dev/null
work=$PWD/build-debian
rm -rf "$work"
mkdir -p "$work"

version=$(sed -n '1s/^formasse \([0-9.]*\) .*/\1/p' NEWS)
upstream=$(dpkg-parsechangelog -l debian/changelog -S Version)
[ "${upstream%-*}" = "$version" ] ||
  { echo "debian/changelog is $upstream, NEWS is $version" >&2; exit 1; }
cmp debian/copyright doc/copyright || { echo "debian/copyright is not doc/copyright" >&2; exit 1; }

echo "-- the release tarball, twice"
tarball=formasse-$version.tar.gz
cmake --build build --target dist >/dev/null
mv "build/$tarball" "$work/first.tar.gz"
sleep 1
cmake --build build --target dist >/dev/null
cmp "$work/first.tar.gz" "build/$tarball"
if tar -tzf "build/$tarball" | grep "^formasse-$version/debian/" >/dev/null; then
  echo "$tarball holds debian/" >&2; exit 1
fi
echo "$tarball: $(sha256sum <"build/$tarball" | cut -c 1-16)"

# Each build in a directory of its own: ARCH/formasse-VERSION, the tarball
# unpacked with debian/ added (the tarball has none), beside it as
# formasse_VERSION.orig.tar.gz.
unpack() {
  mkdir -p "$work/$1" &&
    cp "build/$tarball" "$work/$1/formasse_$version.orig.tar.gz" &&
    tar -xzf "build/$tarball" -C "$work/$1" &&
    cp -R debian "$work/$1/formasse-$version/"
}

# The qemu-user name and GNU triple of each architecture.
declare -A qemu=([arm64]=aarch64 [armel]=arm [armhf]=arm [i386]=i386 [mips64el]=mips64el
  [ppc64el]=ppc64le [riscv64]=riscv64 [s390x]=s390x)
declare -A triple=([arm64]=aarch64-linux-gnu [armel]=arm-linux-gnueabi [armhf]=arm-linux-gnueabihf
  [i386]=i686-linux-gnu [mips64el]=mips64el-linux-gnuabi64 [ppc64el]=powerpc64le-linux-gnu
  [riscv64]=riscv64-linux-gnu [s390x]=s390x-linux-gnu)
arches=(arm64 armel armhf i386 mips64el ppc64el riscv64 s390x)
# The jobs shared out among the builds: amd64's (with its tests) and the
# rebuild take more, the cross builds (no tests) little.
per=$((FORMASSE_CI_JOBS / 4))
[ "$per" -ge 1 ] || per=1

lint() {  # fails on any error or warning; its note that it runs as root is left out
  local out
  out=$(lintian --fail-on error,warning "$@" 2>&1) || { echo "$out"; return 1; }
  grep -v 'running with root privileges' <<<"$out" || true
}

# Installed-Size as dpkg-gencontrol counts it: each file and link its size
# in KiB rounded up, each directory (the top one too) 1, and the same for
# the control directory as it was then (DEBIAN/ and its conffiles list).
installed_size_true() {
  local deb=$1 stated counted
  stated=$(dpkg-deb -f "$deb" Installed-Size)
  counted=$(dpkg-deb --fsys-tarfile "$deb" | tar -tv | awk '
    $1 ~ /^d/ { n += 1; next } { n += int(($3 + 1023) / 1024) + ($3 == 0) } END { print n + 1 }')
  # grep reads to the end: with -q it would stop at the match, and tar,
  # cut off, would fail the pipeline.
  if dpkg-deb --ctrl-tarfile "$deb" | tar -t | grep -x './conffiles' >/dev/null; then
    counted=$((counted + 1))
  fi
  [ "$stated" = "$counted" ] || { echo "$deb: Installed-Size $stated, files $counted KiB" >&2; return 1; }
}

build_one() {
  case $1 in
    amd64)
      unpack amd64 && (cd "$work/amd64/formasse-$version" &&
        dpkg-buildpackage -us -uc -j"$((per * 2))" >"$work/amd64/build.log" 2>&1) &&
        blhc "$work/amd64/build.log" &&
        hardening-check --nocfprotection "$work/amd64/formasse-$version/debian/formasse/usr/lib/formasse/formasse" &&
        lint "$work/amd64/formasse_${version}-"*_amd64.changes &&
        installed_size_true "$work/amd64/formasse_${version}-"*_amd64.deb &&
        echo "amd64: tests passed, blhc and hardening-check clean, lintian clean on source and binary"
      ;;
    upgrade)
      # The same source with a changelog entry more: the upgrade installed
      # over the first package.
      unpack upgrade && (cd "$work/upgrade/formasse-$version" &&
        DEBFULLNAME=CI DEBEMAIL=ci@formasse.invalid dch -l +ci 'Rebuilt to try an upgrade.' &&
        DEB_BUILD_OPTIONS=nocheck dpkg-buildpackage -us -uc -b -j"$per" >../build.log 2>&1) &&
        echo "upgrade: $(ls "$work"/upgrade/*.deb | grep -v dbgsym | xargs -n1 basename)"
      ;;
    *)
      local deb dir="$work/$1"
      unpack "$1" && (cd "$dir/formasse-$version" &&
        DEB_BUILD_OPTIONS=nocheck dpkg-buildpackage -a "$1" -Pnocheck -d -us -uc -b -j"$per" >../build.log 2>&1) &&
        deb=$(echo "$dir/formasse_${version}-"*_"$1".deb) &&
        lint "$deb" && installed_size_true "$deb" &&
        dpkg-deb -x "$deb" "$dir/root" &&
        FORMASSE_EXE="$dir/root/usr/lib/formasse/formasse" \
          FORMASSE_RUNNER="$(command -v "qemu-${qemu[$1]}") -L /usr/${triple[$1]}" \
          build/tests/formasse_e2e_tests --gtest_brief=1 &&
        echo "$1: lintian clean, the end-to-end table passed under qemu-${qemu[$1]}"
      ;;
  esac
}
last_line() {
  tail -n 1 "$1"
}
status=0
run_in_parallel "$work/logs" build_one last_line amd64 upgrade "${arches[@]}" || status=$?
[ "$status" -eq 0 ] || exit "$status"

echo "-- installed, its settings file edited, upgraded, removed, purged"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
weight_of_h() {  # formasse H 3, from / so that only the program's directory holds data
  (cd / && /usr/bin/formasse H 3) | tr -d '\r' | awk 'NF { w = $NF } END { print w }'
}
# A run stopped between the install and the purge leaves the package
# behind with its edited settings file, which an install of the same
# version keeps: gone first, so that the shipped settings are read.
if dpkg-query -W formasse >/dev/null 2>&1; then apt_get purge -y -qq formasse >/dev/null; fi
apt_get install -y -qq "$(echo "$work/amd64/formasse_${version}-"*_amd64.deb)" >/dev/null
[ "$(weight_of_h)" = 1.008 ]
# Another data file, whose H weighs 2.016, named on the settings file's
# 11th line.
LC_ALL=C sed '2s/,1\.008\r$/,2.016\r/' /usr/share/formasse/ATOMDATA.CSV >"$tmp/ATOMDATA.CSV"
chmod 0644 "$tmp/ATOMDATA.CSV"
chmod 0755 "$tmp"
sed -i "11s|.*|DataFile=$tmp/ATOMDATA.CSV|" /etc/formasse/ATOMDATA.INI
[ "$(weight_of_h)" = 2.016 ]
# Another user runs it too (the package's directories are not its builder's only).
[ "$(su nobody -s /bin/sh -c 'cd / && /usr/bin/formasse H 3' | tr -d '\r' | awk 'NF { w = $NF } END { print w }')" = 2.016 ]
cp /etc/formasse/ATOMDATA.INI "$tmp/edited.ini"
apt_get install -y -qq "$(ls "$work"/upgrade/formasse_*.deb | grep -v dbgsym)" >/dev/null
dpkg-query -W -f='${Version}\n' formasse | grep -q '+ci'
cmp /etc/formasse/ATOMDATA.INI "$tmp/edited.ini"
[ "$(weight_of_h)" = 2.016 ]
echo "the upgrade kept the edited settings file: formasse H 3 weighs 2.016"
# apt-get's remove and purge are dpkg -r and dpkg -P, with the wait for
# the package lock that dpkg has not.
apt_get remove -y -qq formasse >/dev/null
for f in /usr/bin/formasse /usr/lib/formasse /usr/share/formasse /usr/share/man/man1/formasse.1.gz \
  /usr/share/doc/formasse; do
  if [ -e "$f" ] || [ -L "$f" ]; then echo "left behind by dpkg -r: $f" >&2; exit 1; fi
done
[ -f /etc/formasse/ATOMDATA.INI ] || { echo "dpkg -r removed the conffile" >&2; exit 1; }
apt_get purge -y -qq formasse >/dev/null
if [ -e /etc/formasse ]; then echo "left behind by dpkg -P: /etc/formasse" >&2; exit 1; fi
echo "removed: only the settings file stayed; purged: nothing stayed"
report_time "Debian step"
