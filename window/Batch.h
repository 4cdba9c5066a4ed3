#pragma once
// Coloured quads, plain or textured, in batches. Each quad gets a depth by the order it was added
// (a later one nearer), so a batch can draw its opaque plain quads first, front to back, without
// blending (a software renderer skips the pixels a nearer quad already hides), and then the
// blended ones (glyphs, pictures, translucent fills) back to front over them: the picture is the
// one drawing every quad in order would give, in about two draw calls.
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

    // Starts a run of quads seen through the projection (an orthographic one: the batch sets the
    // depth itself). `whole` is the rectangle (in the batch's coordinates) that fills the
    // framebuffer region `viewport` (x, y, width, height).
    void Begin(const Mat4& projection, const Quad& whole = {}, const int* viewport = nullptr);
    // An opaque plain quad over all of `whole` hides everything before it: that is a clear of
    // the region (far cheaper to a software renderer than blending every pixel).
    bool Covers(const Quad& q, Color c) const;
    // A quad of a texture, drawn blended.
    void Add(const Quad& q, Color colour, GLuint texture);
    // A plain quad of one colour: an opaque one is drawn without its texture (`texture` at the
    // quad's coordinates is white), a translucent one as Add does; it may become a clear (see
    // Covers).
    void AddPlain(const Quad& q, Color colour, GLuint texture);
    // The region is to be cleared to this colour (and its depth) before anything is drawn on it;
    // a covering quad makes the colour clear needless. Done at the latest by Settle.
    void ClearLater(Color colour) { pending_ = true, pendingColour_ = colour, pendingDepth_ = true; }
    // The region's depth is to be cleared before the next quad (what was drawn before, such as
    // the world, lies behind every quad after).
    void ClearDepthLater();
    // Does the clears still pending.
    void Settle();
    // Draws what was added since the last flush, and leaves blending on and the depth test off.
    void Flush();
    int drawCalls() const { return drawCalls_; }
    void ResetCounters() { drawCalls_ = 0; }

private:
    struct PlainVertex {
        float x, y, z;
        uint8_t rgba[4];
    };
    struct Vertex {
        float x, y, z, u, v;
        uint8_t rgba[4];
    };
    struct Run {
        GLuint texture;
        int first, count;  // vertices
    };
    float NextDepth();
    void Clear(bool colour, Color c);

    GLuint program_ = 0, vao_ = 0, vbo_ = 0;
    GLuint plainProgram_ = 0, plainVao_ = 0, plainVbo_ = 0;
    GLint projection_ = -1, plainProjection_ = -1;
    Mat4 projectionMatrix_;
    Quad whole_{};
    int viewport_[4] = {0, 0, 0, 0};
    bool clears_ = false;
    bool pending_ = false, pendingDepth_ = false;
    Color pendingColour_;
    uint32_t order_ = 0;  // quads given a depth since the depth was cleared
    std::vector<PlainVertex> opaque_;
    std::vector<Vertex> blended_;
    std::vector<Run> runs_;
    int drawCalls_ = 0;
};

}  // namespace aula::window
