-- Creates the session for the render check: Dummy backend at 48 kHz, one mono audio track with
-- Strict I/O, the plug-in under test inserted pre-fader; saves it and closes.
--   ardour7-lua create_session.lua SESSION_DIR SNAPSHOT FORMAT PLUGIN STAGED_DIR [flexible]
-- FORMAT is lv2 or vst3; PLUGIN names the plug-in ("" = the only one of FORMAT Ardour finds);
-- STAGED_DIR is where the bundle was staged; "flexible" turns Strict I/O off. Run by
-- ardour-host-check.sh, which sets the environment (scratch HOME, plug-in paths) that makes
-- Ardour see only that bundle.

local here = debug.getinfo (1, "S").source:match ("^@(.*)/[^/]*$") or "."
local C = dofile (here .. "/common.lua")
local dir, snapshot, format, wanted, staged = arg[1], arg[2], arg[3], arg[4] or "", arg[5] or ""
local flexible = arg[6] == "flexible"
assert (dir and snapshot and format, "usage: create_session.lua SESSION_DIR SNAPSHOT FORMAT [PLUGIN] [STAGED_DIR] [flexible]")

-- create_session starts the engine, and the engine's first start loads the plug-in cache
local s = create_session (dir, snapshot, 48000)
if not s then error ("could not create the session in " .. dir) end

local info = C.find_plugin (format, wanted, staged)
local track = C.new_mono_track ("Bass", flexible)
C.wait_for_master (track)
C.insert_plugin (track, info)
local proc, pi = C.plugin_insert (track)
C.describe_io (track, proc, pi)

if Session:save_state ("", false, false, false, false, false) ~= 0 then error ("could not save the session") end
close_session ()
