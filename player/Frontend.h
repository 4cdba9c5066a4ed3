#pragma once
// What a front end with a screen adds to the command: the window (`aula play`) and frames drawn
// offscreen for scene tests (`aula test --render`). The player knows only this interface; the
// front end (window/, built where SDL2 and OpenGL are found) installs itself when it is linked in.
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "player/Build.h"
#include "player/Timeline.h"

namespace aula {

class Engine;

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
};

// Draws an engine's frames and answers questions about the last one drawn.
class FrameView {
public:
    virtual ~FrameView() = default;
    // The build the frames come from (its scene files' folders hold their pictures).
    virtual void UseBuild(const Build& build) {}
    // Draws the engine's current scene (after each frame run).
    virtual void Draw(Engine& engine) = 0;
    // A pixel of the last frame drawn, in reference pixels (1280 x 720, origin bottom left).
    virtual std::optional<Rgb> Pixel(float x, float y) = 0;
    // Writes the last frame drawn as a PNG; false and the reason when it cannot.
    virtual bool SavePng(const std::string& path, std::string& error) = 0;
};

struct PlayRequest {
    Build build;
    int scene = 0;
    std::optional<Timeline> timeline;
    std::optional<int> seed;
    std::optional<std::string> settingsFile;
    int width = 1280, height = 720;
    std::string screenshotDir;  // empty: screenshots are not written
};

struct Frontend {
    // Runs `aula play`; returns the exit code.
    std::function<int(const PlayRequest&, std::ostream& out, std::ostream& err)> play;
    // A view that draws into an offscreen framebuffer; null and the reason when there is no
    // display or GL to draw with.
    std::function<std::unique_ptr<FrameView>(std::string& error)> offscreen;
};

// The front end linked into this program, or null in a headless build.
const Frontend* InstalledFrontend();
// Called once by the front end's own static initialiser.
bool InstallFrontend(Frontend frontend);

}  // namespace aula
