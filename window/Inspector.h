#pragma once
// The inspector (F1): the object tree with active flags, the selected object's components and
// their fields, the last log lines and the frame time, drawn over the frame. Up and Down choose
// the object while it is shown.
#include <string>
#include <vector>

union SDL_Event;

namespace aula {
class Engine;
class Object;
}  // namespace aula

namespace aula::window {

class SceneDraw;

class Inspector {
public:
    bool visible() const { return visible_; }
    void Toggle() { visible_ = !visible_; }
    // Keys for the inspector; true when it took the event.
    bool Handle(const SDL_Event& e, Engine& engine);
    void Draw(SceneDraw& draw, Engine& engine, double frameSeconds);

private:
    void Collect(Object& o, int depth);
    struct Row {
        Object* object;
        int depth;
    };
    std::vector<Row> rows_;
    bool visible_ = false;
    int selected_ = 0;
};

}  // namespace aula::window
