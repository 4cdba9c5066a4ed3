#pragma once
// Shared by the player's tests: a temporary folder, a small test behaviour and a two-scene build
// written from inline text.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace aula::testing {

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    // Writes text to name (inside the folder; sub-folders are made) and returns the file's path.
    std::string Write(const std::string& name, const std::string& text) const;

private:
    std::string path_;
};

// A counter the test scenes drive through buttons, input fields and timeline calls.
class TestContador : public Behaviour {
public:
    int count = 0;
    int frames = 0;  // frame hooks run
    float speed = 0;
    std::string label;
    Ref<Text> shown;

    void Start() override;
    void Update() override { ++frames; }
    void Add(int n);
    void Say(std::string text);
    void Hide(Object* object);
    void Cue(int n);
    void Store(int n);
    void Salir();
    void Cargar(int n);
    void Sortear();
    void Warn();
    void Fail();
    void Derrumbar();
};

// Writes inicio.json (scene 0), final.json (scene 1) and build.json into dir; returns the
// build's path. Scene 0: Canvas (TestContador, showing its count in Canvas/Puntos) with
// Canvas/Boton (a 40 px button at (100, 100) whose click adds 2), Canvas/Puntos (Text "0"),
// Canvas/Campo (an InputField whose end of edit says the text) and Canvas/Panel (inactive).
// Canvas/Boton, Canvas/Puntos and Canvas/Panel have the ids "boton", "puntos" and "panel".
// Canvas/Joystick has a Joystick, Canvas/Palanca an OnScreenStick (on the axes "Horizontal" and
// "Vertical").
std::string WriteTestBuild(const TempDir& dir);

}  // namespace aula::testing
