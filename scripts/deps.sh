#!/usr/bin/env bash
# Installs the Debian/Ubuntu packages the project needs, only those that are missing.
# Works as root or through sudo; safe to run again.
#   scripts/deps.sh [PACKAGE...]          the build's own packages, and these
#   scripts/deps.sh --only PACKAGE...     just these; a name ending in :arm64 (another
#                                         architecture) adds that architecture to dpkg first
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    juce-modules-source
    libasound2-dev libjack-jackd2-dev libfreetype-dev libfontconfig1-dev libflac-dev
    libx11-dev libxrandr-dev libxinerama-dev libxcursor-dev libxcomposite-dev libxext-dev libgl-dev
    libgtest-dev libbenchmark-dev
)
if [ "${1:-}" = "--only" ]; then
    shift
    packages=()
fi
packages+=("$@")

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi

update=""
for p in "${packages[@]}"; do
    case "$p" in
        *:*)
            arch="${p##*:}"
            if ! dpkg --print-foreign-architectures | grep -qx "$arch"; then
                $sudo dpkg --add-architecture "$arch"
                update=yes
            fi
            ;;
    esac
done

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && [ -z "$update" ] && exit 0

[ ${#missing[@]} -gt 0 ] && echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
[ ${#missing[@]} -eq 0 ] && exit 0
DEBIAN_FRONTEND=noninteractive ${sudo:+$sudo -E} apt-get install -y -qq --no-install-recommends "${missing[@]}"
