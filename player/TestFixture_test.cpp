/*
 * Implements the temporary folder, the counting behaviour and the two-scene build that tests
 * share. WriteTestBuild puts JSON files into a TempDir, and the scenes in them name TestContador
 * and its operations through the registration made here. Most operations leave a trace a test can
 * look for, such as a log line, a cue or a stored setting. The build can be used only while its
 * TempDir lives, since the destructor deletes the files.
 */
#include "engine/app/App.h"
#include "engine/storage/Settings.h"
#include "player/TestFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/reflect/Codec.h"

namespace aula::testing {

namespace fs = std::filesystem;

TempDir::TempDir() {
    // mkdtemp needs the six X at the end and overwrites them in place, so the pattern must be a
    // string that can be changed.
    std::string pattern = (fs::temp_directory_path() / "aula-player-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
}

TempDir::~TempDir() {
    // With an error code remove_all reports a failed removal there instead of throwing, which a
    // destructor must not do.
    std::error_code ec;
    fs::remove_all(path_, ec);
}

std::string TempDir::Write(const std::string& name, const std::string& text) const {
    fs::path p = fs::path(path_) / name;
    fs::create_directories(p.parent_path());
    // Binary mode keeps line ends as given. The unnamed stream closes at the end of the statement,
    // so the text is flushed before the path is returned.
    std::ofstream(p, std::ios::binary) << text;
    return p.string();
}

void TestContador::Start() { engine().log().Info("Inicio " + gameObject().name); }

void TestContador::Add(int n) {
    count += n;
    // The reference may be unset, as in the Final scene, and then only the log shows the count. In
    // Inicio, one click from 0 sets Puntos to "2" and logs "Contador 2".
    if (Text* t = shown.Get()) t->text = std::to_string(count);
    engine().log().Info("Contador " + std::to_string(count));
}

void TestContador::Say(std::string text) { engine().log().Info("Dice " + text); }
void TestContador::Hide(Object* object) {
    if (object) object->SetActive(false);
}
void TestContador::Cue(int n) { engine().trace().Emit("cue", std::to_string(n)); }
void TestContador::Store(int n) { engine().settings().SetInt("Recurso", n); }
void TestContador::Salir() { engine().app().Quit(); }
void TestContador::Cargar(int n) { engine().scenes().LoadScene(n); }
// Draws from the engine's own generator, so the logged number depends on its state and can show
// whether two runs agree.
void TestContador::Sortear() { engine().log().Info("Sorteo " + std::to_string(engine().random().Range(0, 1000000))); }
void TestContador::Warn() { engine().log().Warning("Cuidado"); }
// Throws out of the operation, to exercise how a failing call is handled. The text holds a letter
// outside ASCII.
void TestContador::Fail() { throw std::runtime_error("a propósito"); }

// Brings the whole process down, as a fault the engine cannot catch would.
void TestContador::Derrumbar() { std::abort(); }

// Scene files and timelines reach members by these strings, so renaming one here breaks the JSON
// below.
AULA_TYPE(TestContador) {
    type.Field("count", &TestContador::count)
        .Field("frames", &TestContador::frames)
        .Field("speed", &TestContador::speed)
        .Field("label", &TestContador::label)
        .Field("shown", &TestContador::shown)
        .Op("Add", &TestContador::Add)
        .Op("Derrumbar", &TestContador::Derrumbar)
        .Op("Say", &TestContador::Say)
        .Op("Hide", &TestContador::Hide)
        .Op("Cue", &TestContador::Cue)
        .Op("Store", &TestContador::Store)
        .Op("Salir", &TestContador::Salir)
        .Op("Cargar", &TestContador::Cargar)
        .Op("Sortear", &TestContador::Sortear)
        .Op("Warn", &TestContador::Warn)
        .Op("Fail", &TestContador::Fail);
}

std::string WriteTestBuild(const TempDir& dir) {
    // The "method" strings must match registered operations. The click carries its argument, 2,
    // while onEndEdit gives none because the edited text is what Say receives.
    dir.Write("scenes/inicio.json", R"({
  "aula": 1,
  "name": "Inicio",
  "objects": [
    {"name": "Canvas",
     "components": [{"type": "TestContador", "fields": {"shown": {"ref": "Canvas/Puntos", "component": "Text"}}}],
     "children": [
       {"name": "Boton", "id": "boton", "position": [100, 100, 0], "components": [
         {"type": "RectTransform", "fields": {"size": [40, 40]}},
         {"type": "Button", "fields": {"onClick": [
           {"target": {"ref": "Canvas", "component": "TestContador"}, "method": "Add", "arg": 2}]}}]},
       {"name": "Puntos", "id": "puntos", "components": [{"type": "Text", "fields": {"text": "0"}}]},
       {"name": "Campo", "components": [{"type": "InputField", "fields": {"onEndEdit": [
         {"target": {"ref": "Canvas", "component": "TestContador"}, "method": "Say"}]}}]},
       {"name": "Panel", "id": "panel", "active": false},
       {"name": "Joystick", "components": [{"type": "Joystick"}]},
       {"name": "Palanca", "components": [{"type": "OnScreenStick"}]}
     ]}
  ]
})");
    dir.Write("scenes/final.json", R"({"aula": 1, "name": "Final", "objects": [
  {"name": "Fin", "components": [{"type": "TestContador"}]}]})");
    // The order of the list sets the scene numbers: inicio is 0 and final is 1.
    return dir.Write("build.json", R"({"aula": 1, "scenes": ["scenes/inicio.json", "scenes/final.json"],
  "settings": {"webPage": "https://example.org/aula"}})");
}

}  // namespace aula::testing
