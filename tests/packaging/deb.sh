#!/usr/bin/env bash
# The Debian package, made by CPack from the build folder: its control fields, its dependencies
# (dpkg-shlibdeps plus the libraries JUCE opens at run time), its file list, lintian's verdict,
# its copyright file and changelog, and the unpacked files checked like an install under /usr.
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

# Debian's own checker finds no error and no warning. A tag the package ever means to carry
# goes in usr/share/lintian/overrides/gravelo inside it, with its reason, not in this check.
if command -v lintian > /dev/null; then
    lintian --tag-display-limit 0 --fail-on error,warning "$deb" > "$scratch/lintian" 2>&1 \
        && ! grep -qE '^[EW]: ' "$scratch/lintian" || fail "lintian:
$(cat "$scratch/lintian")"
else
    fail "lintian is not installed (scripts/deps.sh lintian)"
fi

# The changelog's latest entry is this version.
doc="$scratch/root/usr/share/doc/gravelo"
if zcat "$doc/changelog.gz" > "$scratch/changelog" 2> /dev/null; then
    latest="$(dpkg-parsechangelog -l "$scratch/changelog" -S Version 2>&1)"
    [ "$latest" = "$version" ] || fail "the changelog's latest entry is $latest, the package is $version"
else
    fail "usr/share/doc/gravelo/changelog.gz is missing or not gzip"
fi

# The copyright file is machine-readable (DEP-5): the format line, paragraphs that each start
# with a field (a blank line inside a licence text would start one without), every Files
# paragraph with its Copyright and License, and a text for every licence a Files paragraph names.
copyright_faults() {
    awk 'BEGIN { RS = ""; FS = "\n" }
        NR == 1 && $1 != "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" { print "it does not start with the Format line" }
        $1 !~ /^[A-Za-z-]+:/ { print "paragraph " NR " starts without a field: " $1; next }
        {
            licence = ""; copyright = 0; text = 0
            for (i = 1; i <= NF; i++) {
                if ($i ~ /^Copyright:/) copyright = 1
                if ($i ~ /^License:/) { licence = $i; sub(/^License: */, "", licence); text = $(i + 1) ~ /^ / }
            }
        }
        $1 ~ /^Files:/ && (!copyright || licence == "") { print "paragraph " NR " (" $1 ") lacks Copyright or License" }
        licence != "" && text { texts[licence] = 1 }
        $1 ~ /^Files:/ && licence != "" && !text { named[licence] = NR }
        END {
            for (n in named) {
                split(n, parts, / or | and /)
                for (i in parts) if (!(parts[i] in texts)) print "no text for the licence " parts[i] " (paragraph " named[n] ")"
            }
        }' "$1"
}
if [ -f "$doc/copyright" ]; then
    faults="$(copyright_faults "$doc/copyright")"
    [ -z "$faults" ] || fail "usr/share/doc/gravelo/copyright is not machine-readable:
$faults"
    # The fonts' licence, as Debian folds it (" ." for a blank line), is OFL.txt's from its first rule.
    folded="$(awk 'on && !/^ / { exit } on { sub(/^ /, ""); if ($0 == ".") $0 = ""; print } prev == "" && /^License: OFL-1.1$/ { on = 1 } { prev = $0 }' "$doc/copyright")"
    original="$(sed -n '/^---/,$p' "$(dirname "$0")/../../Resources/fonts/OFL.txt" | sed 's/[[:space:]]*$//')"
    [ "$folded" = "$original" ] || fail "the copyright file's OFL-1.1 text differs from Resources/fonts/OFL.txt:
$(diff <(echo "$original") <(echo "$folded") | head -n 20)"
else
    fail "usr/share/doc/gravelo/copyright is missing"
fi

[ "$failures" -eq 0 ] && echo "Debian package OK: $(basename "$deb"), $(du -k "$deb" | cut -f1) KiB"
exit $(( failures > 0 ))
