/*
 * Draws a debugging overlay over the finished frame, in a 1280 x 720 space with y pointing up.
 * Draw rebuilds the row list from the scene each time, so the object pointers in it serve that one
 * call, then paints the tree on the left and the selected object's fields and the log on the
 * right. Handle merely moves selected_, an index into those rows, and Draw brings it back into
 * range.
 */
#include "window/Inspector.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/LiveFields.h"
#include "window/SceneDraw.h"

namespace aula::window {

namespace {
constexpr float kRow = 16;
constexpr int kSize = 12;

// Cut to at most `most` bytes, ending in "..." when cut (never inside a character).
void Shorten(std::string& text, size_t most) {
    if (text.size() <= most) return;
    // most must be at least 3, or this wraps round. At 48 keep starts at 45 and steps back while
    // that byte continues a character, so the cut falls between two characters.
    size_t keep = most - 3;
    while (keep > 0 && (static_cast<unsigned char>(text[keep]) & 0xC0) == 0x80) --keep;
    text.resize(keep);
    text.append("...");
}
}  // namespace

bool Inspector::Handle(const SDL_Event& e, Engine&) {
    if (e.type != SDL_KEYDOWN) return false;
    switch (e.key.keysym.sym) {
        case SDLK_UP: selected_ = std::max(0, selected_ - 1); return true;
        // No upper limit is applied here; Draw clamps to the last row.
        case SDLK_DOWN: selected_ = selected_ + 1; return true;
        case SDLK_PAGEUP: selected_ = std::max(0, selected_ - 20); return true;
        case SDLK_PAGEDOWN: selected_ = selected_ + 20; return true;
        default: return false;
    }
}

// Parents come before their children, so the rows read as an indented tree.
void Inspector::Collect(Object& o, int depth) {
    rows_.push_back({&o, depth});
    for (Object* c : o.transform.children()) Collect(*c, depth + 1);
}

void Inspector::Draw(SceneDraw& draw, Engine& engine, double frameSeconds) {
    Scene* scene = engine.scene();
    if (!scene) return;
    rows_.clear();
    for (Object* root : scene->RootList()) Collect(*root, 0);
    if (rows_.empty()) return;
    selected_ = std::min(selected_, static_cast<int>(rows_.size()) - 1);
    const Color ink{0.95f, 0.95f, 0.95f, 1}, dim{0.6f, 0.6f, 0.6f, 1}, mark{1, 0.85f, 0.3f, 1};
    auto fill = [&](Rect r, Color c) {
        // Both corners sample the same white point, so the quad takes the plain colour c.
        float u = draw.glyphs().whiteU(), v = draw.glyphs().whiteV();
        draw.batch().Add({r.xMin, r.yMin, r.xMax, r.yMax, u, v, u, v}, c, draw.glyphs().texture());
    };
    auto line = [&](float x, float y, const std::string& text, Color c) {
        draw.DrawText(text, kSize, {x, y - kRow, 1280, y}, c, TextAnchor::UpperLeft);
    };
    fill({0, 0, 420, 720}, {0, 0, 0, 0.78f});
    fill({860, 0, 1280, 720}, {0, 0, 0, 0.78f});
    // The tree, scrolled so that the selected row shows.
    const int shown = static_cast<int>(680 / kRow), first = std::max(0, selected_ - shown / 2);
    char frame[64];
    std::snprintf(frame, sizeof frame, "frame %.2f ms   scene %s", frameSeconds * 1000, scene->name().c_str());
    line(8, 716, frame, mark);
    for (int i = first; i < static_cast<int>(rows_.size()) && i < first + shown; ++i) {
        const Row& r = rows_[static_cast<size_t>(i)];
        float y = 716 - kRow * static_cast<float>(i - first + 1);
        if (i == selected_) fill({0, y - kRow, 420, y}, {0.25f, 0.35f, 0.6f, 0.9f});
        std::string text = std::string(r.object->activeSelf() ? "[x] " : "[ ] ") + r.object->name;
        line(8 + 12.0f * static_cast<float>(r.depth), y, text, r.object->activeInHierarchy() ? ink : dim);
    }
    // The selected object's components and fields, then the last log lines.
    Object& o = *rows_[static_cast<size_t>(selected_)].object;
    float y = 716;
    line(868, y, o.Path(), mark);
    y -= kRow;
    const Registry& registry = engine.registry();
    for (const auto& c : o.components()) {
        // Below 200 the panel belongs to the log.
        if (c->Destroyed() || y < 200) continue;
        line(868, y, c->TypeName(), mark);
        y -= kRow;
        // Walks from the component's own type up through its bases, ending at void or at a base
        // the registry does not find.
        for (const TypeInfo* t = c->Type(); t && y > 200; t = t->base == typeid(void) ? nullptr : registry.Find(t->base))
            for (const FieldInfo& f : t->fields) {
                if (y < 200) break;
                // The replace handler swaps invalid UTF-8 for U+FFFD, where the default would
                // throw.
                std::string value = GetFieldJson(*c, f).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
                Shorten(value, 48);
                line(880, y, f.name + ": " + value, ink);
                y -= kRow;
            }
    }
    const auto& log = engine.log().Lines();
    y = 190;
    line(868, y, "log", mark);
    // The test guards the unsigned subtraction: with 4 lines, 4 - 10 would wrap.
    for (size_t i = log.size() > 10 ? log.size() - 10 : 0; i < log.size(); ++i) {
        y -= kRow;
        std::string text = log[i].text;
        Shorten(text, 60);
        line(868, y, text, log[i].level == LogLevel::Info ? ink : mark);
    }
    // The frame's own drawing is flushed already: the panels would otherwise wait for the next
    // frame's start, which drops them.
    draw.batch().Flush();
}

}  // namespace aula::window
