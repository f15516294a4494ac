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
