/*
 * Collects the touching pairs of a step and turns them into a sorted table. Add appends entries,
 * Seal sorts them and joins those with the same key, and Find's binary search relies on that
 * order. Removing pairs only lowers size_, so the entries past it keep their point buffers.
 */
#include "engine/physics/ContactTable.h"

#include <algorithm>
#include <utility>

namespace aula::physics_detail {

// The reference holds until the next Add, which may grow the storage and move the entries.
Contact& ContactTable::Add(PairKey key) {
    // Only the last entry is compared: a key that returns after another gets a second entry,
    // joined in Seal.
    if (size_ > 0 && entries_[size_ - 1].key == key) return entries_[size_ - 1].contact;
    if (size_ == entries_.size()) entries_.emplace_back();
    Entry& e = entries_[size_];
    e.key = key;
    e.added = size_++;
    e.contact.trigger = false;
    e.contact.points.clear();  // keeps its capacity
    e.contact.velocityA = e.contact.velocityB = Vector3();
    return e.contact;
}

void ContactTable::Seal() {
    // std::sort rather than a stable sort: it works in place (a stable sort takes a buffer),
    // and the order added breaks ties just as well.
    std::sort(entries_.begin(), entries_.begin() + static_cast<long>(size_), [](const Entry& x, const Entry& y) {
        return x.key < y.key || (x.key == y.key && x.added < y.added);
    });
    size_t kept = 0;
    for (size_t i = 0; i < size_; ++i) {
        Entry& e = entries_[i];
        if (kept > 0 && entries_[kept - 1].key == e.key) {
            Contact& into = entries_[kept - 1].contact;
            into.trigger = into.trigger || e.contact.trigger;
            into.points.insert(into.points.end(), e.contact.points.begin(), e.contact.points.end());
            // An entry without points may still have the zero velocities Add gave it, which must
            // not replace recorded ones.
            if (!e.contact.points.empty()) {
                into.velocityA = e.contact.velocityA;
                into.velocityB = e.contact.velocityB;
            }
            continue;
        }
        // Swapped, not copied over, so the entry left behind keeps its buffer.
        if (kept != i) std::swap(entries_[kept], e);
        ++kept;
    }
    size_ = kept;
}

const Contact* ContactTable::Find(PairKey key) const {
    auto it = std::lower_bound(begin(), end(), key, [](const Entry& e, const PairKey& k) { return e.key < k; });
    return it != end() && it->key == key ? &it->contact : nullptr;
}

void ContactTable::DropPairsOf(uint64_t id) {
    size_t kept = 0;
    for (size_t i = 0; i < size_; ++i) {
        if (entries_[i].key.a == id || entries_[i].key.b == id) continue;
        if (kept != i) std::swap(entries_[kept], entries_[i]);
        ++kept;
    }
    size_ = kept;
}

void ContactTable::CopyFrom(const ContactTable& other) {
    // Grows only: resizing down would free the spare entries' point buffers.
    if (entries_.size() < other.size_) entries_.resize(other.size_);
    for (size_t i = 0; i < other.size_; ++i) {
        entries_[i].key = other.entries_[i].key;
        entries_[i].contact = other.entries_[i].contact;  // reuses the points' capacity
    }
    size_ = other.size_;
}

}  // namespace aula::physics_detail
