#pragma once
// Memory for a scene's objects and components. Blocks are cut from large chunks in the order they
// are asked for, so a scene's objects and their components lie together in creation order, and a
// frame's walk over behaviours and the objects they move reads memory forwards, a line or two
// each. Each kind of block keeps its most used bytes within one cache line. A freed block goes on
// a list by kind and size and is given again to the next block of that kind and size, so scenes
// that create and destroy objects all the time stay at the memory of their busiest moment.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace aula {

class BlockPool {
public:
    // Where a kind of block keeps the bytes a frame reads: [hotBegin, hotEnd) from its start, kept
    // within one cache line.
    struct Kind {
        uint8_t index;  // which free lists it uses
        uint16_t hotBegin, hotEnd;
        uint16_t align;
    };
    static constexpr size_t kLine = 64;
    static constexpr size_t kKinds = 2;
    // Larger blocks are left to the heap.
    static constexpr size_t kMaxBlock = 2048;

    BlockPool() = default;
    ~BlockPool();
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;

    // For the operator new and delete of pooled classes: a block of size bytes from pool, or from
    // the heap when pool is null. The block remembers where it came from, so Delete needs only
    // the size and kind it was made with.
    static void* New(size_t size, BlockPool* pool, Kind kind);
    static void Delete(void* p, size_t size, Kind kind);
    // A block whose constructor threw (its size unknown): a pool's stays unused, poisoned, until
    // the pool goes; the heap's is freed.
    static void Abandon(void* p);

    // Bytes taken from the heap in chunks so far (they are kept until the pool goes).
    size_t reserved() const { return reserved_; }

private:
    void* Allocate(size_t size, Kind kind);
    void Free(void* block, size_t size, Kind kind);
    void NewChunk(size_t atLeast);
    static size_t ClassOf(size_t size) { return (size + 15) / 16; }

    struct Chunk {
        char* base;
        size_t size;
    };
    std::vector<Chunk> chunks_;
    char* cursor_ = nullptr;
    char* end_ = nullptr;
    size_t reserved_ = 0;
    // Freed blocks by kind and size class (16 bytes each), headers included.
    std::array<std::vector<void*>, kKinds * (kMaxBlock / 16 + 1)> free_;
};

}  // namespace aula
