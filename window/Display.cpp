/*
 * Opens an SDL window with an OpenGL context and provides the framebuffer that frames are drawn
 * into and read from. Display's constructor goes through video, window and context in turn, and
 * stops at the first failure with the reason in error_ and context_ null, which is what ok()
 * tests. Target works in whatever context is current, so a Display must be up before its first
 * Bind and must outlive it. Bind makes the buffers; copying, reading and saving then work on what
 * was last drawn.
 */
#include "window/Display.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>

namespace aula::window {

namespace {
// Video that is already running is used as it is, whatever its driver. The offscreen driver is
// tried only after the normal start fails and only when the caller allows it, which the
// constructor does for hidden windows.
bool StartVideo(bool offscreenFallback, std::string& error) {
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    // Copied before the second attempt, which may replace SDL's message; if both fail, the text
    // holds both reasons.
    error = SDL_GetError();
    if (!offscreenFallback) return false;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    error += std::string("; offscreen: ") + SDL_GetError();
    return false;
}
}  // namespace

Display::Display(int width, int height, bool visible, const std::string& title) {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches come as touches, not also as the mouse
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (!StartVideo(!visible, error_)) return;
    // SDL reads these attributes when the window and context are created, so they have to be set
    // before either.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | (visible ? SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE : SDL_WINDOW_HIDDEN);
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window_) {
        error_ = SDL_GetError();
        return;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error_ = std::string("no OpenGL 3.3 context: ") + SDL_GetError();
        return;
    }
    // Epoxy gives the version as major × 10 + minor, so 3.3 is 33. It asks the current context,
    // which SDL_GL_CreateContext has just made current.
    if (epoxy_gl_version() < 33) {
        error_ = "OpenGL 3.3 is needed (found " + std::to_string(epoxy_gl_version()) + ")";
        SDL_GL_DeleteContext(context_);
        // Makes ok() false and keeps the destructor from deleting the context a second time; the
        // window is left to the destructor.
        context_ = nullptr;
        return;
    }
    // A shown window waits for the screen's refresh at each swap; a hidden one has no reason to
    // wait.
    SDL_GL_SetSwapInterval(visible ? 1 : 0);
}

// The context goes before the window it was made for. Either may be null after a failed start.
Display::~Display() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
}

void Display::DrawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(window_, &width, &height); }
void Display::WindowSize(int& width, int& height) const { SDL_GetWindowSize(window_, &width, &height); }
void Display::Swap() { SDL_GL_SwapWindow(window_); }

Target::~Target() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (colour_) glDeleteRenderbuffers(1, &colour_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
}

// Buffers are made on the first call, and a new size gives the same names new storage, so the old
// picture is lost. At an unchanged size this only binds and the contents stay.
void Target::Bind(int width, int height) {
    if (!fbo_ || width != width_ || height != height_) {
        if (!fbo_) glGenFramebuffers(1, &fbo_), glGenRenderbuffers(1, &colour_), glGenRenderbuffers(1, &depth_);
        width_ = width, height_ = height;
        glBindRenderbuffer(GL_RENDERBUFFER, colour_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
}

void Target::BlitToScreen(int screenWidth, int screenHeight) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Colour only; when the sizes differ the picture is stretched to the screen size by nearest
    // pixel. The target is bound again afterwards, so later drawing does not go to the window.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, screenWidth, screenHeight, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
}

bool Target::Read(int x, int y, uint8_t rgb[3]) {
    // Nothing is written to rgb when there is no framebuffer yet or the point lies outside; at
    // width 64 the last valid x is 63.
    if (!fbo_ || x < 0 || y < 0 || x >= width_ || y >= height_) return false;
    uint8_t rgba[4] = {};
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    rgb[0] = rgba[0], rgb[1] = rgba[1], rgb[2] = rgba[2];
    return true;
}

bool Target::SavePng(const std::string& path, std::string& error) {
    if (!fbo_) {
        error = "no frame drawn yet";
        return false;
    }
    const size_t stride = static_cast<size_t>(width_) * 4;
    rows_.resize(stride * height_);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rows_.data());
    // GL reads rows from the bottom; a PNG starts at the top. The frame is opaque.
    std::vector<uint8_t> image(rows_.size());
    // At height 64, row 0 of the image comes from row 63 of the read-back. Alpha is set to 255
    // because blending may have left other values in the frame.
    for (int y = 0; y < height_; ++y) {
        const uint8_t* from = rows_.data() + stride * (height_ - 1 - y);
        uint8_t* to = image.data() + stride * y;
        for (size_t i = 0; i < stride; i += 4) to[i] = from[i], to[i + 1] = from[i + 1], to[i + 2] = from[i + 2], to[i + 3] = 255;
    }
    // The surface borrows the pixels of image instead of copying them, so image has to live until
    // the surface is freed. On a little-endian machine ABGR8888 means the bytes lie in the order
    // R, G, B, A.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(image.data(), width_, height_, 32, static_cast<int>(stride),
                                                        SDL_PIXELFORMAT_ABGR8888);
    bool ok = s && IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) error = std::string("cannot write ") + path + ": " + (s ? IMG_GetError() : SDL_GetError());
    if (s) SDL_FreeSurface(s);
    return ok;
}

}  // namespace aula::window
