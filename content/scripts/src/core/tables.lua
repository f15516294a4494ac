-- The data tables that the host loads for scripts. A row reads its fields by name: `Tables.Find("define", 502).value`.

local FIELDS, ROWS, COUNT = 1, 2, 3

local Tables = {}
_G.Tables = Tables

-- The host makes `_PreloadMB` only after this file has run, and enters each table once it is built.
function Tables.IsLoaded(name)
    return _PreloadMB ~= nil and _PreloadMB[name] ~= nil
end

-- Rows have their table's fields as metatable, which the host leaves without an `__index`.
local function open(name)
    assert(Tables.IsLoaded(name), "the table is not loaded: " .. tostring(name))
    local data = _PreloadMB[name]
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
