/*
 * Turns timeline text into a list of typed commands, or into one error with its line number.
 * ParseTimeline cuts the text into lines, SplitLine cuts a line into commands, and ParseCommand
 * looks up the first word in a table whose entry reads the remaining words through a Reader.
 * Errors travel as a thrown Bad, raised by Fail anywhere below and caught in ParseTimeline, the
 * one place that knows the line. Nothing here touches a scene: whether an object or operation
 * exists is left to whoever runs the commands.
 */
#include "player/Timeline.h"

#include <cmath>
#include <iterator>
#include <limits>
#include <tuple>

#include "engine/math/Numbers.h"
#include "engine/storage/FileText.h"

namespace aula {

namespace {

// A bad line: what was expected (and what was found). Caught where the line number is known.
struct Bad {
    std::string message;
};

// Being noreturn, it can end functions that return a value. An empty found leaves that half out;
// an empty token is still shown, because Shown turns it into two quote marks.
[[noreturn]] void Fail(const std::string& expected, const std::string& found = "") {
    throw Bad{"expected " + expected + (found.empty() ? "" : ", found " + found)};
}

constexpr int kMaxInt = std::numeric_limits<int>::max();

// Includes the carriage return, so lines ending in CR LF are trimmed like others. The newline is
// absent because ParseTimeline has already split on it.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

struct Token {
    std::string text;  // decoded
    // Keeps "true" or "5" in quotes a text: readers of numbers, flags and keywords refuse quoted
    // tokens or take them as plain text.
    bool quoted = false;
};

std::string Shown(const Token& t) { return QuoteText(t.text); }

// Whether the `#` at line[i] begins an id (`click #siguiente`) rather than a comment: it begins a
// word that is not the command's first, and a name follows it at once. Everywhere else (at the
// start of a command, before a space, inside a word) it begins a comment.
bool BeginsId(std::string_view line, size_t i, bool firstWord) {
    // In "click #boton" the "#" begins an id. In "click # boton", "#boton" at the start of a
    // command and "a#b" it begins a comment.
    if (firstWord || i == 0 || !IsSpace(line[i - 1]) || i + 1 >= line.size()) return false;
    char next = line[i + 1];
    return !IsSpace(next) && next != '#' && next != '|' && next != '"';
}

// Splits one line into its commands: at `|`, up to a comment's `#`, neither inside a quoted string.
std::vector<std::string_view> SplitLine(std::string_view line) {
    // The parts are views into line, so they last only as long as the caller's text.
    std::vector<std::string_view> parts;
    size_t start = 0;
    bool inQuote = false;
    bool firstWord = true;  // still in the first word of the command (or before it)
    size_t i = 0;
    // Trims the piece from start to end and stores it. last is true for the piece that ends the
    // line, which may be empty only when nothing came before it.
    auto push = [&](size_t end, bool last) {
        std::string_view part = line.substr(start, end - start);
        size_t a = 0, b = part.size();
        while (a < b && IsSpace(part[a])) ++a;
        while (b > a && IsSpace(part[b - 1])) --b;
        part = part.substr(a, b - a);
        if (part.empty()) {
            // Reached by "| run 1" and by the gap in "run 1 || run 2".
            if (!last) Fail("a command before |");
            // An empty last piece is fine on a blank or comment line, but after a bar, as in "run
            // 1 |", a command is missing.
            if (!parts.empty()) Fail("a command after |");
            return;
        }
        parts.push_back(part);
    };
    for (; i < line.size(); ++i) {
        char c = line[i];
        if (inQuote) {
            // Steps over the escaped character, so that \" does not close the string. Escapes are
            // decoded later, in Reader::Next.
            if (c == '\\' && i + 1 < line.size()) ++i;
            else if (c == '"') inQuote = false;
        } else if (c == '"') {
            inQuote = true;
        } else if (c == '#') {
            // Leaves i at the "#", so the final push ends the last command just before the
            // comment.
            if (!BeginsId(line, i, firstWord)) break;
        } else if (c == '|') {
            push(i, false);
            start = i + 1;
            firstWord = true;
            continue;
        }
        // The first word ends at a space that follows a character of this command. The i > start
        // test keeps line[i - 1] inside the command and ignores a space right after a bar.
        if (IsSpace(c) && i > start && !IsSpace(line[i - 1]) && !inQuote) firstWord = false;
    }
    if (inQuote) Fail("a closing \" for the quoted string");
    push(i, true);
    return parts;
}

// Reads the words and quoted strings of one command.
class Reader {
public:
    // A Reader holds just a view and a position, so a copy can look ahead without moving the
    // original. PoseVectorOf and PixelExpectation rely on this.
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
                    // A backslash as the last character yields a zero byte here, which fails the
                    // next test like any other unknown escape.
                    char e = pos_ < src_.size() ? src_[pos_++] : '\0';
                    if (e != '"' && e != '\\') Fail("\\\" or \\\\ after a backslash in a quoted string");
                    t.text += e;
                } else {
                    t.text += c;
                }
            }
            // Together with the check for a quote inside a word, this makes a token either wholly
            // quoted or wholly bare: "a"b and a"b are both refused.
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

