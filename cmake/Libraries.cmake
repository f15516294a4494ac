find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
pkg_check_modules(LIBRARIES REQUIRED IMPORTED_TARGET
    sdl2 SDL2_image SDL2_ttf SDL2_mixer glesv2 luajit fmt libcurl libcrypto zlib minizip)

add_library(kitewave_libraries INTERFACE)
target_include_directories(kitewave_libraries INTERFACE src)
target_compile_definitions(kitewave_libraries INTERFACE GLM_FORCE_CTOR_INIT)
# lua-cjson is named directly: its pkg-config file would pull in a second Lua.
target_link_libraries(kitewave_libraries INTERFACE PkgConfig::LIBRARIES lua5.1-cjson Threads::Threads)

set(KITEWAVE_COMMON_HEADERS
    <algorithm> <array> <charconv> <chrono> <cmath> <coroutine> <deque> <filesystem> <functional> <map> <memory>
    <mutex> <optional> <ranges> <span> <string> <string_view> <unordered_map> <variant> <vector>
    <fmt/format.h> <glm/glm.hpp> <glm/gtc/quaternion.hpp> <nlohmann/json_fwd.hpp>)

file(CONFIGURE OUTPUT precompiled.cpp CONTENT "")
add_library(kitewave_precompiled OBJECT ${PROJECT_BINARY_DIR}/precompiled.cpp)
target_link_libraries(kitewave_precompiled PRIVATE kitewave_libraries)
target_precompile_headers(kitewave_precompiled PRIVATE ${KITEWAVE_COMMON_HEADERS})

# Gives a target the libraries and the precompiled headers.
function(kitewave_configure target)
    target_link_libraries(${target} PRIVATE kitewave_libraries)
    target_precompile_headers(${target} REUSE_FROM kitewave_precompiled)
endfunction()
