#!/usr/bin/env python3
"""Imports a mono WAV into a saved Ardour 7 session as one region at the start of its only track.

  import_region.py SESSION_DIR SNAPSHOT IN.wav

Ardour 7.3's headless Lua API has no file import (Editor:do_import needs the GUI and
Session::import_files is not bound), so this does by hand what an import leaves behind:
the file copied into interchange/*/audiofiles, a Source, a whole-file Region, a Region in the
track's playlist and the session range (ardour7-export exports exactly that range). The session
must be closed; load it once more to check the result (check_session.lua does).
"""

import os
import shutil
import sys
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True  # no __pycache__ left in the source tree
import wavtool  # noqa: E402

# Ardour 7 stores times as superclock ticks ("a<ticks>"); 7.3 runs at 282240000 ticks a second.
SUPERCLOCK_RATE = 282240000

REGION_ATTRS = {
    "muted": "0", "opaque": "1", "locked": "0", "video-locked": "0", "automatic": "0",
    "whole-file": "0", "import": "0", "external": "0", "sync-marked": "0", "left-of-split": "0",
    "right-of-split": "0", "hidden": "0", "position-locked": "0", "valid-transients": "0",
    "start": "a0", "sync-position": "a0", "ancestral-start": "a0", "ancestral-length": "a0@a0",
    "stretch": "1", "shift": "1", "layering-index": "0", "tags": "", "contents": "0",
    "envelope-active": "0", "default-fade-in": "0", "default-fade-out": "0", "fade-in-active": "1",
    "fade-out-active": "1", "scale-amplitude": "1", "type": "audio", "first-edit": "nothing",
    "channels": "1",
}


def main(argv):
    if len(argv) != 4:
        sys.stderr.write(__doc__)
        return 2
    session_dir, snapshot, wav = argv[1:]
    channels, rate, frames, _ = wavtool.read_wav(wav)
    state_file = os.path.join(session_dir, snapshot + ".ardour")
    tree = ET.parse(state_file)
    root = tree.getroot()
    session_rate = int(root.get("sample-rate"))
    if channels != 1 or rate != session_rate:
        raise SystemExit(f"{wav}: {channels} channel(s) at {rate} Hz; need mono at the session's {session_rate} Hz")

    tracks = [r for r in root.iter("Route") if r.get("audio-playlist")]
    if len(tracks) != 1:
        raise SystemExit(f"{state_file}: expected one audio track, found {len(tracks)}")
    playlist = next((p for p in root.iter("Playlist") if p.get("id") == tracks[0].get("audio-playlist")), None)
    if playlist is None:
        raise SystemExit(f"{state_file}: the track's playlist is missing")

    audiofiles = [os.path.join(session_dir, "interchange", d, "audiofiles")
                  for d in os.listdir(os.path.join(session_dir, "interchange"))]
    if len(audiofiles) != 1:
        raise SystemExit(f"{session_dir}: expected one interchange folder, found {len(audiofiles)}")
    name = os.path.basename(wav)
    stem = os.path.splitext(name)[0]
    shutil.copyfile(wav, os.path.join(audiofiles[0], name))

    next_id = int(root.get("id-counter"))
    source_id, whole_id, region_id, range_id = (str(next_id + i) for i in range(4))
    root.set("id-counter", str(next_id + 4))

    ticks = frames * SUPERCLOCK_RATE // session_rate
    if ticks * session_rate != frames * SUPERCLOCK_RATE:
        raise SystemExit(f"{session_rate} Hz does not divide the superclock rate")
    length = f"a{ticks}@a0"  # a duration carries its position: this region starts at 0

    def child(parent_tag):
        node = root.find(parent_tag)
        if node is None:
            node = ET.SubElement(root, parent_tag)
        return node

    ET.SubElement(child("Sources"), "Source", {
        "name": name, "type": "audio", "flags": "", "id": source_id, "natural-position": "a0",
        "channel": "0", "origin": os.path.abspath(wav), "gain": "1"})

    def region(parent, region_name, rid, whole_file):
        attrs = dict(REGION_ATTRS, name=region_name, id=rid, length=length)
        attrs.update({"source-0": source_id, "master-source-0": source_id})
        if whole_file:
            attrs.update({"automatic": "1", "whole-file": "1"})
        node = ET.SubElement(parent, "Region", attrs)
        ET.SubElement(node, "Envelope", default="yes")

    region(child("Regions"), stem, whole_id, True)
    region(playlist, stem + ".1", region_id, False)

    locations = child("Locations")
    for loc in list(locations):
        if "IsSessionRange" in (loc.get("flags") or ""):
            locations.remove(loc)
    ET.SubElement(locations, "Location", id=range_id, name="session", start="a0", end=f"a{ticks}",
                  flags="IsSessionRange", locked="0", cue="0")

    tree.write(state_file, encoding="UTF-8", xml_declaration=True)
    print(f"imported {name}: {frames} frames at {rate} Hz into playlist '{playlist.get('name')}'")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
