/*
 * Judges the expectations of a timeline against the engine's present state: the answer is empty
 * when one holds, else a text with what was found instead. Check hands the expectation to the Look
 * overload for its type, which reads the engine, compares, and on a mismatch formats the value
 * through helpers such as ShowJson. A CommandError is kept for questions that cannot be put, such
 * as a field the component type lacks. The log expectation alone carries state from one check to
 * the next: logStart_ and logChecksLeft_ decide how far back the log must hold its lines.
 */
#include "player/Expectations.h"

#include <cstdlib>

#include "player/Frontend.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/math/Numbers.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/LiveFields.h"
#include "engine/storage/Settings.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "player/Targets.h"

namespace aula {

using json = nlohmann::json;

// Recurses through arrays and objects, so the tolerance applies to each number inside them, not to
// a sum of differences. A difference equal to the tolerance still matches; NaN matches nothing,
// itself included.
bool JsonNear(const json& expected, const json& found, double tolerance) {
    if (expected.is_number() && found.is_number())
        return std::fabs(expected.get<double>() - found.get<double>()) <= tolerance;
    // Comes after the number case because JSON has several number types: 1 and 1.0 must match,
    // while 1 and "1" must not.
    if (expected.type() != found.type()) return false;
    if (expected.is_array()) {
        if (expected.size() != found.size()) return false;
        for (size_t i = 0; i < expected.size(); ++i)
            if (!JsonNear(expected[i], found[i], tolerance)) return false;
        return true;
    }
    if (expected.is_object()) {
        // With equal sizes, finding each expected key is enough to prove that the key sets are the
        // same; without this an extra key in the found value would go unnoticed.
        if (expected.size() != found.size()) return false;
        for (auto& [k, v] : expected.items()) {
            auto it = found.find(k);
            if (it == found.end() || !JsonNear(v, *it, tolerance)) return false;
        }
        return true;
    }
    return expected == found;
}

std::string ShowJson(const json& v) {
    switch (v.type()) {
        case json::value_t::string: return QuoteText(v.get_ref<const std::string&>());
        case json::value_t::number_float: return FormatFloat(v.get<double>());
        case json::value_t::number_integer: return std::to_string(v.get<long long>());
        case json::value_t::number_unsigned: return std::to_string(v.get<unsigned long long>());
        case json::value_t::array: {
            std::string out = "[";
            for (size_t i = 0; i < v.size(); ++i) out += (i ? ", " : "") + ShowJson(v[i]);
            return out + "]";
        }
        case json::value_t::object: {
            std::string out = "{";
            bool first = true;
            for (auto& [k, x] : v.items()) {
                out += (first ? "" : ", ") + QuoteText(k) + ": " + ShowJson(x);
                first = false;
            }
            return out + "}";
        }
        // Null and booleans end up here; an indent of -1 keeps the dump on one line.
        default: return v.dump(-1, ' ', false, json::error_handler_t::replace);
    }
}

// logStart_ already has its initial 0 here, so the hold covers the log from its first line number.
Expectations::Expectations(Engine& engine, FrameView* view) : engine_(engine), view_(view) { engine_.log().HoldFrom(logStart_); }

void Expectations::LogChecksAhead(size_t count) {
    logChecksLeft_ = count;
    // With no check to come, LogChecked would never run to let the log go, so it is released here.
    if (count == 0) engine_.log().ReleaseHold();
}

std::optional<std::string> Expectations::Check(const Expectation& expectation) {
    // The overload is picked at compile time from the type of the variant's alternative, so a new
    // kind of expectation needs a Look of its own.
    return std::visit([this](const auto& e) { return Look(e); }, expectation);
}

Expectations::Found Expectations::Look(const cmd::ExpectText& e) {
    Object& o = FindObject(engine_, e.path);
    std::string shown;
    if (const Text* t = o.GetComponent<Text>()) shown = t->text;
    else if (const InputField* f = o.GetComponent<InputField>()) shown = f->text();
    else throw CommandError(QuoteText(o.Path()) + " has no Text or InputField");
    if (shown == e.text) return std::nullopt;
    return QuoteText(shown);
}

Expectations::Found Expectations::Look(const cmd::ExpectActive& e) {
    bool active = FindObject(engine_, e.path).activeInHierarchy();
    if (active == e.active) return std::nullopt;
    return active ? "true" : "false";
}

Expectations::Found Expectations::Look(const cmd::ExpectCue& e) {
    const std::string* cue = engine_.trace().Last("cue");
    if (!cue) return "no cue played";
    // The trace keeps the cue as text, so the expected number is turned into text and must match
    // exactly.
    if (*cue == std::to_string(e.cue)) return std::nullopt;
    return *cue;
}

Expectations::Found Expectations::Look(const cmd::ExpectScene& e) {
    Scene* scene = engine_.scene();
    if (!scene) return "no scene";
    if (scene->buildIndex() == e.scene) return std::nullopt;
    return std::to_string(scene->buildIndex());
}

Expectations::Found Expectations::Look(const cmd::ExpectLog& e) {
    const aula::Log& log = engine_.log();
    const size_t written = log.Written(), first = log.FirstKept();
    const size_t start = std::min(logStart_, written);
    // The log has held every line from start on (any before the first kept one came before this
    // looked at the log at all).
    std::optional<size_t> match;
    for (size_t n = std::max(start, first); n < written && !match; ++n)
        if (log.Lines()[n - first].text == e.text) match = n;
    // Must come before LogChecked, which moves the hold to the new logStart_.
    if (match) logStart_ = *match + 1;
    LogChecked();
    if (match) return std::nullopt;
    std::string size = "(the log has " + std::to_string(written) + (written == 1 ? " line)" : " lines)");
    if (start == 0) return "no such line " + size;
    // start is also the count of lines passed over: 5 means numbers 0 to 4 are behind, so the
    // message counts lines from one.
    return "no such line after log line " + std::to_string(start) + " " + size;
}

Expectations::Found Expectations::Look(const cmd::ExpectFramePixel& e) {
    if (!view_) return std::string("no frame drawn (pixels are looked at under aula test --render)");
    std::optional<Rgb> p = view_->Pixel(e.x, e.y);
    if (!p) return std::string("no frame drawn yet");
    const int want[3] = {e.r, e.g, e.b}, got[3] = {p->r, p->g, p->b};
    for (int i = 0; i < 3; ++i)
        if (std::abs(want[i] - got[i]) > e.tolerance)
            return std::to_string(got[0]) + " " + std::to_string(got[1]) + " " + std::to_string(got[2]);
    return std::nullopt;
}

void Expectations::LogChecked() {
    // The unknown count SIZE_MAX is never lowered, so the hold then lasts. A told count of 2 drops
    // to 1, keeping the hold, then to 0, releasing it; misses count as checks too.
    if (logChecksLeft_ != SIZE_MAX && logChecksLeft_ > 0) --logChecksLeft_;
    if (logChecksLeft_ == 0) engine_.log().ReleaseHold();
    else engine_.log().HoldFrom(logStart_);
}

Expectations::Found Expectations::Look(const cmd::ExpectSetting& e) {
    const json& expected = e.value;
    const auto& values = engine_.settings().Values();
    auto it = values.find(e.key);
    if (expected.is_number()) {
        double want = expected.get<double>();
        if (it == values.end()) {
            if (std::fabs(want) <= kExpectTolerance) return std::nullopt;
            return "0 (not set)";
        }
        if (auto* i = std::get_if<int>(&it->second)) {
            if (std::fabs(*i - want) <= kExpectTolerance) return std::nullopt;
            return std::to_string(*i);
        }
        if (auto* f = std::get_if<float>(&it->second)) {
            if (std::fabs(*f - want) <= kExpectTolerance) return std::nullopt;
            return FormatFloat(*f);
        }
        // A stored text fails a number expectation even when it spells that number; the suffix
        // tells why.
        return QuoteText(std::get<std::string>(it->second)) + " (a text)";
    }
    // Values other than texts are compared by their JSON spelling, so an expected true matches the
    // stored text "true".
    const std::string want = expected.is_string() ? expected.get<std::string>() : expected.dump();
    if (it == values.end()) {
        if (want.empty()) return std::nullopt;
        return "\"\" (not set)";
    }
    if (auto* s = std::get_if<std::string>(&it->second)) {
        if (*s == want) return std::nullopt;
        return QuoteText(*s);
    }
    if (auto* i = std::get_if<int>(&it->second)) return std::to_string(*i) + " (a number)";
    return FormatFloat(std::get<float>(it->second)) + " (a number)";
}

Expectations::Found Expectations::Look(const cmd::ExpectField& e) {
    // Type and field are looked up before the object, so a misspelt name is reported first.
    const TypeInfo* type = engine_.registry().Find(e.type);
    if (!type) throw CommandError("no component type " + QuoteText(e.type) + " is registered");
    const FieldInfo* field = type->FindField(e.field);
    if (!field) throw CommandError(e.type + " has no field " + QuoteText(e.field));
    Component& comp = FindComponent(FindObject(engine_, e.path), *type);
    json found = GetFieldJson(comp, *field);
    if (JsonNear(e.value, found)) return std::nullopt;
    return ShowJson(found);
}

}  // namespace aula
