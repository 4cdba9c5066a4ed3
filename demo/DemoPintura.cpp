/*
 * Paints a texture one pixel per stroke and remembers the position in the settings. The stored
 * number is both the next pixel's index and the count shown, and Pintar reads it afresh on each
 * stroke, so it does not depend on Start having run.
 */
#include "demo/DemoPintura.h"

#include "engine/core/Engine.h"
#include "engine/reflect/Codec.h"
#include "engine/render/Render.h"
#include "engine/storage/Settings.h"

using namespace aula;

void DemoPintura::Start() { Mostrar(engine().settings().GetInt(clave)); }

void DemoPintura::Pintar() {
    auto* renderer = GetComponent<Renderer>();
    AssetRef<Material> material = renderer ? renderer->sharedMaterial() : nullptr;
    Texture2D* lienzo = material ? material->mainTexture.get() : nullptr;
    // Also rules out an empty texture, whose pixel count of 0 would make the remainder below a
    // division by zero.
    if (!lienzo || lienzo->width <= 0 || lienzo->height <= 0) {
        if (!avisado_) engine().log().Warning("DemoPintura en '" + gameObject().Path() + "': no tiene textura que pintar");
        avisado_ = true;
        return;
    }
    const int trazos = engine().settings().GetInt(clave);
    // On a 3 x 2 texture a stored 4 gives pixel (1, 1), 13 wraps to 1 and a negative count starts
    // at 0.
    const int pixel = trazos < 0 ? 0 : trazos % (lienzo->width * lienzo->height);  // a stored count may be anything
    lienzo->SetPixel(pixel % lienzo->width, pixel / lienzo->width, pincel);
    lienzo->Apply();
    // Stores 1 up to the pixel count: a full texture keeps its total on the label, and the next
    // stroke wraps to 1.
    engine().settings().SetInt(clave, pixel + 1);
    Mostrar(pixel + 1);
}

void DemoPintura::Mostrar(int trazos) {
    if (etiqueta) etiqueta->text = "Trazos: " + std::to_string(trazos);
}

AULA_TYPE(DemoPintura) {
    type.Field("pincel", &DemoPintura::pincel)
        .Field("clave", &DemoPintura::clave)
        .Field("etiqueta", &DemoPintura::etiqueta)
        .Op("Pintar", &DemoPintura::Pintar);
}
