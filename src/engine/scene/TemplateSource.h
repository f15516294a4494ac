#pragma once

#include <functional>
#include <string>

#include "engine/core/Json.h"

namespace kw {

// Gives the JSON of the template of that name as it was written; throws when there is none.
using TemplateSourceFinder = std::function<Json(const std::string& name)>;

// Resolves every "extends" in a template's source, the root's and those of its children: the named template is taken
// and the rest of the record is laid over it. Records merge key by key, null removes a key, anything else replaces.
// Throws DataError when templates extend each other in a circle.
Json FlattenTemplate(const Json& source, const TemplateSourceFinder& findSource);

}  // namespace kw
