#include "engine/scene/JsonText.h"

#include <simdjson.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace aula {

using json = nlohmann::json;

std::string EscapePointerToken(std::string_view token) {
    std::string out;
    for (char c : token) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
    return out;
}

std::string LineColumn(std::string_view text, size_t at) {
    if (at > text.size()) at = text.size();
    size_t line = 1, column = 1;
    for (size_t i = 0; i < at; ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            ++line;
            column = 1;
        } else if ((c & 0xC0) != 0x80) {  // UTF-8 continuation bytes belong to the previous character
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

namespace {

// Builds the document from parser events, keeping track of where each value goes so that errors
// can name its JSON pointer. The parser itself keeps an explicit stack, so depth costs no recursion.
class DocumentBuilder : public json::json_sax_t {
public:
    DocumentBuilder(std::string_view text, json& root, JsonTextError& error)
        : text_(text), root_(root), error_(error) {}

    bool null() override { return Place(nullptr); }
    bool boolean(bool v) override { return Place(v); }
    bool number_integer(number_integer_t v) override { return Place(v); }
    bool number_unsigned(number_unsigned_t v) override { return Place(v); }
    bool number_float(number_float_t v, const string_t&) override { return Place(v); }
    bool string(string_t& v) override { return Place(std::move(v)); }
    bool binary(binary_t&) override { return Fail(PointerOfNext(), "text JSON"); }

    bool start_object(std::size_t) override { return Open(json::object()); }
    bool key(string_t& k) override {
        Level& top = levels_.back();
        auto [member, added] = top.value->get_ref<json::object_t&>().emplace(std::move(k), nullptr);
        if (!added)
            return Fail(PointerOf(levels_.size() - 1) + "/" + EscapePointerToken(member->first),
                        "each key once in an object (\"" + member->first + "\" is given twice)");
        top.key = &member->first;
        top.member = &member->second;
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(json::array()); }
    bool end_array() override { return Close(); }
    bool Failed() const { return failed_; }

    bool parse_error(std::size_t position, const std::string&, const json::exception& ex) override {
        // position counts the characters read, the offending one included (for a number too large
        // for a double, the number's last character).
        std::string where = LineColumn(text_, position > 0 ? position - 1 : 0);
        if (ex.id == 406) return Fail(where, "a number in range");
        std::string what = ex.what();
        auto colon = what.find(": ");  // drops "[json.exception.parse_error.101] parse error at ...: "
        return Fail(where, "valid JSON (" + (colon == std::string::npos ? what : what.substr(colon + 2)) + ")");
    }

private:
    struct Level {
        json* value;
        // In an object, the member being read: its key, and its value, placed when the key was read.
        const std::string* key = nullptr;
        json* member = nullptr;
    };

    // The pointer of the child being read at each of the first `depth` levels.
    std::string PointerOf(size_t depth) const {
        std::string p;
        for (size_t i = 0; i < depth; ++i) {
            const Level& l = levels_[i];
            bool last = i + 1 == levels_.size();
            if (l.value->is_array()) p += "/" + std::to_string(l.value->size() - (last ? 0 : 1));
            else p += "/" + EscapePointerToken(l.key ? *l.key : std::string());
        }
        return p;
    }
    std::string PointerOfNext() const {
        std::string p = PointerOf(levels_.size());
        return p.empty() ? "/" : p;
    }

    json* Put(json v) {
        if (levels_.empty()) {
            root_ = std::move(v);
            return &root_;
        }
        Level& top = levels_.back();
        if (top.value->is_array()) {
            top.value->push_back(std::move(v));
            return &top.value->back();
        }
        *top.member = std::move(v);
        return top.member;
    }
    bool Place(json v) {
        Put(std::move(v));
        return true;
    }
    bool Open(json v) {
        if (levels_.size() >= kMaxJsonDepth)
            return Fail(PointerOfNext(), "at most " + std::to_string(kMaxJsonDepth) + " levels of nesting");
        json* slot = Put(std::move(v));
        levels_.push_back({slot});
        return true;
    }
    bool Close() {
        levels_.pop_back();
        return true;
    }
    bool Fail(std::string where, std::string expected) {
        if (!failed_) error_ = {std::move(where), std::move(expected)};
        failed_ = true;
        return false;
    }

    bool failed_ = false;
    std::string_view text_;
    json& root_;
    JsonTextError& error_;
    std::vector<Level> levels_;
};

}  // namespace

bool ParseJsonText(std::string_view text, json& out, JsonTextError& error) {
    json root;
    DocumentBuilder builder(text, root, error);
    bool ok = false;
    try {
        ok = json::sax_parse(text.data(), text.data() + text.size(), &builder, json::input_format_t::json, true,
                             false);
    } catch (const std::exception& e) {
        error = {"/", std::string("a document that can be read (") + e.what() + ")"};
        return false;
    }
    if (!ok || builder.Failed()) {
        if (!builder.Failed()) error = {LineColumn(text, text.size()), "valid JSON"};
        return false;
    }
    out = std::move(root);
    return true;
}

}  // namespace aula

// ---- the compact document ----------------------------------------------------------------------

namespace aula {

namespace dom = simdjson::dom;

struct JsonDocument::Compact {
    dom::parser parser;  // holds the document its root lies in
    dom::element root;
};

JsonDocument::JsonDocument() = default;
JsonDocument::JsonDocument(nlohmann::json doc) : json_(std::move(doc)) {}
JsonDocument::JsonDocument(JsonDocument&&) noexcept = default;
JsonDocument& JsonDocument::operator=(JsonDocument&&) noexcept = default;
JsonDocument::~JsonDocument() = default;

JsonValue JsonDocument::root() const {
    if (!compact_) return JsonValue(json_);
    JsonValue::TapeRef ref;
    std::memcpy(ref.bytes, static_cast<const void*>(&compact_->root), sizeof ref.bytes);
    return JsonValue::OfTape(ref);
}

namespace {

// True when an object anywhere in the document has a key twice (the fast reader keeps both;
// ParseJsonText refuses the document and says where). members: room reused from one object to
// the next, a stack of the members of the objects being looked into (each read once).
bool RepeatsAKey(dom::element e, std::vector<dom::key_value_pair>& members) {
    if (e.type() == dom::element_type::ARRAY) {
        dom::array array = e.get_array().value_unsafe();
        for (dom::element child : array)
            if (RepeatsAKey(child, members)) return true;
        return false;
    }
    if (e.type() != dom::element_type::OBJECT) return false;
    const size_t first = members.size();
    dom::object object = e.get_object().value_unsafe();
    for (dom::key_value_pair member : object) members.push_back(member);
    const size_t n = members.size() - first;
    if (n > 1) {
        auto at = [&](size_t i) { return members[first + i].key; };
        if (n <= 8) {
            for (size_t i = 1; i < n; ++i)
                for (size_t j = 0; j < i; ++j)
                    if (at(i) == at(j)) return true;
        } else {
            std::vector<std::string_view> keys;
            for (size_t i = 0; i < n; ++i) keys.push_back(at(i));
            std::sort(keys.begin(), keys.end());
            if (std::adjacent_find(keys.begin(), keys.end()) != keys.end()) return true;
        }
    }
    for (size_t i = 0; i < n; ++i)
        if (RepeatsAKey(members[first + i].value, members)) return true;
    members.erase(members.begin() + static_cast<std::ptrdiff_t>(first), members.end());
    return false;
}

}  // namespace

bool ReadJsonText(std::string_view text, JsonDocument& out, JsonTextError& error) {
    auto compact = std::make_unique<JsonDocument::Compact>();
    // The fast reader takes no deeper nesting than ParseJsonText; what it refuses (bad text, a
    // whole number beyond 64 bits, a key given twice) goes to ParseJsonText, which reads it the
    // same way or places the error.
    if (compact->parser.allocate(text.size(), kMaxJsonDepth) == simdjson::SUCCESS) {
        auto parsed = compact->parser.parse(text.data(), text.size(), true);
        std::vector<dom::key_value_pair> members;
        if (!parsed.error() && !RepeatsAKey(parsed.value_unsafe(), members)) {
            compact->root = parsed.value_unsafe();
            out.compact_ = std::move(compact);
            out.json_ = nullptr;
            return true;
        }
    }
    nlohmann::json doc;
    if (!ParseJsonText(text, doc, error)) return false;
    out.compact_.reset();
    out.json_ = std::move(doc);
    return true;
}

}  // namespace aula
