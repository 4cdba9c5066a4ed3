#pragma once
// The SDL window and its OpenGL 3.3 core context, and the framebuffer every frame is drawn into
// (so that pixels and screenshots read the frame whatever the window does).
#include <string>
#include <vector>

#include "window/Gl.h"

struct SDL_Window;

namespace aula::window {

class Display {
public:
    // A window of that size, shown or hidden (for drawing offscreen). Without a display the
    // hidden one is tried on SDL's offscreen driver. ok() tells whether it worked; error() why not.
    Display(int width, int height, bool visible, const std::string& title = "Aula");
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    bool ok() const { return context_ != nullptr; }
    const std::string& error() const { return error_; }
    SDL_Window* window() const { return window_; }
    // The window's drawable size in pixels.
    void DrawableSize(int& width, int& height) const;
    // The window's size in the units of its mouse events.
    void WindowSize(int& width, int& height) const;
    void Swap();

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::string error_;
};

// A colour and depth framebuffer of a given size.
class Target {
public:
    Target() = default;
    ~Target();
    Target(const Target&) = delete;
    Target& operator=(const Target&) = delete;

    // Binds it for drawing, made (again) at that size when needed.
    void Bind(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }
    // Copies it to the window's framebuffer.
    void BlitToScreen(int screenWidth, int screenHeight);
    // One pixel (origin bottom left); false outside.
    bool Read(int x, int y, uint8_t rgb[3]);
    // The whole frame as a PNG.
    bool SavePng(const std::string& path, std::string& error);

private:
    GLuint fbo_ = 0, colour_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> rows_;  // read-back space for screenshots
};

}  // namespace aula::window
