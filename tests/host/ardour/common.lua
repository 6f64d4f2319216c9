-- Helpers shared by the Ardour host check scripts (create_session.lua, check_session.lua,
-- preset_recall.lua); each loads this file with dofile. Lines starting "RESULT " are what
-- ardour-host-check.sh reads back; everything else ardour7-lua prints goes to the log only.

local M = {}

-- To stderr, which is unbuffered: ardour7-lua's print() is block-buffered into a file, and the
-- last step reached must still be in the log when a hung run is killed.
function M.result (fmt, ...)
	io.stderr:write ("RESULT " .. string.format (fmt, ...) .. "\n")
end

-- A Lua array of the items of a bound C++ container (lists behind shared_ptr have iter() only).
function M.items (container)
	local t = {}
	for x in container:iter () do t[#t + 1] = x end
	return t
end

function M.plugin_type (format)
	if format == "lv2" then return ARDOUR.PluginType.LV2 end
	if format == "vst3" then return ARDOUR.PluginType.VST3 end
	error ("unknown plug-in format '" .. tostring (format) .. "' (lv2 or vst3)")
end

-- The one plug-in of FORMAT that Ardour found (or the one named WANTED, by name or unique id).
-- Headless Ardour only knows plug-ins from its cache (VST3: written by ardour-vst3-scanner), so
-- "nothing found" usually means the scan failed. For VST3 every plug-in found must live under
-- STAGED_DIR: Ardour always searches ~/.vst3, /usr/local/lib/vst3 and /usr/lib/vst3 as well.
function M.find_plugin (format, wanted, staged_dir)
	local ptype = M.plugin_type (format)
	local found, chosen = {}, nil
	for p in ARDOUR.LuaAPI.list_plugins ():iter () do
		if p.type == ptype then
			print (string.format ("found %s plug-in '%s' id=%s path=%s in=%d out=%d", format, p.name,
				p.unique_id, p.path, p.n_inputs:n_audio (), p.n_outputs:n_audio ()))
			if format == "vst3" and staged_dir and staged_dir ~= "" and p.path:sub (1, #staged_dir) ~= staged_dir then
				error ("Ardour found a VST3 plug-in outside the staged folder: " .. p.path)
			end
			found[#found + 1] = p
			if wanted ~= "" and (p.name == wanted or p.unique_id == wanted) then chosen = p end
		end
	end
	if #found == 0 then
		error ("Ardour found no " .. format .. " plug-in (scan failed, or the bundle holds none)")
	end
	if wanted == "" then
		if #found > 1 then error ("several " .. format .. " plug-ins found; name one") end
		chosen = found[1]
	end
	if not chosen then error ("no " .. format .. " plug-in named '" .. wanted .. "'") end
	M.result ("plugin name=%q id=%q", chosen.name, chosen.unique_id)
	return chosen
end

-- One mono track. Ardour's Add Track dialog turns Strict I/O on by default (rc option
-- strict-io) but Session:new_audio_track leaves it off, so set it the way a user gets it,
-- unless FLEXIBLE asks for Flexible I/O.
function M.new_mono_track (name, flexible)
	local tl = Session:new_audio_track (1, 2, nil, 1, name, ARDOUR.PresentationInfo.max_order,
		ARDOUR.TrackMode.Normal, true, false)
	assert (tl:size () == 1, "could not create the track")
	local track = tl:front ()
	track:set_strict_io (ARDOUR.config ():get_strict_io () and not flexible)
	return track
end

-- Whether every audio output of TRACK feeds the master bus input of the same number.
function M.feeds_master (track)
	local out, master = track:output (), Session:master_out ():input ()
	local n = out:n_ports ():n_audio ()
	for i = 0, n - 1 do
		if not out:audio (i):connected_to (master:audio (i % master:n_ports ():n_audio ()):name ()) then return false end
	end
	return n > 0
end

-- Ardour connects a new track to the master bus from a thread of its own, some time later; a
-- session saved before that has a track that plays into nothing (seen under load). Wait for it.
function M.wait_for_master (track)
	for _ = 1, 100 do
		if M.feeds_master (track) then return end
		ARDOUR.LuaAPI.usleep (100000)
	end
	error ("Ardour did not connect the track to the master bus within 10 s")
end

-- Inserts INFO's plug-in as the track's first processor, ahead of the fader.
function M.insert_plugin (track, info)
	local proc = ARDOUR.LuaAPI.new_plugin (Session, info.unique_id, info.type, "")
	if proc:isnil () then error ("Ardour could not instantiate " .. info.name) end
	if track:add_processor_by_index (proc, 0, nil, true) ~= 0 then
		error ("the track refused the plug-in (no usable I/O configuration?)")
	end
	return proc
end

-- The track's plug-in insert; errors when the plug-in did not load (Ardour keeps a stub then).
function M.plugin_insert (track)
	local proc = track:nth_plugin (0)
	if proc:isnil () then error ("the track has no plug-in (did it fail to load?)") end
	local pi = proc:to_insert ()
	if pi:isnil () then error ("the track's first plug-in is not a plug-in insert") end
	return proc, pi
end

-- How the insert is wired: its streams, and its pin maps written "pin:buffer" (input_map: the
-- track buffer each plug-in input reads; output_map: the buffer each plug-in output writes).
function M.describe_io (track, proc, pi)
	local audio = ARDOUR.DataType ("audio")
	local function pins (map)
		local t = {}
		for pin = 0, 7 do
			local buf = map:get (audio, pin)
			if buf ~= ARDOUR.ChanMapping.Invalid then t[#t + 1] = pin .. ":" .. buf end
		end
		return #t > 0 and table.concat (t, ",") or "none"
	end
	M.result ("io strict_io=%s track_in=%d plugin_natural_in=%d plugin_natural_out=%d insert_in=%d insert_out=%d count=%d input_map=%s output_map=%s",
		tostring (track:strict_io ()), track:n_inputs ():n_audio (),
		pi:natural_input_streams ():n_audio (), pi:natural_output_streams ():n_audio (),
		proc:input_streams ():n_audio (), proc:output_streams ():n_audio (), pi:get_count (),
		pins (pi:input_map (0)), pins (pi:output_map (0)))
end

return M
