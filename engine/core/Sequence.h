#pragma once
// Timed sequences: C++20 coroutines owned by a behaviour.
//
//   Sequence Blink() {
//       co_await Seconds(2);        // game time
//       co_await RealSeconds(1);    // unscaled time
//       co_await NextFrame();
//   }
//   StartSequence(Blink());
//
// Starting one runs its body at once up to its first wait. A zero-second wait resumes on a later
// frame. Stopped sequences never resume.
#include <coroutine>
#include <cstddef>
#include <exception>
#include <memory>
#include <type_traits>
#include <utility>

namespace aula {

class Behaviour;

// Where coroutine frames live (Scheduler.cpp). A sequence that is a member of a behaviour (or
// takes one as its first argument) gets its frame from its scene's sequence pool, which keeps the
// frames of many sequences together on few pages; any other from the heap.
namespace sequence_memory {
void* ForOwner(const Behaviour& owner, std::size_t size);
void* Plain(std::size_t size);
void Free(void* frame, std::size_t size) noexcept;
// A behaviour type (a lambda's closure, incomplete while its body compiles, is none).
template <class B>
concept SequenceOwner = requires { sizeof(B); } && std::is_base_of_v<Behaviour, std::remove_cv_t<B>>;
}  // namespace sequence_memory

enum class WaitKind { None, NextFrame, GameSeconds, RealSeconds };

struct Wait {
    WaitKind kind = WaitKind::None;
    double seconds = 0;
};

class Sequence {
public:
    struct promise_type {
        Wait wait;
        std::exception_ptr error;
        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        static void* operator new(std::size_t size) { return sequence_memory::Plain(size); }
        template <sequence_memory::SequenceOwner B, class... Args>
        static void* operator new(std::size_t size, B& owner, const Args&...) {
            return sequence_memory::ForOwner(owner, size);
        }
        static void operator delete(void* frame, std::size_t size) noexcept { sequence_memory::Free(frame, size); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : h_(h) {}
    Sequence(Sequence&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    ~Sequence() {
        if (h_) h_.destroy();
    }
    Handle Release() { return std::exchange(h_, {}); }
    const void* Frame() const { return h_ ? h_.address() : nullptr; }
    bool Valid() const { return static_cast<bool>(h_); }

private:
    Handle h_;
};

struct WaitAwaiter {
    Wait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept { h.promise().wait = wait; }
    void await_resume() const noexcept {}
};

inline WaitAwaiter NextFrame() { return {{WaitKind::NextFrame, 0}}; }
inline WaitAwaiter Seconds(double s) { return {{WaitKind::GameSeconds, s}}; }
inline WaitAwaiter RealSeconds(double s) { return {{WaitKind::RealSeconds, s}}; }

class Behaviour;

// The running state of one started sequence. Shared by its owner and the scheduler.
struct SequenceState {
    Sequence::Handle handle;
    Behaviour* owner = nullptr;
    bool stopped = false;
    bool running = false;
    bool done = false;
    uint64_t id = 0;
    // The scheduler's hold on a pending sequence: set while it is queued, so that its entries can
    // point at the state without touching a reference count on every resume.
    std::shared_ptr<SequenceState> pending;
    ~SequenceState() {
        if (handle) handle.destroy();
    }
};

// What StartSequence returns: lets the starter stop that one sequence later.
class SequenceHandle {
public:
    SequenceHandle() = default;
    explicit SequenceHandle(std::weak_ptr<SequenceState> s) : state_(std::move(s)) {}
    bool Running() const {
        auto s = state_.lock();
        return s && !s->stopped && !s->done;
    }
    std::shared_ptr<SequenceState> State() const { return state_.lock(); }

private:
    std::weak_ptr<SequenceState> state_;
};

}  // namespace aula
