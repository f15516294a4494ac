#pragma once

#include <memory>
#include <string_view>

namespace kw {

class Shader;

// Finds the widgets' shaders, preferring those in the packages so that an update can replace them.
namespace UIShaderMgr {

// With `fullPath`, whatever the packages hold under that asset name. Otherwise the packaged shader that stands for the
// name if there is one that the device supports, and else the built-in one.
std::shared_ptr<Shader> Load(std::string_view name, bool fullPath = false);

}  // namespace UIShaderMgr
}  // namespace kw
