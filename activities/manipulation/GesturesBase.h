#pragma once
// What the four pointer-gesture behaviours share: the six pointer events they take and the
// status word each one writes into textBox. Entering, leaving and the end of a drag only write
// their word; each gesture says what a drag-begin, a drag movement and a click do.
#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Text.h"

// The status words, exactly as the learner reads them.
namespace Estado {
inline constexpr const char* Encima = "El ratón está encima";
inline constexpr const char* NoEncima = "El ratón ya NO está encima";
inline constexpr const char* VaArrastrado = "Va a ser arrastrado";
inline constexpr const char* Arrastrado = "Está siendo arrastrado";
inline constexpr const char* VaSoltado = "Va a ser soltado";
inline constexpr const char* Pulsado = "Ha sido pulsado";
}  // namespace Estado

class GesturesBase : public aula::Behaviour, public aula::PointerHandler {
public:
    aula::Ref<aula::Text> textBox;

    uint32_t PointerEvents() const override {
        return aula::PointerEnter | aula::PointerExit | aula::PointerBeginDrag | aula::PointerDrag |
               aula::PointerEndDrag | aula::PointerClick;
    }
    void OnPointerEnter(aula::PointerEventData&) override { Status(Estado::Encima); }
    void OnPointerExit(aula::PointerEventData&) override { Status(Estado::NoEncima); }
    void OnEndDrag(aula::PointerEventData&) override { Status(Estado::VaSoltado); }

protected:
    // A gesture without its label still moves; it says once that it has nowhere to write.
    void Status(const char* word);
    // The main camera, or null after one warning.
    aula::Camera* MainCamera();

private:
    aula::OnceWarning noLabel_, noCamera_;
};
