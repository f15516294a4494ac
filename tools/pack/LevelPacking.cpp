/*
 * Rebuilds a level's JSON from the parts that are copied here by name, refusing on the way what
 * cannot be carried over. PackLevel parses the text, checks the map as a whole, then packs the
 * layers in their order; PackLayer hands tiles to PackData and objects to PackObjects, and both
 * pass tile ids through TileId. Keys that are not copied by name are dropped. A failure leaves
 * through Fail as an exception, so there is no partial result. The level checks run last, on the
 * packed form, since that is what is written out.
 */
#include "pack/LevelPacking.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "board/level/LevelCheck.h"
#include "board/level/TileIds.h"
#include "engine/core/Json.h"

namespace kw {
namespace {

// The bits with which the map editor flips a tile (horizontally, vertically, diagonally) or turns a hexagonal one.
constexpr std::int64_t kTransformBits = 0xF0000000;
// Ids are taken as 32 unsigned bits, transform bits included, so that a flipped tile passes the
// range check in TileId and gets the message about flipping.
constexpr std::int64_t kLargestTileId = 0xFFFFFFFF;

// In layers of these names a tile must be a cover or 0.
constexpr std::string_view kCoverLayers[] = {"bubble", "jail", "duckColor", "bag"};

[[noreturn]] void Fail(std::string_view where, std::string_view reason) {
    throw std::runtime_error(fmt::format("{}: {}", where, reason));
}

// A missing key and a value that is not a string both give an empty text, so callers cannot tell
// them apart.
std::string TextOf(const Json& holder, const char* key) {
    const auto found = holder.find(key);
    return found != holder.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// Takes integers alone: a 7.0 gives `otherwise`, just as a missing key does.
std::int64_t WholeOf(const Json& holder, const char* key, std::int64_t otherwise) {
    const auto found = holder.find(key);
    return found != holder.end() && found->is_number_integer() ? found->get<std::int64_t>() : otherwise;
}

// The types of property that the map editor writes and a level can hold. "qlonglong" is the editor's name for a whole
// number that it read from a file that gave no types, as the hand-written levels do. A "bool" is left out: it would be
// written as a JSON true, which the game reads as no, whatever the box shows.
bool Fits(std::string_view type, const Json& value) {
    if (type == "int" || type == "qlonglong") return value.is_number_integer();
    if (type == "float") return value.is_number();
    if (type == "string") return value.is_string();
    return false;
}

// The reader's object of names and values. The editor writes a list of records instead, in the order of their names:
// that order is kept, so that of "score" and "star1" the latter sets the score goal, as the editor lists them.
Json Properties(const Json& holder, std::string_view where) {
    const auto found = holder.find("properties");
    if (found == holder.end() || found->is_null()) return Json::object();
    if (found->is_object()) return *found;
    if (!found->is_array()) Fail(where, "the properties are neither an object nor a list of properties");

    Json properties = Json::object();
    for (const Json& record : *found) {
        // The value must be known to exist, as the lookups below may not be made on a constant
        // record without it.
        const bool isRecord = record.is_object() && record.contains("value") && !TextOf(record, "name").empty();
        if (!isRecord) Fail(where, "a property is not a record of a name, a type and a value");
        const std::string name = TextOf(record, "name");
        const std::string type = TextOf(record, "type");
        if (type == "bool") {
            Fail(where, fmt::format("the property \"{}\" is a bool, which the game reads as no even when ticked: make "
                                    "it a string, yes or no",
                                    name));
        }
        if (!Fits(type, record["value"])) {
            Fail(where, fmt::format("the property \"{}\" is of the type \"{}\", which a level cannot hold: use int, "
                                    "float or string",
                                    name, type));
        }
        // Without this the assignment below would silently replace the earlier value.
        if (properties.contains(name)) Fail(where, fmt::format("the property \"{}\" is given twice", name));
        properties[name] = record["value"];
    }
    return properties;
}

// Whatever the tile is, the game reads its id as it stands.
int TileId(const Json& entry, std::string_view where, std::string_view place) {
    if (!entry.is_number_integer() || entry.get<std::int64_t>() < 0 || entry.get<std::int64_t>() > kLargestTileId) {
        Fail(where, fmt::format("the tile {} is {}, which is no tile id", place, entry.dump()));
    }
    const auto id = entry.get<std::int64_t>();
    // For example, 0x80000005 is tile 5 with a transform bit: it is within the range, but the mask
    // leaves 0x80000000. Ids that pass are at most 0x0FFFFFFF, so the cast to int below loses
    // nothing.
    if ((id & kTransformBits) != 0) {
        Fail(where, fmt::format("the tile {} is flipped or turned ({:#x}): the game shows tiles only as they are drawn",
                                place, id));
    }
    return static_cast<int>(id);
}

void CheckKnown(int id, std::string_view where, std::string_view place) {
    if (!TileIds::IsKnown(id))
        Fail(where, fmt::format("the tile {} has the id {}, which stands for no item", place, id));
}

// Gives the tile list back unchanged; the loop is there to check it. The caller has made sure that
// the layer has "data".
Json PackData(const Json& layer, const std::string& name, std::string_view where) {
    const Json& data = layer["data"];
    const std::string encoding = TextOf(layer, "encoding");
    const std::string compression = TextOf(layer, "compression");
    if (!data.is_array() || (!encoding.empty() && encoding != "csv") || !compression.empty()) {
        Fail(where, "the tiles are encoded or compressed: choose the tile layer format CSV in the map's properties");
    }
    // Used for naming places alone. At least 1, as it divides below: with a width of 9, index 20
    // is column 2, row 2, both counted from 0.
    const std::int64_t width = std::max<std::int64_t>(WholeOf(layer, "width", 1), 1);
    const bool isGrid = name == "grid";
    const bool isCover = std::ranges::count(kCoverLayers, name) > 0;
    for (std::size_t i = 0; i < data.size(); ++i) {
        const std::string place = fmt::format("at column {}, row {} from the top", i % width, i / width);
        const int id = TileId(data[i], where, place);
        if (isGrid) CheckKnown(id, where, place);
        // A 0 is let through as an empty cell in a cover layer, whereas the grid's zeros go
        // through CheckKnown like its other ids.
        if (isCover && id != 0 && !TileIds::IsCover(id)) {
            Fail(where, fmt::format("the tile {} has the id {}, which stands for no cover", place, id));
        }
    }
    return data;
}

// The reader takes whole pixels.
Json Position(const Json& object, const char* axis, std::string_view where) {
    const auto found = object.find(axis);
    if (found == object.end() || found->is_null()) return 0;
    // A number written as 34.0 passes and 34.5 does not. The kind is tested first because get
    // would throw on a text.
    const bool isWhole = found->is_number() && std::trunc(found->get<double>()) == found->get<double>();
    if (!isWhole) {
        Fail(where, fmt::format("an object lies at {} = {}, which is not a whole pixel: snap objects to pixels", axis,
                                found->dump()));
    }
    // Converts 34.0 to the integer 34, so that both spellings pack alike.
    return found->get<std::int64_t>();
}

// Keeps the objects' order and copies the tile id, the position and the properties; other keys are
// dropped.
Json PackObjects(const Json& objects, const std::string& name, std::string_view where) {
    if (!objects.is_array()) Fail(where, "the objects are not a list");
    Json packed = Json::array();
    for (const Json& object : objects) {
        if (!object.is_object()) Fail(where, "an object is not a record");
        Json result = Json::object();
        if (object.contains("gid")) {
            const std::string place = fmt::format("of the object {}", WholeOf(object, "id", 0));
            const int id = TileId(object["gid"], where, place);
            // A known item is demanded only in layers whose name starts with "group"; elsewhere an
            // id need only be in range and unturned.
            if (name.starts_with("group")) CheckKnown(id, where, place);
            result["gid"] = id;
        }
        result["x"] = Position(object, "x", where);
        result["y"] = Position(object, "y", where);
        // An empty list of properties is left out, so it packs the same as none.
        if (Json properties = Properties(object, where); !properties.empty()) result["properties"] = properties;
        packed.push_back(std::move(result));
    }
    return packed;
}

Json PackLayer(const Json& layer) {
    if (!layer.is_object()) Fail("the map", "a layer is not a record");
    const std::string name = TextOf(layer, "name");
    const std::string where = fmt::format("layer \"{}\"", name);
    // Refused before anything is copied: the layers inside would otherwise be dropped without a
    // word.
    if (TextOf(layer, "type") == "group" || layer.contains("layers")) {
        Fail(where, "is a group of layers: the game reads only the layers at the top, so take them out of it");
    }
    if (name == "portal") Fail(where, "the game builds no level with portals");
    if (layer.contains("chunks")) Fail(where, "is in chunks, as in an infinite map");

    Json packed = Json::object();
    if (layer.contains("name")) packed["name"] = name;
    for (const char* size : {"width", "height"}) {
        if (layer.contains(size)) packed[size] = layer[size];
    }
    if (layer.contains("data")) packed["data"] = PackData(layer, name, where);
    if (Json properties = Properties(layer, where); !properties.empty()) packed["properties"] = properties;
    if (layer.contains("objects")) packed["objects"] = PackObjects(layer["objects"], name, where);
    return packed;
}

// A map without tile sets passes, as does an empty list. Otherwise the stored ids count from
// firstgid: at 1 the set's first tile is stored as 1, while at 101 it would be stored as 101 and
// read as another tile.
void CheckTileSets(const Json& map) {
    const auto tileSets = map.find("tilesets");
    if (tileSets == map.end()) return;
    if (!tileSets->is_array() || tileSets->size() > 1) {
        Fail("the map", "has more than one tile set: the game reads tile ids as they stand, so keep only its own");
    }
    if (tileSets->empty()) return;
    const Json& tileSet = tileSets->front();
    const auto firstId = tileSet.find("firstgid");
    if (firstId == tileSet.end() || *firstId != 1) {
        Fail("the map", fmt::format("its tile set starts at the id {} rather than 1",
                                    firstId == tileSet.end() ? "none" : firstId->dump()));
    }
}

}  // namespace

std::string PackLevel(std::string_view text) {
    const Json map = ParseJson(text);
    if (!map.is_object()) Fail("the map", "the file is not a record");
    // A missing or false "infinite" passes here; PackLayer refuses chunks on its own.
    if (const auto infinite = map.find("infinite"); infinite != map.end() && *infinite == true) {
        Fail("the map", "is infinite: the game reads a board of a fixed size, so untick Infinite in its properties");
    }
    CheckTileSets(map);
    const auto layers = map.find("layers");
    if (layers == map.end() || !layers->is_array()) Fail("the map", "has no list of layers");

    Json packed = Json::object();
    if (Json properties = Properties(map, "the map"); !properties.empty()) packed["properties"] = properties;
    // The reference is taken after the properties are in place, and no key is added to `packed`
    // while it is used.
    Json& packedLayers = packed["layers"] = Json::array();
    for (const Json& layer : *layers) packedLayers.push_back(PackLayer(layer));
    if (std::ranges::none_of(packedLayers, [](const Json& layer) { return TextOf(layer, "name") == "grid"; })) {
        Fail("the map", "has no tile layer named \"grid\", which is the board");
    }
    CheckLevel(packed);
    CheckGoalsAreOpen(packed);
    return ToJsonText(packed);
}

}  // namespace kw
