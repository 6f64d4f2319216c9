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

# One target per core at a time, each on its own copy of its seed corpus (the repo's stays as it is).
fuzz_one() { # TARGET
    local t="$1" bin="$build/fuzz/fuzz_$1" corpus status=0
    corpus=$(mktemp -d)
    cp -r "fuzz/corpus/$t/." "$corpus/"
    "$bin" "$corpus" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
        -artifact_prefix="$build/fuzz/crash-$t-" -print_final_stats=1 > "$build/fuzz/fuzz_$t.log" 2>&1 || status=$?
    rm -rf "$corpus"
    echo "$status" > "$build/fuzz/fuzz_$t.status"
}

for t in "${targets[@]}"; do
    [ -x "$build/fuzz/fuzz_$t" ] || { echo "fuzz.sh: $build/fuzz/fuzz_$t is not built (run scripts/sanitizers.sh)" >&2; exit 2; }
    rm -f "$build/fuzz/fuzz_$t.status"
done

running=0
for t in "${targets[@]}"; do
    if [ "$running" -ge "$(nproc)" ]; then wait -n || true; running=$((running - 1)); fi
    echo "== fuzz_$t for ${seconds}s"
    fuzz_one "$t" &
    running=$((running + 1))
done

wait
failed=0
for t in "${targets[@]}"; do
    status="$(cat "$build/fuzz/fuzz_$t.status" 2> /dev/null || echo "no status")"
    log="$build/fuzz/fuzz_$t.log"
    echo "-- fuzz_$t"
    grep -E "^(INFO: seed corpus|#[0-9]+ +DONE|stat::number_of_executed_units|stat::peak_rss_mb|SUMMARY)" "$log" || true
    if [ "$status" != 0 ]; then
        grep -E "^ +#[0-9]+ |ERROR|runtime error" "$log" | head -n 30
        echo "fuzz_$t FAILED (exit $status); reproducer in $build/fuzz/crash-$t-*, log $log"
        failed=1
    fi
done
exit "$failed"
