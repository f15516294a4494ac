std = "lua51"
max_line_length = 120
include_files = { "content/**/*.lua" }

-- An addon's top-level names are fields of its own table, which the host and other addons call.
allow_defined_top = true
ignore = { "131", "212/self" }

globals = { "_PreloadMB" }
read_globals = {
    -- The host.
    "_M", "import_type", "Tolmen", "FrameUI", "UIPopup",
    "BlockFlowing", "BlockGlobal", "BlockPuzzle", "Storyteller",
    "ScrollView", "CookyStore", "LuckySpinPopup",
    string = { fields = {
        "splitn", "filename", "head_of", "tail_of", "bit", "pack", "unpack", "merge", "buffer_append", "buffer_concat",
        "replace", "CSFormat", "Substring", "Trim", "Length", "ToByteArray", "ByteArrayToString", "ByteArrayToTable",
    } },
    "GameResident", "LocalSave", "Numbers",
    -- The addon "game".
    "Campaign", "Events", "Flow", "Items", "Popup", "Profile", "Session", "Sound", "UI",
    "Purchases", "Videos", "Wheel",
    -- The addons of screens that others call.
    "MapPage", "TutorialOverlay",
    -- The addon "lua_core".
    "Json", "Tables", "Texts", "Timer",
}

-- The update script runs in a state of its own.
files["content/updater"] = { read_globals = { "quibaux" } }
