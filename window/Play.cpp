// The front end: `aula play` in a window, and offscreen frames for `aula test --render`.
#include <SDL.h>

#include <chrono>
#include <filesystem>
#include <ostream>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/reflect/Registry.h"
#include "player/Cli.h"
#include "player/Frontend.h"
#include "player/Runner.h"
#include "window/Devices.h"
#include "window/Display.h"
#include "window/Inspector.h"
#include "window/SceneDraw.h"
#include "window/Sound.h"
#include "engine/app/App.h"
#include "engine/storage/Settings.h"

namespace aula::window {

namespace {

namespace fs = std::filesystem;

const char* const kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Sprite and texture files are read from the folder of the scene file on show.
std::string SceneFolder(const Build& build, const Scene* scene) {
    // An empty result means no known folder, and Pictures then uses file names as they are.
    if (!scene || scene->buildIndex() < 0 || scene->buildIndex() >= static_cast<int>(build.scenes.size())) return "";
    return fs::path(build.scenes[static_cast<size_t>(scene->buildIndex())]).parent_path().string();
}

// Draws into a framebuffer of the reference size in a hidden window: the frames of scene tests.
class OffscreenView : public FrameView {
public:
    // SceneDraw is made only once the display is up; a null draw_ is how ok() reports failure.
    OffscreenView() : display_(1280, 720, false) {
        if (display_.ok()) draw_ = std::make_unique<SceneDraw>(kFont);
    }
    bool ok() const { return draw_ != nullptr; }
    const std::string& error() const { return display_.error(); }

    // Forgetting the scene makes the next Draw work out the folder again, even for the same scene
    // in another build.
    void UseBuild(const Build& build) override { build_ = build, scene_ = nullptr; }
    void Draw(Engine& engine) override {
        Scene* scene = engine.scene();
        target_.Bind(1280, 720);
        // Without a scene the frame is plain black, and drawn_ stays as it was.
        if (!scene) {
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            return;
        }
        draw_->pictures().SetLog(&engine.log());
        // The index is compared too, since a new scene can be allocated at the address of the old
        // one.
        if (scene != scene_ || scene->buildIndex() != sceneIndex_) {
            draw_->pictures().SetFolder(SceneFolder(build_, scene));
            scene_ = scene, sceneIndex_ = scene->buildIndex();
        }
        draw_->Draw(*scene, Viewport::Letterbox(1280, 720), {}, engine.time().unscaledTime);
        drawn_ = true;
    }
    std::optional<Rgb> Pixel(float x, float y) override {
        uint8_t rgb[3];
        if (!drawn_ || !target_.Read(static_cast<int>(x), static_cast<int>(y), rgb)) return std::nullopt;
        return Rgb{rgb[0], rgb[1], rgb[2]};
    }
    bool SavePng(const std::string& path, std::string& error) override { return target_.SavePng(path, error); }
    SceneDraw& draw() { return *draw_; }
    Target& target() { return target_; }

private:
    // Declared first, so it is built before the drawing members and destroyed after them; they
    // need its GL context.
    Display display_;
    std::unique_ptr<SceneDraw> draw_;
    Target target_;
    Build build_;
    const Scene* scene_ = nullptr;  // the scene (and its number) the folder was worked out for
    int sceneIndex_ = -1;
    bool drawn_ = false;
};

// The window: draws each frame, feeds the devices (unless a timeline drives it), plays sound.
class Window : public FrameView {
public:
    // request and engine are kept by reference and must outlive the window.
    Window(const PlayRequest& request, Engine& engine)
        : request_(request), engine_(engine), display_(request.width, request.height, true, "Aula") {
        if (display_.ok()) draw_ = std::make_unique<SceneDraw>(kFont), inspector_ = std::make_unique<Inspector>();
        // Taken last, so the time spent opening the window does not count against the timeline.
        start_ = std::chrono::steady_clock::now();
    }
    bool ok() const { return draw_ != nullptr; }
    const std::string& error() const { return display_.error(); }
    bool closed() const { return closed_; }
    Sound& sound() { return sound_; }

