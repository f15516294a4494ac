/*
 * Expands a template's JSON by recursion: a record's base is fetched and expanded first, then the
 * record's own keys are laid over it, with children merged by name in the same way. A base goes
 * through the same merge, so it may extend others, and the names in progress are kept as a stack
 * to catch circles.
 */
#include "engine/scene/TemplateSource.h"

#include <algorithm>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Field.h"

namespace kw {
namespace {

class Flattener {
public:
    explicit Flattener(const TemplateSourceFinder& findSource) : mFindSource(findSource) {}

    // Lays `source` over `object`, which is what an extended template has in this place, if anything.
    void Apply(const Json& source, Json& object) {
        if (!source.is_object()) throw DataError("an object of a template must be a record, not " + source.dump());
        // Replaces whatever an outer base had put here, so a child that names its own base
        // inherits nothing from the child it overrides.
        if (source.contains("extends")) object = Flattened(source["extends"].get<std::string>());
        if (object.is_null()) object = Json::object();

        for (const auto& [key, value] : source.items()) {
            if (key == "children" && value.is_object()) {
                ApplyChildren(value, object[key]);
            } else if (key != "extends") {
                // Wrapping one key as a patch lets null remove it; a null "children" drops them
                // all.
                object.merge_patch(Json::object({{key, value}}));
            }
        }
    }

private:
    void ApplyChildren(const Json& sources, Json& children) {
        if (children.is_null()) children = Json::object();
        for (const auto& [name, source] : sources.items()) {
            if (!source.is_null()) {
                Apply(source, children[name]);
            } else if (children.erase(name) == 0) {
                throw DataError("no child \"" + name + "\" to remove");
            }
        }
    }

    Json Flattened(const std::string& name) {
        // The stack holds only bases still being expanded, so siblings may share one.
        if (std::ranges::count(mOpen, name) > 0) throw DataError("the template \"" + name + "\" extends itself");
        mOpen.push_back(name);
        Json object;
        Apply(mFindSource(name), object);
        mOpen.pop_back();
        return object;
    }

    const TemplateSourceFinder& mFindSource;
    std::vector<std::string> mOpen;
};

}  // namespace

Json FlattenTemplate(const Json& source, const TemplateSourceFinder& findSource) {
    Json flattened;
    Flattener(findSource).Apply(source, flattened);
    return flattened;
}

}  // namespace kw
