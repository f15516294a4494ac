-- The localised texts. An id is the name of a text file, a dot and a key: `Texts.Get("text_app.SHARE-TITLE")`.
-- The host chooses the zone only after this addon has run, so files are read at their first use.

local Texts = {}
_G.Texts = Texts

local files = {}

local function open(name)
    files[name] = files[name] or Tolmen.LoadLangFile(name) or {}
    return files[name]
end

-- Further arguments fill the text's places, as in `string.merge`. A missing text shows its id.
function Texts.Get(id, ...)
    local file, key = id:match("^([^.]+)%.(.+)$")
    local text = file and open(file)[key] or id
    if select("#", ...) == 0 then
        return text
    end
    return text:merge(...)
end

-- Switches the language, by a zone name such as "es_es". What is on the screen already stays as it is.
function Texts.SetZone(zone)
    Tolmen.CONST.SetL10nName(zone)
    files = {}
end

-- The zones with texts of their own, by the device's language code.
local SYSTEM_ZONES = { spa = "es_es" }
-- Where a chosen zone is kept; while it is missing or empty, no language has been chosen.
local CHOSEN_ZONE = "cfg/l10n.db"

-- Speaks the device's language where the game has texts for it, unless the player has chosen one.
function Texts.FollowSystemLanguage()
    local chosen = Tolmen.LoadDataText(CHOSEN_ZONE)
    if chosen and chosen ~= "" then
        return
    end
    local zone = SYSTEM_ZONES[Tolmen.GetLang()]
    if zone then
        Texts.SetZone(zone)
    end
end
