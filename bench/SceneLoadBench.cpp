// Scene load: a generated scene file of 10,000 objects with components and references, loaded to a
// running scene (built, made current, creation and enable hooks run), against simdjson's parse of
// the same bytes (and nlohmann-json's, the baseline of the first round).
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <simdjson.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/SceneLoader.h"
#include "player/Build.h"
#include "player/Cli.h"

namespace {

using namespace aula;

constexpr int kPanels = 100;
constexpr int kItemsPerPanel = 99;  // each panel and its items: 100 x 100 objects
constexpr int kSprites = 50;
constexpr int kClips = 20;

std::string N(int i) { return std::to_string(i); }

// One item under a panel, written as an author would (one object a line): a rect, an image with
// a sprite, and a button calling a sibling's image by path, a text, or a sound with a clip and a
// button calling it by id.
std::string Item(int p, int i) {
    std::string s = "{\"name\": \"Item" + N(i) + "\", \"id\": \"i" + N(p) + "_" + N(i) + "\", \"position\": [" +
                    N(i * 12 % 1280) + ", " + N(i * 7 % 720) + ", 0], \"components\": [";
    s += "{\"type\": \"RectTransform\", \"fields\": {\"size\": [120, 40], \"pivot\": [0.5, 0.5]}}, ";
    s += "{\"type\": \"Image\", \"fields\": {\"sprite\": {\"asset\": \"Sprite" + N((p + i) % kSprites) +
         "\"}, \"color\": [1, 0.8, 0.2, 1]}}, ";
    switch (i % 3) {
        case 0:
            s += "{\"type\": \"Button\", \"fields\": {\"interactable\": true, \"onClick\": [{\"target\": {\"ref\": "
                 "\"Panel" + N(p) + "/Item" + N((i + 1) % kItemsPerPanel) +
                 "\", \"component\": \"Image\"}, \"method\": \"SetNativeSize\"}]}}";
            break;
        case 1:
            s += "{\"type\": \"Text\", \"fields\": {\"text\": \"Texto número " + N(i) + "\", \"fontSize\": 24}}";
            break;
        default:
            s += "{\"type\": \"AudioSource\", \"fields\": {\"clip\": {\"asset\": \"Clip" + N(i % kClips) +
                 "\"}, \"volume\": 0.8, \"playOnAwake\": false}}, ";
            s += "{\"type\": \"Button\", \"fields\": {\"onClick\": [{\"target\": {\"ref\": \"#i" + N(p) + "_" + N(i) +
                 "\", \"component\": \"AudioSource\"}, \"method\": \"Play\"}]}}";
            break;
    }
    return s + "]}";
}

// The generated scene with `panels` panels of 100 objects each.
std::string GeneratedScene(int panels = kPanels) {
    std::string s = "{\n  \"aula\": 1,\n  \"name\": \"Generada\",\n  \"assets\": {\n    \"sprites\": [\n";
    for (int i = 0; i < kSprites; ++i)
        s += "      {\"name\": \"Sprite" + N(i) + "\", \"size\": [128, 128], \"color\": [1, 1, 1, 1]}" +
             (i + 1 < kSprites ? ",\n" : "\n");
    s += "    ],\n    \"clips\": [\n";
    for (int i = 0; i < kClips; ++i)
        s += "      {\"name\": \"Clip" + N(i) + "\", \"length\": 0.8}" + (i + 1 < kClips ? ",\n" : "\n");
    s += "    ]\n  },\n  \"objects\": [\n";
    for (int p = 0; p < panels; ++p) {
        s += "    {\"name\": \"Panel" + N(p) + "\", \"id\": \"p" + N(p) +
             "\", \"components\": [{\"type\": \"RectTransform\", \"fields\": {\"size\": [1280, 720]}}], "
             "\"children\": [\n";
        for (int i = 0; i < kItemsPerPanel; ++i)
            s += "      " + Item(p, i) + (i + 1 < kItemsPerPanel ? ",\n" : "\n");
        s += "    ]}" + std::string(p + 1 < panels ? ",\n" : "\n");
    }
    return s + "  ]\n}\n";
}

const std::string& SceneText() {
    static const std::string text = GeneratedScene();
    return text;
}

// Loads text as the engine's scene 0 again and again, each time from the previous, empty scene;
// the loaded scene's teardown is not part of the figure.
void LoadRepeatedly(benchmark::State& state, const std::string& text, int objects) {
    Engine engine(Registry::Builtin());
    std::string lastError;
    engine.scenes().SetProvider(
        [&](Engine& e, int n, std::string& error) {
            FileError fileError;
            auto scene = LoadSceneText(e, text, "generada.json", n, fileError);
            if (!scene) error = lastError = fileError.Message();
            return scene;
        },
        1);
    for (auto _ : state) {
        if (!engine.LoadNow(0)) {
            state.SkipWithError(lastError.c_str());
            break;
        }
        state.PauseTiming();
        if (engine.scene()->AllObjects().size() != static_cast<size_t>(objects)) {
            state.SkipWithError("the scene does not hold every object");
            break;
        }
        engine.NewScene("Empty");
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
    state.counters["objects"] = objects;
    state.counters["bytes"] = static_cast<double>(text.size());
}

void BM_SceneLoad(benchmark::State& state) { LoadRepeatedly(state, SceneText(), kPanels * (kItemsPerPanel + 1)); }
BENCHMARK(BM_SceneLoad)->Unit(benchmark::kMillisecond);

// Growth: the same kind of file with 1,000, 10,000 or 100,000 objects (the argument);
// `time_per_object` is a load's time over its objects.
void BM_SceneLoadGrowth(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    LoadRepeatedly(state, GeneratedScene(objects / (kItemsPerPanel + 1)), objects);
    state.counters["time_per_object"] = benchmark::Counter(static_cast<double>(state.iterations()) * objects,
                                                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SceneLoadGrowth)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The generated scene written to a file of its own, removed at the end of the row.
struct SceneFile {
    std::string path;
    SceneFile() {
        path = (std::filesystem::temp_directory_path() / ("aula-bench-" + std::to_string(::getpid()) + "-generada.json")).string();
        std::ofstream(path, std::ios::binary) << SceneText();
    }
    ~SceneFile() { std::remove(path.c_str()); }
};

// What `aula run generada.json` does before its first frame: the build read from the file (a scene
// file is a build of one scene), installed, and its scene loaded. Against BM_SceneLoad.
void BM_SceneRunFile(benchmark::State& state) {
    SceneFile file;
    Engine engine(Registry::Builtin());
    for (auto _ : state) {
        FileError error;
        std::optional<Build> build = LoadBuild(file.path, error);
        if (!build) {
            state.SkipWithError(error.Message().c_str());
            break;
        }
        InstallBuild(engine, *build);
        build->sceneDocument.reset();
        if (!engine.LoadNow(0)) {
            state.SkipWithError("the scene file did not load");
            break;
        }
        state.PauseTiming();
        engine.NewScene("Empty");
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(SceneText().size()));
}
BENCHMARK(BM_SceneRunFile)->Unit(benchmark::kMillisecond);

// `aula check generada.json`, the whole command (its scratch scene's teardown included).
void BM_SceneCheckFile(benchmark::State& state) {
    SceneFile file;
    for (auto _ : state) {
        std::ostringstream out, err;
        if (RunCli({"check", file.path}, out, err) != kExitOk) {
            state.SkipWithError((out.str() + err.str()).c_str());
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(SceneText().size()));
}
BENCHMARK(BM_SceneCheckFile)->Unit(benchmark::kMillisecond);

void BM_JsonParse(benchmark::State& state) {
    const std::string& text = SceneText();
    for (auto _ : state) {
        nlohmann::json doc = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(doc);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_JsonParse)->Unit(benchmark::kMillisecond);

// simdjson's DOM parse of the same bytes, with one parser kept from one parse to the next (its
// buffers allocated once, as the library is meant to be used): the fastest reading of the text.
void BM_SimdjsonParse(benchmark::State& state) {
    const std::string& text = SceneText();
    simdjson::dom::parser parser;
    for (auto _ : state) {
        auto doc = parser.parse(text.data(), text.size(), true);
        if (doc.error()) {
            state.SkipWithError(simdjson::error_message(doc.error()));
            break;
        }
        benchmark::DoNotOptimize(doc.value_unsafe());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_SimdjsonParse)->Unit(benchmark::kMillisecond);

}  // namespace
