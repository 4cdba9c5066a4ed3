#pragma once
// A read-only view of one value of a parsed JSON document, whichever reader parsed it:
// nlohmann-json's documents (timelines, live field values, build lists, tests) or the scene
// reader's own compact document (engine/scene/JsonText.h). Field codecs read through it, so a
// scene file is built straight from the document it was parsed into. Names follow nlohmann-json's
// where they do the same thing. A view does not own its value: it lives as long as the document.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace aula {

class JsonValue {
public:
    JsonValue() = default;  // no value: what Find gives for a missing member
    JsonValue(const nlohmann::json& j) : json_(&j), kind_(Kind::Json) {}  // NOLINT: implicit on purpose

    explicit operator bool() const { return kind_ != Kind::None; }
    // A value of an nlohmann-json document.
    bool is_json() const { return kind_ == Kind::Json; }

    bool is_null() const { return kind_ == Kind::Json ? json_->is_null() : TapeType() == 'n'; }
    bool is_boolean() const { return kind_ == Kind::Json ? json_->is_boolean() : TapeType() == 'b'; }
    bool is_string() const { return kind_ == Kind::Json ? json_->is_string() : TapeType() == 's'; }
    bool is_array() const { return kind_ == Kind::Json ? json_->is_array() : TapeType() == 'a'; }
    bool is_object() const { return kind_ == Kind::Json ? json_->is_object() : TapeType() == 'o'; }
    bool is_number() const { return kind_ == Kind::Json ? json_->is_number() : IsTapeNumber(TapeType()); }
    // A whole number as written (no point or exponent), signed or not.
    bool is_number_integer() const {
        if (kind_ == Kind::Json) return json_->is_number_integer();
        char t = TapeType();
        return t == 'i' || t == 'u';
    }
    // A whole number of 0 or more, as nlohmann-json tells it.
    bool is_number_unsigned() const {
        if (kind_ == Kind::Json) return json_->is_number_unsigned();
        char t = TapeType();
        return t == 'u' || (t == 'i' && TapeInt() >= 0);
    }
    bool is_number_float() const { return kind_ == Kind::Json ? json_->is_number_float() : TapeType() == 'd'; }

    // The value as T: bool, a number type (converted as a cast would) or std::string; throws
    // std::domain_error when the value is of another kind.
    template <class T>
    T get() const {
        if (kind_ == Kind::Json) return json_->get<T>();
        if constexpr (std::is_same_v<T, bool>) {
            return TapeBool();
        } else if constexpr (std::is_same_v<T, std::string>) {
            return std::string(TapeString());
        } else {
            static_assert(std::is_arithmetic_v<T>, "JsonValue::get takes bool, a number type or std::string");
            switch (TapeType()) {
                case 'i': return static_cast<T>(TapeInt());
                case 'u': return static_cast<T>(TapeUnsigned());
                case 'd': return static_cast<T>(TapeDouble());
                default: throw std::domain_error("type must be number, but is " + std::string(type_name()));
            }
        }
    }
    // A string's text, without a copy.
    std::string_view str() const;
    const char* type_name() const;

    // Elements of an array or members of an object (0 for null; 1 for any other value).
    size_t size() const;
    bool empty() const { return size() == 0; }
    // The member with this key, or no value (also when this is not an object).
    JsonValue Find(std::string_view key) const;
    bool contains(std::string_view key) const { return static_cast<bool>(Find(key)); }
    // The member with this key; throws std::out_of_range when there is none.
    JsonValue operator[](std::string_view key) const;
    JsonValue operator[](const char* key) const { return (*this)[std::string_view(key)]; }
    // The element at i of an array (reading the reader's own document walks to it: loop with
    // elements() over long arrays); throws std::out_of_range past the end.
    JsonValue operator[](size_t i) const;
    JsonValue operator[](int i) const { return (*this)[static_cast<size_t>(i)]; }  // list[0] is not a key

    class Elements;
    class Items;
    // For an array, its elements in order; for anything else nothing.
    Elements elements() const;
    // For an object, its members: (key, value) in the document's order (nlohmann-json's
    // documents: in key order); for anything else nothing.
    Items items() const;

    // A copy as an nlohmann-json document.
    nlohmann::json ToJson() const;

    // For the scene reader's document (JsonText.cpp): a view of the value at that place.
    struct TapeRef {
        alignas(8) unsigned char bytes[16];
    };
    static JsonValue OfTape(const TapeRef& ref);

private:
    enum class Kind : unsigned char { None, Json, Tape };
    static bool IsTapeNumber(char t) { return t == 'i' || t == 'u' || t == 'd'; }
    // The kind of a value of the reader's document: n b s a o i u d (null, boolean, string,
    // array, object, signed, unsigned, double).
    char TapeType() const { return tapeType_; }
    static char TypeOfTape(const TapeRef& ref);
    bool TapeBool() const;
    int64_t TapeInt() const;
    uint64_t TapeUnsigned() const;
    double TapeDouble() const;
    std::string_view TapeString() const;

    const nlohmann::json* json_ = nullptr;
    TapeRef tape_{};
    Kind kind_ = Kind::None;
    char tapeType_ = 'n';  // TypeOfTape(tape_), worked out once
};

// The iteration of elements() and items(): a cursor that moves on until it reaches the end.
class JsonValue::Elements {
public:
    class iterator {
    public:
        JsonValue operator*() const;
        iterator& operator++();
        bool operator!=(const iterator& o) const;

    private:
        friend class JsonValue;
        const nlohmann::json* json_ = nullptr;  // nlohmann-json's elements lie in one vector
        TapeRef tape_{};
        bool isTape_ = false;
    };
    iterator begin() const { return begin_; }
    iterator end() const { return end_; }

private:
    friend class JsonValue;
    iterator begin_, end_;
};

class JsonValue::Items {
public:
    class iterator {
    public:
        std::pair<std::string_view, JsonValue> operator*() const;
        iterator& operator++();
        bool operator!=(const iterator& o) const;

    private:
        friend class JsonValue;
        nlohmann::json::object_t::const_iterator json_{};
        TapeRef tape_{};
        bool isTape_ = false;
    };
    iterator begin() const { return begin_; }
    iterator end() const { return end_; }

private:
    friend class JsonValue;
    iterator begin_, end_;
};

}  // namespace aula
