#pragma once
// Memory for a scene's objects, components and sequences. Blocks are cut from large chunks in the
// order they are asked for, so a scene's objects and their components lie together in creation
// order, and a frame's walk over behaviours and the objects they move reads memory forwards, a
// line or two each; many sequences resumed in scattered order touch few pages. Each kind of block
// may keep its most used bytes within one cache line. A freed block goes on a list by kind and
// size and is given again to the next block of that kind and size, so scenes that create and
// destroy objects or start and end sequences all the time stay at the memory of their busiest
// moment.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace aula {

class BlockPool {
public:
    // Where a kind of block keeps the bytes a frame reads: [hotBegin, hotEnd) from its start, kept
    // within one cache line (none when hotEnd is not past hotBegin).
    struct Kind {
        uint8_t index;  // which free lists it uses (below kKinds)
        uint16_t hotBegin, hotEnd;
        uint16_t align;
    };
    static constexpr size_t kLine = 64;
    static constexpr size_t kKinds = 3;  // objects, components, sequences
    // Larger blocks are left to the heap.
    static constexpr size_t kMaxBlock = 2048;

    BlockPool() = default;
    ~BlockPool();
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;

    // A pool that lives while its maker or any block of it does (a sequence's frame may outlive
    // its scene): Release instead of deleting it; it goes with the last of them.
    static BlockPool* MakeShared();
    void Release() noexcept;

    // For the operator new and delete of pooled classes: a block of size bytes from pool, or from
    // the heap when pool is null or the block is larger than kMaxBlock. The block remembers where
    // it came from, so Delete needs only the size and kind it was made with.
    static void* New(size_t size, BlockPool* pool, Kind kind);
    static void Delete(void* p, size_t size, Kind kind) noexcept;
    // A block whose constructor threw (its size unknown): a pool's stays unused until the pool
    // goes; the heap's is freed.
    static void Abandon(void* p) noexcept;
    // The pool a block of New came from (null: the heap).
    static BlockPool* PoolOf(const void* p);

    // Bytes taken from the heap in chunks so far (they are kept until the pool goes).
    size_t reserved() const { return reserved_; }
    // Blocks handed out and not yet given back.
    size_t liveBlocks() const { return live_; }

private:
    void* Allocate(size_t size, Kind kind);
    void Free(void* block, size_t size, Kind kind) noexcept;
    void Forget() noexcept;  // one block less, never to be given again
    void NewChunk(size_t atLeast);
    static size_t ClassOf(size_t size) { return (size + 15) / 16; }
    static constexpr size_t kClasses = kMaxBlock / 16 + 1;

    struct Chunk {
        char* base;
        size_t size;
    };
    // A freed block holds the next one of its list in its first bytes.
    struct FreeBlock {
        FreeBlock* next;
    };
    std::vector<Chunk> chunks_;
    char* cursor_ = nullptr;
    char* end_ = nullptr;
    size_t reserved_ = 0;
    size_t live_ = 0;
    bool shared_ = false, released_ = false;
    // Freed blocks by kind and size class (16 bytes each).
    std::array<FreeBlock*, kKinds * kClasses> free_{};
};

}  // namespace aula
