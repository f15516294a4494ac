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

-- A whole number with its digits in groups of three, as the system's culture writes it: 19,310 or 19.310.
function Texts.Number(number)
    local digits = ("%.0f"):format(math.abs(number))
    local head = (#digits - 1) % 3 + 1
    local groups = { digits:sub(1, head) }
    for at = head + 1, #digits, 3 do
        groups[#groups + 1] = digits:sub(at, at + 2)
    end
    local sign = number <= -0.5 and "-" or ""
    return sign .. table.concat(groups, Tolmen.CONST.GroupSeparator)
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
