#include "player/Timeline.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/math/Numbers.h"
#include "engine/storage/FileText.h"

namespace aula {

namespace {

// A bad line: what was expected (and what was found). Caught where the line number is known.
struct Bad {
    std::string message;
};

[[noreturn]] void Fail(const std::string& expected, const std::string& found = "") {
    throw Bad{"expected " + expected + (found.empty() ? "" : ", found " + found)};
}

constexpr int kMaxInt = std::numeric_limits<int>::max();

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

struct Token {
    std::string text;  // decoded
    bool quoted = false;
};

std::string Shown(const Token& t) { return QuoteText(t.text); }

// Splits one line into its commands: at `|`, up to a `#`, neither inside a quoted string.
std::vector<std::string_view> SplitLine(std::string_view line) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    bool inQuote = false;
    size_t i = 0;
    auto push = [&](size_t end, bool last) {
        std::string_view part = line.substr(start, end - start);
        size_t a = 0, b = part.size();
        while (a < b && IsSpace(part[a])) ++a;
        while (b > a && IsSpace(part[b - 1])) --b;
        part = part.substr(a, b - a);
        if (part.empty()) {
            if (!last) Fail("a command before |");
            if (!parts.empty()) Fail("a command after |");
            return;
        }
        parts.push_back(part);
    };
    for (; i < line.size(); ++i) {
        char c = line[i];
        if (inQuote) {
            if (c == '\\' && i + 1 < line.size()) ++i;
            else if (c == '"') inQuote = false;
        } else if (c == '"') {
            inQuote = true;
        } else if (c == '#') {
            break;
        } else if (c == '|') {
            push(i, false);
            start = i + 1;
        }
    }
    if (inQuote) Fail("a closing \" for the quoted string");
    push(i, true);
    return parts;
}

// Reads the words and quoted strings of one command.
class Reader {
public:
    explicit Reader(std::string_view src) : src_(src) {}

    bool AtEnd() {
        SkipSpace();
        return pos_ >= src_.size();
    }

    // The next token; `what` names it in the error when there is none.
    Token Next(const std::string& what) {
        if (AtEnd()) Fail(what, "the end of the command");
        Token t;
        if (src_[pos_] == '"') {
            t.quoted = true;
            ++pos_;
            for (;;) {
                if (pos_ >= src_.size()) Fail("a closing \" for the quoted string");
                char c = src_[pos_++];
                if (c == '"') break;
                if (c == '\\') {
                    char e = pos_ < src_.size() ? src_[pos_++] : '\0';
                    if (e != '"' && e != '\\') Fail("\\\" or \\\\ after a backslash in a quoted string");
                    t.text += e;
                } else {
                    t.text += c;
                }
            }
            if (pos_ < src_.size() && !IsSpace(src_[pos_])) Fail("a space after the closing \"");
        } else {
            size_t start = pos_;
            while (pos_ < src_.size() && !IsSpace(src_[pos_])) {
                if (src_[pos_] == '"') Fail("a quote only at the start of a word");
                ++pos_;
            }
            t.text = std::string(src_.substr(start, pos_ - start));
        }
        return t;
    }

    std::optional<Token> Maybe(const std::string& what) {
        if (AtEnd()) return std::nullopt;
        return Next(what);
    }

    // Everything left, trimmed (values written as JSON keep their own spaces and quotes).
    std::string_view Rest() {
        SkipSpace();
        std::string_view r = src_.substr(pos_);
        pos_ = src_.size();
        while (!r.empty() && IsSpace(r.back())) r.remove_suffix(1);
        return r;
    }

