/*
 * Turns SDL events into touches, keys and axes of the engine's input, and keeps the little UI
 * state that spans events: the focused field and the open drop-down. Handle is the entry for each
 * event; it converts positions to reference pixels, feeds the input, and passes presses to Press
 * and keys to Key. Press and Focus decide where typing goes, and that in turn decides which keys
 * still reach the engine. Mouse movement adds up over the events until MouseAxes hands it over and
 * resets it, so that call belongs once after each frame's events.
 */
#include "window/Devices.h"

#include <SDL.h>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/ui/UI.h"
#include "engine/input/Input.h"

namespace aula::window {

// Letters and digits have consecutive SDL codes, so the offset from the first gives the name:
// SDLK_d is 3 past SDLK_a and becomes "D", SDLK_7 becomes "Alpha7".
std::string KeyName(int k) {
    if (k >= SDLK_a && k <= SDLK_z) return std::string(1, static_cast<char>('A' + (k - SDLK_a)));
    if (k >= SDLK_0 && k <= SDLK_9) return "Alpha" + std::string(1, static_cast<char>('0' + (k - SDLK_0)));
    switch (k) {
        case SDLK_SPACE: return "Space";
        case SDLK_RETURN: return "Return";
        case SDLK_ESCAPE: return "Escape";
        case SDLK_BACKSPACE: return "Backspace";
        case SDLK_TAB: return "Tab";
        case SDLK_LEFT: return "LeftArrow";
        case SDLK_RIGHT: return "RightArrow";
        case SDLK_UP: return "UpArrow";
        case SDLK_DOWN: return "DownArrow";
        case SDLK_LSHIFT: return "LeftShift";
        case SDLK_RSHIFT: return "RightShift";
        default: return "";
    }
}

namespace {
// The last character of UTF-8 text removed.
void DropLastCharacter(std::string& text) {
    // Continuation bytes have the form 10xxxxxx, so bytes go until one that is not of that form,
    // the character's first, has gone too. For "é" (C3 A9), A9 is removed and the loop goes on,
    // then C3 is removed and ends it. Empty text stays empty.
    while (!text.empty()) {
        unsigned char c = static_cast<unsigned char>(text.back());
        text.pop_back();
        if ((c & 0xC0) != 0x80) break;
    }
}
}  // namespace

// The focused field is dropped without Submit, unlike in Focus, because it went with its scene.
void Devices::SceneChanged() {
    ui_ = {};
    if (SDL_IsTextInputActive()) SDL_StopTextInput();
}

void Devices::Focus(InputField* field) {
    // Pressing the field already focused must not submit it or restart text input.
    if (ui_.focused.Get() == field) return;
    // Leaving a field ends its edit, as on a device.
    if (ui_.focused) ui_.focused->Submit();
    ui_.focused = field;
    if (field) SDL_StartTextInput();
    else SDL_StopTextInput();
}

// Looks for the field and the drop-down on the object hit or its parents, so a press on a child
// such as a label counts. A press on anything but an interactable field passes null to Focus and
// so ends the current edit.
void Devices::Press(Engine& engine, Vector2 at) {
    Scene* scene = engine.scene();
    auto* events = scene ? scene->FindSystem<EventSystem>() : nullptr;
    Object* hit = events ? events->RaycastUI(at) : nullptr;
    InputField* field = hit ? hit->GetComponentInParent<InputField>() : nullptr;
    Focus(field && field->IsInteractable() ? field : nullptr);
    Dropdown* list = hit ? hit->GetComponentInParent<Dropdown>() : nullptr;
    if (list && list->IsInteractable() && !list->options.empty()) ui_.openList = list;
}

void Devices::MouseAxes(Engine& engine) {
    constexpr float kPerPixel = 0.1f;  // the mouse axes' usual sensitivity
    engine.input().SetAxis("Mouse X", mouseMoved_.x * kPerPixel);
    engine.input().SetAxis("Mouse Y", mouseMoved_.y * kPerPixel);
    // Without this reset a still mouse would keep reporting its last movement. A move of 25
    // reference pixels gives 2.5 for one frame, then 0.
    mouseMoved_ = {};
}

// Opposite keys held together cancel: right and left give 1 - 1 = 0, and releasing one leaves the
// other in force.
void Devices::Axes(Engine& engine) {
    engine.input().SetAxis("Horizontal", (right_ ? 1.0f : 0.0f) - (left_ ? 1.0f : 0.0f));
    engine.input().SetAxis("Vertical", (up_ ? 1.0f : 0.0f) - (down_ ? 1.0f : 0.0f));
}

void Devices::Key(Engine& engine, int k, bool down) {
    // While a field takes the typing, letters are text rather than movement.
    const bool typing = static_cast<bool>(ui_.focused);
    switch (k) {
        case SDLK_LEFT: left_ = down; break;
        case SDLK_RIGHT: right_ = down; break;
        case SDLK_UP: up_ = down; break;
        case SDLK_DOWN: down_ = down; break;
        case SDLK_a: if (!typing) left_ = down; break;
        case SDLK_d: if (!typing) right_ = down; break;
        case SDLK_w: if (!typing) up_ = down; break;
        case SDLK_s: if (!typing) down_ = down; break;
        default: break;
    }
    Axes(engine);
    std::string name = KeyName(k);
    // Names of one character are the letters. While typing, their presses are kept from the engine
    // but releases pass, so a letter held since before the field was focused is still let go.
    if (name.empty() || (typing && down && name.size() == 1)) return;
    if (down) engine.input().HoldKey(name);
    else engine.input().ReleaseKey(name);
}

Devices::Action Devices::Handle(const SDL_Event& e, Engine& engine, const Viewport& viewport, int windowHeight,
                                float pixelRatio) {
    Input& input = engine.input();
    // Window y runs down from the top and reference y up from the bottom, hence the flip;
    // pixelRatio turns window units into drawable pixels. With a window 600 high and a ratio of 2,
    // (50, 100) becomes (100, 1000) before ToReference.
    auto point = [&](float wx, float wy) {
        return viewport.ToReference(wx * pixelRatio, (static_cast<float>(windowHeight) - wy) * pixelRatio);
    };
    switch (e.type) {
        case SDL_QUIT: return Action::Close;
        case SDL_MOUSEMOTION: {
            // A mouse event made from a touch is ignored, as the finger events already carry it.
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            Vector2 at = point(e.motion.x, e.motion.y);
            // The first motion has nothing to be measured from, so it only sets the starting point
            // instead of adding a jump.
            if (lastMouse_) mouseMoved_ = mouseMoved_ + (at - *lastMouse_);
            lastMouse_ = at;
            if (mouseDown_) input.SetTouch(0, TouchPhase::Moved, point(e.motion.x, e.motion.y));
            else input.PointerMove(point(e.motion.x, e.motion.y));
            break;
        }
        case SDL_MOUSEBUTTONDOWN: {
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            Vector2 at = point(e.button.x, e.button.y);
            // This press never reaches the engine: mouseDown_ stays false, so the matching release
            // is dropped as well and no touch ends that had not begun.
            if (Dropdown* list = ui_.openList.Get()) {
                // The open list takes this press: an option row chooses it; anywhere else closes it.
                ui_.openList = nullptr;
                if (auto* rt = list->gameObject().GetComponent<RectTransform>())
                    for (int i = 0; i < static_cast<int>(list->options.size()); ++i)
                        if (ListRow(rt->WorldRect(), i).Contains(at)) list->SetValue(i);
                break;
            }
            mouseDown_ = true;
            input.SetTouch(0, TouchPhase::Began, at);
            Press(engine, at);
            break;
        }
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
            mouseDown_ = false;
            input.SetTouch(0, TouchPhase::Ended, point(e.button.x, e.button.y));
            break;
        // The viewport has equal margins on opposite sides, so its size plus twice its offset is
        // the whole drawable: width 800 at x 100 makes 1000 pixels, and a finger at 0.5 lands on
        // 500. Finger y runs downwards and is flipped.
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions are 0..1 across the window.
            Vector2 at = viewport.ToReference(e.tfinger.x * (viewport.width + 2 * viewport.x),
                                              (1 - e.tfinger.y) * (viewport.height + 2 * viewport.y));
            if (e.type == SDL_FINGERDOWN) {
                // Takes the lowest touch number not in use. With fingers 0 and 1 down, lifting 0
                // frees it for the next finger while the other keeps 1.
                int n = 0;
                while ([&] {
                    for (auto& [id, k] : fingers_)
                        if (k == n) return true;
                    return false;
                }())
                    ++n;
                fingers_[e.tfinger.fingerId] = n;
                input.SetTouch(n, TouchPhase::Began, at);
                if (n == 0) Press(engine, at);
            } else if (auto it = fingers_.find(e.tfinger.fingerId); it != fingers_.end()) {
                // The number is used before the entry is erased; a finger with no entry is
                // ignored.
                input.SetTouch(it->second, e.type == SDL_FINGERUP ? TouchPhase::Ended : TouchPhase::Moved, at);
                if (e.type == SDL_FINGERUP) fingers_.erase(it);
            }
            break;
        }
        case SDL_TEXTINPUT:
            if (ui_.focused) ui_.focused->SetText(ui_.focused->text() + e.text.text);
            break;
        case SDL_KEYDOWN: {
            const int k = e.key.keysym.sym;
            // Key repeats are left out, so holding the key asks for the action once.
            if (k == SDLK_F1 && !e.key.repeat) return Action::Inspector;
            if (k == SDLK_F12 && !e.key.repeat) return Action::Screenshot;
            // Repeats count here, so holding Backspace keeps deleting; the press goes to the field
            // and not to the engine.
            if (ui_.focused && k == SDLK_BACKSPACE) {
                std::string t = ui_.focused->text();
                DropLastCharacter(t);
                ui_.focused->SetText(t);
                break;
            }
            if (ui_.focused && (k == SDLK_RETURN || k == SDLK_KP_ENTER)) {
                Focus(nullptr);
                break;
            }
            // One press closes one thing: with a field focused, the first Escape ends the edit and
            // the next returns Close. The engine gets the key in each case.
            if (k == SDLK_ESCAPE && !e.key.repeat) {
                input.PressKey("Escape");
                if (ui_.openList) ui_.openList = nullptr;
                else if (ui_.focused) Focus(nullptr);
                else return Action::Close;
                break;
            }
            if (!e.key.repeat) Key(engine, k, true);
            break;
        }
        case SDL_KEYUP: Key(engine, e.key.keysym.sym, false); break;
        default: break;
    }
    return Action::None;
}

}  // namespace aula::window
