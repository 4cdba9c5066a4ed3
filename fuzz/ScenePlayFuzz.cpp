// Scenes played: every input that loads as a scene runs frames while the pointer presses,
// drags and releases over a grid of points across the screen. Nothing a scene file does may bring
// the process down, whatever is pressed; a sanitizer report or a crash is a failure.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/app/App.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/SceneLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    aula::Engine engine(aula::Registry::Builtin());
    // A scene's own scene loads (by number) find only this one again.
    engine.scenes().SetProvider(
        [text](aula::Engine& e, int n, std::string& error) {
            aula::FileError fileError;
            auto scene = aula::LoadSceneText(e, text, "fuzz.json", n, fileError);
            if (!scene) error = fileError.Message();
            return scene;
        },
        1);
    if (!engine.LoadNow(0)) return 0;
    const double frame = 1.0 / 60;
    for (int i = 0; i < 3; ++i) engine.Step(frame);
    // A 4 x 3 grid over a 1280 x 720 screen: press at each point, drag a little past the click
    // threshold, release.
    aula::Input& input = engine.input();
    for (int gx = 0; gx < 4 && !engine.app().QuitRequested(); ++gx)
        for (int gy = 0; gy < 3 && !engine.app().QuitRequested(); ++gy) {
            aula::Vector2 at{160.0f + gx * 320.0f, 120.0f + gy * 240.0f};
            input.PointerPress(at);
            engine.Step(frame);
            input.PointerMove({at.x + 24, at.y + 12});
            engine.Step(frame);
            input.PointerRelease();
            engine.Step(frame);
        }
    engine.Run(1, 60);  // what the presses started, for a second
    return 0;
}
