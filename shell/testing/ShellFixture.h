#pragma once
// A small engine and scene for behaviour tests, with helpers to build the usual objects in code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/SceneLoader.h"

namespace aula::testing {

// Makes `text`, a scene file labelled `file`, scene 0 of a one-scene build and loads it.
// Returns why it could not load, or nothing.
inline std::string LoadInlineScene(Engine& engine, std::string text, std::string file) {
    engine.scenes().SetProvider(
        [text = std::move(text), file = std::move(file)](Engine& e, int n, std::string& error) {
            FileError fe;
            auto s = LoadSceneText(e, text, file, n, fe);
            if (!s) error = fe.Message();
            return s;
        },
        1);
    std::string error;
    if (engine.LoadNow(0, &error)) return {};
    return error;
}

class ShellFixture : public ::testing::Test {
protected:
    Engine engine{Registry::Builtin()};
    Scene* scene = &engine.NewScene("Test", 0);

    ShellFixture() {
        // Every build number gives an empty scene, so load requests can be observed.
        engine.scenes().SetProvider(
            [](Engine& e, int n, std::string&) { return std::make_unique<Scene>(e, "Scene" + std::to_string(n), n); }, 10);
    }

    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) engine.Step(1.0 / 60);
    }
    void Seconds(double s) { engine.Run(s, 60); }
    // Runs frames until `t` seconds of real time have passed since `from`.
    void RunTo(double t, double from) {
        while (engine.time().unscaledTime - from < t - 1e-9) Frames(1);
    }
    // The cues traced from event number `first` on, run together.
    std::string CuesSince(size_t first) {
        std::string out;
        for (size_t i = first; i < engine.trace().Events().size(); ++i)
            if (engine.trace().Events()[i].kind == "cue") out += engine.trace().Events()[i].text;
        return out;
    }
    int SceneIndex() { return engine.scene()->buildIndex(); }
    std::string LastCue() {
        const std::string* cue = engine.trace().Last("cue");
        return cue ? *cue : "none";
    }
    const std::string& LastLog() {
        static const std::string none = "(no log line)";
        return engine.log().Lines().empty() ? none : engine.log().Lines().back().text;
    }
    std::shared_ptr<AudioClip> Clip(const std::string& name, float length) {
        auto c = std::make_shared<AudioClip>();
        c->name = name;
        c->length = length;
        scene->assets().Add(c);
        return c;
    }
    Object* Make(const std::string& name, Object* parent = nullptr) { return scene->CreateObject(name, parent); }
};

}  // namespace aula::testing
