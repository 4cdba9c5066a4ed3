#pragma once
// A small engine and scene for behaviour tests, with helpers to build the usual objects in code.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/SceneLoader.h"
#include "shell/ControlAudio.h"
#include "shell/testing/TickCases.h"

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

// The names of a registered type's fields, in the order scene files and state dumps use; empty
// when the type is not registered.
inline std::vector<std::string> FieldNames(const Registry& registry, const std::string& type) {
    std::vector<std::string> names;
    if (const TypeInfo* t = registry.Find(type))
        for (auto& f : t->fields) names.push_back(f.name);
    return names;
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
    // Runs one countdown case: `start` begins the count, `label` reads its label and
    // `expectEnded(ended)` checks the behaviour's end action has run, or not yet.
    void CheckTick(const TickCase& c, const std::function<void()>& start, const std::function<std::string()>& label,
                   const std::function<void(bool ended)>& expectEnded) {
        SCOPED_TRACE("a count of " + std::to_string(c.timeValue) + " at time scale " + std::to_string(c.timeScale));
        engine.time().timeScale = c.timeScale;
        double t0 = engine.time().unscaledTime;
        start();
        for (auto& [at, text] : c.labels) {
            RunTo(at, t0);
            EXPECT_EQ(label(), text) << "at " << at << " s";
        }
        if (c.end < 0) {
            RunTo(kTickWatch, t0);
            expectEnded(false);
            return;
        }
        if (c.end > 0) {
            RunTo(c.end - 0.05, t0);
            SCOPED_TRACE("just before the end");
            expectEnded(false);
        }
        RunTo(c.end > 0 ? c.end + 0.05 : 0, t0);
        expectEnded(true);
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

    // The scene's sound cues: an "Audio" object under parent with a silent source and a
    // ControlAudio holding one 0.5 s clip a cue (cue0 to cue3: tap, right, wrong, riddle).
    ControlAudio* CueAudio(Object* parent) {
        Object* sound = Make("Audio", parent);
        sound->AddComponent<AudioSource>()->playOnAwake = false;
        auto* audio = sound->AddComponent<ControlAudio>();
        for (int k = 0; k < 4; ++k) audio->_clips.push_back(Clip("cue" + std::to_string(k), 0.5f));
        return audio;
    }
};

}  // namespace aula::testing
