#!/usr/bin/env bash
# The Debian package, made by CPack from the build folder: its control fields, its dependencies
# (dpkg-shlibdeps plus the libraries JUCE opens at run time), its file list, and the unpacked
# files checked like an install under /usr.
# usage: deb.sh BUILD_DIR
set -uo pipefail
build="$1"
source "$(dirname "$0")/checks.sh"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

if ! cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/out" > "$scratch/cpack.log" 2>&1; then
    cat "$scratch/cpack.log"
    fail "cpack -G DEB failed"
    exit 1
fi
debs=("$scratch"/out/gravelo_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { fail "expected one gravelo_*.deb, got: ${debs[*]}"; exit 1; }
deb="${debs[0]}"

version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"
arch="$(dpkg --print-architecture)"
[ "$(basename "$deb")" = "gravelo_${version}_${arch}.deb" ] || fail "package file is named $(basename "$deb")"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = gravelo ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version), project $version"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture: $(field Architecture)"
[ "$(field Section)" = sound ] || fail "Section: $(field Section)"
field Maintainer | grep -qE '^[^<]+ <[^@ ]+@[^> ]+>$' || fail "Maintainer is not 'Name <address>': $(field Maintainer)"
[ -n "$(field Description | sed -n 1p)" ] || fail "no Description"
[ "$(field Description | wc -l)" -gt 1 ] || fail "Description has no long text"

# Depends: what dpkg-shlibdeps found in the binaries, plus the X11 libraries JUCE opens itself;
# never a development package.
depends="$(field Depends | tr ',' '\n' | sed -E 's/^ +//; s/ .*//')"
for p in libc6 libstdc++6 libasound2 libfreetype6 libx11-6 libxext6 libxrandr2 libxinerama1 libxcursor1 libxrender1; do
    grep -qx "$p" <<< "$depends" || fail "Depends lacks $p: $(field Depends)"
done
grep -q -- '-dev$' <<< "$depends" && fail "Depends names a development package: $(field Depends)"

# Every entry belongs to root and lies under /usr; the files are exactly the install's.
dpkg-deb -c "$deb" > "$scratch/contents"
awk '$2 != "root/root" { print }' "$scratch/contents" | grep -q . && fail "entries not owned by root/root:
$(awk '$2 != "root/root"' "$scratch/contents")"
awk '{ print $6 }' "$scratch/contents" | grep -v '^\./usr/' | grep -q . && fail "entries outside /usr"
awk '$1 !~ /^d/ { print $6 }' "$scratch/contents" | sed 's|^\./usr/||' > "$scratch/files"
check_file_list "$scratch/files"

# Unpacked, the files work as an install under /usr, and the binaries carry no symbol tables.
dpkg-deb -x "$deb" "$scratch/root"
check_installed_tree "$scratch/root/usr" /usr
for f in bin/gravelo bin/gravelo-render lib/lv2/Gravelo.lv2/libGravelo.so lib/vst3/Gravelo.vst3/Contents/*/Gravelo.so; do
    readelf -S -W "$scratch/root/usr/"$f | grep -q '\.symtab' && fail "$f is not stripped"
done

[ "$failures" -eq 0 ] && echo "Debian package OK: $(basename "$deb"), $(du -k "$deb" | cut -f1) KiB"
exit $(( failures > 0 ))
