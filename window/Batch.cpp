#include "window/Batch.h"

#include <algorithm>

namespace aula::window {

namespace {
// The depth a quad is given is written as it is (the projection's own depth is not used).
const char* const kVertex = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 colour;
uniform mat4 projection;
out vec2 vUv;
out vec4 vColour;
void main() {
    vUv = uv;
    vColour = colour;
    gl_Position = projection * vec4(position.xy, 0.0, 1.0);
    gl_Position.z = position.z * gl_Position.w;
})";

const char* const kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColour;
uniform sampler2D image;
out vec4 result;
void main() { result = vColour * texture(image, vUv); })";

// Opaque plain quads: one colour each, nothing sampled, nothing blended.
const char* const kPlainVertex = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec4 colour;
uniform mat4 projection;
flat out vec4 vColour;
void main() {
    vColour = colour;
    gl_Position = projection * vec4(position.xy, 0.0, 1.0);
    gl_Position.z = position.z * gl_Position.w;
})";

const char* const kPlainFragment = R"(#version 330 core
flat in vec4 vColour;
out vec4 result;
void main() { result = vColour; })";

uint8_t Byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); }

constexpr size_t kMaxVertices = 6 * 8192;  // of each kind, in one flush
constexpr size_t kMaxRuns = 256;           // reserved; more only grow the list once
// Depths from the far end (1) towards the near one in steps that a 24-bit depth buffer keeps
// apart (16 of its units each); the depth is cleared again before they run out.
constexpr uint32_t kDepthSteps = 1u << 20;

void Attribute(GLuint index, GLint size, GLenum type, GLboolean normalised, GLsizei stride, size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, type, normalised, stride, reinterpret_cast<void*>(offset));
}

void Reserve(GLuint vbo, size_t bytes) {
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), nullptr, GL_STREAM_DRAW);
}
}  // namespace

QuadBatch::QuadBatch() {
    program_ = LinkProgram(kVertex, kFragment);
    projection_ = glGetUniformLocation(program_, "projection");
    plainProgram_ = LinkProgram(kPlainVertex, kPlainFragment);
    plainProjection_ = glGetUniformLocation(plainProgram_, "projection");
    glUseProgram(program_);
    glUniform1i(glGetUniformLocation(program_, "image"), 0);  // the texture unit, set once
    glUseProgram(0);
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    Reserve(vbo_, kMaxVertices * sizeof(Vertex));
    Attribute(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), offsetof(Vertex, x));
    Attribute(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), offsetof(Vertex, u));
    Attribute(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), offsetof(Vertex, rgba));
    glGenVertexArrays(1, &plainVao_);
    glGenBuffers(1, &plainVbo_);
    glBindVertexArray(plainVao_);
    Reserve(plainVbo_, kMaxVertices * sizeof(PlainVertex));
    Attribute(0, 3, GL_FLOAT, GL_FALSE, sizeof(PlainVertex), offsetof(PlainVertex, x));
    Attribute(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(PlainVertex), offsetof(PlainVertex, rgba));
    glBindVertexArray(0);
    opaque_.reserve(kMaxVertices);
    blended_.reserve(kMaxVertices);
    runs_.reserve(kMaxRuns);
}

QuadBatch::~QuadBatch() {
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &plainVbo_);
    glDeleteVertexArrays(1, &plainVao_);
    glDeleteProgram(program_);
    glDeleteProgram(plainProgram_);
}

void QuadBatch::Begin(const Mat4& projection, const Quad& whole, const int* viewport) {
    projectionMatrix_ = projection;
    whole_ = whole;
    clears_ = viewport != nullptr;
    if (viewport) std::copy(viewport, viewport + 4, viewport_);
    else glGetIntegerv(GL_VIEWPORT, viewport_);
    pending_ = false;
    // What the depth buffer holds is not this run's.
    pendingDepth_ = true;
    opaque_.clear();
    blended_.clear();
    runs_.clear();
}

float QuadBatch::NextDepth() {
    if (order_ + 1 >= kDepthSteps) {
        Flush();
        pendingDepth_ = true;
    }
    Settle();
    ++order_;
    return 1 - 2 * static_cast<float>(order_) / kDepthSteps;  // from 1 - 2/N (far) towards -1 (near)
}

