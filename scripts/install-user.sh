#!/usr/bin/env bash
# Installs Gravelo for the current user, without root:
#   ~/.local/bin/gravelo, ~/.local/bin/gravelo-render    the pedal and the renderer
#   ~/.local/share/...                                    menu entry, icon, manual, man page,
#                                                         the headless pedal's user service
#   ~/.lv2/Gravelo.lv2, ~/.vst3/Gravelo.vst3              where LV2 and VST3 hosts look
# usage: scripts/install-user.sh               build what is needed, then install (or update)
#        scripts/install-user.sh --uninstall   remove everything it installed
# Every file and every folder it creates is listed in ~/.local/share/gravelo/installed, so an
# uninstall removes exactly those and leaves what was there before alone.
# BUILD_DIR overrides the build folder; GRAVELO_NO_BUILD=1 installs what is already built.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
[ -n "${HOME:-}" ] && [ -d "$HOME" ] || { echo "install-user.sh: HOME is not a folder" >&2; exit 1; }
home="$(cd "$HOME" && pwd -P)"
prefix="$home/.local"
record="$prefix/share/gravelo/installed"
user="${USER:-$(id -un)}"
stage=""
source "$root/scripts/lib/build-installables.sh"
trap 'if [ -n "$stage" ]; then rm -rf -- "$stage"; fi' EXIT

# Refuse anything outside the home folder, whatever the record says.
inside_home() { case "$1" in "$home"/?*) return 0 ;; *) return 1 ;; esac; }

uninstall() {
    [ -f "$record" ] || { echo "Gravelo is not installed for $user (no $record)."; return 0; }
    local kind path dirs=()
    while IFS=' ' read -r kind path; do
        inside_home "$path" || { echo "install-user.sh: skipping $path (outside $home)" >&2; continue; }
        case "$kind" in
            file) rm -f -- "$path" ;;
            tree) rm -rf -- "$path" ;;
            dir)  dirs+=("$path") ;;
        esac
    done < "$record"
    rm -f -- "$record"
    # Folders this script created, deepest first; a folder that now holds something else stays.
    if [ ${#dirs[@]} -gt 0 ]; then
        printf '%s\n' "${dirs[@]}" | awk '{ print length($0) "\t" $0 }' | sort -rn | cut -f2- |
            while IFS= read -r d; do rmdir -- "$d" 2>/dev/null || true; done
    fi
    echo "Removed Gravelo from $prefix, $home/.lv2 and $home/.vst3."
}

# Records every missing folder from $1 up to the home folder, before anything creates them.
note_new_dirs() {
    local d="$1"
    while [ "$d" != "$home" ] && [ ! -e "$d" ]; do
        grep -qxF "dir $d" "$pending" || echo "dir $d" >> "$pending"
        d="$(dirname "$d")"
    done
}

# Places the staged $1 at $2: a file, or a folder replaced as a whole (plug-in bundles, the manual).
place() {
    local from="$1" to="$2" kind="file"
    [ -d "$from" ] && kind="tree"
    note_new_dirs "$(dirname "$to")"
    mkdir -p "$(dirname "$to")"
    rm -rf -- "$to"
    cp -a "$from" "$to"
    echo "$kind $to" >> "$pending"
}

install_user() {
    [ "${GRAVELO_NO_BUILD:-0}" = 1 ] || build_installables

    # Install into a scratch folder first, with the real prefix (the menu entry names the
    # program by its full path), then move each piece where it belongs.
    stage="$(mktemp -d)"
    DESTDIR="$stage" cmake --install "$build" --prefix "$prefix" --strip >/dev/null
    local staged="$stage$prefix"

    # An update starts from a clean slate, so files an older version had do not linger.
    [ -f "$record" ] && uninstall >/dev/null

    pending="$stage/record"
    : > "$pending"
    note_new_dirs "$(dirname "$record")"
    place "$staged/lib/lv2/Gravelo.lv2" "$home/.lv2/Gravelo.lv2"
    place "$staged/lib/vst3/Gravelo.vst3" "$home/.vst3/Gravelo.vst3"
    place "$staged/share/doc/gravelo" "$prefix/share/doc/gravelo"
    # Where systemd looks for a user's own services (it does not look under ~/.local/lib).
    place "$staged/lib/systemd/user/gravelo.service" "$prefix/share/systemd/user/gravelo.service"
    rm -rf -- "$staged/lib" "$staged/share/doc/gravelo"
    local f
    while IFS= read -r f; do
        place "$staged/$f" "$prefix/$f"
    done < <(cd "$staged" && find . \( -type f -o -type l \) | sed 's|^\./||' | sort)

    mkdir -p "$(dirname "$record")"
    echo "file $record" >> "$pending"
    cp "$pending" "$record"

    echo "Installed Gravelo for $user: $prefix/bin/gravelo, plug-ins in $home/.lv2 and $home/.vst3."
    case ":$PATH:" in
        *":$prefix/bin:"*) ;;
        *) echo "Note: $prefix/bin is not on your PATH; the menu entry works, for gravelo-render add it to PATH." ;;
    esac
}

case "${1:-}" in
    "") install_user ;;
    --uninstall) uninstall ;;
    *) echo "usage: scripts/install-user.sh [--uninstall]" >&2; exit 2 ;;
esac
