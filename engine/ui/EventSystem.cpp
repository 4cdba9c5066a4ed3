#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace aula {

namespace {

Object* ParentOf(const Object& o) {
    Transform* p = o.transform.parent();
    return p ? &p->gameObject() : nullptr;
}


const char* HookName(PointerEvent e) {
    switch (e) {
        case PointerEnter: return "OnPointerEnter";
        case PointerExit: return "OnPointerExit";
        case PointerDown: return "OnPointerDown";
        case PointerUp: return "OnPointerUp";
        case PointerClick: return "OnPointerClick";
        case PointerBeginDrag: return "OnBeginDrag";
        case PointerDrag: return "OnDrag";
        case PointerDrop: return "OnDrop";
        case PointerEndDrag: return "OnEndDrag";
        default: return "OnPointerEvent";
    }
}

void Call(PointerHandler& h, PointerEvent e, PointerEventData& d) {
    switch (e) {
        case PointerEnter: h.OnPointerEnter(d); break;
        case PointerExit: h.OnPointerExit(d); break;
        case PointerDown: h.OnPointerDown(d); break;
        case PointerUp: h.OnPointerUp(d); break;
        case PointerClick: h.OnPointerClick(d); break;
        case PointerBeginDrag: h.OnBeginDrag(d); break;
        case PointerDrag: h.OnDrag(d); break;
        case PointerDrop: h.OnDrop(d); break;
        case PointerEndDrag: h.OnEndDrag(d); break;
        default: break;
    }
}

}  // namespace

void EventSystem::AddRaycaster(PointerRaycaster* raycaster) {
    if (raycaster && std::find(raycasters_.begin(), raycasters_.end(), raycaster) == raycasters_.end())
        raycasters_.push_back(raycaster);
}

void EventSystem::RemoveRaycaster(PointerRaycaster* raycaster) { std::erase(raycasters_, raycaster); }

// ---- the UI hit test ------------------------------------------------------------------------

uint8_t EventSystem::HitRolesOf(const Component& c) const {
    const std::type_info* type = &typeid(c);
    // A scene has a few dozen component types at most: a short list beats a hash.
    for (const auto& [known, roles] : hitRoles_)
        if (known == type) return roles;
    uint8_t roles = (dynamic_cast<const RectTransform*>(&c) ? kRect : 0) |
                    (dynamic_cast<const Graphic*>(&c) ? kGraphic : 0) |
                    (dynamic_cast<const Selectable*>(&c) ? kSelectable : 0) |
                    (dynamic_cast<const CanvasGroup*>(&c) ? kGroup : 0) |
                    (dynamic_cast<const RectMask2D*>(&c) ? kMask : 0) |
                    (dynamic_cast<const PointerHandler*>(&c) ? kHandler : 0) |
                    (dynamic_cast<const Behaviour*>(&c) ? kBehaviour : 0);
    hitRoles_.emplace_back(type, roles);
    return roles;
}

// Depth first in draw order: whatever qualifies later is drawn on top.
void EventSystem::CollectCandidates(Object& o) const {
    const size_t first = hitParts_.size();
    bool hits = false;
    for (auto& component : o.components()) {
        uint8_t roles = HitRolesOf(*component);
        if (roles & (kRect | kGraphic | kSelectable)) hitParts_.emplace_back(component.get(), roles);
        hits = hits || (roles & (kGraphic | kSelectable));
    }
    if (hits) hitCandidates_.push_back({&o, first, hitParts_.size() - first});
    else hitParts_.resize(first);
    for (Object* child : o.transform.children()) CollectCandidates(*child);
}

// An active, live object whose first live RectTransform contains the point and that carries an
// enabled Graphic taking hits or an enabled Selectable, with no live CanvasGroup that blocks no
// raycasts on it or above it, no enabled RectMask2D on it or above it whose rectangle leaves the
// point out, and no destroyed object above it.
bool EventSystem::TakesHitAt(const HitCandidate& candidate, Vector2 p) const {
    Object& o = *candidate.object;
    if (!o.activeInHierarchy() || o.Destroyed()) return false;
    RectTransform* rect = nullptr;
    bool takesHits = false;
    for (size_t i = candidate.first; i < candidate.first + candidate.count; ++i) {
        auto [c, roles] = hitParts_[i];
        if (c->Destroyed()) continue;
        if ((roles & kRect) && !rect) rect = static_cast<RectTransform*>(c);
        if (roles & kGraphic) {
            auto* g = static_cast<Graphic*>(c);
            takesHits = takesHits || (g->raycastTarget && g->isActiveAndEnabled());
        }
        if (roles & kSelectable) takesHits = takesHits || static_cast<Selectable*>(c)->isActiveAndEnabled();
    }
    if (!takesHits || !rect || !rect->Contains(p)) return false;
    for (const Object* a = &o; a; a = ParentOf(*a)) {
        if (a != &o && a->Destroyed()) return false;
        RectTransform* aRect = nullptr;
        bool masks = false;
        for (auto& component : a->components()) {
            if (component->Destroyed()) continue;
            uint8_t roles = HitRolesOf(*component);
            if ((roles & kGroup) && !static_cast<CanvasGroup&>(*component).blocksRaycasts) return false;
            if ((roles & kRect) && !aRect) aRect = static_cast<RectTransform*>(component.get());
            if (roles & kMask) masks = masks || static_cast<RectMask2D&>(*component).isActiveAndEnabled();
        }
        // Outside a mask's rectangle nothing of its subtree is drawn, so nothing there takes the hit.
        if (masks && aRect && !aRect->Contains(p)) return false;
    }
    return true;
}

