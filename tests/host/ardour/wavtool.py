#!/usr/bin/env python3
"""WAV helpers for the Ardour host check (standard library only).

  wavtool.py info IN.wav              print "channels rate frames"
  wavtool.py stats IN.wav             print peak/RMS of the whole file (all channels);
                                      exit 1 when every sample is zero

Reads PCM 16/24/32-bit and 32/64-bit float, plain or WAVE_FORMAT_EXTENSIBLE: Python's own
wave module reads neither float nor extensible files, and libsndfile writes those.
"""

import math
import struct
import sys


def read_wav(path):
    """Returns (channels, rate, frames, samples as floats, interleaved)."""
    with open(path, "rb") as f:
        data = f.read()
    if data[0:4] != b"RIFF" or data[8:12] != b"WAVE":
        raise SystemExit(f"{path}: not a RIFF/WAVE file")
    pos, fmt, payload = 12, None, None
    while pos + 8 <= len(data):
        cid, size = data[pos:pos + 4], struct.unpack_from("<I", data, pos + 4)[0]
        body = data[pos + 8:pos + 8 + size]
        if cid == b"fmt ":
            fmt = body
        elif cid == b"data":
            payload = body
        pos += 8 + size + (size & 1)
    if fmt is None or payload is None:
        raise SystemExit(f"{path}: no fmt or data chunk")
    tag, channels, rate = struct.unpack_from("<HHI", fmt, 0)
    bits = struct.unpack_from("<H", fmt, 14)[0]
    if tag == 0xFFFE:  # extensible: the real format tag leads the sub-format GUID
        tag = struct.unpack_from("<H", fmt, 24)[0]
    width = bits // 8
    frames = len(payload) // (width * channels)
    n = frames * channels
    if tag == 3 and bits in (32, 64):
        samples = struct.unpack_from("<%d%s" % (n, "f" if bits == 32 else "d"), payload)
    elif tag == 1 and bits in (16, 32):
        raw = struct.unpack_from("<%d%s" % (n, "h" if bits == 16 else "i"), payload)
        scale = float(1 << (bits - 1))
        samples = [v / scale for v in raw]
    elif tag == 1 and bits == 24:
        samples = [int.from_bytes(payload[i:i + 3], "little", signed=True) / 8388608.0
                   for i in range(0, n * 3, 3)]
    else:
        raise SystemExit(f"{path}: unsupported WAV format tag {tag}, {bits} bits")
    return channels, rate, frames, samples


def db(v):
    return "-inf" if v <= 0 else "%.2f" % (20 * math.log10(v))


def main(argv):
    if len(argv) == 3 and argv[1] == "info":
        channels, rate, frames, _ = read_wav(argv[2])
        print(channels, rate, frames)
        return 0
    if len(argv) == 3 and argv[1] == "stats":
        channels, rate, frames, s = read_wav(argv[2])
        peak = max((abs(v) for v in s), default=0.0)
        rms = math.sqrt(sum(v * v for v in s) / len(s)) if s else 0.0
        print("channels=%d rate=%d frames=%d seconds=%.3f peak=%.6f (%s dBFS) rms=%.6f (%s dBFS)"
              % (channels, rate, frames, frames / rate if rate else 0, peak, db(peak), rms, db(rms)))
        return 0 if peak > 0 else 1
    sys.stderr.write(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
