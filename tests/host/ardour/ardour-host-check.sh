#!/usr/bin/env bash
# Runs a plug-in inside headless Ardour 7.3 (Debian's ardour7-lua and ardour7-export, with the
# "None (Dummy)" audio backend: no sound card, no JACK, no display).
#
#   tests/host/ardour/ardour-host-check.sh [OPTIONS] render FORMAT [BUNDLE [INPUT.wav]]
#   tests/host/ardour/ardour-host-check.sh [OPTIONS] preset FORMAT [BUNDLE]
#
# render  builds a fresh 48 kHz session (one mono audio track, Strict I/O as Ardour sets it by
#         default, INPUT.wav as a region at the start, the plug-in pre-fader), saves it, exports
#         it with ardour7-export and prints the export's peak and RMS. Fails when the export
#         is silent (all zeros).
# preset  sets a parameter, saves it as the user preset "Mine" through Ardour, moves the
#         parameter, loads "Mine" back and prints the value (for an LV2 parameter exported as
#         a property, which Ardour cannot read back, it compares the plug-in's saved state
#         instead). Fails when it does not come back, and when Ardour hangs: it is killed after
#         --timeout seconds and the check reports "preset recall hung".
#
# FORMAT is vst3 or lv2. BUNDLE (a .vst3 or .lv2 folder) defaults to the build's
# Gravelo_artefacts/Release/VST3/Gravelo.vst3 or LV2/Gravelo.lv2. INPUT.wav must be mono,
# 48 kHz; by default four seconds of the tests' bass line, written by the build's bass_source.
#
# Options:
#   --build DIR        build folder holding the default bundles (default: <repo>/build)
#   --plugin NAME|ID   which plug-in of the bundle (default: the only one in it)
#   --param LABEL      the parameter the preset check moves (default: the first continuous input)
#   --timeout SECONDS  preset check: time before Ardour counts as hung (default: 90)
#   --keep DIR         work in DIR and keep it (session, export, logs) instead of a temporary folder
#   --flexible-io      render: turn the track's Strict I/O off (to tell a wiring fault from others)
#   --unguarded        vst3: load the bundle through unguarded_vst3.c, which gives Ardour JUCE's
#                      own factory instead of Gravelo's guarded one (needs cc): the preset check
#                      then shows the deadlock the guard prevents, and that it reports it
#
# Exit status: 0 pass; 1 fail (silent export, preset not recalled, Ardour error); 2 usage or
# set-up error; 3 preset recall hung.
#
# Ardour sees only the bundle under test: it is copied into a scratch plug-in folder that
# LV2_PATH / VST3_PATH point at, and HOME and the XDG folders are scratch too, so neither the
# user's plug-ins, presets and Ardour settings are read nor anything of theirs is written.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
repo="$(cd "$here/../../.." && pwd)"
ardour_libdir="${ARDOUR_LIBDIR:-/usr/lib/ardour7}" # where Debian puts ardour-vst3-scanner

usage() { sed -n '2,/^set -euo/p' "${BASH_SOURCE[0]}" | sed '$d; s/^# \{0,1\}//' >&2; exit 2; }
die() { echo "ardour-host-check: $*" >&2; exit 2; }

build="$repo/build" plugin="" param="" timeout_s=90 keep="" io=strict unguarded=""
while [[ $# -gt 0 && $1 == --* ]]; do
  case "$1" in
    --build) build="$2"; shift 2 ;;
    --plugin) plugin="$2"; shift 2 ;;
    --param) param="$2"; shift 2 ;;
    --timeout) timeout_s="$2"; shift 2 ;;
    --keep) keep="$2"; shift 2 ;;
    --flexible-io) io=flexible; shift ;;
    --unguarded) unguarded=1; shift ;;
    --help|-h) usage ;;
    *) die "unknown option $1" ;;
  esac
done
[[ $# -ge 2 ]] || usage
mode="$1" format="$2" bundle="${3:-}" input="${4:-}"
bass_source="$build/tests/standalone/bass_source"
[[ $mode == render || $mode == preset ]] || die "mode must be render or preset, not '$mode'"
case "$format" in
  vst3) bundle="${bundle:-$build/Source/plugin/Gravelo_artefacts/Release/VST3/Gravelo.vst3}" ;;
  lv2) bundle="${bundle:-$build/Source/plugin/Gravelo_artefacts/Release/LV2/Gravelo.lv2}" ;;
  *) die "format must be vst3 or lv2, not '$format'" ;;