Object* EventSystem::RaycastUI(Vector2 screen) const {
    // The candidates change only with the objects and components there are and their order;
    // what they are now (active, enabled, where) is read at each test, topmost first, so the
    // walk usually stops early.
    if (hitCandidatesStructure_ != scene_.membersEpoch()) {
        hitCandidates_.clear();
        hitParts_.clear();
        for (Object* root : scene_.RootList()) CollectCandidates(*root);
        hitCandidatesStructure_ = scene_.membersEpoch();
    }
    for (size_t i = hitCandidates_.size(); i-- > 0;)
        if (TakesHitAt(hitCandidates_[i], screen)) return hitCandidates_[i].object;
    return nullptr;
}

Object* EventSystem::Raycast(Vector2 screen) const {
    if (Object* ui = RaycastUI(screen)) return ui;
    Object* nearest = nullptr;
    float nearestDistance = 0;
    for (PointerRaycaster* r : std::vector<PointerRaycaster*>(raycasters_)) {
        float distance = 0;
        Object* o = r->Raycast(screen, distance);
        if (o && (!nearest || distance < nearestDistance)) nearest = o, nearestDistance = distance;
    }
    return nearest;
}

bool EventSystem::IsPointerOverUIElement() const {
    return IsPointerOverUIElement(scene_.engine().input().mousePosition());
}

bool EventSystem::IsPointerOverUIElement(Vector2 screen) const { return RaycastUI(screen) != nullptr; }

bool EventSystem::TryScreenPointOf(const Object& object, Vector2& screen) const {
    if (auto* rect = object.GetComponent<RectTransform>()) {
        screen = rect->WorldRect().center();
        return true;
    }
    for (PointerRaycaster* r : raycasters_)
        if (r->ScreenPointOf(object, screen)) return true;
    return false;
}

Vector2 EventSystem::ScreenCenterOf(const Object& object) const {
    Vector2 screen;
    if (TryScreenPointOf(object, screen)) return screen;
    return static_cast<Vector2>(object.transform.position());
}

// ---- the frame ----------------------------------------------------------------------------

void EventSystem::PointerPhase() {
    const Input& input = scene_.engine().input();
    Vector2 position = input.mousePosition();
    data_.delta = seenPointer_ ? position - lastPosition_ : Vector2{};
    data_.position = position;
    lastPosition_ = position;
    seenPointer_ = true;

    // Until the first pointer input there is no pointer on the screen: nothing is hovered.
    if (!pointerPresent_) pointerPresent_ = input.GetMouseButton(0) || input.GetMouseButtonDown(0) ||
                                            position.x != 0 || position.y != 0;
    if (!pointerPresent_) return;
    // A pointer that rests over a scene where nothing moved or changed hovers the same thing.
    const bool buttonChanged = input.GetMouseButtonDown(0) || input.GetMouseButtonUp(0);
    const Epochs now{position, scene_.transformEpoch(), scene_.structureEpoch()};
    if (buttonChanged || pressed_ || !hoverValid_ || !(now == hoverEpochs_)) hit_.Reset(Raycast(position));
    hoverEpochs_ = now;
    hoverValid_ = true;
    UpdateHover(hit_.Get());
    if (input.GetMouseButtonDown(0)) Press(hit_.Get());
    if (pressed_) MoveWhilePressed();
    // A press and its release may fall in one frame; the release then follows the press at once.
    if (pressed_ && (input.GetMouseButtonUp(0) || !input.GetMouseButton(0))) Release(Raycast(position));
    FillData();
}

bool EventSystem::HoveringChainOf(Object* hit) const {
    size_t i = 0;
    for (Object* o = hit; o; o = ParentOf(*o), ++i)
        if (i == hovered_.size() || hovered_[i].Get() != o) return false;
    return i == hovered_.size();
}

