/*
 * Draws short lists of quads into a 64 by 64 offscreen target and compares single pixels with the
 * colours that painting in order would leave. Each case is a list of steps played into one
 * QuadBatch, followed by a flush, a settle and the reading of its probes. The batch, the target
 * and a white texture are shared by the cases, so each case starts by binding the target again and
 * asking for a black clear.
 */
#include "window/Batch.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/RectTransform.h"
#include "window/Display.h"
#include "window/Pictures.h"

namespace aula::window {
namespace {

// The batch draws its opaque plain quads in a pass of their own, before the blended ones: what
// shows must still be what drawing every quad in the order added gives.
struct Step {
    // Plain and Textured use the rectangle and colour below; Flush and NextFrame ignore them, so a
    // step may give the kind alone.
    enum Kind { Plain, Textured, Flush, NextFrame } kind;
    Rect r{};
    Color colour{};
};

// A pixel, counted from the bottom left as Target::Read does, and the 0..255 colour expected
// there.
struct Probe {
    int x, y;
    uint8_t r, g, b;
};

struct Case {
    const char* what;
    std::vector<Step> steps;
    std::vector<Probe> expected;
};

const Rect kMiddle{8, 8, 56, 56};
// Half blue over red gives 255 × 0.5 = 127.5 in both red and blue, which is why the blended cases
// expect 128, 0, 128.
const Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1}, kHalfBlue{0, 0, 1, 0.5f}, kWhite{1, 1, 1, 1};

TEST(Batch, QuadsShowInTheOrderTheyWereAddedWhicheverPassDrawsThem) {
    // Declared before the target and the batch, so it is destroyed after them: the target's
    // destructor still needs the GL context to delete its buffers.
    Display display(64, 64, false);
    if (!display.ok()) GTEST_SKIP() << "no offscreen drawing here: " << display.error();
    const std::vector<Case> cases = {
        {"a translucent quad over an opaque one blends with it",
         {{Step::Plain, kMiddle, kRed}, {Step::Plain, kMiddle, kHalfBlue}}, {{32, 32, 128, 0, 128}}},
        {"an opaque quad over a translucent one hides it",
         {{Step::Plain, kMiddle, kHalfBlue}, {Step::Plain, kMiddle, kRed}}, {{32, 32, 255, 0, 0}}},
        {"of two opaque quads the later shows",
         {{Step::Plain, kMiddle, kRed}, {Step::Plain, kMiddle, kGreen}}, {{32, 32, 0, 255, 0}}},
        {"a textured quad over an opaque one shows",
         {{Step::Plain, kMiddle, kRed}, {Step::Textured, kMiddle, kWhite}}, {{32, 32, 255, 255, 255}}},
        {"an opaque quad over a textured one hides it",
         {{Step::Textured, kMiddle, kWhite}, {Step::Plain, kMiddle, kBlue}}, {{32, 32, 0, 0, 255}}},
        {"after a flush, a translucent quad still blends with what is drawn",
         {{Step::Plain, kMiddle, kRed}, {Step::Flush}, {Step::Plain, kMiddle, kHalfBlue}}, {{32, 32, 128, 0, 128}}},
        {"after a flush, an opaque quad still covers what is drawn",
         {{Step::Plain, kMiddle, kGreen}, {Step::Flush}, {Step::Plain, kMiddle, kRed}}, {{32, 32, 255, 0, 0}}},
        {"a quad over the whole region is a clear, and what follows shows over it",
         {{Step::Plain, {0, 0, 16, 16}, kRed}, {Step::Plain, {0, 0, 64, 64}, kGreen}, {Step::Plain, {40, 40, 60, 60}, kBlue}},
         {{8, 8, 0, 255, 0}, {50, 50, 0, 0, 255}, {30, 30, 0, 255, 0}}},
        {"the next frame draws over the last one's quads",
         {{Step::Plain, kMiddle, kRed}, {Step::Plain, kMiddle, kGreen}, {Step::Flush}, {Step::NextFrame},
          {Step::Plain, kMiddle, kBlue}},
         {{32, 32, 0, 0, 255}, {2, 2, 0, 0, 0}}},
    };
    // One white texel leaves a quad's colour unchanged, so a plain quad and a textured one can
    // share this texture.
    const uint32_t white = 0xFFFFFFFFu;
    const GLuint texture = UploadRgba(&white, 1, 1, true);
    Target target;
    QuadBatch batch;
    const int region[4] = {0, 0, 64, 64};
    // Starts a frame, both at the head of a case and at a NextFrame step. The viewport and
    // blending are set here because the batch is given the region but the test owns this GL state.
    auto begin = [&] {
        target.Bind(64, 64);
        glViewport(0, 0, 64, 64);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        batch.Begin(Mat4::Ortho(0, 64, 0, 64, -1, 1), {0, 0, 64, 64, 0, 0, 0, 0}, region);
        batch.ClearLater({0, 0, 0, 1});
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        begin();
        for (const Step& s : c.steps) {
            const Quad q{s.r.xMin, s.r.yMin, s.r.xMax, s.r.yMax, 0, 0, 1, 1};
            switch (s.kind) {
                case Step::Plain: batch.AddPlain(q, s.colour, texture); break;
                case Step::Textured: batch.Add(q, s.colour, texture); break;
                case Step::Flush: batch.Flush(); break;
                case Step::NextFrame: begin(); break;
            }
        }
        // Draws whatever the steps left unflushed; the settle after it carries out any clear that
        // no drawing has brought about, so the probes read a finished frame.
        batch.Flush();
        batch.Settle();
        for (const Probe& p : c.expected) {
            uint8_t rgb[3] = {};
            ASSERT_TRUE(target.Read(p.x, p.y, rgb));
            // Within 2 of 255, since 127.5 may round either way and renderers differ slightly in
            // blending.
            EXPECT_NEAR(rgb[0], p.r, 2) << "at " << p.x << ", " << p.y;
            EXPECT_NEAR(rgb[1], p.g, 2) << "at " << p.x << ", " << p.y;
            EXPECT_NEAR(rgb[2], p.b, 2) << "at " << p.x << ", " << p.y;
        }
    }
    glDeleteTextures(1, &texture);
}

}  // namespace
}  // namespace aula::window