    // Gives nothing only at the end of the command; a badly quoted token still fails as in Next.
    std::optional<Token> Maybe(const std::string& what) {
        if (AtEnd()) return std::nullopt;
        return Next(what);
    }

    // Everything left, trimmed (values written as JSON keep their own spaces and quotes).
    std::string_view Rest() {
        // Nothing is decoded here, since JSON has escapes of its own that Next would refuse. The
        // reader stands at its end afterwards.
        SkipSpace();
        std::string_view r = src_.substr(pos_);
        pos_ = src_.size();
        while (!r.empty() && IsSpace(r.back())) r.remove_suffix(1);
        return r;
    }

    // Refuses leftover words, so "release now" is an error and not a release with a word ignored.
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

// Both bounds are included. A quoted "5" is a text and is refused.
int Whole(Reader& r, const std::string& what, int min, int max) {
    Token t = r.Next(what);
    std::optional<int> v = t.quoted ? std::nullopt : ParseInt(t.text);
    if (!v || *v < min || *v > max) Fail(what, Shown(t));
    return *v;
}

double Number(Reader& r, const std::string& what, double min, double max) {
    Token t = r.Next(what);
    std::optional<double> v = t.quoted ? std::nullopt : ParseDouble(t.text);
    // Infinity and NaN are refused whatever the bounds, so a caller can pass HUGE_VAL as max to
    // mean no upper limit.
    if (!v || !std::isfinite(*v) || *v < min || *v > max) Fail(what, Shown(t));
    return *v;
}

// Any number a float holds: every use stores it as one, and a double past a float's range does
// not convert.
float AnyNumber(Reader& r, const std::string& what) {
    const double limit = std::numeric_limits<float>::max();
    return static_cast<float>(Number(r, what, -limit, limit));
}

// Accepts quotes, which names with spaces need, but not an empty string.
std::string Word(Reader& r, const std::string& what) {
    Token t = r.Next(what);
    if (t.text.empty()) Fail(what, "\"\"");
    return t.text;
}

// "BarNavegacion.Actividad" at its last point (registered type names may hold points).
std::pair<std::string, std::string> SplitTypeAndMember(const Token& t, const std::string& what) {
    // Searching from the end gives "a.b" and "Op" for "a.b.Op". A point at either end, as in ".Op"
    // or "T.", leaves one half empty and is refused.
    size_t dot = t.text.rfind('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == t.text.size()) Fail(what, Shown(t));
    return {t.text.substr(0, dot), t.text.substr(dot + 1)};
}

std::pair<std::string, std::string> TypeAndMember(Reader& r, const std::string& what) {
    return SplitTypeAndMember(r.Next(what), what);
}

// Records how the argument was written without knowing what the operation takes. ArgMismatch and
// PickOperation use that kind later to decide what it can stand for.
ArgLiteral ReadArg(Reader& r) {
    ArgLiteral a;
    std::optional<Token> t = r.Maybe("an argument");
    if (!t) return a;
    // Kept for every kind, so an operation that takes a text gets 12 exactly as typed.
    a.text = t->text;
    if (t->quoted) {
        a.kind = ArgLiteral::Kind::String;
    } else if (t->text == "true" || t->text == "false") {
        a.kind = ArgLiteral::Kind::Bool;
        a.flag = t->text == "true";
    } else if (auto i = ParseInt(t->text)) {
        // Tried before ParseDouble, which would read whole numbers too and lose the difference
        // between 5 and 5.0. Both number fields are filled, so a float operation can use number
        // directly.
        a.kind = ArgLiteral::Kind::Int;
        a.whole = *i;
        a.number = *i;
    } else if (auto d = ParseDouble(t->text); d && std::isfinite(*d)) {
        a.kind = ArgLiteral::Kind::Number;
        a.number = *d;
    } else {
        // Whatever is left is a bare word, including a number that is not finite.
        a.kind = ArgLiteral::Kind::Word;
    }
    return a;
}

// How deep brackets nest outside strings; guards the JSON reader and the comparisons.
int JsonDepth(std::string_view s) {
    // For "[[1],2]" the depth goes 1, 2, 1, 0 and the result is 2. Unbalanced brackets are not
    // reported here, as the JSON parser refuses them.
    int depth = 0, most = 0;
    bool inString = false;
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (inString) {
            // Skips the escaped character, so \" does not end the string and expose brackets that
            // belong to the text.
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
    // Checked on the raw text, before a value that deep is built.
    if (JsonDepth(rest) > kMaxValueDepth)
        Fail("a JSON value nested at most " + std::to_string(kMaxValueDepth) + " deep");
    // The last two arguments mean no callback and no exceptions, so bad JSON comes back as a
    // discarded value and the single-word reading below can be tried.
    nlohmann::json j = nlohmann::json::parse(rest.begin(), rest.end(), nullptr, false);
    if (!j.is_discarded()) return j;
    // Lets "hola" be written without quotes, while 12 and true were already taken as JSON above.
    // Two bare words fail, because they may be a mistyped value.
    Reader single(rest);
    Token t = single.Next(what);
    if (single.AtEnd()) {
        // Reached by quoted text that JSON refuses but Next accepts, such as one holding a raw
        // tab.
        if (t.quoted) return t.text;
        char first = t.text.front();
        // A word that starts like a list or an object is broken JSON and is reported, not stored
        // as a string. front() is valid because a bare token has at least one character.
        if (first != '[' && first != '{') return t.text;
    }
    Fail(what + " (JSON, or a single word)", QuoteText(rest));
}

// Values of `setting` and `expect setting`: a whole number, a number, or text.
nlohmann::json SettingValue(Reader& r) {
    // Quotes decide the type: 5 is a whole number, 5.5 a number, and "5" in quotes a text.
    Token t = r.Next("a value");
    if (!t.quoted) {
        if (auto i = ParseInt(t.text)) return *i;
        if (auto d = ParseDouble(t.text); d && std::isfinite(*d)) return *d;
    }
    return t.text;
}

bool Flag(Reader& r, const std::string& what) {
    Token t = r.Next(what);
    // Accepts the two bare words and nothing else, so 1, yes and a quoted "true" are errors.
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

Vector2 Point(Reader& r) {
    Vector2 p;
    p.x = AnyNumber(r, "an x position in pixels");
    p.y = AnyNumber(r, "a y position in pixels");
    return p;
}

std::string ObjectPath(Reader& r) { return Word(r, "an object path"); }

bool IsNumber(const Token& t) {
    if (t.quoted) return false;
    std::optional<double> d = ParseDouble(t.text);
    return d && std::isfinite(*d);
}

// An absent tolerance stays empty, which keeps it distinct from a written 0.
std::optional<double> Tolerance(Reader& r) {
    if (r.AtEnd()) return std::nullopt;
    return Number(r, "a tolerance (0 or more)", 0, HUGE_VAL);
}

Vector3 Vector(Reader& r) {
    Vector3 v;
    v.x = AnyNumber(r, "an x value");
    v.y = AnyNumber(r, "a y value");
    v.z = AnyNumber(r, "a z value");
    return v;
}

// PATH X Y Z [TOL]
template <class T>
T PathVectorOf(Reader& r) {
    // Each read consumes words, so these statements must keep the order of the command. T needs
    // path, value and tolerance members, and PoseVectorOf also needs world.
    T e;
    e.path = ObjectPath(r);
    e.value = Vector(r);
    e.tolerance = Tolerance(r);
    return e;
}

// [world] PATH X Y Z [TOL]: "world" is the keyword when a path follows it, else the path itself.
template <class T>
T PoseVectorOf(Reader& r) {
    bool world = false;
    // Looks ahead on copies. In "world Caja 1 2 3" the word after world is not a number, so world
    // is the keyword; in "world 1 2 3" it is the path. A path that looks like a number needs
    // quotes after the keyword, since IsNumber is false for quoted tokens.
    Reader look = r;
    if (std::optional<Token> first = look.Maybe("world or an object path"); first && !first->quoted &&
                                                                          first->text == "world") {
        Reader after = look;
        if (std::optional<Token> next = after.Maybe("an object path"); next && !IsNumber(*next)) {
            // Moves the real reader past the keyword only; the path is still to be read by
            // PathVectorOf.
            r = look;
            world = true;
        }
    }
    T e = PathVectorOf<T>(r);
    e.world = world;
    return e;
}

// An object path, or the bare word none.
std::optional<std::string> PathOrNone(Reader& r, const std::string& what) {
    Token t = r.Next(what);
    // Only the bare word counts, so something really called none can be named in quotes.
    if (!t.quoted && t.text == "none") return std::nullopt;
    if (t.text.empty()) Fail(what, "\"\"");
    return t.text;
}

double Deflection(Reader& r, const std::string& what) { return Number(r, what + " (-1 to 1)", -1, 1); }

// A colour channel in 0..255.
float Channel(const Token& t) {
    // Fractions are allowed and the value stays on the 0 to 255 scale; nothing is divided here.
    std::optional<double> v = IsNumber(t) ? ParseDouble(t.text) : std::nullopt;
    if (!v || *v < 0 || *v > 255) Fail("a colour channel (0 to 255)", Shown(t));
    return static_cast<float>(*v);
}

Color Channels(Reader& r) {
    Color c;
    // The order of the pointers is the order of the words, and all four channels are required.
    for (float* channel : {&c.r, &c.g, &c.b, &c.a}) *channel = Channel(r.Next("a colour channel (0 to 255)"));
    return c;
}

// TEXTURE X Y R G B A [TOL], or X Y R G B [TOL] for the drawn frame.
Expectation PixelExpectation(Reader& r) {
    // The first word chooses the form: a bare number means the drawn frame, anything else a
    // texture. A texture whose name is a number must be quoted.
    Reader probe = r;
    Token texture = probe.Next("a texture, or the x of a pixel of the drawn frame");
    if (IsNumber(texture)) {
        cmd::ExpectFramePixel e;
        // The probe was a copy, so r still stands before x and reads it again, now with its range.
        // This form has no alpha, and its channels are whole numbers.
        e.x = static_cast<float>(Number(r, "an x position in reference pixels (0 to 1279)", 0, 1279));
        e.y = static_cast<float>(Number(r, "a y position in reference pixels (0 to 719)", 0, 719));
        e.r = Whole(r, "a red value (0 to 255)", 0, 255);
        e.g = Whole(r, "a green value (0 to 255)", 0, 255);
        e.b = Whole(r, "a blue value (0 to 255)", 0, 255);
        if (!r.AtEnd()) e.tolerance = Whole(r, "a tolerance (0 to 255)", 0, 255);
        return e;
    }
    // Takes over the probe's position, since the texture name has already been read there.
    r = probe;
    cmd::ExpectPixel e;
    if (texture.text.empty()) Fail("a texture", "\"\"");
    e.texture = texture.text;
    // Any int is accepted, negative ones too, because the size of the texture is not known while
    // parsing.
    e.x = Whole(r, "a pixel's x (a whole number)", std::numeric_limits<int>::min(), kMaxInt);
    e.y = Whole(r, "a pixel's y (a whole number)", std::numeric_limits<int>::min(), kMaxInt);
    e.value = Channels(r);
    e.tolerance = Tolerance(r);
    return e;
}

// PATH [SLOT] R G B A [TOL]: four numbers are a colour, five a slot and a colour, six with a
// tolerance too.
cmd::ExpectColor ColorExpectation(Reader& r) {
    cmd::ExpectColor e;
    e.path = ObjectPath(r);
    // The words are collected first because their number gives the first one its meaning: "255 0 0
    // 255" is a colour, while "1 255 0 0 255" is slot 1 and then a colour.
    std::vector<Token> words;
    while (!r.AtEnd()) words.push_back(r.Next(""));
    const std::string what = "a colour R G B A in 0..255, after a material slot or not, and a tolerance after both";
    if (words.size() < 4 || words.size() > 6) Fail(what, std::to_string(words.size()) + " numbers");
    size_t at = 0;
    if (words.size() >= 5) {
        std::optional<int> slot = words[0].quoted ? std::nullopt : ParseInt(words[0].text);
        // A colour followed by a tolerance but no slot also has five words, so its first channel
        // is read as the slot. That is why a tolerance needs a slot before it.
        if (!slot || *slot < 0) Fail("a material slot (a whole number from 0)", Shown(words[0]));
        e.slot = slot;
        at = 1;
    }
    for (float* channel : {&e.value.r, &e.value.g, &e.value.b, &e.value.a}) *channel = Channel(words[at++]);
    // True only with six words: the slot and four channels bring at to 5, and the sixth word is
    // the tolerance. With four or five words at equals the size.
    if (at < words.size()) {
        const Token& t = words[at];
        std::optional<double> v = IsNumber(t) ? ParseDouble(t.text) : std::nullopt;
        if (!v || *v < 0) Fail("a tolerance (0 or more)", Shown(t));
        e.tolerance = v;
    }
    return e;
}

// ---- the commands: each reads its own words into its own struct -----------------------------

// A command's reader reads everything after the command's name; Parse checks nothing is left
// unless the reader took the rest of the line itself (a JSON value).
struct CommandParser {
    const char* name;
    // A plain function pointer, so the lambdas in the table must not capture anything.
    CommandBody (*read)(Reader& r);
    bool takesRest = false;
};

// ParseCommand searches this table and CommandChoices lists its names in error messages, so a new
// entry is both recognised and shown. "expect" is not here because ParseCommand handles it first.
const CommandParser kCommandParsers[] = {
    {"build", [](Reader& r) -> CommandBody {
         cmd::Build c;
         c.path = Word(r, "a build file");
         // -1 marks that no scene was written; it cannot clash with a number from the line, as
         // those start at 0.
         c.scene = r.AtEnd() ? -1 : Whole(r, "a scene number", 0, kMaxInt);
         return c;
     }},
    {"seed",
     [](Reader& r) -> CommandBody { return cmd::Seed{Whole(r, "a seed (a whole number from 0)", 0, kMaxInt)}; }},
    {"fps", [](Reader& r) -> CommandBody {
         // Number includes its bounds, so the small minimum is what keeps 0 out.
         return cmd::Fps{Number(r, "frames per second (more than 0, at most 1000)", 1e-3, kMaxFps)};
     }},
    {"run",
     [](Reader& r) -> CommandBody { return cmd::Run{Number(r, "seconds to run (0 to 3600)", 0, kMaxRunSeconds)}; }},
    {"frames", [](Reader& r) -> CommandBody {
         return cmd::Frames{Whole(r, "a number of frames (0 to 1000000)", 0, kMaxFrames)};
     }},
    {"timescale", [](Reader& r) -> CommandBody {
         return cmd::Timescale{Number(r, "a time scale (0 to 100)", 0, kMaxTimeScale)};
     }},
    {"click", [](Reader& r) -> CommandBody { return cmd::Click{ObjectPath(r)}; }},
    {"press", [](Reader& r) -> CommandBody { return cmd::Press{Point(r)}; }},
    {"move", [](Reader& r) -> CommandBody { return cmd::Move{Point(r)}; }},
    {"release", [](Reader&) -> CommandBody { return cmd::Release{}; }},
    {"touch", [](Reader& r) -> CommandBody {
         cmd::Touch c;
         c.finger = Whole(r, "a finger number (from 0)", 0, kMaxInt);
         c.phase = Phase(r);
         // A finger that begins or moves needs a position. The other phases may leave it out, as
         // in "touch 0 ended", but once one more word is there both x and y are required.
         bool needsPoint = c.phase == TouchPhase::Began || c.phase == TouchPhase::Moved;
         if (needsPoint || !r.AtEnd()) c.point = Point(r);
         return c;
     }},
    {"key", [](Reader& r) -> CommandBody { return cmd::Key{Word(r, "a key name")}; }},
    {"hold", [](Reader& r) -> CommandBody { return cmd::Hold{Word(r, "a key name")}; }},
    {"unhold", [](Reader& r) -> CommandBody { return cmd::Unhold{Word(r, "a key name")}; }},
    {"axis", [](Reader& r) -> CommandBody {
         cmd::Axis c;
         c.name = Word(r, "an axis name");
         c.value = AnyNumber(r, "an axis value");
         return c;
     }},
    {"type", [](Reader& r) -> CommandBody {
         cmd::Type c;
         c.path = Word(r, "the path of an input field");
         // Read with Next and not with Word, so an empty quoted text can be typed.
         c.text = r.Next("the text to type").text;
         return c;
     }},
    {"call", [](Reader& r) -> CommandBody {
         cmd::Call c;
         c.path = ObjectPath(r);
         Token t = r.Next("Type.Operation");
         // A bare SetActive has no type before it, so type stays unset. Quoted, it goes through
         // SplitTypeAndMember and fails for want of a point.
         if (!t.quoted && t.text == "SetActive") c.op = t.text;  // the object's own, as event lists call it
         else std::tie(c.type, c.op) = SplitTypeAndMember(t, "Type.Operation");
         c.arg = ReadArg(r);
         return c;
     }},
    {"set",
     [](Reader& r) -> CommandBody {
         cmd::Set c;
         c.path = ObjectPath(r);
         std::tie(c.type, c.field) = TypeAndMember(r, "Type.field");
         // The value is the rest of the line, because JSON may hold spaces; this is why the entry
         // sets takesRest.
         c.value = JsonValue(r, "a value");
         return c;
     },
     true},
    {"event", [](Reader& r) -> CommandBody {
         cmd::Event c;
         c.path = ObjectPath(r);
         c.op = Word(r, "an operation name");
         c.arg = ReadArg(r);
         return c;
     }},
    {"stick", [](Reader& r) -> CommandBody {
         cmd::Stick c;
         c.path = ObjectPath(r);
         c.horizontal = Deflection(r, "a horizontal deflection");
         c.vertical = Deflection(r, "a vertical deflection");
         return c;
     }},
    {"onscreen", [](Reader& r) -> CommandBody {
         cmd::OnScreen c;
         c.name = Word(r, "an on-screen axis name");
         c.value = Deflection(r, "an axis value");
         return c;
     }},
    {"dump", [](Reader& r) -> CommandBody { return cmd::Dump{ObjectPath(r)}; }},
    {"screenshot", [](Reader& r) -> CommandBody {
         cmd::Screenshot c{Word(r, "a screenshot name")};
         // The name becomes a file name, so separators and the two special folder names are
         // refused. Otherwise a timeline could write outside the screenshot folder.
         if (c.name.find_first_of("/\\") != std::string::npos || c.name == "." || c.name == "..")
             Fail("a screenshot name without folders", Shown({c.name, false}));
         return c;
     }},
    {"setting", [](Reader& r) -> CommandBody {
         cmd::Setting c;
         c.key = Word(r, "a setting key");
         c.value = SettingValue(r);
         // Numbers that are not whole are stored as floats: one past a float's range is refused
         // rather than stored as infinity.
         if (c.value.is_number_float() && std::fabs(c.value.get<double>()) > std::numeric_limits<float>::max())
             Fail("a value (a whole number, a number within a float's range, or a text)",
                  QuoteText(c.value.dump()));
         return c;
     }},
};

struct ExpectationParser {
    const char* name;
    Expectation (*read)(Reader& r);
    bool takesRest = false;
};

// The same scheme for the word after expect, searched by ParseExpect. Log lines, texts and tags
// are read with Next, so an empty one can be expected, while object paths go through Word and must
// not be empty.
const ExpectationParser kExpectationParsers[] = {
    {"log", [](Reader& r) -> Expectation { return cmd::ExpectLog{r.Next("a log line").text}; }},
    {"text", [](Reader& r) -> Expectation {
         cmd::ExpectText c;
         c.path = ObjectPath(r);
         c.text = r.Next("a text").text;
         return c;
     }},
    {"active", [](Reader& r) -> Expectation {
         cmd::ExpectActive c;
         c.path = ObjectPath(r);
         c.active = Flag(r, "true or false");
         return c;
     }},
    {"cue", [](Reader& r) -> Expectation { return cmd::ExpectCue{Whole(r, "a cue number", 0, kMaxInt)}; }},
    {"scene", [](Reader& r) -> Expectation { return cmd::ExpectScene{Whole(r, "a scene number", 0, kMaxInt)}; }},
    {"setting", [](Reader& r) -> Expectation {
         cmd::ExpectSetting c;
         c.key = r.Next("a setting key").text;
         c.value = SettingValue(r);
         return c;
     }},
    {"field",
     [](Reader& r) -> Expectation {
         cmd::ExpectField c;
         c.path = ObjectPath(r);
         std::tie(c.type, c.field) = TypeAndMember(r, "Type.field");
         // Takes the rest of the line as the set command does, so lists and objects can be
         // compared; no tolerance can follow.
         c.value = JsonValue(r, "a value");
         return c;
     },
     true},
    {"position", [](Reader& r) -> Expectation { return PoseVectorOf<cmd::ExpectPosition>(r); }},
    {"rotation", [](Reader& r) -> Expectation { return PoseVectorOf<cmd::ExpectRotation>(r); }},
    {"scale", [](Reader& r) -> Expectation { return PoseVectorOf<cmd::ExpectScale>(r); }},
    {"velocity", [](Reader& r) -> Expectation { return PathVectorOf<cmd::ExpectVelocity>(r); }},
    {"tag", [](Reader& r) -> Expectation {
         cmd::ExpectTag c;
         c.path = ObjectPath(r);
         c.tag = r.Next("a tag").text;
         return c;
     }},
    {"parent", [](Reader& r) -> Expectation {
         cmd::ExpectParent c;
         c.path = ObjectPath(r);
         // The bare word none leaves parent empty, to expect that there is no parent.
         c.parent = PathOrNone(r, "the parent's path, or none");
         return c;
     }},
    {"exists", [](Reader& r) -> Expectation {
         cmd::ExpectExists c;
         c.path = ObjectPath(r);
         c.exists = Flag(r, "true or false");
         return c;
     }},
    {"count", [](Reader& r) -> Expectation {
         cmd::ExpectCount c;
         c.pattern = Word(r, "a path pattern");
         // 0 is allowed, so a timeline can state that nothing matches a pattern.
         c.count = Whole(r, "a number of objects (from 0)", 0, kMaxInt);
         return c;
     }},
    {"color", [](Reader& r) -> Expectation { return ColorExpectation(r); }},
    {"sprite", [](Reader& r) -> Expectation {
         cmd::ExpectSprite c;
         c.path = ObjectPath(r);
         c.sprite = PathOrNone(r, "a sprite name, or none");
         return c;
     }},
    {"pixel", [](Reader& r) -> Expectation { return PixelExpectation(r); }},
    {"playing", [](Reader& r) -> Expectation {
         cmd::ExpectPlaying c;
         c.path = ObjectPath(r);
         c.playing = Flag(r, "true or false");
         return c;
     }},
};

// "a, b or c": the names of the table's commands, so messages list every one there is.
template <class Parser, size_t N>
std::string NamesOf(const Parser (&parsers)[N], const char* last = nullptr) {
    // The names build, seed and fps would give "build, seed or fps". last adds a word that has no
    // entry in the table, as CommandChoices does with "expect".
    std::vector<std::string> names;
    for (const Parser& p : parsers) names.push_back(p.name);
    if (last) names.push_back(last);
    std::string text;
    for (size_t i = 0; i < names.size(); ++i)
        text += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + names[i];
    return text;
}

const std::string& CommandChoices() {
    // Built on the first call and kept, since ParseCommand asks for it on every command, good or
    // bad.
    static const std::string text = "a command (" + NamesOf(kCommandParsers, "expect") + ")";
    return text;
}

const std::string& ExpectationChoices() {
    static const std::string text = NamesOf(kExpectationParsers) + " after expect";
    return text;
}

CommandBody ParseExpect(Reader& r) {
    Token t = r.Next(ExpectationChoices());
    for (const ExpectationParser& p : kExpectationParsers) {
        // Names must be bare, so a quoted name matches no entry and falls through to the error
        // below the loop.
        if (t.quoted || t.text != p.name) continue;
        Expectation e = p.read(r);
        // Catches extra words, as in "expect scene 1 2". Readers that take the rest of the line
        // leave nothing to check.
        if (!p.takesRest) r.End();
        return e;
    }
    Fail(ExpectationChoices(), Shown(t));
}

CommandBody ParseCommand(std::string_view src) {
    Reader r(src);
    Token name = r.Next(CommandChoices());
    // Tested before the table, because expect has a second word that selects among its own
    // readers.
    if (!name.quoted && name.text == "expect") return ParseExpect(r);
    for (const CommandParser& p : kCommandParsers) {
        if (name.quoted || name.text != p.name) continue;
        CommandBody body = p.read(r);
        if (!p.takesRest) r.End();
        return body;
    }
    Fail(CommandChoices(), Shown(name));
}

}  // namespace

// Points into commands, so the result lasts only until that list changes or the timeline goes
// away. Null means the timeline names no build; ParseTimeline lets through at most one, at the
// front.
const cmd::Build* Timeline::BuildLine() const {
    for (auto& c : commands)
        if (auto* b = c.As<cmd::Build>()) return b;
    return nullptr;
}

std::string TimelineError::Text() const { return file + ":" + std::to_string(line) + ": " + message; }

// Makes text visible on one line for messages. Bytes from 0x80 up pass unchanged, so UTF-8 stays
// readable. The \x form is for people: Reader::Next refuses it as an escape.
std::string QuoteText(std::string_view text) {
    static const char hex[] = "0123456789abcdef";
    std::string out = "\"";
    // The unsigned type matters: with a signed char, bytes from 0x80 up would be negative and be
    // escaped as control characters.
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c == 0x7f) {
            out += "\\x";
            // High half first, then low: a newline, 10, gives hex[0] and hex[10], which is \x0a.
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

// Stops at the first bad line and then returns no timeline at all, so a caller never runs half of
// one. error is written only on failure.
std::optional<Timeline> ParseTimeline(std::string_view text, const std::string& file, TimelineError& error) {
    Timeline timeline;
    timeline.file = file;
    // Drops a UTF-8 byte order mark, which would otherwise stick to the first word and make it an
    // unknown command.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    int lineNumber = 0;
    size_t start = 0;
    // With <= the piece after the last newline is read too, even when empty. For "a\n" start goes
    // 0, 2, 3 and the loop ends after two lines; an empty text gives a timeline without commands.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        ++lineNumber;
        try {
            for (std::string_view part : SplitLine(line)) {
                Command c;
                c.line = lineNumber;
                // Copied, because part is a view into the caller's text and the command outlives
                // it.
                c.source = std::string(part);
                c.body = ParseCommand(part);
                // Checked before this command is stored, so an empty list means it is the first
                // one. This refuses a second build and also "run 1 | build x".
                if (c.As<cmd::Build>() && !timeline.commands.empty())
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
    int number = 0;
    if (FileText result = ReadFileText(path, text, &number); result != FileText::Read) {
        // These two results get their reason in the message; other failures share the general one.
        bool odd = result == FileText::NotRegular || result == FileText::TooLarge;
        error = {path, 0, odd ? "not a timeline file: " + FileTextProblem(result, number) : "cannot read the timeline file"};
        return std::nullopt;
    }
    return ParseTimeline(text, path, error);
}

}  // namespace aula
