#pragma once
// What GesturesUI and GesturesUI2 share: a piece (a picture on the screen overlay with a
// BoxValidator and a 2D trigger) that follows the pointer while dragged, notes the drop zone
// (tag "Drop") it is dragged over, and at the click that ends the drag hands the drop to its
// sorting manager, or goes back to where it started when it is over no zone.
#include "activities/manipulation/GesturesBase.h"
#include "activities/manipulation/Manager3DBase.h"
#include "engine/physics2d/Physics2DHandler.h"
#include "engine/render/Render.h"

class PieceGestures : public GesturesBase, public aula::Physics2DHandler {
public:
    bool Dragging = false;  // a drag movement since the last drag-begin
    bool col = false;       // over a drop zone, and may be dropped there
    aula::AssetRef<aula::Sprite> Select;  // not read

    void OnBeginDrag(aula::PointerEventData& e) override;
    void OnDrag(aula::PointerEventData& e) override;
    void OnPointerClick(aula::PointerEventData& e) override;
    void OnTriggerEnter2D(aula::Collider2D& other) override { OverZone(other); }
    void OnTriggerStay2D(aula::Collider2D& other) override { OverZone(other); }
    void OnTriggerExit2D(aula::Collider2D&) override { col = false; }

protected:
    // The manager this piece reports to (null after one warning when the scene gave none).
    virtual Manager3DBase* Manager() = 0;
    // Whether drag-begin, drag movements and clicks act.
    virtual bool Acts() const { return true; }
    // Hands the drop now in the manager's _drop and FruitActive to the manager's judgement.
    virtual void Judge() = 0;

    Manager3DBase* Told(Manager3DBase* manager);

private:
    void OverZone(aula::Collider2D& other);
    // The zone this piece was last dragged over: the manager's _drop is shared by every piece.
    aula::Ref<aula::Object> ownZone_;
    aula::OnceWarning noManager_;
};
