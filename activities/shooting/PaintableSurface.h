#pragma once
// What the two paintable-surface behaviours (MyShaderBehavior, Paint) share: before the first
// frame the surface's material that uses the shader "Custom/MyShader" gets a 256 x 256 drawing
// texture, clear at first, as its "_DrawingTex"; PaintOn stamps a splash into it, blending each
// splash pixel by its alpha. A surface without such a material never paints.
#include "engine/core/Object.h"
#include "engine/reflect/Codec.h"
#include "engine/render/Render.h"

class PaintableSurface : public aula::Behaviour {
public:
    static constexpr int textureHeight = 256;
    static constexpr int textureWidth = 256;
    static constexpr aula::Color c_color = aula::Color::Clear();

    aula::AssetRef<aula::Material> m_material;
    aula::AssetRef<aula::Texture2D> m_texture;
    bool isEnabled = false;

    void Start() override;
    // Stamps splashTexture centred on the pixel (x * 256, y * 256) of textureCoord.
    void PaintOn(aula::Vector3 textureCoord, const aula::AssetRef<aula::Texture2D>& splashTexture);

protected:
    PaintableSurface() = default;
};

// The fields of a paintable surface, for its kind's registration.
template <class T>
void RegisterPaintableSurface(aula::TypeBuilder<T>& type) {
    type.Field("m_material", &T::m_material).Field("m_texture", &T::m_texture).Field("isEnabled", &T::isEnabled);
}
