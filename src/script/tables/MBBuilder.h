#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/lua/LuaRef.h"

namespace kw {

class RawAsset;
class RawTable;
struct RawConfig;

namespace LuaToMB {

// Builds data tables in script memory. Each load pushes a table's fields, its rows and their count, or logs why it
// cannot and pushes nothing. Array cells with the same text are one value, across all tables of one context.
class Context {
public:
    static constexpr int kResults = 3;

    explicit Context(lua_State* L);

    // By the asset name of its configuration.
    bool LoadConfig(lua_State* L, std::string_view uri) const;

    // From files that are loaded already. Their bytes are rewritten.
    bool LoadConfig(lua_State* L, std::string_view uri, const RawConfig& config,
                    std::span<const std::shared_ptr<RawAsset>> files) const;

    bool LoadData(lua_State* L, std::string_view json, std::string text) const;

private:
    bool Build(lua_State* L, const RawConfig& config, const RawTable& table, std::string_view source) const;

    LuaTableRef mArrays;  // by type, then by the cell's text
};

// Fills the global `_PreloadMB` with {fields, rows, count} by table name. Does nothing without a script host.
class Preload {
public:
    Preload();

    // Logs the rows whose ids do not ascend, unless the table's typed rows have done so.
    void Add(std::string_view name, std::string_view uri, const RawConfig& config,
             std::span<const std::shared_ptr<RawAsset>> files, bool hasTypedRows) const;

private:
    LuaTableRef mTables;
    std::unique_ptr<Context> mContext;
};

}  // namespace LuaToMB
}  // namespace kw