esac
[[ -d $bundle ]] || die "no plug-in bundle at $bundle"
[[ $mode == preset && -n $input ]] && die "the preset check takes no input file"
[[ -z $input || -f $input ]] || die "no input file $input"
[[ $timeout_s =~ ^[0-9]+$ && $timeout_s -gt 0 ]] || die "--timeout takes whole seconds"
[[ -z $unguarded || $format == vst3 ]] || die "--unguarded is for vst3 only"
[[ -z $unguarded ]] || command -v cc >/dev/null || die "--unguarded needs a C compiler (cc)"
for tool in ardour7-lua ardour7-export python3 timeout; do
  command -v "$tool" >/dev/null || die "$tool is not installed (ardour7-* come with Debian's ardour package)"
done
if [[ -n $input ]]; then
  read -r channels rate frames < <(python3 "$here/wavtool.py" info "$input")
  [[ $channels -eq 1 && $rate -eq 48000 ]] || die "$input has $channels channel(s) at $rate Hz; need mono 48 kHz"
fi

start=$(date +%s)
if [[ -n $keep ]]; then
  mkdir -p "$keep"
  work="$(cd "$keep" && pwd)"
  [[ -z $(ls -A "$work") ]] || die "--keep folder $work is not empty"
else
  work="$(mktemp -d "${TMPDIR:-/tmp}/ardour-host-check.XXXXXX")"
  trap 'rm -rf "$work"' EXIT
fi
mkdir -p "$work"/{home,config,cache,data,logs} "$work"/plugins/{lv2,vst3,ladspa}
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache" XDG_DATA_HOME="$work/data"
# LV2_PATH replaces lilv's default search path. VST3_PATH is added to Ardour's fixed list
# (~/.vst3, /usr/local/lib/vst3, /usr/lib/vst3), but headless Ardour only lists VST3s already in
# its scan cache, and that cache (in XDG_CACHE_HOME) only ever holds the bundle scanned below.
export LV2_PATH="$work/plugins/lv2" VST3_PATH="$work/plugins/vst3" LADSPA_PATH="$work/plugins/ladspa"
# No display: with DISPLAY unset, JUCE plug-ins fall back to ":0.0" and attach to whatever X
# server holds it (here, other tests' short-lived Xvfb), and die with it when it goes away.
# A display that cannot exist makes them run without one, as a headless host needs.
export DISPLAY=":424242"
unset WAYLAND_DISPLAY XAUTHORITY
staged="$work/plugins/$format"
cp -RL "$bundle" "$staged/" # a copy, so a rebuild during the run cannot change what is tested
staged_bundle="$staged/$(basename "$bundle")"
if [[ -n $unguarded ]]; then
  # The shim bundle holds the real module under its own name and takes the original's place.
  name="$(basename "$bundle" .vst3)" arch="$(uname -m)-linux"
  shim="$staged/$name-unguarded.vst3/Contents/$arch"
  mkdir -p "$shim"
  mv "$staged_bundle/Contents/$arch/$name.so" "$shim/$name.so"
  rm -rf "$staged_bundle"
  cc -shared -fPIC -fvisibility=hidden -DREAL_MODULE="\"$name.so\"" \
    -o "$shim/$name-unguarded.so" "$here/unguarded_vst3.c" -ldl
  staged_bundle="$staged/$name-unguarded.vst3"
fi
# Ardour 7.3 trusts a VST3 scan cache only when it is strictly newer, in whole seconds, than the
# plug-in binary; a bundle copied and scanned within the same second would count as never scanned.
find "$staged_bundle" -exec touch -d "@$(($(date +%s) - 60))" {} +

elapsed() { echo "$(( $(date +%s) - start )) s"; }
say() { echo "ardour-host-check: $*"; }
# The RESULT lines the Lua scripts print; on failure, the tail of LOG as well (if one is named).
report() { sed -n 's/^RESULT /  /p' "$1"; }
fail() {
  local code="$1" log="$2"; shift 2
  if [[ -n $log ]]; then
    echo "  last lines of $(basename "$log"):"
    grep -v 'call slot\|call-slot' "$log" | tail -n 15 | sed 's/^/    /'
  fi
  say "FAIL: $* ($(elapsed))"
  exit "$code"
}

# Runs one Ardour tool with its output in LOG; a hang anywhere fails instead of blocking the
# caller. (The braces keep bash's own "Aborted" notice for a crashed tool out of the output.)
run_ardour() {
  local log="$1" limit="$2"; shift 2
  { timeout -k 5 "$limit" "$@" >"$log" 2>&1; } 2>/dev/null
}