    // One frame of the timeline: shown, then held until its time has come in real time.
    void Draw(Engine& engine) override {
        // Device input is not passed to the engine here; closing, the inspector and screenshots
        // still work.
        Pump(false);
        Show();
        // Due times count from start_, not from the previous frame, so delays do not add up: a
        // frame at 2.5 s is held until start_ + 2.5 s, and a late one is not held at all.
        auto due = start_ + std::chrono::duration<double>(engine.time().unscaledTime);
        std::this_thread::sleep_until(due);
    }
    std::optional<Rgb> Pixel(float x, float y) override {
        uint8_t rgb[3];
        // x and y are in reference units: with viewport_.x at 160 and a scale of 1.5, x = 100
        // reads column 310.
        Vector2 f{viewport_.x + x * viewport_.scale, viewport_.y + y * viewport_.scale};
        if (!target_.Read(static_cast<int>(f.x), static_cast<int>(f.y), rgb)) return std::nullopt;
        return Rgb{rgb[0], rgb[1], rgb[2]};
    }
    bool SavePng(const std::string& path, std::string& error) override { return target_.SavePng(path, error); }

    // The learner plays: devices in, frames in real time, until the window closes or the app quits.
    void Play() {
        auto last = std::chrono::steady_clock::now();
        while (!closed_ && !engine_.app().QuitRequested()) {
            // Events come before Step, so the step sees input from this same frame.
            Pump(true);
            auto now = std::chrono::steady_clock::now();
            // After a stall of 3 s the game moves on by 0.1 s instead of jumping; the floor of
            // 1e-4 below keeps the step above zero.
            double dt = std::min(std::chrono::duration<double>(now - last).count(), 0.1);
            last = now;
            engine_.Step(std::max(dt, 1e-4));
            Show();
        }
    }

private:
    void Pump(bool devices) {
        int ww = 0, wh = 0, fw = 0, fh = 0;
        display_.WindowSize(ww, wh);
        display_.DrawableSize(fw, fh);
        // Refreshed before the events, so pointer positions map through the current window size.
        viewport_ = Viewport::Letterbox(fw, fh);
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT || (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE)) {
                closed_ = true;
                continue;
            }
            // A visible inspector gets events first, so the arrow keys it takes do not also steer
            // the game.
            if (inspector_->visible() && inspector_->Handle(e, engine_)) continue;
            Devices::Action a = Devices::Action::None;
            // The last argument is drawable pixels per window unit, 2 for 2560 over 1280; it falls
            // back to 1 when the width is 0.
            if (devices) a = devices_.Handle(e, engine_, viewport_, wh, ww > 0 ? static_cast<float>(fw) / ww : 1);
            else if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F1) a = Devices::Action::Inspector;
            else if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F12) a = Devices::Action::Screenshot;
            if (a == Devices::Action::Close) {
                engine_.app().Quit();
                closed_ = true;
            } else if (a == Devices::Action::Inspector) {
                inspector_->Toggle();
            } else if (a == Devices::Action::Screenshot) {
                TakeScreenshot();
            }
        }
        // Runs once after the queue is empty, when the frame's events are all in.
        if (devices) devices_.MouseAxes(engine_);
    }

    void TakeScreenshot() {
        if (request_.screenshotDir.empty()) {
            engine_.log().Info("screenshot: not written (no --screenshot folder given)");
            return;
        }
        // Numbers start at 1 and advance even when saving fails. The picture is the one the last
        // Show left in target_, since events are handled before the next is drawn.
        std::string path = request_.screenshotDir + "/aula-" + std::to_string(++shots_) + ".png", error;
        if (target_.SavePng(path, error)) engine_.log().Info("screenshot: " + path);
        else engine_.log().Warning("screenshot: " + error);
    }

    void Show() {
        Scene* scene = engine_.scene();
        // The index catches a new scene at an old address, as in OffscreenView; a null scene
        // stores -1.
        if (scene != scene_ || (scene && scene->buildIndex() != sceneIndex_)) {
            devices_.SceneChanged(), scene_ = scene, sceneIndex_ = scene ? scene->buildIndex() : -1;
            const std::string folder = SceneFolder(request_.build, scene);
            draw_->pictures().SetFolder(folder);
            sound_.SetFolder(folder);
        }
        // Comes after SetFolder, so a new scene's sounds are looked for in its own folder.
        sound_.Update(engine_);
        int fw = 0, fh = 0;
        display_.DrawableSize(fw, fh);
        viewport_ = Viewport::Letterbox(fw, fh);
        target_.Bind(fw, fh);
        glViewport(0, 0, fw, fh);
        // The bars around the reference screen (the scene's drawing covers the rest).
        if (!scene || viewport_.width != fw || viewport_.height != fh) {
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        }
        // Measures drawing, the copy to the screen and the swap, without the engine's step. The
        // inspector is drawn before the time is taken, so it shows the previous frame's.
        auto began = std::chrono::steady_clock::now();
        if (scene) {
            draw_->pictures().SetLog(&engine_.log());
            draw_->Draw(*scene, viewport_, devices_.ui(), engine_.time().unscaledTime);
            // Drawn into target_ after the scene, so it lies on top and appears in screenshots
            // too.
            if (inspector_->visible()) inspector_->Draw(*draw_, engine_, frameSeconds_);
        }
        target_.BlitToScreen(fw, fh);
        display_.Swap();
        frameSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    }

    const PlayRequest& request_;
    Engine& engine_;
    Display display_;
    std::unique_ptr<SceneDraw> draw_;
    std::unique_ptr<Inspector> inspector_;
    Target target_;
    Devices devices_;
    Sound sound_;
    Viewport viewport_;
    Scene* scene_ = nullptr;  // the scene (and its number) shown last
    int sceneIndex_ = -1;
    std::chrono::steady_clock::time_point start_;
    bool closed_ = false;
    int shots_ = 0;
    double frameSeconds_ = 0;
};

