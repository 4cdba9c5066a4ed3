/*
 * Turns pointer and trigger events into a judged drop or a return home. Drag movements set
 * Dragging, the trigger events record a zone while it is set, and the click uses that record.
 * Manager, Acts and Judge come from the derived class.
 */
#include "activities/manipulation/PieceGestures.h"

#include "engine/core/Engine.h"
#include "engine/physics2d/Collider2D.h"

using namespace aula;

void PieceGestures::OnBeginDrag(PointerEventData&) {
    if (!Acts()) return;
    Status(Estado::VaArrastrado);
    if (Manager3DBase* manager = Manager()) manager->FruitActive = &gameObject();
    Dragging = false;
}

void PieceGestures::OnDrag(PointerEventData& e) {
    if (!Acts()) return;
    transform().SetPosition({e.position.x, e.position.y, 0});
    Dragging = true;
    Status(Estado::Arrastrado);
}

// Runs on trigger enter and on every stay, so the last zone reported wins. Without a drag movement
// since the last drag-begin or click, touching a zone records nothing.
void PieceGestures::OverZone(Collider2D& other) {
    engine().log().Info("siiii");
    if (!other.gameObject().CompareTag("Drop") || !Dragging) return;
    Manager3DBase* manager = Manager();
    if (!manager) return;
    manager->_drop = &other.gameObject();
    ownZone_ = &other.gameObject();
    col = true;
}

void PieceGestures::OnPointerClick(PointerEventData&) {
    if (!Acts()) return;
    Status(Estado::Pulsado);
    Dragging = false;
    Manager3DBase* manager = Manager();
    if (col && ownZone_ && manager) {
        // This piece and its own zone, whatever another piece's drag left in the shared fields.
        manager->_drop = ownZone_.Get();
        manager->FruitActive = &gameObject();
        Require(ownZone_->GetComponent<BoxValidator>(), "the BoxValidator of the drop zone")._Fruta = gameObject().name;
        Judge();
        return;
    }
    // With no zone under it, or no manager, the piece returns to its recorded start.
    Vector2 home = Require(GetComponent<BoxValidator>(), "the piece's BoxValidator").PositionInitial2D;
    transform().SetPosition({home.x, home.y, 0});
}

// Passes the manager through unchanged, null included, so callers must still test it.
Manager3DBase* PieceGestures::Told(Manager3DBase* manager) {
    if (!manager)
        noManager_.Write(engine().log(), TypeName() + " on '" + gameObject().Path() + "': no _Manager3D to hand drops to");
    return manager;
}
