/*
 * Puts a frame's draw list on the screen. `Begin` fills the surface and sets the viewport and
 * blending that later draws rely on; `Draw` uploads all vertices at once and then makes one
 * indexed draw for each call, with an index buffer that all calls share.
 */
#include "engine/render/gl/Driver.h"

#include <cstddef>
#include <vector>

#include <GLES2/gl2.h>

#include "engine/device/Device.h"
#include "engine/render/DrawList.h"
#include "engine/render/gl/ShaderProgram.h"

namespace kw::Driver {
namespace {

using SortedVertex = DrawList::SortedVertex;

GLuint MakeBuffer() {
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    return buffer;
}

GLuint MakeQuadIndices() {
    std::vector<GLushort> indices;
    for (std::size_t quad = 0; quad < DrawList::kMaxQuadsPerCall; ++quad) {
        // Two triangles cover a quad: quad 1 gives 4, 5, 6, 6, 7, 4. The indices have 16 bits, so
        // kMaxQuadsPerCall may not exceed 16384.
        for (const int corner : {0, 1, 2, 2, 3, 0}) indices.push_back(static_cast<GLushort>(quad * 4 + corner));
    }
    const GLuint buffer = MakeBuffer();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, std::span(indices).size_bytes(), indices.data(), GL_STATIC_DRAW);
    return buffer;
}

// Every call's indices start at 0, so the attributes are pointed at its first vertex.
void PointAttributesAt(std::size_t firstQuad) {
    const auto point = [firstQuad](GLuint attribute, GLint count, GLenum type, bool normalised, std::size_t offset) {
        glEnableVertexAttribArray(attribute);
        // With a vertex buffer bound, the pointer counts as a byte offset into it, so `Draw` binds
        // the buffer first.
        glVertexAttribPointer(attribute, count, type, normalised, sizeof(SortedVertex),
                              reinterpret_cast<const void*>(firstQuad * 4 * sizeof(SortedVertex) + offset));
    };
    point(ShaderProgram::kPosition, 3, GL_FLOAT, false, offsetof(SortedVertex, vertex.position));
    point(ShaderProgram::kUv, 2, GL_FLOAT, false, offsetof(SortedVertex, vertex.uv));
    // Normalised, so a byte of 255 reaches the shader as 1.0; the corner and slot below arrive as
    // plain numbers.
    point(ShaderProgram::kColor, 4, GL_UNSIGNED_BYTE, true, offsetof(SortedVertex, vertex.color));
    point(ShaderProgram::kCornerAndSlot, 4, GL_UNSIGNED_BYTE, false, offsetof(SortedVertex, cornerAndSlot));
}

}  // namespace

void Begin(Color fill, const Rect& viewport) {
    // The scissor also limits glClear, and the previous `Begin` left it on.
    glDisable(GL_SCISSOR_TEST);
    FillViewport(fill);
    const glm::ivec2 corner = viewport.min, size = viewport.Size();
    glViewport(corner.x, corner.y, size.x, size.y);
    glScissor(corner.x, corner.y, size.x, size.y);
    glEnable(GL_SCISSOR_TEST);
    glDisable(GL_DITHER);
    // Colours are premultiplied, so this one rule serves both covering and, with no alpha, adding light.
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void FillViewport(Color fill) {
    glClearColor(fill.r, fill.g, fill.b, fill.a);
    glClear(GL_COLOR_BUFFER_BIT);
}

void Draw(const DrawList& list, const glm::mat4& worldToClip) {
    if (list.Calls().empty()) return;
    // Made once for each graphics context.
    static GLuint indices = 0, vertices = 0;
    static int context = 0;
    // Buffer names mean nothing in another context, so both are made anew there, without deleting
    // the old ones.
    if (indices == 0 || context != Device::GraphicsContext()) {
        indices = MakeQuadIndices();
        vertices = MakeBuffer();
        context = Device::GraphicsContext();
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
    glBindBuffer(GL_ARRAY_BUFFER, vertices);
    glBufferData(GL_ARRAY_BUFFER, list.Vertices().size_bytes(), list.Vertices().data(), GL_STREAM_DRAW);

    for (const DrawList::Call& call : list.Calls()) {
        const Shader& shader = *call.material->GetShader();
        const ShaderProgram* program = shader.Program(call.textureCount, static_cast<int>(call.clips.size()));
        // Skipping a call leaves the others intact, since each points the attributes at its own
        // first quad.
        if (!program) continue;
        program->Use(call, worldToClip);
        PointAttributesAt(call.firstQuad);
        // Six indices make one quad; the null pointer is offset 0 in the bound index buffer.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(call.quadCount * 6), GL_UNSIGNED_SHORT, nullptr);
    }
}

}  // namespace kw::Driver
