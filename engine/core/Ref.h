#pragma once
// References that never dangle: a handle to an object or component that reads as empty once the
// target is destroyed. Using an empty handle throws MissingReference, which the engine catches at
// the hook boundary (one error line, the hook call ends, the frame goes on).
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace aula {

class MissingReference : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Base of everything a handle may point at: carries the token that dies with the target.
class Tracked {
public:
    Tracked() : token_(std::make_shared<char>(0)) {}
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;
    virtual ~Tracked() = default;
    bool Destroyed() const { return !token_; }
    const std::shared_ptr<char>& Token() const { return token_; }

private:
    friend class Scene;
    void Kill() { token_.reset(); }

private:

private:
    std::shared_ptr<char> token_;
};

// "reference to ControlAudio is not set" / "... was destroyed".
std::string DescribeMissing(const std::type_info& type, bool everSet);
// Readable class name without namespaces.
std::string ShortTypeName(const std::type_info& type);

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        Reset(other.Get());
    }

    void Reset(T* target = nullptr) {
        raw_ = target;
        if (target) {
            token_ = target->Token();
            everSet_ = true;
        } else {
            token_.reset();
        }
    }
    // The target, or nullptr when unset or destroyed.
    T* Get() const { return token_.expired() ? nullptr : raw_; }
    T* operator->() const { return &Deref(); }
    T& operator*() const { return Deref(); }
    T& Deref() const {
        T* t = Get();
        if (!t) throw MissingReference(DescribeMissing(typeid(T), everSet_));
        return *t;
    }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* o) const { return Get() == o; }

private:
    T* raw_ = nullptr;
    std::weak_ptr<char> token_;
    bool everSet_ = false;
};

// Throws MissingReference when p is null; returns *p otherwise.
template <class T>
T& Require(T* p, const char* what) {
    if (!p) throw MissingReference(std::string(what) + " is missing");
    return *p;
}

}  // namespace aula