void QuadBatch::Add(const Quad& q, Color c, GLuint texture) {
    if (c.a <= 0) return;
    Settle();
    if (blended_.size() + 6 > kMaxVertices) Flush();
    const float z = NextDepth();
    if (runs_.empty() || runs_.back().texture != texture)
        runs_.push_back({texture, static_cast<int>(blended_.size()), 0});
    runs_.back().count += 6;
    const uint8_t rgba[4] = {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
    auto v = [&](float x, float y, float u, float w) {
        blended_.push_back({x, y, z, u, w, {rgba[0], rgba[1], rgba[2], rgba[3]}});
    };
    v(q.x0, q.y0, q.u0, q.v0), v(q.x1, q.y0, q.u1, q.v0), v(q.x1, q.y1, q.u1, q.v1);
    v(q.x0, q.y0, q.u0, q.v0), v(q.x1, q.y1, q.u1, q.v1), v(q.x0, q.y1, q.u0, q.v1);
}

bool QuadBatch::Covers(const Quad& q, Color c) const {
    return clears_ && c.a >= 1 && q.x0 <= whole_.x0 && q.y0 <= whole_.y0 &&
           q.x1 >= whole_.x1 && q.y1 >= whole_.y1;
}

void QuadBatch::AddPlain(const Quad& q, Color c, GLuint texture) {
    if (Covers(q, c)) {
        // What was queued, and a clear still to come, lie under it: dropped, and the region
        // cleared to its colour (its depth with it: nothing before it can show any more).
        opaque_.clear();
        blended_.clear();
        runs_.clear();
        pending_ = false;
        pendingDepth_ = true;
        Clear(true, c);
        return;
    }
    if (c.a < 1) return Add(q, c, texture);
    Settle();
    if (opaque_.size() + 6 > kMaxVertices) Flush();
    const float z = NextDepth();
    const uint8_t rgba[4] = {Byte(c.r), Byte(c.g), Byte(c.b), 255};
    auto v = [&](float x, float y) { opaque_.push_back({x, y, z, {rgba[0], rgba[1], rgba[2], rgba[3]}}); };
    v(q.x0, q.y0), v(q.x1, q.y0), v(q.x1, q.y1);
    v(q.x0, q.y0), v(q.x1, q.y1), v(q.x0, q.y1);
}

void QuadBatch::ClearDepthLater() {
    Flush();  // what was queued is drawn against the depth it was given
    pendingDepth_ = true;
}

void QuadBatch::Settle() {
    if (!pending_ && !pendingDepth_) return;
    Clear(pending_, pendingColour_);
    pending_ = false;
}

void QuadBatch::Clear(bool colour, Color c) {
    GLbitfield bits = 0;
    if (colour) {
        glClearColor(std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f), std::clamp(c.b, 0.0f, 1.0f), 1);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    GLboolean depthWrites = GL_TRUE;
    if (pendingDepth_) {
        glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);  // the world's see-through pass has it off
        glDepthMask(GL_TRUE);
        glClearDepth(1);
        bits |= GL_DEPTH_BUFFER_BIT;
        pendingDepth_ = false;
        order_ = 0;
    }
    if (!bits) return;
    glEnable(GL_SCISSOR_TEST);
    glScissor(viewport_[0], viewport_[1], viewport_[2], viewport_[3]);
    glClear(bits);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(depthWrites);
}

void QuadBatch::Flush() {
    if (opaque_.empty() && blended_.empty()) return;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    if (!opaque_.empty()) {
        // Front to back: the last quad added first, so that each pixel is filled once.
        std::reverse(opaque_.begin(), opaque_.end());
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        glUseProgram(plainProgram_);
        glUniformMatrix4fv(plainProjection_, 1, GL_FALSE, projectionMatrix_.m);
        glBindVertexArray(plainVao_);
        glBindBuffer(GL_ARRAY_BUFFER, plainVbo_);
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(opaque_.size() * sizeof(PlainVertex)), opaque_.data());
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(opaque_.size()));
        ++drawCalls_;
    }
    glEnable(GL_BLEND);
    if (!blended_.empty()) {
        // Back to front, in the order added, behind none of the opaque quads added after them.
        glDepthMask(GL_FALSE);
        glUseProgram(program_);
        glUniformMatrix4fv(projection_, 1, GL_FALSE, projectionMatrix_.m);
        glBindVertexArray(vao_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(blended_.size() * sizeof(Vertex)), blended_.data());
        glActiveTexture(GL_TEXTURE0);
        for (const Run& run : runs_) {
            glBindTexture(GL_TEXTURE_2D, run.texture);
            glDrawArrays(GL_TRIANGLES, run.first, run.count);
            ++drawCalls_;
        }
        glDepthMask(GL_TRUE);
    }
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);
    opaque_.clear();
    blended_.clear();
    runs_.clear();
}

bool ClipQuad(Quad& q, float left, float bottom, float right, float top) {
    auto cut = [](float& a0, float& a1, float& t0, float& t1, float lo, float hi) {
        const float n0 = std::max(a0, lo), n1 = std::min(a1, hi);
        if (n1 <= n0) return false;
        const float perUnit = (t1 - t0) / (a1 - a0);
        const float from = t0;
        t0 = from + (n0 - a0) * perUnit, t1 = from + (n1 - a0) * perUnit;
        a0 = n0, a1 = n1;
        return true;
    };
    return cut(q.x0, q.x1, q.u0, q.u1, left, right) && cut(q.y0, q.y1, q.v0, q.v1, bottom, top);
}

}  // namespace aula::window
