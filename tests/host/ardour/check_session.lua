-- Loads the render-check session after import_region.py edited it and checks that Ardour reads it
-- the way ardour7-export will: one track, feeding the master bus, whose playlist holds the
-- imported region at 0 with the expected length and sound in it, and the plug-in loaded (not a
-- stub).
--   ardour7-lua check_session.lua SESSION_DIR SNAPSHOT FORMAT FRAMES PLUGIN STAGED_DIR

local here = debug.getinfo (1, "S").source:match ("^@(.*)/[^/]*$") or "."
local C = dofile (here .. "/common.lua")
local dir, snapshot, format, frames, wanted, staged = arg[1], arg[2], arg[3], tonumber (arg[4]), arg[5] or "", arg[6] or ""
assert (dir and snapshot and format and frames, "usage: check_session.lua SESSION_DIR SNAPSHOT FORMAT FRAMES [PLUGIN] [STAGED_DIR]")

local s = load_session (dir, snapshot)
if not s then error ("could not load the session " .. dir) end
local info = C.find_plugin (format, wanted, staged)

local tracks = C.items (Session:get_tracks ())
if #tracks ~= 1 then error ("expected one track, found " .. #tracks) end
local track = tracks[1]:to_track ()
if not C.feeds_master (track) then error ("the track's outputs are not connected to the master bus") end

local regions = C.items (track:playlist ():region_list ())
if #regions ~= 1 then error ("expected one region on the track, found " .. #regions) end
local region = regions[1]
local pos, len = region:position ():samples (), region:length ():samples ()
local peak = region:to_audioregion ():maximum_amplitude (nil)
C.result ("region name=%s position=%d length=%d peak=%.6f", region:name (), pos, len, peak)
if pos ~= 0 or len ~= frames then error (string.format ("region at %d for %d samples; expected 0 for %d", pos, len, frames)) end
if peak <= 0 then error ("the imported region reads as silence") end

local proc, pi = C.plugin_insert (track)
if pi:plugin (0):name () ~= info.name then error ("the track's plug-in is " .. pi:plugin (0):name () .. ", not " .. info.name) end
C.describe_io (track, proc, pi)
close_session ()
