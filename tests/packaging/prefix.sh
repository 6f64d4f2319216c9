#!/usr/bin/env bash
# `cmake --install` into a scratch prefix lays out every file, and each one works there.
# usage: prefix.sh BUILD_DIR
set -uo pipefail
build="$1"
source "$(dirname "$0")/checks.sh"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
prefix="$scratch/some prefix"   # a blank in the path must not break any installed file

if ! cmake --install "$build" --prefix "$prefix" > "$scratch/install.log" 2>&1; then
    cat "$scratch/install.log"
    fail "cmake --install failed"
    exit 1
fi
check_installed_tree "$prefix" "$prefix"

[ "$failures" -eq 0 ] && echo "install layout OK"
exit $(( failures > 0 ))
