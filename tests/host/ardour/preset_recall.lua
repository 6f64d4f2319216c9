-- Preset recall through Ardour's own preset store: puts the plug-in on a mono track, sets a
-- parameter, saves the user preset "Mine", moves the parameter away, loads "Mine" back and
-- checks that the parameter returned. Errors (non-zero exit) when it did not.
--   ardour7-lua preset_recall.lua SESSION_DIR FORMAT PLUGIN PARAM STAGED_DIR
-- PLUGIN and PARAM may be "": the only plug-in of FORMAT, and its first continuous input
-- parameter. Run under `timeout` by ardour-host-check.sh: Ardour 7.3 deadlocks in
-- VST3Plugin::load_preset when the plug-in calls restartComponent from setComponentState,
-- so the last RESULT line printed says which step never returned.
--
-- Two kinds of parameter: control ports (LV2 lv2:ControlPort, every VST3 parameter), whose
-- value Ardour reads back from the plug-in; and LV2 properties (lv2:Parameter set through
-- patch:Set, which is how JUCE's LV2 wrapper exports parameters). Ardour 7.3 cannot read a
-- property back (its control only remembers what was last set through it), so for those the
-- check compares the plug-in's whole saved state instead: a preset saved after the recall must
-- hold the same state as "Mine".

local here = debug.getinfo (1, "S").source:match ("^@(.*)/[^/]*$") or "."
local C = dofile (here .. "/common.lua")
local dir, format, wanted, param, staged = arg[1], arg[2], arg[3] or "", arg[4] or "", arg[5] or ""
assert (dir and format, "usage: preset_recall.lua SESSION_DIR FORMAT [PLUGIN] [PARAM] [STAGED_DIR]")

local PRESET = "Mine"
local CONTROL = ARDOUR.AutomationType.PluginAutomation
local PROPERTY = CONTROL + 1 -- PluginPropertyAutomation: the next value of the enum, not bound by name in 7.3

local s = create_session (dir, "preset", 48000)
if not s then error ("could not create the session in " .. dir) end
local info = C.find_plugin (format, wanted, staged)
local track = C.new_mono_track ("Bass")
C.insert_plugin (track, info)
local proc, pi = C.plugin_insert (track)
local plugin = pi:plugin (0)

-- The parameter to move: PARAM by label, else the first continuous one, control ports before
-- properties (no switch, choice or bypass: a switch has no middle, and a bypassed plug-in may
-- not report parameters at all).
local function pick_parameter ()
	local automatable = proc:to_automatable ()
	local best
	for p in automatable:all_automatable_params ():iter () do
		if p:type () == CONTROL or p:type () == PROPERTY then
			local control = automatable:automation_control (p, false)
			local d = control:desc ()
			local label = d.label
			local continuous = not (d.toggled or d.enumeration or d.integer_step) and d.upper > d.lower
				and label ~= "hidden" and label:sub (1, 1) ~= "#"
				and not label:lower ():find ("bypass") and not label:lower ():find ("enable")
			local usable = (p:type () == PROPERTY) or plugin:parameter_is_input (p:id ())
			if usable and ((param ~= "" and label == param) or (param == "" and continuous)) then
				local candidate = { control = control, label = label, desc = d, readable = p:type () == CONTROL }
				if candidate.readable then return candidate end
				best = best or candidate
			end
		end
	end
	if best then return best end
	error (param ~= "" and ("no input parameter labelled '" .. param .. "'") or "no continuous input parameter")
end

local target = pick_parameter ()
local control, label, pd = target.control, target.label, target.desc
local function get () return control:get_value () end
local function set (v)
	control:set_value (v, PBD.GroupControlDisposition.NoGroup)
	ARDOUR.LuaAPI.usleep (100000) -- let a few process cycles pass, as a user's knob turn would
end

-- The plug-in's state as saved in preset LABEL, without the preset's own name.
local function saved_state (label)
	local record = plugin:save_preset (label)
	if record.uri == "" then error ("save_preset (" .. label .. ") failed") end
	local path = record.uri:match ("^file://(.*)$")
	if not path then error ("cannot read back preset " .. record.uri) end
	local f = assert (io.open (path, "rb"))
	local text = f:read ("a")
	f:close ()
	return (text:gsub ("\n[^\n]*rdfs:label[^\n]*", "")), record
end

local range = pd.upper - pd.lower
local saved_value, other_value = pd.lower + 0.75 * range, pd.lower + 0.25 * range
-- Values read back can be snapped to the plug-in's own steps: allow 1% of the range.
local tolerance = 0.01 * range
C.result ("parameter label=%q kind=%s lower=%g upper=%g", label, target.readable and "control" or "lv2-property", pd.lower, pd.upper)

set (saved_value)
if target.readable then saved_value = get () end -- what the plug-in made of it must come back
local saved, record
if target.readable then
	record = plugin:save_preset (PRESET)
	if record.uri == "" then error ("save_preset failed") end
else
	saved, record = saved_state (PRESET)
end
C.result ("saved preset label=%q uri=%q value=%g", record.label, record.uri, saved_value)

set (other_value)
if target.readable then
	if math.abs (get () - saved_value) <= tolerance then error ("the parameter did not move away from the saved value") end
elseif saved_state ("Moved") == saved then
	error ("the plug-in's saved state does not change with " .. label .. ", so its recall cannot be seen")
end

-- load it the way a user picks it from the list: by its label among the plug-in's presets
local listed = plugin:preset_by_label (PRESET)
if listed == nil or listed.uri == "" then error ("preset '" .. PRESET .. "' is not in the plug-in's preset list") end
C.result ("loading preset uri=%q (parameter now %g)", listed.uri, target.readable and get () or other_value)
local ok = plugin:load_preset (listed)
ARDOUR.LuaAPI.usleep (100000)
if not ok then error ("load_preset returned false") end

if target.readable then
	local after = get ()
	C.result ("recalled value=%g expected=%g", after, saved_value)
	if math.abs (after - saved_value) > tolerance then
		error (string.format ("preset recall brought back %g, expected %g", after, saved_value))
	end
else
	local same = saved_state ("Recalled") == saved
	C.result ("recalled state %s the state saved with %s=%g (Ardour cannot read an LV2 property back)",
		same and "equals" or "differs from", label, saved_value)
	if not same then error ("after the recall the plug-in's state is not the one saved in '" .. PRESET .. "'") end
end
close_session ()
C.result ("preset recall ok")
