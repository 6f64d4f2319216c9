#!/usr/bin/env bash
# Runs the read-ahead X event check (XQueueCheck.cpp) on a display of its own.
set -uo pipefail
check="$1"
source "$(dirname "$0")/headless.sh"
timeout 60 "$check"
