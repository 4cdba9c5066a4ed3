#include "window/Batch.h"

#include <algorithm>

namespace aula::window {

namespace {
const char* const kVertex = R"(#version 330 core
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 colour;
uniform mat4 projection;
out vec2 vUv;
out vec4 vColour;
void main() {
    vUv = uv;
    vColour = colour;
    gl_Position = projection * vec4(position, 0.0, 1.0);
})";

const char* const kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColour;
uniform sampler2D image;
out vec4 result;
void main() { result = vColour * texture(image, vUv); })";

uint8_t Byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); }

constexpr size_t kMaxVertices = 6 * 8192;
}  // namespace

QuadBatch::QuadBatch() {
    program_ = LinkProgram(kVertex, kFragment);
    projection_ = glGetUniformLocation(program_, "projection");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, rgba)));
    glBindVertexArray(0);
    vertices_.reserve(kMaxVertices);
}

QuadBatch::~QuadBatch() {
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
    glDeleteProgram(program_);
}

void QuadBatch::Begin(const Mat4& projection, const Quad& whole, const int* viewport) {
    whole_ = whole;
    clears_ = viewport != nullptr;
    if (viewport) std::copy(viewport, viewport + 4, viewport_);
    pending_ = false;
    glUseProgram(program_);
    glUniformMatrix4fv(projection_, 1, GL_FALSE, projection.m);
    glUniform1i(glGetUniformLocation(program_, "image"), 0);
    vertices_.clear();
    texture_ = 0;
}

void QuadBatch::Add(const Quad& q, Color c, GLuint texture) {
    if (c.a <= 0) return;
    Settle();
    if ((texture != texture_ && !vertices_.empty()) || vertices_.size() + 6 > kMaxVertices) Flush();
    texture_ = texture;
    const uint8_t rgba[4] = {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
    auto v = [&](float x, float y, float u, float w) {
        vertices_.push_back({x, y, u, w, {rgba[0], rgba[1], rgba[2], rgba[3]}});
    };
    v(q.x0, q.y0, q.u0, q.v0), v(q.x1, q.y0, q.u1, q.v0), v(q.x1, q.y1, q.u1, q.v1);
    v(q.x0, q.y0, q.u0, q.v0), v(q.x1, q.y1, q.u1, q.v1), v(q.x0, q.y1, q.u0, q.v1);
}

bool QuadBatch::Covers(const Quad& q, Color c) const {
    return clears_ && c.a >= 1 && q.x0 <= whole_.x0 && q.y0 <= whole_.y0 &&
           q.x1 >= whole_.x1 && q.y1 >= whole_.y1;
}

void QuadBatch::AddPlain(const Quad& q, Color c, GLuint texture) {
    if (!Covers(q, c)) return Add(q, c, texture);
    // What was queued, and a clear still to come, lie under it: dropped, and the region cleared
    // to its colour.
    vertices_.clear();
    pending_ = false;
    ClearRegion(c);
}

void QuadBatch::Settle() {
    if (!pending_) return;
    pending_ = false;
    ClearRegion(pendingColour_);
}

void QuadBatch::ClearRegion(Color c) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(viewport_[0], viewport_[1], viewport_[2], viewport_[3]);
    glClearColor(std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f), std::clamp(c.b, 0.0f, 1.0f), 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
}

void QuadBatch::Flush() {
    if (vertices_.empty()) return;
    glUseProgram(program_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const size_t bytes = vertices_.size() * sizeof(Vertex);
    if (vertices_.size() > capacity_) {
        capacity_ = kMaxVertices;
        glBufferData(GL_ARRAY_BUFFER, capacity_ * sizeof(Vertex), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    glBindVertexArray(0);
    ++drawCalls_;
    vertices_.clear();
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
