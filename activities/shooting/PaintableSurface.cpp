/*
 * Start looks for the paint material, gives it a new drawing texture and raises isEnabled last;
 * PaintOn returns at once while that flag is down. A stamp reads the splash and the drawing pixel
 * by pixel and writes the blend back into the drawing.
 */
#include "activities/shooting/PaintableSurface.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"

using namespace aula;

void PaintableSurface::Start() {
    Renderer* renderer = GetComponent<Renderer>();
    if (!renderer) return;
    for (auto& material : renderer->materials())
        if (material && material->shader == "Custom/MyShader") {
            // The first match wins; later materials with the same shader stay as they are.
            m_material = material;
            break;
        }
    if (!m_material) return;
    m_texture = std::make_shared<Texture2D>(textureWidth, textureHeight, c_color);
    m_texture->name = "_DrawingTex";
    for (int x = 0; x < textureWidth; ++x)
        for (int y = 0; y < textureHeight; ++y) m_texture->SetPixel(x, y, c_color);
    m_texture->Apply();
    m_material->SetTexture("_DrawingTex", m_texture);
    isEnabled = true;
}

// Pixels beyond the texture's edges follow its wrap mode (repeat): a splash near an edge
// continues on the opposite one.
void PaintableSurface::PaintOn(Vector3 textureCoord, const AssetRef<Texture2D>& splashTexture) {
    if (!isEnabled) return;
    if (!splashTexture) {
        engine().log().Warning(TypeName() + " on '" + gameObject().Path() + "': no splash texture to paint with");
        return;
    }
    const int w = splashTexture->width, h = splashTexture->height;
    // A 32 wide splash at x = 0.5 starts at 128 - 16 = 112 and ends at 143.
    const int cx = static_cast<int>(std::trunc(textureCoord.x * textureWidth)) - w / 2;
    const int cy = static_cast<int>(std::trunc(textureCoord.y * textureHeight)) - h / 2;
    for (int i = 0; i < w; ++i)
        for (int j = 0; j < h; ++j) {
            const Color s = splashTexture->GetPixel(i, j);
            if (s.a <= 0) continue;
            // Half-opaque red over clear gives red 0.5, and a second stamp 0.75, while alpha adds
            // up to 1.
            const Color d = m_texture->GetPixel(cx + i, cy + j);
            m_texture->SetPixel(cx + i, cy + j,
                                {d.r + (s.r - d.r) * s.a, d.g + (s.g - d.g) * s.a, d.b + (s.b - d.b) * s.a,
                                 std::min(1.0f, d.a + s.a)});
        }
    // One Apply after the loops covers the whole stamp.
    m_texture->Apply();
}
