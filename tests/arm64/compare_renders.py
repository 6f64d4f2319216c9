#!/usr/bin/env python3
"""Renders the same bass takes through the x86-64 gravelo-render and the aarch64 one (under
qemu-aarch64), with factory presets and a few settings, and holds the outputs to each other
within 1e-5. Prints each case's largest difference, the emulated renderer's speed (audio
seconds per wall-clock second) and a closing "N passed, N failed" line; exits 1 on a failure.

usage: compare_renders.py X86_RENDER ARM64_RENDER [QEMU ARG...]
"""
import math
import os
import struct
import subprocess
import sys
import tempfile
import time

TOLERANCE = 1e-5


def write_float_wav(path, rate, channels):
    """A 32-bit float WAV from per-channel sample lists."""
    frames = len(channels[0])
    data = bytearray()
    for i in range(frames):
        for ch in channels:
            data += struct.pack("<f", ch[i])
    n = len(channels)
    fmt = struct.pack("<HHIIHH", 3, n, rate, rate * 4 * n, 4 * n, 32)
    with open(path, "wb") as f:
        f.write(b"RIFF" + struct.pack("<I", 4 + 8 + len(fmt) + 8 + len(data)) + b"WAVE")
        f.write(b"fmt " + struct.pack("<I", len(fmt)) + fmt)
        f.write(b"data" + struct.pack("<I", len(data)) + data)


def read_float_wav(path):
    """(rate, channels) of a 32-bit float WAV, as the renderer writes it."""
    with open(path, "rb") as f:
        blob = f.read()
    if blob[:4] != b"RIFF" or blob[8:12] != b"WAVE":
        raise ValueError(f"{path}: not a WAV file")
    pos, fmt, data = 12, None, None
    while pos + 8 <= len(blob):
        tag, size = blob[pos:pos + 4], struct.unpack("<I", blob[pos + 4:pos + 8])[0]
        body = blob[pos + 8:pos + 8 + size]
        if tag == b"fmt ":
            fmt = struct.unpack("<HHIIHH", body[:16])
        elif tag == b"data":
            data = body
        pos += 8 + size + (size & 1)
    if fmt is None or data is None:
        raise ValueError(f"{path}: no fmt or data chunk")
    tag, n, rate, _, _, bits = fmt
    if tag not in (3, 0xFFFE) or bits != 32:
        raise ValueError(f"{path}: not 32-bit float (format {tag}, {bits} bits)")
    values = struct.unpack(f"<{len(data) // 4}f", data)
    return rate, [list(values[c::n]) for c in range(n)]


def bass_take(rate, seconds, detune=0.0, seed=1):
    """Plucked low notes with harmonics, a hard-hit passage past full scale, then decaying
    silence: the clippers' linear part, knee and saturation, and the filters' tails."""
    notes = [41.2, 55.0, 73.4, 98.0, 61.7, 41.2]
    out = []
    state = seed
    length = int(rate * seconds)
    note_len = int(rate * seconds * 0.8 / len(notes))
    for i in range(length):
        k = i // note_len
        if k < len(notes):
            t = (i - k * note_len) / rate
            f = notes[k] * (1.0 + detune)
            level = (1.8 if k == 3 else 0.5) * math.exp(-2.5 * t) * min(1.0, t * 400.0)
            x = level * (0.7 * math.sin(2 * math.pi * f * t) + 0.25 * math.sin(4 * math.pi * f * t + 0.3)
                         + 0.1 * math.sin(6 * math.pi * f * t + 1.1) + 0.03 * math.sin(2 * math.pi * 2100.0 * t))
        else:
            x = 0.0
        state = (1103515245 * state + 12345) & 0x7FFFFFFF  # a little string noise
        out.append(x + 1e-4 * (state / 0x7FFFFFFF - 0.5))
    return out


# (name, input, renderer options): every factory preset on the mono take, then the stereo take
# with and without the grind path (each its own kernel layout), the compressor, scoop and cab,
# odd block sizes (partial vectors) and another sample rate.
CASES = [(f"preset {p}", "mono48", ["--preset", str(p)]) for p in range(6)] + [
    ("grind, stereo", "stereo48", ["--set", "grindOn=1", "--set", "grind=8", "--set", "ampDrive=9"]),
    ("no grind, compressor, scoop and cab, stereo, block 37", "stereo48",
     ["--block", "37", "--set", "grindOn=0", "--set", "comp=8", "--set", "scoop=7", "--set", "ampTreble=9",
      "--set", "cab=1"]),
    ("no grind, 44.1 kHz, block 1000", "mono44",
     ["--block", "1000", "--set", "grindOn=0", "--set", "ampDrive=2", "--set", "input=6"]),
]


def main():
    if len(sys.argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    x86, arm, qemu = sys.argv[1], sys.argv[2], sys.argv[3:]
    with tempfile.TemporaryDirectory(prefix="gravelo-arm64-") as work:
        return compare(x86, arm, qemu, work)


def compare(x86, arm, qemu, work):
    seconds = 3.0
    inputs = {
        "mono48": (48000, [bass_take(48000, seconds)]),
        "stereo48": (48000, [bass_take(48000, seconds), bass_take(48000, seconds, 0.003, 7)]),
        "mono44": (44100, [bass_take(44100, seconds, seed=3)]),
    }
    for name, (rate, chans) in inputs.items():
        write_float_wav(os.path.join(work, name + ".wav"), rate, chans)

    passed = failed = 0
    audio = wall = 0.0
    for k, (name, source, options) in enumerate(CASES):
        wav_in = os.path.join(work, source + ".wav")
        outs = [os.path.join(work, f"{k}-{tag}.wav") for tag in ("x86", "arm64")]
        problems = []
        for out, command in zip(outs, ([x86], qemu + [arm])):
            started = time.monotonic()
            run = subprocess.run(command + ["--in", wav_in, "--out", out] + options, capture_output=True, text=True)
            if command[0] != x86:
                wall += time.monotonic() - started
            if run.returncode != 0:
                problems.append(f"{os.path.basename(command[-1])} exited {run.returncode}: {run.stderr.strip()}")
        worst = float("nan")
        if not problems:
            (rate_a, a), (rate_b, b) = read_float_wav(outs[0]), read_float_wav(outs[1])
            audio += len(b[0]) / rate_b
            if rate_a != rate_b or len(a) != len(b) or any(len(x) != len(y) for x, y in zip(a, b)):
                problems.append(f"different formats: {rate_a} Hz x {len(a)} vs {rate_b} Hz x {len(b)}")
            else:
                worst = max(abs(p - q) for x, y in zip(a, b) for p, q in zip(x, y))
                loudest = max(abs(p) for x in a for p in x)
                if not worst <= TOLERANCE:  # NaN fails too
                    problems.append(f"largest difference {worst:.3g} > {TOLERANCE:g}")
                if not 1e-3 < loudest < 100.0:
                    problems.append(f"implausible output level {loudest:.3g}")
        if problems:
            failed += 1
            print(f"FAIL {name}: " + "; ".join(problems))
        else:
            passed += 1
            print(f"ok   {name}: largest difference {worst:.3g}")

    if wall > 0:
        print(f"emulated renderer: {audio:.1f} s of audio in {wall:.1f} s, {audio / wall:.2f}x real time")
    print(f"renders: {passed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
