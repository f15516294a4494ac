# The shaders are packed with the rest of the content, and are also built into the engine, which must be able to draw
# before any package is open.
kitewave_glob(shaders content/shaders/*.glsl)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${shaders})
set(literals "")
foreach(shader IN LISTS shaders)
    file(READ "${shader}" text)
    string(APPEND literals "R\"glsl(${text})glsl\",\n")
endforeach()
file(CONFIGURE OUTPUT generated/BuiltinShaders.inc CONTENT "@literals@" @ONLY)
set_source_files_properties(src/engine/render/Shader.cpp PROPERTIES INCLUDE_DIRECTORIES ${PROJECT_BINARY_DIR}/generated)
