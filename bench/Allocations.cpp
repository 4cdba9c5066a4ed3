// The replaced global allocation functions of the benchmark executable: each counts, then does
// what the library's own would. The counter is the one piece of global state here, and it has to
// be: operator new itself is global.
#include "bench/Allocations.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Relaxed order is enough throughout: the count orders no other data, and the atomic add alone
// keeps threads from losing increments.
std::atomic<uint64_t> allocations{0};

// Counts a request once, before the first try, so retries add nothing and a failed request still
// counts.
void* Allocate(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    for (;;) {
        // malloc(0) may return null, which would pass for exhaustion here, so an empty request
        // takes one byte.
        if (void* p = std::malloc(size ? size : 1)) return p;
        std::new_handler handler = std::get_new_handler();
        if (!handler) throw std::bad_alloc();
        // The handler may free memory, install another handler or throw; it is fetched anew on
        // each pass for that reason.
        handler();
    }
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    const std::size_t a = static_cast<std::size_t>(align);
    // For example, 20 bytes at alignment 16 give 35 / 16 * 16 = 32.
    const std::size_t rounded = (size + a - 1) / a * a;  // aligned_alloc wants a multiple
    for (;;) {
        if (void* p = std::aligned_alloc(a, rounded ? rounded : a)) return p;
        std::new_handler handler = std::get_new_handler();
        if (!handler) throw std::bad_alloc();
        handler();
    }
}

}  // namespace

namespace aula::bench {
uint64_t AllocationCount() { return allocations.load(std::memory_order_relaxed); }
}  // namespace aula::bench

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
// A failed allocation or a throwing handler must end as null here, since an exception leaving a
// noexcept function terminates the program.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }

// free releases blocks from both malloc and aligned_alloc, so the size and alignment the other
// forms receive go unused.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