void EventSystem::UpdateHover(Object* hit) {
    if (HoveringChainOf(hit)) return;
    std::vector<Ref<Object>> now;
    for (Object* o = hit; o; o = ParentOf(*o)) now.emplace_back(o);
    auto in = [](const std::vector<Ref<Object>>& list, Object* o) {
        return std::any_of(list.begin(), list.end(), [o](const Ref<Object>& r) { return r.Get() == o; });
    };
    std::vector<Ref<Object>> before = std::move(hovered_);
    hovered_ = now;
    // Objects the pointer left, then those it entered, each from the deepest up; a common
    // ancestor is neither left nor entered.
    for (auto& r : before)
        if (Object* o = r.Get(); o && !in(now, o)) Deliver(o, PointerExit);
    for (auto& r : now)
        if (Object* o = r.Get(); o && !in(before, o)) Deliver(o, PointerEnter);
}

void EventSystem::Press(Object* hit) {
    pressed_ = true;
    dragging_ = false;
    clickEligible_ = true;
    data_.pressPosition = data_.position;
    Object* down = HandlerFor(hit, PointerDown);
    Object* click = HandlerFor(hit, PointerClick);
    press_.Reset(down ? down : click);
    click_.Reset(click);
    drag_.Reset(HandlerFor(hit, PointerBeginDrag | PointerDrag | PointerEndDrag));
    if (down) Deliver(press_.Get(), PointerDown);
}

void EventSystem::MoveWhilePressed() {
    if (!dragging_ && drag_ && Vector2::Distance(data_.position, data_.pressPosition) >= kDragThreshold) {
        dragging_ = true;
        Deliver(drag_.Get(), PointerBeginDrag);
        // A drag taken by another receiver ends the press: it gets its release now, no click.
        if (press_.Get() != drag_.Get()) {
            clickEligible_ = false;
            Deliver(press_.Get(), PointerUp);
            press_.Reset();
        }
    }
    if (dragging_ && (data_.delta.x != 0 || data_.delta.y != 0)) Deliver(drag_.Get(), PointerDrag);
}

void EventSystem::Release(Object* hit) {
    // The frame's drag may have moved things: the release looks again at what is under it.
    hit_.Reset(hit);
    Deliver(press_.Get(), PointerUp);
    if (clickEligible_ && click_ && HandlerFor(hit_.Get(), PointerClick) == click_.Get())
        Deliver(click_.Get(), PointerClick);
    if (dragging_)
        if (Object* drop = HandlerFor(hit_.Get(), PointerDrop)) Deliver(drop, PointerDrop);
    if (dragging_) Deliver(drag_.Get(), PointerEndDrag);
    pressed_ = dragging_ = clickEligible_ = false;
    press_.Reset();
    click_.Reset();
    drag_.Reset();
}

// ---- delivery -----------------------------------------------------------------------------

// A handler takes events while its behaviour is active and enabled (a plain component: while its
// object is active).
PointerHandler* EventSystem::LiveHandler(Component& c, uint32_t events) const {
    if (c.Destroyed()) return nullptr;
    const uint8_t roles = HitRolesOf(c);
    if (!(roles & kHandler)) return nullptr;
    auto* h = dynamic_cast<PointerHandler*>(&c);
    if (!h || !(h->PointerEvents() & events)) return nullptr;
    if (roles & kBehaviour) return static_cast<Behaviour&>(c).isActiveAndEnabled() ? h : nullptr;
    return c.gameObject().activeInHierarchy() ? h : nullptr;
}

Object* EventSystem::HandlerFor(Object* from, uint32_t events) const {
    for (Object* o = from; o; o = ParentOf(*o))
        for (auto& c : o->components())
            if (LiveHandler(*c, events)) return o;
    return nullptr;
}

void EventSystem::FillData() {
    data_.pointerPress = press_.Get();
    data_.pointerDrag = drag_.Get();
    data_.pointerEnter = hovered_.empty() ? nullptr : hovered_.front().Get();
    data_.dragging = dragging_;
    data_.hit = hit_.Get();
}

void EventSystem::Deliver(Object* target, PointerEvent event) {
    if (!target || target->Destroyed() || !target->activeInHierarchy()) return;
    // Handlers may add or remove components; the list is taken first and each one checked again.
    std::vector<Ref<Component>> handlers;
    for (auto& c : target->components())
        if (LiveHandler(*c, event)) handlers.emplace_back(c.get());
    for (auto& ref : handlers) {
        Component* c = ref.Get();
        PointerHandler* h = c ? LiveHandler(*c, event) : nullptr;
        if (!h) continue;
        FillData();
        PointerEventData copy = data_;
        scene_.Guard(*c, HookName(event), [&] { Call(*h, event, copy); });
    }
}

}  // namespace aula
