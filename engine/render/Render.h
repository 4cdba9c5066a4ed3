#pragma once
// What the behaviours touch of rendering: materials, textures with pixels, meshes, sprites, the
// render-pipeline settings, and the renderers that hold them. Nothing is drawn; the data is kept
// so that behaviours, timelines and state dumps read it back.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"

namespace aula {

// Asset kind "pipelines"; the engine's renderPipeline slot holds the active one.
class RenderPipelineAsset : public Asset {};

// Asset kind "sprites".
class Sprite : public Asset {
public:
    Vector2 size{100, 100};  // pixels
    Color color;
    std::string file;  // a PNG picture, relative to the scene file; empty: none
};

enum class TextureWrapMode { Repeat, Clamp };

// Asset kind "textures" (fields width, height, color: the fill of new pixels, wrapMode).
class Texture2D : public Asset {
public:
    Texture2D() = default;
    Texture2D(int w, int h, Color fillColour = Color()) : width(w), height(h), fill(fillColour) {}

    int width = 1, height = 1;
    Color fill;
    std::string file;  // a PNG picture, relative to the scene file; empty: none
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;  // how coordinates outside the texture map in
    // width * height colours, row by row from the bottom; made from `fill` by the first SetPixel
    // (and again when the size has changed). Until then every pixel reads as `fill`.
    std::vector<Color> pixels;

    // Coordinates outside the texture wrap or clamp by wrapMode.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color c);
    // Hands the pixels to the renderer (here: counts the uploads).
    void Apply() { applyCount++; }
    int applyCount = 0;

private:
    bool Sized() const;
    // The index of (x, y) after wrapping or clamping; -1 for an empty texture.
    long Index(int x, int y) const;
};

// Asset kind "materials".
class Material : public Asset {
public:
    Material() = default;
    explicit Material(std::string shaderName) : shader(std::move(shaderName)) {}

    std::string shader = "Standard";
    Color color;
    AssetRef<Texture2D> mainTexture;
    std::map<std::string, AssetRef<Texture2D>> textures;  // other texture properties by name

    // Texture properties by name; "_MainTex" is mainTexture.
    void SetTexture(const std::string& property, AssetRef<Texture2D> texture);
    AssetRef<Texture2D> GetTexture(const std::string& property) const;
};

// Asset kind "meshes": a primitive ("cube", "sphere", "capsule", "quad", "plane") or vertex and
// triangle lists, with an optional submesh count.
class Mesh : public Asset {
public:
    std::vector<Vector3> vertices;
    std::vector<int> triangles;  // three vertex indices a triangle
    int subMeshCount = 1;
    std::string primitive;  // the primitive it was built from, or empty

    // Size of the box around the vertices (zero without vertices).
    Vector3 boundsSize() const;

    // The geometry of a primitive, centred on the origin: cube 1 x 1 x 1, sphere of diameter 1,
    // capsule 1 wide and 2 high, quad 1 x 1 facing -z, plane 10 x 10 facing up. Throw
    // std::invalid_argument for another name, or when the mesh already has a vertex list.
    void SetPrimitive(const std::string& name);
    void SetVertices(std::vector<Vector3> v);
    void SetTriangles(std::vector<int> t);
    void SetSubMeshCount(int n);
    static AssetRef<Mesh> Primitive(const std::string& name);
};

class MeshFilter : public Component {
public:
    AssetRef<Mesh> mesh;
};

// The materials of an object's renderer, one a slot ("materials" in scene files).
class Renderer : public Behaviour {
public:
    std::vector<AssetRef<Material>> sharedMaterials;

    // Slot 0 (null when there is none).
    AssetRef<Material> sharedMaterial() const;
    // Sets slot 0.
    void SetSharedMaterial(AssetRef<Material> m);
    // Same as SetSharedMaterial: reading material() afterwards makes this renderer's copy of it.
    void SetMaterial(AssetRef<Material> m) { SetSharedMaterial(std::move(m)); }
    // This renderer's own copy of slot 0, named "<name> (Instance)": made on first use, kept in the
    // slot and used from then on; writing through it never changes the shared asset. Throws
    // MissingReference when slot 0 is empty.
    Material& material();
    // Every slot made this renderer's own (as material() does), for reading and replacing slots.
    std::vector<AssetRef<Material>>& materials();

private:
    AssetRef<Material>& Own(AssetRef<Material>& slot);
    std::vector<AssetRef<Material>> instances_;  // copies this renderer made
};

class MeshRenderer : public Renderer {};

class SkinnedMeshRenderer : public Renderer {
public:
    AssetRef<Mesh> sharedMesh;
};

class SpriteRenderer : public Renderer {
public:
    AssetRef<Sprite> sprite;
    Color color;
    bool flipX = false, flipY = false;
};

class LineRenderer : public Renderer {
public:
    std::vector<Vector3> positions{Vector3{0, 0, 0}, Vector3{0, 0, 1}};
    float startWidth = 1, endWidth = 1;
    float widthMultiplier = 1;
    Color startColor, endColor;
    bool useWorldSpace = true;

    int positionCount() const { return static_cast<int>(positions.size()); }
    // Grows with points at the origin or drops points from the end (a negative count is 0).
    void SetPositionCount(int n);
    // An index outside 0..positionCount-1 is one error line and changes nothing.
    void SetPosition(int index, Vector3 p);
    Vector3 GetPosition(int index) const;
    void SetPositions(std::vector<Vector3> p) { positions = std::move(p); }
};

// Keeps the points its object passed through in the last `time` seconds while emitting.
class TrailRenderer : public Renderer {
public:
    float time = 5;
    bool emitting = true;
    float minVertexDistance = 0.1f;

    // Forgets every point.
    void Clear() { points_.clear(); }
    int positionCount() const { return static_cast<int>(points_.size()); }
    Vector3 GetPosition(int index) const;

    void LateUpdate() override;

private:
    struct Point {
        Vector3 position;
        double time;
    };
    std::vector<Point> points_;
};

}  // namespace aula
