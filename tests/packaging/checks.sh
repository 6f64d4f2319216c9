# Checks shared by the packaging tests (sourced). Each check reports every fault it finds
# through fail(); the test script exits non-zero when any was reported.
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

kAppId=com.drovane.Gravelo
kLv2Uri=https://drovane.com/plugins/gravelo
kContactEmail=support@drovane.com
kIconSizes="48 128 256"
kFactoryPresets="Default
Articulate Rock
Big Grind
2000s Pop Punk
Grind God
Scooper"

# The manual's pictures, as its <img> tags in the source tree name them.
kManualSource="$(cd "$(dirname "${BASH_SOURCE[0]}")/../../docs/manual" && pwd)/manual.html"
manual_images() { grep -oE '<img src="images/[^"]+"' "$kManualSource" | sed -E 's/^<img src="(.*)"$/\1/' | LC_ALL=C sort -u; }

# Every file an install lays out, relative to the prefix, sorted.
expected_files() {
    {
        printf '%s\n' bin/gravelo bin/gravelo-render \
            lib/lv2/Gravelo.lv2/dsp.ttl lib/lv2/Gravelo.lv2/libGravelo.so \
            lib/lv2/Gravelo.lv2/manifest.ttl lib/lv2/Gravelo.lv2/ui.ttl \
            "lib/vst3/Gravelo.vst3/Contents/$(uname -m)-linux/Gravelo.so" lib/systemd/user/gravelo.service \
            "share/applications/$kAppId.desktop" \
            share/doc/gravelo/changelog.gz share/doc/gravelo/copyright \
            share/doc/gravelo/fonts-OFL.txt share/doc/gravelo/manual.css share/doc/gravelo/manual.html \
            share/man/man1/gravelo.1.gz share/man/man1/gravelo-render.1.gz
        for size in $kIconSizes; do echo "share/icons/hicolor/${size}x${size}/apps/$kAppId.png"; done
        manual_images | sed 's|^|share/doc/gravelo/|'
    } | LC_ALL=C sort
}

# check_file_list ACTUAL_LIST: the list (relative paths, one a line) is exactly the expected one.
check_file_list() {
    local actual; actual="$(LC_ALL=C sort "$1")"
    local diffs; diffs="$(diff <(expected_files) <(printf '%s\n' "$actual"))" || fail "installed files differ (< missing, > unexpected):
$diffs"
}

