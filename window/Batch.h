#pragma once
// Textured, coloured quads in batches: one draw call for as many quads as share a texture.
#include <cstdint>
#include <vector>

#include "engine/math/Vector.h"
#include "window/Gl.h"

namespace aula::window {

struct Quad {
    float x0, y0, x1, y1;  // corners, in the batch's coordinates
    float u0, v0, u1, v1;  // texture coordinates at (x0, y0) and (x1, y1)
};

// Cuts q down to its part inside the rectangle left..right, bottom..top (the batch's coordinates),
// its texture coordinates with it, so a clipped quad stays in the same batch; false when nothing
// of it is left.
bool ClipQuad(Quad& q, float left, float bottom, float right, float top);

class QuadBatch {
public:
    QuadBatch();
    ~QuadBatch();
    QuadBatch(const QuadBatch&) = delete;
    QuadBatch& operator=(const QuadBatch&) = delete;

    // Starts a run of quads seen through the projection. `whole` is the rectangle (in the
    // batch's coordinates) that fills the framebuffer region `viewport` (x, y, width, height).
    void Begin(const Mat4& projection, const Quad& whole = {}, const int* viewport = nullptr);
    // An opaque plain quad over all of `whole` hides everything before it: that is a clear of
    // the region (far cheaper to a software renderer than blending every pixel).
    bool Covers(const Quad& q, Color c) const;
    void Add(const Quad& q, Color colour, GLuint texture);
    // The same, a plain quad that may become a clear (see Covers).
    void AddPlain(const Quad& q, Color colour, GLuint texture);
    // The region is to be cleared to this colour before anything is drawn on it; a covering quad
    // makes that clear needless. Done at the latest by Settle.
    void ClearLater(Color colour) { pending_ = true, pendingColour_ = colour; }
    // Does a clear still pending.
    void Settle();
    // Draws what was added since the last flush.
    void Flush();
    int drawCalls() const { return drawCalls_; }
    void ResetCounters() { drawCalls_ = 0; }

private:
    struct Vertex {
        float x, y, u, v;
        uint8_t rgba[4];
    };
    GLuint program_ = 0, vao_ = 0, vbo_ = 0;
    GLint projection_ = -1;
    GLuint texture_ = 0;
    Quad whole_{};
    int viewport_[4] = {0, 0, 0, 0};
    bool clears_ = false;
    bool pending_ = false;
    Color pendingColour_;
    void ClearRegion(Color c);
    std::vector<Vertex> vertices_;
    size_t capacity_ = 0;  // vertices the buffer object holds
    int drawCalls_ = 0;
};

}  // namespace aula::window
