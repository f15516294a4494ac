-- JSON text. Both functions return nil and a message instead of raising.

local cjson = require("cjson.safe")

_G.Json = { Encode = cjson.encode, Decode = cjson.decode, Null = cjson.null }
