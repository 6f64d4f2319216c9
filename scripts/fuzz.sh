#!/usr/bin/env bash
# Runs one or all libFuzzer targets for a given time each, starting from the seed corpus.
# usage: scripts/fuzz.sh SECONDS [state|preset|ui_settings ...]   (build with scripts/sanitizers.sh first)
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:?usage: scripts/fuzz.sh SECONDS [target ...]}"
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(state preset ui_settings)
build="${GRAVELO_SAN_BUILD:-build-asan}"

for t in "${targets[@]}"; do
    bin="$build/fuzz/fuzz_$t"
    [ -x "$bin" ] || { echo "fuzz.sh: $bin is not built (run scripts/sanitizers.sh)" >&2; exit 2; }
    # Work on a copy: the seed corpus in the repo stays as it is.
    corpus=$(mktemp -d)
    cp -r "fuzz/corpus/$t/." "$corpus/"
    echo "== fuzz_$t for ${seconds}s"
    log="$build/fuzz/fuzz_$t.log"
    status=0
    "$bin" "$corpus" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
        -artifact_prefix="$build/fuzz/crash-$t-" -print_final_stats=1 > "$log" 2>&1 || status=$?
    rm -rf "$corpus"
    grep -E "^(INFO: seed corpus|#[0-9]+ +DONE|stat::number_of_executed_units|stat::peak_rss_mb|SUMMARY)" "$log" || true
    if [ "$status" -ne 0 ]; then
        grep -E "^ +#[0-9]+ |ERROR|runtime error" "$log" | head -n 30
        echo "fuzz_$t FAILED (exit $status); reproducer in $build/fuzz/crash-$t-*, log $log"
        exit 1
    fi
done
