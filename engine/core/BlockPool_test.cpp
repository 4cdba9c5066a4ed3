// The scene's block pool: blocks keep their hot bytes in one cache line, do not overlap, and
// freed ones are given again, so making and destroying objects for ever takes no more memory.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/core/BlockPool.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/reflect/Codec.h"

using namespace aula;

namespace {

constexpr BlockPool::Kind kObjectLike{1, 24, 84, 8};
constexpr BlockPool::Kind kComponentLike{0, 0, 32, 16};

uintptr_t Address(const void* p) { return reinterpret_cast<uintptr_t>(p); }

TEST(BlockPool, BlocksKeepTheirHotBytesInOneLineAndDoNotOverlap) {
    BlockPool pool;
    const std::pair<BlockPool::Kind, size_t> asked[] = {
        {kObjectLike, 216}, {kComponentLike, 80}, {kComponentLike, 8}, {kComponentLike, 600}, {kObjectLike, 216}};
    std::vector<std::pair<char*, size_t>> blocks;
    for (int i = 0; i < 2000; ++i) {
        for (auto [kind, size] : asked) {
            auto* p = static_cast<char*>(BlockPool::New(size, &pool, kind));
            EXPECT_EQ(Address(p) % kind.align, 0u);
            EXPECT_EQ((Address(p) + kind.hotBegin) / BlockPool::kLine, (Address(p) + kind.hotEnd - 1) / BlockPool::kLine);
            std::memset(p, i & 0xff, size);
            blocks.emplace_back(p, size);
        }
    }
    EXPECT_GT(pool.reserved(), 0u);
    auto sorted = blocks;
    std::sort(sorted.begin(), sorted.end());
    for (size_t i = 1; i < sorted.size(); ++i) EXPECT_LE(sorted[i - 1].first + sorted[i - 1].second, sorted[i].first);
    for (size_t i = 0; i < blocks.size(); ++i) BlockPool::Delete(blocks[i].first, blocks[i].second, asked[i % 5].first);
}

TEST(BlockPool, FreedBlocksAreGivenAgainByKindAndSize) {
    BlockPool pool;
    void* a = BlockPool::New(216, &pool, kObjectLike);
    BlockPool::Delete(a, 216, kObjectLike);
    EXPECT_EQ(BlockPool::New(210, &pool, kObjectLike), a);  // the same size class (16 bytes)
    BlockPool::Delete(a, 210, kObjectLike);
    void* other = BlockPool::New(216, &pool, kComponentLike);  // another kind keeps its own
    EXPECT_NE(other, a);
    void* bigger = BlockPool::New(240, &pool, kObjectLike);  // and another size
    EXPECT_NE(bigger, a);
    EXPECT_EQ(BlockPool::New(216, &pool, kObjectLike), a);
    for (auto [p, size, kind] : {std::tuple{a, 216, kObjectLike}, {other, 216, kComponentLike}, {bigger, 240, kObjectLike}})
        BlockPool::Delete(p, size, kind);

    // Rounds of making and freeing in another order take no more chunks after the first.
    size_t first = 0;
    std::vector<void*> live;
    for (int round = 0; round < 200; ++round) {
        for (int i = 0; i < 300; ++i) live.push_back(BlockPool::New(i % 3 ? 80 : 216, &pool, i % 3 ? kComponentLike : kObjectLike));
        for (size_t i = live.size(); i-- > 0;) {
            const bool object = i % 3 == 0;
            BlockPool::Delete(live[i], object ? 216 : 80, object ? kObjectLike : kComponentLike);
        }
        live.clear();
        if (round == 0) first = pool.reserved();
    }
    EXPECT_EQ(pool.reserved(), first);
}

TEST(BlockPool, LargeBlocksAndBlocksWithoutAPoolComeFromTheHeap) {
    BlockPool pool;
    void* big = BlockPool::New(BlockPool::kMaxBlock + 1, &pool, kComponentLike);
    void* alone = BlockPool::New(64, nullptr, kComponentLike);
    std::memset(big, 1, BlockPool::kMaxBlock + 1);
    std::memset(alone, 1, 64);
    EXPECT_EQ(pool.reserved(), 0u);
    BlockPool::Delete(big, BlockPool::kMaxBlock + 1, kComponentLike);
    BlockPool::Delete(alone, 64, kComponentLike);
}

struct Spin : Behaviour {
    void Update() override { transform().Rotate({0, 1, 0}); }
};

// A scene that copies and destroys objects every frame for a long time stays at the memory of
// its first frames: destroyed objects' and components' blocks are made again.
TEST(ScenePool, CopyAndDestroyEveryFrameTakesNoMoreMemory) {
    Registry registry;
    RegisterType<Spin>(registry, "Spin", +[](TypeBuilder<Spin>&) {});
    registry.Link();
    Engine e(registry);
    Scene& s = e.NewScene();
    Object* original = s.CreateObject("Original");
    original->AddComponent<Spin>();
    s.CreateObject("Child", original)->AddComponent<Spin>();
    size_t early = 0;
    for (int frame = 0; frame < 3000; ++frame) {
        for (int i = 0; i < 5; ++i) s.Destroy(s.Instantiate(*original), 0.05f * static_cast<float>(i));
        e.Step(1.0 / 60);
        if (frame == 100) early = s.objectMemory();
    }
    EXPECT_EQ(original->transform.childCount(), 1);
    EXPECT_GT(early, 0u);
    EXPECT_EQ(s.objectMemory(), early);
}

}  // namespace
