/*
 * Checks that filling and sealing a table gives sorted, joined pairs, and that reused storage
 * shows nothing of an earlier step. Points are told apart by their x alone, so a list of x values
 * shows both which points survived and their order.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/ContactTable.h"

using namespace aula;
using namespace aula::physics_detail;

namespace {

ContactPoint At(float x) {
    ContactPoint p;
    p.point = {x, 0, 0};
    return p;
}

std::vector<float> Xs(const Contact& c) {
    std::vector<float> out;
    for (const ContactPoint& p : c.points) out.push_back(p.point.x);
    return out;
}

std::vector<PairKey> Keys(const ContactTable& t) {
    std::vector<PairKey> out;
    for (const auto& e : t) out.push_back(e.key);
    return out;
}

}  // namespace

TEST(ContactTable, SealsInKeyOrderJoiningAKeyFoundTwiceInTheOrderItsPointsCame) {
    ContactTable t;
    t.Clear();
    t.Add({3, 4}).points.push_back(At(1));
    t.Add({3, 4}).points.push_back(At(2));  // the same entry: added last
    t.Add({1, 2}).points.push_back(At(3));
    t.Add({3, 4}).points.push_back(At(4));  // a second entry of the key, joined at sealing
    t.Add({5, 6}).trigger = true;
    t.Add({5, 6}).trigger = true;
    t.Seal();
    // The six calls fill four entries, and sealing joins the two of {3, 4}, added as 0 and 2,
    // leaving three.
    EXPECT_EQ(Keys(t), (std::vector<PairKey>{{1, 2}, {3, 4}, {5, 6}}));
    ASSERT_NE(t.Find({3, 4}), nullptr);
    EXPECT_EQ(Xs(*t.Find({3, 4})), (std::vector<float>{1, 2, 4}));
    EXPECT_TRUE(t.Find({5, 6})->trigger);
    EXPECT_TRUE(t.Find({5, 6})->points.empty());
    // The search for {2, 3} stops at {3, 4}, so only the final equality check rejects it.
    EXPECT_FALSE(t.Contains({2, 3}));
}

TEST(ContactTable, AReusedEntryStartsEmptyAndADroppedColliderTakesOnlyItsOwnPairs) {
    ContactTable t;
    for (int step = 0; step < 3; ++step) {
        t.Clear();
        // Each step the pairs come in another order; nothing of the last step's may stay.
        const bool odd = step % 2;
        t.Add(odd ? PairKey{1, 2} : PairKey{2, 9}).points.push_back(At(static_cast<float>(step)));
        t.Add(odd ? PairKey{2, 9} : PairKey{1, 2}).trigger = odd;
        t.Add({4, 7}).points.push_back(At(10));
        t.Seal();
        EXPECT_EQ(t.size(), 3u);
        EXPECT_EQ(Xs(*t.Find({4, 7})), (std::vector<float>{10}));
        // Step 1 puts this pair in the entry that held step 0's point; step 2 puts it in the one
        // whose trigger step 1 set.
        const Contact& empty = *t.Find(odd ? PairKey{2, 9} : PairKey{1, 2});
        EXPECT_TRUE(empty.points.empty()) << "step " << step;
        EXPECT_EQ(empty.trigger, odd);
    }
    // Collider 2 is the higher id in {1, 2} and the lower in {2, 9}, so both sides of the key are
    // tested.
    t.DropPairsOf(2);
    EXPECT_EQ(Keys(t), (std::vector<PairKey>{{4, 7}}));

    ContactTable copy;
    copy.CopyFrom(t);
    EXPECT_EQ(Keys(copy), Keys(t));
    EXPECT_EQ(Xs(*copy.Find({4, 7})), (std::vector<float>{10}));
}