int Play(const PlayRequest& request, std::ostream& out, std::ostream& err) {
    const Registry& registry = Registry::Builtin();
    Engine engine(registry, static_cast<uint32_t>(request.seed.value_or(0)));
    engine.log().SetSink([&out](const LogLine& line) { PrintLogLine(out, line); });
    if (request.settingsFile) engine.settings().OpenFile(*request.settingsFile, engine.log());
    InstallBuild(engine, request.build);
    int exit = kExitOk;
    {
        // The inner block ends the window while the engine still lives, as the window refers to
        // it.
        Window window(request, engine);
        if (!window.ok()) {
            engine.log().SetSink(nullptr);
            err << "aula play: no window could be opened: " << window.error() << "\n";
            return kExitBad;
        }
        window.sound().Open(engine.log());
        // This sink captures the window, so each later way out of the block clears it before the
        // window is destroyed.
        engine.trace().SetSink([&window, &engine](const TraceEvent& e) { window.sound().OnEvent(e, engine); });
        if (request.timeline) {
            RunOptions options;
            options.scene = request.scene;
            options.keepSeed = request.seed.has_value();
            // Through this view the runner reaches Window::Draw, which paces the frames to real
            // time.
            options.view = &window;
            options.screenshotDir = request.screenshotDir;
            options.stopped = [&window] { return window.closed(); };
            RunReport report = TimelineRunner(engine, options).Run(*request.timeline);
            for (auto& f : report.failures) err << f << "\n";
            if (report.error) err << report.error->Text() << "\n";
            // An error outranks failures when both are present.
            exit = report.error ? kExitBad : report.failures.empty() ? kExitOk : kExitFailed;
        } else {
            std::string error;
            if (!StartScene(engine, request.scene, error)) {
                engine.log().SetSink(nullptr);
                engine.trace().SetSink(nullptr);
                err << error << "\n";
                return kExitBad;
            }
            window.Play();
        }
        engine.trace().SetSink(nullptr);
    }
    engine.log().SetSink(nullptr);
    return exit;
}

std::unique_ptr<FrameView> Offscreen(std::string& error) {
    auto view = std::make_unique<OffscreenView>();
    if (!view->ok()) {
        error = view->error();
        return nullptr;
    }
    return view;
}

// Set during static initialisation, so linking this code in is enough to register both entry
// points.
const bool installed = InstallFrontend({Play, Offscreen});

}  // namespace

}  // namespace aula::window