# png_size FILE: "WIDTH HEIGHT COLOURTYPE" from the PNG header, or nothing if it is not a PNG.
png_size() {
    [ "$(head -c 8 "$1" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || return 0
    local w h
    w=$(od -An -tu4 --endian=big -j16 -N4 "$1" | tr -d ' ')
    h=$(od -An -tu4 --endian=big -j20 -N4 "$1" | tr -d ' ')
    echo "$w $h $(od -An -tu1 -j25 -N1 "$1" | tr -d ' ')"
}

# check_installed_tree DIR PREFIX: DIR holds an install made for PREFIX (they differ when the
# files were unpacked somewhere else, as from a package).
check_installed_tree() {
    local dir="$1" prefix="$2" scratch; scratch="$(mktemp -d)"

    (cd "$dir" && find . \( -type f -o -type l \) | sed 's|^\./||') > "$scratch/files"
    check_file_list "$scratch/files"

    # Programs run from where they were installed; the renderer lists the factory presets
    # (a scratch HOME, so no user presets).
    [ -x "$dir/bin/gravelo" ] || fail "bin/gravelo is not executable"
    HOME="$scratch" "$dir/bin/gravelo-render" --help > "$scratch/help" || fail "installed gravelo-render --help failed"
    local listed; listed="$(HOME="$scratch" XDG_CONFIG_HOME="$scratch" "$dir/bin/gravelo-render" --list-presets | grep -v "^#")"
    [ "$listed" = "$kFactoryPresets" ] || fail "gravelo-render --list-presets gave: $listed"

    # Desktop entry: valid, starts the installed program, shows an installed icon.
    local desktop="$dir/share/applications/$kAppId.desktop"
    if [ -f "$desktop" ]; then
        desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $kAppId.desktop"
        check_desktop_exec "$desktop" "$prefix/bin/gravelo"
        grep -qx "Icon=$kAppId" "$desktop" || fail "desktop entry's icon is not $kAppId"
        grep -qx "Categories=AudioVideo;Audio;" "$desktop" || fail "desktop entry's categories: $(grep ^Categories= "$desktop")"
        grep -q "^Comment=." "$desktop" || fail "desktop entry has no Comment"
    fi
    local size
    for size in $kIconSizes; do
        local png="$dir/share/icons/hicolor/${size}x${size}/apps/$kAppId.png"
        [ -f "$png" ] && [ "$(png_size "$png")" != "$size $size 6" ] && fail "icon ${size}x${size} is '$(png_size "$png")', not a $size x $size RGBA PNG"
    done

    # A stock LV2 tool finds the plug-in, its contact address and its six factory presets. The
    # address is a mailto: IRI: a bare one would be read as a file next to the bundle.
    local lv2="$dir/lib/lv2"
    [ "$(LV2_PATH="$lv2" lv2ls)" = "$kLv2Uri" ] || fail "lv2ls in $lv2 lists: $(LV2_PATH="$lv2" lv2ls)"
    LV2_PATH="$lv2" lv2info "$kLv2Uri" > "$scratch/lv2info" 2>&1 || fail "lv2info $kLv2Uri failed: $(cat "$scratch/lv2info")"
    local email; email="$(sed -n 's/^\tAuthor Email: *//p' "$scratch/lv2info")"
    # Filed with the amplifiers (the class names come from LV2's own core bundle, lv2-dev's).
    local class; class="$(LV2_PATH="$lv2:/usr/lib/lv2" lv2info "$kLv2Uri" | sed -n 's/^\tClass: *//p')"
    [ "$class" = "Amplifier Plugin" ] || fail "lv2info files the plug-in under '$class', not Amplifier Plugin"
    [ "$email" = "mailto:$kContactEmail" ] || fail "lv2info gives the author's email as '$email', not mailto:$kContactEmail"
    local name
    while IFS= read -r name; do
        sed -n '/^\tPresets:/,/^$/p' "$scratch/lv2info" | grep -qxF "	         $name" || fail "lv2info does not list the preset '$name'"
    done <<< "$kFactoryPresets"

    # The VST3 module exports the factory entry point every VST3 host calls.
    local vst3; vst3="$(find "$dir/lib/vst3/Gravelo.vst3/Contents" -name '*.so' | head -n 1)"
    # grep reads the whole table: with -q it would stop at the match, and readelf, still writing,
    # would die of SIGPIPE and fail the pipeline.
    [ -n "$vst3" ] && { readelf --dyn-syms -W "$vst3" | grep -w GetPluginFactory > /dev/null || fail "Gravelo.vst3 does not export GetPluginFactory"; }

    # Both plug-ins export their entry points and nothing of the pedal's own: a host that loads
    # the LV2 and the VST3 into one process must not have them share a symbol (two open pedals
    # of different formats would share one theme notifier, and one unloading would pull it from
    # the other).
    local lib
    for lib in "$vst3" "$lv2/Gravelo.lv2/libGravelo.so"; do
        [ -f "$lib" ] || continue
        local ours; ours="$(nm -D --defined-only -C "$lib" | awk '$2 != "U" { $1 = ""; print }' \
            | grep -v -E '^ [TW] (GetPluginFactory|juceGetPluginFactory|ModuleEntry|ModuleExit|lv2_descriptor|lv2ui_descriptor|juce_lv2_write_all_manifests)$' \
            | grep -v -E '^ [A-Za-z] ((typeinfo|typeinfo name|vtable|guard variable) for |[a-z]+ )?(std::|__gnu_cxx::)' || true)"
        [ -z "$ours" ] || fail "$(basename "$lib") exports more than its entry points: $(echo "$ours" | head -n 5 | tr '\n' ';')"
    done

    check_man_page "$dir/share/man/man1/gravelo.1.gz"
    check_man_page "$dir/share/man/man1/gravelo-render.1.gz" "$scratch/help"
    check_manual "$dir/share/doc/gravelo"
    rm -rf "$scratch"
}

# check_desktop_exec ENTRY PROGRAM: a launcher splitting the entry's Exec line into words (its
# quoting rules are those of the shell's double quotes) gets exactly PROGRAM, with no arguments;
# TryExec names PROGRAM as it is.
check_desktop_exec() {
    local exec; exec="$(sed -n 's/^Exec=//p' "$1")"
    local words; words="$(eval "set -- $exec"; echo "$#:$1")"
    [ "$words" = "1:$2" ] || fail "the Exec line '$exec' of $(basename "$1") does not run $2 (read as $words)"
    grep -qxF "TryExec=$2" "$1" || fail "TryExec of $(basename "$1") is not $2"
}

# check_man_page PAGE.gz [HELP_TEXT]: formats without warnings and, given the program's --help,
# names exactly the long options that names.
check_man_page() {
    local page="$1" help="${2:-}"
    [ -f "$page" ] || return 0
    gzip -t "$page" || { fail "man page is not valid gzip"; return; }
    if command -v groff > /dev/null; then
        local warnings; warnings="$(zcat "$page" | groff -man -ww -z -Tutf8 2>&1)" || fail "groff cannot format the man page"
        [ -z "$warnings" ] || fail "man page warnings: $warnings"
    fi
    [ -n "$help" ] || return 0
    local in_help in_page
    in_help="$(grep -oE -- '--[a-z][a-z-]*' "$help" | LC_ALL=C sort -u)"
    in_page="$(zcat "$page" | sed 's/\\-/-/g' | grep -oE -- '--[a-z][a-z-]*' | LC_ALL=C sort -u)"
    [ "$in_help" = "$in_page" ] || fail "man page and --help name different options:
$(diff <(echo "$in_help") <(echo "$in_page"))"
    # The page's PARAMETERS section names the parameters that --help lists.
    in_help="$(sed -n 's/^Parameters: //p' "$help" | tr ' ' '\n' | LC_ALL=C sort)"
    in_page="$(zcat "$page" | sed -n '/^\.SH PARAMETERS/,/^\.SH /p' | sed -n 's/^\.B \([a-zA-Z ]*\)$/\1/p' | tr ' ' '\n' | LC_ALL=C sort)"
    [ "$in_help" = "$in_page" ] || fail "man page and --help list different parameters:
$(diff <(echo "$in_help") <(echo "$in_page"))"
}

# check_manual DOCDIR: every local link and picture of the manual resolves, every picture is a
# PNG of the size its tag gives, and the manual names every factory preset.
check_manual() {
    local doc="$1" manual="$1/manual.html"
    [ -f "$manual" ] || return 0
    local target
    while IFS= read -r target; do
        case "$target" in http://* | https://* | mailto:* | "#"*) continue ;; esac
        target="${target%%#*}"
        [ -e "$doc/$target" ] || fail "manual links to $target, which is not installed"
    done < <(grep -oE '(href|src)="[^"]*"' "$manual" | sed -E 's/^(href|src)="(.*)"$/\2/')
    # Each picture is a PNG of the size its tag gives, so the page lays out as it will look.
    local tag src size
    while IFS= read -r tag; do
        src="$(sed -nE 's/.* src="([^"]*)".*/\1/p' <<< "$tag")"
        size="$(sed -nE 's/.* width="([0-9]+)" height="([0-9]+)".*/\1 \2/p' <<< "$tag")"
        [ -f "$doc/$src" ] || continue
        [ -n "$size" ] || { fail "manual picture $src has no width and height"; continue; }
        [[ "$(png_size "$doc/$src")" == "$size "* ]] || fail "manual picture $src is '$(png_size "$doc/$src")', its tag says $size"
    done < <(grep -oE '<img [^>]*>' "$manual")
    local name
    while IFS= read -r name; do
        grep -qF ">$name<" "$manual" || fail "the manual does not name the factory preset '$name'"
    done <<< "$kFactoryPresets"
}