    void End() {
        if (AtEnd()) return;
        Token extra = Next("");
        Fail("the end of the command", Shown(extra));
    }

private:
    void SkipSpace() {
        while (pos_ < src_.size() && IsSpace(src_[pos_])) ++pos_;
    }
    std::string_view src_;
    size_t pos_ = 0;
};

int Whole(Reader& r, const std::string& what, int min, int max) {
    Token t = r.Next(what);
    std::optional<int> v = t.quoted ? std::nullopt : ParseInt(t.text);
    if (!v || *v < min || *v > max) Fail(what, Shown(t));
    return *v;
}

double Number(Reader& r, const std::string& what, double min, double max) {
    Token t = r.Next(what);
    std::optional<double> v = t.quoted ? std::nullopt : ParseDouble(t.text);
    if (!v || !std::isfinite(*v) || *v < min || *v > max) Fail(what, Shown(t));
    return *v;
}

double AnyNumber(Reader& r, const std::string& what) {
    return Number(r, what, -HUGE_VAL, HUGE_VAL);
}

std::string Word(Reader& r, const std::string& what) {
    Token t = r.Next(what);
    if (t.text.empty()) Fail(what, "\"\"");
    return t.text;
}

// "BarNavegacion.Actividad" at its last point (registered type names may hold points).
void SplitTypeAndMember(const Token& t, Command& c, const std::string& what) {
    size_t dot = t.text.rfind('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == t.text.size()) Fail(what, Shown(t));
    c.type = t.text.substr(0, dot);
    c.member = t.text.substr(dot + 1);
}

void TypeAndMember(Reader& r, Command& c, const std::string& what) { SplitTypeAndMember(r.Next(what), c, what); }

ArgLiteral ReadArg(Reader& r) {
    ArgLiteral a;
    std::optional<Token> t = r.Maybe("an argument");
    if (!t) return a;
    a.text = t->text;
    if (t->quoted) {
        a.kind = ArgLiteral::Kind::String;
    } else if (t->text == "true" || t->text == "false") {
        a.kind = ArgLiteral::Kind::Bool;
        a.flag = t->text == "true";
    } else if (auto i = ParseInt(t->text)) {
        a.kind = ArgLiteral::Kind::Int;
        a.whole = *i;
        a.number = *i;
    } else if (auto d = ParseDouble(t->text); d && std::isfinite(*d)) {
        a.kind = ArgLiteral::Kind::Number;
        a.number = *d;
    } else {
        a.kind = ArgLiteral::Kind::Word;
    }
    return a;
}

// How deep brackets nest outside strings; guards the JSON reader and the comparisons.
int JsonDepth(std::string_view s) {
    int depth = 0, most = 0;
    bool inString = false;
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            most = std::max(most, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return most;
}

// A value written as JSON; a single bare word that is not JSON is a string.
nlohmann::json JsonValue(Reader& r, const std::string& what) {
    std::string_view rest = r.Rest();
    if (rest.empty()) Fail(what, "the end of the command");
    if (JsonDepth(rest) > kMaxValueDepth)
        Fail("a JSON value nested at most " + std::to_string(kMaxValueDepth) + " deep");
    nlohmann::json j = nlohmann::json::parse(rest.begin(), rest.end(), nullptr, false);
    if (!j.is_discarded()) return j;
    Reader single(rest);
    Token t = single.Next(what);
    if (single.AtEnd()) {
        if (t.quoted) return t.text;
        char first = t.text.front();
        if (first != '[' && first != '{') return t.text;
    }
    Fail(what + " (JSON, or a single word)", QuoteText(rest));
}

// `expect setting` values: a whole number, a number, or text.
nlohmann::json SettingValue(Reader& r) {
    Token t = r.Next("a value");
    if (!t.quoted) {
        if (auto i = ParseInt(t.text)) return *i;
        if (auto d = ParseDouble(t.text); d && std::isfinite(*d)) return *d;
    }
    return t.text;
}

bool Flag(Reader& r, const std::string& what) {
    Token t = r.Next(what);
    if (t.quoted || (t.text != "true" && t.text != "false")) Fail(what, Shown(t));
    return t.text == "true";
}

TouchPhase Phase(Reader& r) {
    static const std::pair<const char*, TouchPhase> phases[] = {
        {"began", TouchPhase::Began},           {"moved", TouchPhase::Moved},
        {"stationary", TouchPhase::Stationary}, {"ended", TouchPhase::Ended},
        {"canceled", TouchPhase::Canceled},
    };
    const std::string what = "a touch phase (began, moved, stationary, ended or canceled)";
    Token t = r.Next(what);
    for (auto& [name, phase] : phases)
        if (!t.quoted && t.text == name) return phase;
    Fail(what, Shown(t));
}

void Point(Reader& r, Command& c) {
    c.point.x = static_cast<float>(AnyNumber(r, "an x position in pixels"));
    c.point.y = static_cast<float>(AnyNumber(r, "a y position in pixels"));
    c.hasPoint = true;
}

const char* const kCommands =
    "a command (build, seed, fps, run, frames, timescale, click, press, move, release, touch, key, "
    "hold, unhold, axis, type, call, set, event, screenshot or expect)";

// `expect pixel X Y R G B [TOL]`: a pixel of the drawn frame, in reference pixels from the
// bottom left, channels 0..255 within TOL (default 8: software and hardware drawing differ a
// little at edges and in blending).
void ParsePixel(Reader& r, Command& c) {
    c.kind = CommandKind::ExpectPixel;
    c.point.x = static_cast<float>(Number(r, "an x position in reference pixels (0 to 1279)", 0, 1279));
    c.point.y = static_cast<float>(Number(r, "a y position in reference pixels (0 to 719)", 0, 719));
    int red = Whole(r, "a red value (0 to 255)", 0, 255);
    int green = Whole(r, "a green value (0 to 255)", 0, 255);
    int blue = Whole(r, "a blue value (0 to 255)", 0, 255);
    int tolerance = r.AtEnd() ? 8 : Whole(r, "a tolerance (0 to 255)", 0, 255);
    c.value = nlohmann::json::array({red, green, blue, tolerance});
}

void ParseExpect(Reader& r, Command& c) {
    const std::string what = "log, text, active, cue, scene, setting, field or pixel after expect";
    Token t = r.Next(what);
    const std::string& k = t.quoted ? std::string() : t.text;
    if (k == "log") {
        c.kind = CommandKind::ExpectLog;
        c.text = r.Next("a log line").text;
    } else if (k == "text") {
        c.kind = CommandKind::ExpectText;
        c.path = Word(r, "an object path");
        c.text = r.Next("a text").text;
    } else if (k == "active") {
        c.kind = CommandKind::ExpectActive;
        c.path = Word(r, "an object path");
        c.flag = Flag(r, "true or false");
    } else if (k == "cue") {
        c.kind = CommandKind::ExpectCue;
        c.whole = Whole(r, "a cue number", 0, kMaxInt);
    } else if (k == "scene") {
        c.kind = CommandKind::ExpectScene;
        c.whole = Whole(r, "a scene number", 0, kMaxInt);
    } else if (k == "setting") {
        c.kind = CommandKind::ExpectSetting;
        c.path = r.Next("a setting key").text;
        c.value = SettingValue(r);
    } else if (k == "field") {
        c.kind = CommandKind::ExpectField;
        c.path = Word(r, "an object path");
        TypeAndMember(r, c, "Type.field");
        c.value = JsonValue(r, "a value");
        return;
    } else if (k == "pixel") {
        ParsePixel(r, c);
    } else {
        Fail(what, Shown(t));
    }
    r.End();
}

void ParseCommand(std::string_view src, Command& c) {
    Reader r(src);
    c.source = std::string(src);
    Token name = r.Next(kCommands);
    const std::string& n = name.quoted ? std::string() : name.text;
    if (n == "build") {
        c.kind = CommandKind::Build;
        c.path = Word(r, "a build file");
        c.whole = r.AtEnd() ? -1 : Whole(r, "a scene number", 0, kMaxInt);
    } else if (n == "seed") {
        c.kind = CommandKind::Seed;
        c.whole = Whole(r, "a seed (a whole number from 0)", 0, kMaxInt);
    } else if (n == "fps") {
        c.kind = CommandKind::Fps;
        c.number = Number(r, "frames per second (more than 0, at most 1000)", 1e-3, kMaxFps);
    } else if (n == "run") {
        c.kind = CommandKind::Run;
        c.number = Number(r, "seconds to run (0 to 3600)", 0, kMaxRunSeconds);
    } else if (n == "frames") {
        c.kind = CommandKind::Frames;
        c.whole = Whole(r, "a number of frames (0 to 1000000)", 0, kMaxFrames);
    } else if (n == "timescale") {
        c.kind = CommandKind::Timescale;
        c.number = Number(r, "a time scale (0 to 100)", 0, kMaxTimeScale);
    } else if (n == "click") {
        c.kind = CommandKind::Click;
        c.path = Word(r, "an object path");
    } else if (n == "press" || n == "move") {
        c.kind = n == "press" ? CommandKind::Press : CommandKind::Move;
        Point(r, c);
    } else if (n == "release") {
        c.kind = CommandKind::Release;
    } else if (n == "touch") {
        c.kind = CommandKind::Touch;
        c.whole = Whole(r, "a finger number (from 0)", 0, kMaxInt);
        c.phase = Phase(r);
        bool needsPoint = c.phase == TouchPhase::Began || c.phase == TouchPhase::Moved;
        if (needsPoint || !r.AtEnd()) Point(r, c);
    } else if (n == "key" || n == "hold" || n == "unhold") {
        c.kind = n == "key" ? CommandKind::Key : n == "hold" ? CommandKind::Hold : CommandKind::Unhold;
        c.path = Word(r, "a key name");
    } else if (n == "axis") {
        c.kind = CommandKind::Axis;
        c.path = Word(r, "an axis name");
        c.number = AnyNumber(r, "an axis value");
    } else if (n == "screenshot") {
        c.kind = CommandKind::Screenshot;
        c.text = Word(r, "a screenshot name");
        if (c.text.find_first_of("/\\") != std::string::npos || c.text == "." || c.text == "..")
            Fail("a screenshot name without folders", Shown({c.text, false}));
    } else if (n == "type") {
        c.kind = CommandKind::Type;
        c.path = Word(r, "the path of an input field");
        c.text = r.Next("the text to type").text;
    } else if (n == "call") {
        c.kind = CommandKind::Call;
        c.path = Word(r, "an object path");
        Token t = r.Next("Type.Operation");
        if (!t.quoted && t.text == "SetActive") {
            c.member = t.text;  // the object's own operation, as event lists call it
        } else {
            SplitTypeAndMember(t, c, "Type.Operation");
        }
        c.arg = ReadArg(r);
    } else if (n == "set") {
        c.kind = CommandKind::Set;
        c.path = Word(r, "an object path");
        TypeAndMember(r, c, "Type.field");
        c.value = JsonValue(r, "a value");
        return;
    } else if (n == "event") {
        c.kind = CommandKind::Event;
        c.path = Word(r, "an object path");
        c.member = Word(r, "an operation name");
        c.arg = ReadArg(r);
    } else if (n == "expect") {
        ParseExpect(r, c);
        return;
    } else {
        Fail(kCommands, Shown(name));
    }
    r.End();
}

}  // namespace

const Command* Timeline::BuildLine() const {
    for (auto& c : commands)
        if (c.kind == CommandKind::Build) return &c;
    return nullptr;
}

std::string TimelineError::Text() const { return file + ":" + std::to_string(line) + ": " + message; }

std::string QuoteText(std::string_view text) {
    static const char hex[] = "0123456789abcdef";
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c == 0x7f) {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

std::optional<Timeline> ParseTimeline(std::string_view text, const std::string& file, TimelineError& error) {
    Timeline timeline;
    timeline.file = file;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    int lineNumber = 0;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        ++lineNumber;
        try {
            for (std::string_view part : SplitLine(line)) {
                Command c;
                c.line = lineNumber;
                ParseCommand(part, c);
                if (c.kind == CommandKind::Build && !timeline.commands.empty())
                    Fail("build only once, as the first command");
                timeline.commands.push_back(std::move(c));
            }
        } catch (const Bad& bad) {
            error = {file, lineNumber, bad.message};
            return std::nullopt;
        } catch (const std::exception& e) {
            error = {file, lineNumber, std::string("unreadable command: ") + e.what()};
            return std::nullopt;
        }
        start = end + 1;
    }
    return timeline;
}

std::optional<Timeline> LoadTimelineFile(const std::string& path, TimelineError& error) {
    std::string text;
    if (ReadFileText(path, text) != FileText::Read) {
        error = {path, 0, "cannot read the timeline file"};
        return std::nullopt;
    }
    return ParseTimeline(text, path, error);
}

}  // namespace aula
