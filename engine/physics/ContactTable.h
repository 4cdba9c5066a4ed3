#pragma once
// Inside the physics world: the touching pairs of a step and their contact points, in key order.
// The table keeps its storage from step to step (entries it no longer uses keep their point
// buffers for later ones), so a world whose contacts repeat allocates nothing once it has seen
// them. Only the physics module's sources include this.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/physics/PhysicsHandler.h"

namespace aula::physics_detail {

// A pair of touching colliders, keyed by their ids (lower first).
struct PairKey {
    uint64_t a, b;
    bool operator<(const PairKey& o) const { return a != o.a ? a < o.a : b < o.b; }
    bool operator==(const PairKey& o) const { return a == o.a && b == o.b; }
};

struct Contact {
    bool trigger = false;
    std::vector<ContactPoint> points;  // as the lower-id collider sees them
    Vector3 velocityA, velocityB;      // before the step
};

class ContactTable {
public:
    struct Entry {
        PairKey key;
        Contact contact;
        size_t added = 0;  // the order it was added in, while filling
    };

    // Filling a step: Clear, then Add for each contact point or overlap found, then Seal.
    void Clear() { size_ = 0; }
    // The contact to add to: the last one added when it has this key, else a new, empty one.
    Contact& Add(PairKey key);
    // Key order, one entry per key; a key added more than once keeps its points in the order they
    // were added.
    void Seal();

    // On a sealed table.
    const Contact* Find(PairKey key) const;
    bool Contains(PairKey key) const { return Find(key) != nullptr; }
    // Drops the pairs of one collider; the others keep their order.
    void DropPairsOf(uint64_t id);
    // Becomes a copy of another table, reusing its own storage.
    void CopyFrom(const ContactTable& other);

    const Entry* begin() const { return entries_.data(); }
    const Entry* end() const { return entries_.data() + size_; }
    size_t size() const { return size_; }

private:
    std::vector<Entry> entries_;  // the first size_ are the table; the rest wait to be reused
    size_t size_ = 0;
};

}  // namespace aula::physics_detail
