/*
 * Gives read-only access to a JSON value that is either a nlohmann-json node or a place in a
 * simdjson document, so callers need not know which. Each accessor branches on kind_: Json goes
 * through json_, Tape unpacks a simdjson handle from tape_, and None stands for a value that was
 * not found. Ranges from elements() and items() make the same split with isTape_ in their
 * iterators. Views and iterators point into the underlying JSON, which must outlive them; ToJson()
 * makes an independent copy.
 */
#include "engine/reflect/JsonValue.h"

#include <simdjson.h>

namespace aula {

namespace dom = simdjson::dom;

namespace {

// A place in the reader's document is kept as the bytes of simdjson's own handle of it.
static_assert(sizeof(dom::element) == sizeof(JsonValue::TapeRef) && std::is_trivially_copyable_v<dom::element>);
// Iterators are packed into the same storage as elements, so their sizes must match too: a larger
// handle would make RefOf write past the bytes, a smaller one would leave some unset.
static_assert(sizeof(dom::array::iterator) == sizeof(JsonValue::TapeRef) &&
              std::is_trivially_copyable_v<dom::array::iterator>);
static_assert(sizeof(dom::object::iterator) == sizeof(JsonValue::TapeRef) &&
              std::is_trivially_copyable_v<dom::object::iterator>);

// Rebuilds a simdjson handle by copying its bytes, which is defined only for trivially copyable
// types. T must be the very type that RefOf packed; nothing in the bytes records which it was.
template <class T>
T As(const JsonValue::TapeRef& r) {
    T t;
    std::memcpy(static_cast<void*>(&t), r.bytes, sizeof t);
    return t;
}
template <class T>
JsonValue::TapeRef RefOf(const T& t) {
    JsonValue::TapeRef r;
    std::memcpy(r.bytes, static_cast<const void*>(&t), sizeof t);
    return r;
}

// Reading the number 5 with str() gives "type must be string, but is number".
[[noreturn]] void WrongType(const char* wanted, const char* is) {
    throw std::domain_error(std::string("type must be ") + wanted + ", but is " + is);
}

// scope_count saturates at 2^24 - 1: a longer array or object is counted.
template <class T>
size_t Count(const T& container) {
    // The walk starts at 16777215 itself, because that count can mean exactly so many or more.
    size_t n = container.size();
    if (n < 0xFFFFFF) return n;
    n = 0;
    for (auto it = container.begin(); it != container.end(); ++it) ++n;
    return n;
}

}  // namespace

// The type letter is worked out once here and kept beside the handle, so tape_ and tapeType_ must
// be set together.
JsonValue JsonValue::OfTape(const TapeRef& ref) {
    JsonValue v;
    v.tape_ = ref;
    v.kind_ = Kind::Tape;
    v.tapeType_ = TypeOfTape(ref);
    return v;
}

char JsonValue::TypeOfTape(const TapeRef& ref) {
    switch (As<dom::element>(ref).type()) {
        case dom::element_type::ARRAY: return 'a';
        case dom::element_type::OBJECT: return 'o';
        case dom::element_type::INT64: return 'i';
        case dom::element_type::UINT64: return 'u';
        case dom::element_type::DOUBLE: return 'd';
        case dom::element_type::STRING: return 's';
        case dom::element_type::BOOL: return 'b';
        case dom::element_type::NULL_VALUE: return 'n';
    }
    // Reached only for an element type outside the cases above, which then counts as null.
    return 'n';
}

// Signed, unsigned and floating values all fall to "number", so messages don't tell them apart.
const char* JsonValue::type_name() const {
    if (kind_ == Kind::Json) return json_->type_name();
    if (kind_ == Kind::None) return "nothing";
    switch (TapeType()) {
        case 'a': return "array";
        case 'o': return "object";
        case 's': return "string";
        case 'b': return "boolean";
        case 'n': return "null";
        default: return "number";
    }
}

bool JsonValue::TapeBool() const {
    auto r = As<dom::element>(tape_).get_bool();
    if (r.error()) WrongType("boolean", type_name());
    return r.value_unsafe();
}
// Unlike TapeBool and TapeString, these three ignore simdjson's error, and the result is
// meaningless if the conversion failed. Callers must check the type first, as ToJson does by its
// switch.
int64_t JsonValue::TapeInt() const { return As<dom::element>(tape_).get_int64().value_unsafe(); }
uint64_t JsonValue::TapeUnsigned() const { return As<dom::element>(tape_).get_uint64().value_unsafe(); }
double JsonValue::TapeDouble() const { return As<dom::element>(tape_).get_double().value_unsafe(); }

std::string_view JsonValue::TapeString() const {
    auto r = As<dom::element>(tape_).get_string();
    if (r.error()) WrongType("string", type_name());
    return r.value_unsafe();
}

std::string_view JsonValue::str() const {
    if (kind_ == Kind::Tape) return TapeString();
    // None is tested first because json_ may only be followed for the Json kind.
    if (kind_ == Kind::None || !json_->is_string()) WrongType("string", type_name());
    return json_->get_ref<const std::string&>();
}

// Follows nlohmann-json's rule for both kinds: null has size 0 and any other scalar, strings
// included, has size 1.
size_t JsonValue::size() const {
    if (kind_ == Kind::Json) return json_->size();
    if (kind_ == Kind::None) return 0;
    dom::element e = As<dom::element>(tape_);
    switch (e.type()) {
        case dom::element_type::ARRAY: return Count(e.get_array().value_unsafe());
        case dom::element_type::OBJECT: return Count(e.get_object().value_unsafe());
        case dom::element_type::NULL_VALUE: return 0;
        default: return 1;
    }
}

// A missing key and a value that is not an object both give a None value rather than an error. On
// the tape this is a linear scan, so looking up many keys in a large object costs a pass for each.
JsonValue JsonValue::Find(std::string_view key) const {
    if (kind_ == Kind::Json) {
        if (!json_->is_object()) return {};
        const auto& members = json_->get_ref<const nlohmann::json::object_t&>();
        auto it = members.find(key);  // keys compare with views (std::less<>)
        return it == members.end() ? JsonValue() : JsonValue(it->second);
    }
    if (kind_ == Kind::None) return {};
    auto object = As<dom::element>(tape_).get_object();
    if (object.error()) return {};
    // Keys are unique (the reader refuses a key given twice): the first match is the member.
    for (dom::key_value_pair member : object.value_unsafe())
        if (member.key == key) return OfTape(RefOf(member.value));
    return {};
}

JsonValue JsonValue::operator[](std::string_view key) const {
    JsonValue v = Find(key);
    if (!v) throw std::out_of_range("key '" + std::string(key) + "' not found");
    return v;
}

// Throws out_of_range for a value that is not an array as well as for an index past the end.
JsonValue JsonValue::operator[](size_t i) const {
    if (kind_ == Kind::Json) {
        if (!json_->is_array() || i >= json_->size()) throw std::out_of_range("array index " + std::to_string(i));
        return JsonValue((*json_)[i]);
    }
    if (kind_ == Kind::Tape)
        if (auto array = As<dom::element>(tape_).get_array(); !array.error()) {
            // Tape arrays have no direct indexing: for i = 2 the loop passes elements 0 and 1 and
            // returns the third. Visiting a whole array this way takes quadratic time; elements()
            // walks it once.
            size_t n = 0;
            for (dom::element e : array.value_unsafe())
                if (n++ == i) return OfTape(RefOf(e));
        }
    throw std::out_of_range("array index " + std::to_string(i));
}

// Anything but an array leaves both ends as they were constructed, which makes an empty range, so
// callers who need an error must check the type themselves.
JsonValue::Elements JsonValue::elements() const {
    Elements range;
    if (kind_ == Kind::Json && json_->is_array()) {
        const auto& list = json_->get_ref<const nlohmann::json::array_t&>();
        range.begin_.json_ = list.data();
        range.end_.json_ = list.data() + list.size();
    } else if (kind_ == Kind::Tape) {
        if (auto array = As<dom::element>(tape_).get_array(); !array.error()) {
            // Both ends need the flag, since operator!= looks only at the left one to choose what
            // it compares.
            range.begin_.isTape_ = range.end_.isTape_ = true;
            range.begin_.tape_ = RefOf(array.value_unsafe().begin());
            range.end_.tape_ = RefOf(array.value_unsafe().end());
        }
    }
    return range;
}

JsonValue JsonValue::Elements::iterator::operator*() const {
    return isTape_ ? OfTape(RefOf(*As<dom::array::iterator>(tape_))) : JsonValue(*json_);
}
JsonValue::Elements::iterator& JsonValue::Elements::iterator::operator++() {
    if (isTape_) {
        // The packed bytes can't be advanced in place, so the iterator is unpacked, stepped and
        // packed again. simdjson's step skips a nested array or object as a whole.
        auto it = As<dom::array::iterator>(tape_);
        ++it;
        tape_ = RefOf(it);
    } else {
        ++json_;
    }
    return *this;
}
bool JsonValue::Elements::iterator::operator!=(const iterator& o) const {
    return isTape_ ? As<dom::array::iterator>(tape_) != As<dom::array::iterator>(o.tape_) : json_ != o.json_;
}

// Order depends on the source: nlohmann-json's default map gives members sorted by key, the tape
// gives them in document order. A value that is not an object gives an empty range.
JsonValue::Items JsonValue::items() const {
    Items range;
    if (kind_ == Kind::Json && json_->is_object()) {
        const auto& members = json_->get_ref<const nlohmann::json::object_t&>();
        range.begin_.json_ = members.begin();
        range.end_.json_ = members.end();
    } else if (kind_ == Kind::Tape) {
        if (auto object = As<dom::element>(tape_).get_object(); !object.error()) {
            range.begin_.isTape_ = range.end_.isTape_ = true;
            range.begin_.tape_ = RefOf(object.value_unsafe().begin());
            range.end_.tape_ = RefOf(object.value_unsafe().end());
        }
    }
    return range;
}

std::pair<std::string_view, JsonValue> JsonValue::Items::iterator::operator*() const {
    if (!isTape_) return {json_->first, JsonValue(json_->second)};
    auto it = As<dom::object::iterator>(tape_);
    return {it.key(), OfTape(RefOf(it.value()))};
}
JsonValue::Items::iterator& JsonValue::Items::iterator::operator++() {
    if (isTape_) {
        auto it = As<dom::object::iterator>(tape_);
        ++it;
        tape_ = RefOf(it);
    } else {
        ++json_;
    }
    return *this;
}
bool JsonValue::Items::iterator::operator!=(const iterator& o) const {
    return isTape_ ? As<dom::object::iterator>(tape_) != As<dom::object::iterator>(o.tape_) : json_ != o.json_;
}

// Copies the whole subtree, recursing once per nesting level. None becomes null, so the copy no
// longer tells a missing value from a null one.
nlohmann::json JsonValue::ToJson() const {
    if (kind_ == Kind::Json) return *json_;
    if (kind_ == Kind::None) return nullptr;
    switch (TapeType()) {
        case 'n': return nullptr;
        case 'b': return TapeBool();
        // The text is copied out of the document, so the result doesn't depend on its lifetime.
        case 's': return std::string(TapeString());
        // nlohmann-json reads a whole number of 0 or more as unsigned
        case 'i': return TapeInt() >= 0 ? nlohmann::json(static_cast<uint64_t>(TapeInt())) : nlohmann::json(TapeInt());
        case 'u': return TapeUnsigned();
        case 'd': return TapeDouble();
        case 'a': {
            nlohmann::json a = nlohmann::json::array();
            for (JsonValue e : elements()) a.push_back(e.ToJson());
            return a;
        }
        default: {
            nlohmann::json o = nlohmann::json::object();
            for (auto [k, v] : items()) o[std::string(k)] = v.ToJson();
            return o;
        }
    }
}

}  // namespace aula
