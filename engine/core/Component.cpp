/*
 * Gives components their memory and connects behaviours to the scene's services. Allocation goes
 * to the block pool with one fixed kind for all components. Sequences and timed calls are handed
 * to the scene's schedulers, while each behaviour keeps its own list of the sequences it started,
 * so that it can stop them together. A name is resolved through the registered type, so only
 * registered types can start sequences by name. Most calls reach the scene through object_ and
 * need an attached component.
 */
#include "engine/core/Component.h"

#include <cstddef>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/reflect/Registry.h"

namespace aula {

namespace {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
// What a frame reads of a behaviour: its virtual table pointer, to call it, and its object pointer.
struct ComponentLayout : Component {
    // Deriving from Component gives access to the protected object_, whose offset sets the end of
    // the hot range.
    static constexpr BlockPool::Kind Block() {
        return {0, 0, offsetof(ComponentLayout, object_) + sizeof(Object*), alignof(std::max_align_t)};
    }
};
#pragma GCC diagnostic pop
constexpr BlockPool::Kind kBlock = ComponentLayout::Block();
static_assert(kBlock.hotEnd <= BlockPool::kLine / 2);
}  // namespace

void* Component::operator new(size_t size) { return BlockPool::New(size, nullptr, kBlock); }
void* Component::operator new(size_t size, BlockPool& pool) {
    return BlockPool::New(size, &pool, kBlock);
}
void Component::operator delete(void* p, size_t size) { BlockPool::Delete(p, size, kBlock); }
// The language calls this form only when a constructor throws in a pooled new. It passes no size,
// so the block cannot go back on a free list by size.
void Component::operator delete(void* p, BlockPool&) { BlockPool::Abandon(p); }

Scene& Component::scene() const { return object_->scene(); }
Engine& Component::engine() const { return object_->engine(); }

std::string Component::TypeName() const { return type_ ? type_->name : ShortTypeName(typeid(*this)); }

void Behaviour::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    if (object_ && !Destroyed()) scene().OnBehaviourEnabledChanged(*this);
}

bool Behaviour::isActiveAndEnabled() const { return enabled_ && object_->activeInHierarchy(); }

SequenceHandle Behaviour::StartSequence(Sequence sequence) {
    if (!sequence.Valid()) return {};
    if (Destroyed() || !gameObject().activeInHierarchy()) {
        engine().log().Error("A sequence of " + TypeName() + " could not start: object '" +
                             gameObject().Path() + "' is inactive");
        return {};
    }
    // Forget sequences that have ended.
    std::erase_if(sequences_, [](const auto& s) { return s->done || s->stopped; });
    auto state = scene().sequences().NewState(sequence.Frame());
    state->handle = sequence.Release();
    state->owner = this;
    // Listed before Start, which runs the body at once up to its first wait: a body that calls
    // StopAllSequences there must find itself in the list.
    sequences_.push_back(state);
    scene().sequences().Start(state, engine().time());
    return SequenceHandle(state);
}

SequenceHandle Behaviour::StartSequence(std::string_view name) { return StartSequence(name, Arg{}); }

SequenceHandle Behaviour::StartSequence(std::string_view name, const Arg& arg) {
    const OpInfo* op = type_ ? type_->FindOp(name) : nullptr;
    if (!op || !op->sequence) {
        engine().log().Error("StartSequence: " + TypeName() + " has no sequence named '" + std::string(name) + "'");
        return {};
    }
    return StartSequence(op->start(*this, arg));
}

void Behaviour::StopSequence(const SequenceHandle& handle) {
    // A handle of another behaviour's sequence is ignored.
    if (auto s = handle.State(); s && s->owner == this) SequenceScheduler::Stop(*s);
}

void Behaviour::StopAllSequences() {
    for (auto& s : sequences_) SequenceScheduler::Stop(*s);
    sequences_.clear();
}

void Behaviour::Invoke(std::string_view method, float delay) {
    InvokeRepeating(method, delay, 0);
}

void Behaviour::InvokeRepeating(std::string_view method, float delay, float rate) {
    if (Destroyed()) return;
    const Time& t = engine().time();
    // A negative delay counts as none: at time 2, a delay of -1 is due at 2.
    scene().calls().Schedule(*this, std::string(method), t.time + std::max(0.0f, delay), rate, t.frameCount);
}

void Behaviour::CancelInvoke() { scene().calls().Cancel(*this); }
void Behaviour::CancelInvoke(std::string_view method) { scene().calls().Cancel(*this, std::string(method)); }
bool Behaviour::IsInvoking(std::string_view method) const {
    return scene().calls().IsScheduled(*this, std::string(method));
}

Object* Behaviour::Find(std::string_view name) const { return scene().Find(name); }

}  // namespace aula
