-- Lets userdata, such as the columns and arrays of data tables, be walked like tables.

local function honouring(metamethod, plain)
    return function(value)
        local metatable = getmetatable(value)
        local iterate = type(metatable) == "table" and rawget(metatable, metamethod)
        if iterate then
            return iterate(value)
        end
        return plain(value)
    end
end

_G.pairs = honouring("__pairs", pairs)
_G.ipairs = honouring("__ipairs", ipairs)
