#pragma once
// What the behaviours touch of rendering: materials, textures with pixels, meshes, sprites, the
// render-pipeline settings, and the renderers that hold them. Nothing is drawn; the data is kept
// so that behaviours, timelines and state dumps read it back.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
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

    static constexpr int kMaxSide = 8192;  // the largest width or height a disc is drawn in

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

    // Scene-file forms. Rows of colours, the bottom row (y = 0) first: exactly `height` rows of
    // `width` colours each. A disc: the pixels whose centres lie within min(width, height) / 2 of
    // the texture's centre take the colour, the others the fill. Both throw std::invalid_argument
    // with what they expect.
    void SetPixelRows(const std::vector<std::vector<Color>>& rows);
    void FillDisc(Color colour);

private:
    bool Sized() const;
    // The index of (x, y) after wrapping or clamping; -1 for an empty texture.
    long Index(int x, int y) const;
};

class Scene;

// A texture by name, as timelines and tests give it: a texture asset of the scene, else
// "<object path>/<property>", the texture property (such as "_DrawingTex" or "_MainTex") of the
// first material slot of the object's renderer that has it. Null when there is none.
AssetRef<Texture2D> FindTexture(const Scene& scene, std::string_view name);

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

// Scene-file form of a mesh's "submeshes": a count, or one triangle list a submesh.
struct SubMeshDeclaration {
    int count = 1;
    std::vector<std::vector<int>> lists;
    bool listed = false;
};

// Asset kind "meshes": a primitive ("cube", "sphere", "capsule", "quad", "plane") or vertex and
// triangle lists; per-vertex normals; one or more submeshes, each with its own triangle list.
// Every change goes through a setter, which checks it and counts it (`changes()`), so that what
// was built from a mesh (a collider's shape) can tell it changed in place.
class Mesh : public Asset {
public:
    static constexpr int kMaxSubMeshes = 1024;

    std::string primitive;  // the primitive it was built from, or empty

    const std::vector<Vector3>& vertices() const { return vertices_; }
    // One a vertex, or none.
    const std::vector<Vector3>& normals() const { return normals_; }
    // Every submesh's triangles (three vertex indices each), submesh after submesh.
    const std::vector<int>& triangles() const { return triangles_; }
    int subMeshCount() const { return static_cast<int>(submeshes_.size()); }
    // One submesh's triangles; throws std::out_of_range for a submesh it does not have.
    const std::vector<int>& GetTriangles(int submesh) const;
    uint64_t changes() const { return changes_; }

    // Size of the box around the vertices (zero without vertices).
    Vector3 boundsSize() const;

    // The geometry of a primitive, centred on the origin, with its normals: cube 1 x 1 x 1, sphere
    // of diameter 1, capsule 1 wide and 2 high, quad 1 x 1 facing -z, plane 10 x 10 facing up.
    // Throw std::invalid_argument for another name, or when the mesh already has a vertex list.
    void SetPrimitive(const std::string& name);
    // Normals are dropped when the vertex count changes.
    void SetVertices(std::vector<Vector3> v);
    // None, or one a vertex.
    void SetNormals(std::vector<Vector3> n);
    // The whole mesh as one submesh.
    void SetTriangles(std::vector<int> t);
    // One submesh's triangles (std::out_of_range for a submesh it does not have).
    void SetTriangles(std::vector<int> t, int submesh);
    // Added submeshes have no triangles; dropped ones take theirs with them.
    void SetSubMeshCount(int n);
    // Each vertex's normal: the area-weighted mean of the faces it is a corner of, a face facing
    // the side its corners go round anticlockwise.
    void RecalculateNormals();

    // The scene-file forms: triangles and submeshes as declared, normals computed from them when
    // the file gives none.
    void DeclareNormals(std::vector<Vector3> n) { SetNormals(std::move(n)); }
    void DeclareTriangles(std::vector<int> t);
    void DeclareSubmeshes(SubMeshDeclaration d);

    static AssetRef<Mesh> Primitive(const std::string& name);

private:
    void CheckIndices(const std::vector<int>& t) const;
    void Changed();  // rebuilds the flat triangle list and counts the change
    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<std::vector<int>> submeshes_{1};
    std::vector<int> triangles_;
    uint64_t changes_ = 0;
};

class MeshFilter : public Component {
public:
    // The mesh asset, shared with every other object that has it ("mesh" in scene files).
    AssetRef<Mesh> sharedMesh;
    // This object's own copy of it, named "<name> (Instance)": made on first use, kept in
    // sharedMesh and used from then on; changing it never changes the shared asset. Throws
    // MissingReference when there is no mesh.
    Mesh& mesh();

private:
    AssetRef<Mesh> own_;  // the copy this filter made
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
