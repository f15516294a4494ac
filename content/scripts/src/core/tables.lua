-- The data tables that the host loads for scripts. A row reads its fields by name: `Tables.Find("define", 502).value`.

local FIELDS, ROWS, COUNT = 1, 2, 3

local Tables = {}
_G.Tables = Tables

-- Whether the host has been through all the tables. Asking makes the main thread help with the reads.
function Tables.AreLoaded()
    local _, isOver = Tolmen.MB.LoadCheck()
    return isOver
end

-- A table that is broken, which the host has logged, has no rows. One whose ids do not ascend, also logged, hides rows
-- from `Find`.
-- Rows have their table's fields as metatable, which the host leaves without an `__index`.
local function open(name)
    local data = _PreloadMB and _PreloadMB[name]
    if not data then
        assert(Tables.AreLoaded(), "the tables are still loading")
        return { { id = {} }, {}, 0 }
    end
    data[FIELDS].__index = Tolmen.MB.Index
    return data
end

-- The row with that id, or nil.
function Tables.Find(name, id)
    return open(name)[FIELDS].id[id]
end

-- Walks id, row in file order: `for id, row in Tables.Each("store_list") do`.
function Tables.Each(name)
    return pairs(open(name)[FIELDS].id)
end

-- All rows in file order, counted from 1.
function Tables.Rows(name)
    return open(name)[ROWS]
end

function Tables.Count(name)
    return open(name)[COUNT]
end
