#!/usr/bin/env bash
# scripts/install-user.sh puts everything where a user's desktop and hosts look, an update keeps
# one copy, and --uninstall leaves the home folder exactly as it was, whatever was there before.
# usage: user-install.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
build="$1"
script="$2/scripts/install-user.sh"
source "$(dirname "$0")/checks.sh"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

# Runs the script with HOME in the scratch folder, on the existing build.
run() { HOME="$1" BUILD_DIR="$build" GRAVELO_NO_BUILD=1 bash "$script" "${@:2}" > "$scratch/log" 2>&1 || { cat "$scratch/log"; fail "install-user.sh ${*:2} failed"; }; }
snapshot() { (cd "$1" && find . -printf '%y %m %p\n' | LC_ALL=C sort); }

# An empty home: the pieces land in ~/.local, ~/.lv2 and ~/.vst3, then all of it goes again.
home="$scratch/empty home"
mkdir -p "$home"
run "$home"
local_files="$(cd "$home/.local" && find . \( -type f -o -type l \) | sed 's|^\./||' | grep -v '^share/gravelo/installed$' \
    | sed 's|^share/systemd/user/|lib/systemd/user/|')"
bundles="$(cd "$home" && find .lv2 .vst3 -type f | sed -E 's#^\.(lv2|vst3)/#lib/\1/#')"
printf '%s\n%s\n' "$local_files" "$bundles" > "$scratch/files"
check_file_list "$scratch/files"
check_desktop_exec "$home/.local/share/applications/$kAppId.desktop" "$home/.local/bin/gravelo"
desktop-file-validate "$home/.local/share/applications/$kAppId.desktop" || fail "user menu entry is not valid"
[ "$(LV2_PATH="$home/.lv2" lv2ls)" = "$kLv2Uri" ] || fail "lv2ls does not find the plug-in in ~/.lv2"
run "$home" --uninstall
[ -z "$(ls -A "$home")" ] || fail "uninstall left behind:
$(cd "$home" && find . -mindepth 1)"

# A lived-in home: other applications' entries, another plug-in, an empty ~/.vst3 and a stale
# Gravelo bundle copied by hand. Installing twice and uninstalling once leaves all of it but
# the stale bundle, which the install replaced.
home="$scratch/lived-in home"
mkdir -p "$home/.local/share/applications" "$home/.local/bin" "$home/.lv2/Other.lv2" "$home/.vst3" "$home/.lv2/Gravelo.lv2"
echo "[Desktop Entry]" > "$home/.local/share/applications/other.desktop"
echo "other" > "$home/.local/bin/other-tool"
echo "@prefix lv2: <http://lv2plug.in/ns/lv2core#> ." > "$home/.lv2/Other.lv2/manifest.ttl"
echo "stale" > "$home/.lv2/Gravelo.lv2/old.ttl"
before="$(snapshot "$home" | grep -v 'Gravelo.lv2')"
run "$home"
run "$home"
[ -e "$home/.lv2/Gravelo.lv2/old.ttl" ] && fail "the install kept a stale file in the bundle it replaced"
[ "$(grep -c '^file .*/bin/gravelo$' "$home/.local/share/gravelo/installed")" -eq 1 ] || fail "the record lists bin/gravelo more than once after an update"
run "$home" --uninstall
after="$(snapshot "$home")"
[ "$before" = "$after" ] || fail "install, update and uninstall changed the home folder:
$(diff <(echo "$before") <(echo "$after"))"

# Uninstalling what is not installed changes nothing and is not an error.
run "$home" --uninstall
[ "$(snapshot "$home")" = "$after" ] || fail "a second uninstall changed the home folder"

[ "$failures" -eq 0 ] && echo "user install OK"
exit $(( failures > 0 ))