notes=""
if [[ -n $unguarded ]]; then notes+=", through JUCE's unguarded factory"; fi
if [[ $io == flexible ]]; then notes+=", Flexible I/O"; fi
say "$mode $format $(basename "$bundle")$notes (work folder $work)"

if [[ $format == vst3 ]]; then
  # Headless Ardour reads VST3s from its scan cache only (PluginManager::refresh(cache_only) at
  # engine start, with no Lua binding to rescan), so run Ardour's own scanner, as its GUI would.
  log="$work/logs/vst3-scan.log"
  LD_LIBRARY_PATH="$ardour_libdir${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}" \
    run_ardour "$log" 120 "$ardour_libdir/ardour-vst3-scanner" -f -v "$staged_bundle" \
    || fail 1 "$log" "ardour-vst3-scanner could not scan $(basename "$bundle")"
  grep -q '^\[Info\]: Found Plugin' "$log" || fail 1 "$log" "ardour-vst3-scanner found no plug-in in $(basename "$bundle")"
fi

if [[ $mode == preset ]]; then
  log="$work/logs/preset.log"
  rc=0
  run_ardour "$log" "$timeout_s" ardour7-lua "$here/preset_recall.lua" "$work/preset" "$format" "$plugin" "$param" "$staged" || rc=$?
  report "$log"
  find "$HOME" -name '*.vstpreset' -o -path '*/.lv2/*.ttl' ! -name manifest.ttl | sort | sed "s|^$HOME|  preset file: ~|"
  if [[ $rc -eq 124 || $rc -eq 137 ]]; then
    last="$(sed -n 's/^RESULT //p' "$log" | tail -n 1)"
    say "FAIL: preset recall hung (Ardour killed after ${timeout_s} s; last step reached: ${last:-none})"
    exit 3
  fi
  [[ $rc -eq 0 ]] || fail 1 "$log" "preset recall failed (ardour7-lua exit $rc)"
  say "PASS: preset recalled ($(elapsed))"
  exit 0
fi

if [[ -z $input ]]; then
  input="$work/bass.wav"
  [[ -x $bass_source ]] || die "no $bass_source to write the bass line (build bass_source, or give INPUT.wav)"
  "$bass_source" --wav "$input" 4 || die "$bass_source could not write $input"
  read -r channels rate frames < <(python3 "$here/wavtool.py" info "$input")
fi

session="$work/session" snapshot=bass
log="$work/logs/create.log"
run_ardour "$log" 300 ardour7-lua "$here/create_session.lua" "$session" "$snapshot" "$format" "$plugin" "$staged" "$io" \
  || fail 1 "$log" "could not build the session"
report "$log"
python3 "$here/import_region.py" "$session" "$snapshot" "$input" >"$work/logs/import.log" 2>&1 \
  || fail 1 "$work/logs/import.log" "could not import $input"
log="$work/logs/check.log"
run_ardour "$log" 300 ardour7-lua "$here/check_session.lua" "$session" "$snapshot" "$format" "$frames" "$plugin" "$staged" \
  || fail 1 "$log" "the saved session does not load as built"
report "$log" | grep '^  region '

export_wav="$work/export.wav"
# Debian's ardour7-export (7.3) aborts now and then (about one run in five here) with heap
# corruption while its audio thread frees the export format at the end of the export; that is
# Ardour's fault, not the plug-in's, so an abort (SIGABRT 134, SIGSEGV 139) is retried.
for attempt in 1 2 3; do
  log="$work/logs/export-$attempt.log"
  rm -f "$export_wav"
  rc=0
  # 32-bit integer: a quiet but non-zero output stays non-zero (16 bits would round it away).
  run_ardour "$log" 300 ardour7-export -b 32 -o "$export_wav" "$session" "$snapshot" || rc=$?
  [[ $rc -eq 134 || $rc -eq 139 ]] || break
  echo "  ardour7-export crashed (exit $rc, attempt $attempt): $(grep -o 'munmap_chunk.*\|double free.*\|free(): .*' "$log" | head -n 1)"
done
[[ $rc -eq 0 ]] || fail 1 "$log" "ardour7-export failed (exit $rc)"
[[ -f $export_wav ]] || fail 1 "$log" "ardour7-export wrote no file" # it exits 0 even then
echo "  input:  $(python3 "$here/wavtool.py" stats "$input")"
rc=0
stats="$(python3 "$here/wavtool.py" stats "$export_wav")" || rc=$?
echo "  export: $stats"
[[ $rc -eq 0 ]] || fail 1 "" "the export is silent (all samples zero)"
say "PASS: the export has sound ($(elapsed))"
