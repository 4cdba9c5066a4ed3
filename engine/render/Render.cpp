#include "engine/render/Render.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/reflect/Codec.h"

AULA_ENUM(aula::TextureWrapMode, {{"Repeat", aula::TextureWrapMode::Repeat}, {"Clamp", aula::TextureWrapMode::Clamp}})

namespace aula {

// ---- textures --------------------------------------------------------------------------------

bool Texture2D::Sized() const {
    return width > 0 && height > 0 && pixels.size() == static_cast<size_t>(width) * static_cast<size_t>(height);
}

long Texture2D::Index(int x, int y) const {
    if (width <= 0 || height <= 0) return -1;
    auto place = [&](int v, int n) {
        if (wrapMode == TextureWrapMode::Clamp) return std::clamp(v, 0, n - 1);
        int m = v % n;
        return m < 0 ? m + n : m;
    };
    return static_cast<long>(place(y, height)) * width + place(x, width);
}

Color Texture2D::GetPixel(int x, int y) const {
    long i = Index(x, y);
    return i >= 0 && Sized() ? pixels[static_cast<size_t>(i)] : fill;
}

void Texture2D::SetPixel(int x, int y, Color c) {
    long i = Index(x, y);
    if (i < 0) return;
    if (!Sized()) pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), fill);
    pixels[static_cast<size_t>(i)] = c;
}

// ---- materials -------------------------------------------------------------------------------

void Material::SetTexture(const std::string& property, AssetRef<Texture2D> texture) {
    if (property == "_MainTex") mainTexture = std::move(texture);
    else textures[property] = std::move(texture);
}

AssetRef<Texture2D> Material::GetTexture(const std::string& property) const {
    if (property == "_MainTex") return mainTexture;
    auto it = textures.find(property);
    return it == textures.end() ? nullptr : it->second;
}

// ---- meshes ----------------------------------------------------------------------------------

Vector3 Mesh::boundsSize() const {
    if (vertices.empty()) return {};
    Vector3 lo = vertices.front(), hi = vertices.front();
    for (const Vector3& v : vertices) {
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
    }
    return hi - lo;
}

namespace {

constexpr float kPi = 3.14159265358979f;

struct Geometry {
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    void Quad(int a, int b, int c, int d) { triangles.insert(triangles.end(), {a, b, c, a, c, d}); }
};

Geometry Cube() {
    Geometry g;
    const Vector3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (Vector3 n : normals) {
        Vector3 u = std::abs(n.y) > 0 ? Vector3{1, 0, 0} : Vector3{0, 1, 0};
        Vector3 v = Vector3::Cross(n, u);
        int base = static_cast<int>(g.vertices.size());
        for (auto [a, b] : {std::pair{-1, -1}, {1, -1}, {1, 1}, {-1, 1}})
            g.vertices.push_back((n + u * static_cast<float>(a) + v * static_cast<float>(b)) * 0.5f);
        g.Quad(base, base + 1, base + 2, base + 3);
    }
    return g;
}

// Rings of latitude from the top pole to the bottom one, each joined to the next.
Geometry Rings(const std::vector<float>& heights, const std::vector<float>& radii) {
    Geometry g;
    const int segments = 24;
    for (size_t r = 0; r < heights.size(); ++r)
        for (int s = 0; s <= segments; ++s) {
            float around = 2 * kPi * static_cast<float>(s) / segments;
            g.vertices.push_back({radii[r] * std::cos(around), heights[r], radii[r] * std::sin(around)});
        }
    for (int r = 0; r + 1 < static_cast<int>(heights.size()); ++r)
        for (int s = 0; s < segments; ++s) {
            int a = r * (segments + 1) + s, b = a + segments + 1;
            g.Quad(a, a + 1, b + 1, b);
        }
    return g;
}

// A sphere of radius 0.5; with `straight` > 0 its halves are moved apart by that much (a capsule).
Geometry Rounded(float straight) {
    const int rings = 16;
    std::vector<float> heights, radii;
    for (int r = 0; r <= rings; ++r) {
        float polar = kPi * static_cast<float>(r) / rings;
        float y = 0.5f * std::cos(polar), radius = 0.5f * std::sin(polar);
        if (r <= rings / 2) heights.push_back(y + straight / 2), radii.push_back(radius);
        if (r >= rings / 2 && (straight > 0 || r > rings / 2)) heights.push_back(y - straight / 2), radii.push_back(radius);
    }
    return Rings(heights, radii);
}

Geometry QuadMesh() {
    Geometry g;
    g.vertices = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
    g.Quad(0, 3, 2, 1);
    return g;
}

Geometry Plane() {
    Geometry g;
    const int cells = 10;
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x)
            g.vertices.push_back({static_cast<float>(x) - 5, 0, static_cast<float>(z) - 5});
    for (int z = 0; z < cells; ++z)
        for (int x = 0; x < cells; ++x) {
            int a = z * (cells + 1) + x, b = a + cells + 1;
            g.Quad(a, b, b + 1, a + 1);
        }
    return g;
}

}  // namespace

void Mesh::SetPrimitive(const std::string& name) {
    if (!vertices.empty() && primitive.empty())
        throw std::invalid_argument("either \"primitive\" or \"vertices\", not both");
    Geometry g;
    if (name == "cube") g = Cube();
    else if (name == "sphere") g = Rounded(0);
    else if (name == "capsule") g = Rounded(1);
    else if (name == "quad") g = QuadMesh();
    else if (name == "plane") g = Plane();
    else throw std::invalid_argument("one of cube, sphere, capsule, quad, plane");
    primitive = name;
    vertices = std::move(g.vertices);
    triangles = std::move(g.triangles);
}

void Mesh::SetVertices(std::vector<Vector3> v) {
    if (!primitive.empty()) throw std::invalid_argument("either \"primitive\" or \"vertices\", not both");
    int used = triangles.empty() ? 0 : *std::max_element(triangles.begin(), triangles.end()) + 1;
    if (used > static_cast<int>(v.size()))
        throw std::invalid_argument("at least the " + std::to_string(used) + " vertices the triangles use");
    vertices = std::move(v);
}

void Mesh::SetTriangles(std::vector<int> t) {
    if (!primitive.empty()) throw std::invalid_argument("either \"primitive\" or \"triangles\", not both");
    if (t.size() % 3 != 0) throw std::invalid_argument("three vertex indices a triangle");
    for (int i : t)
        if (i < 0 || (!vertices.empty() && i >= static_cast<int>(vertices.size())))
            throw std::invalid_argument("vertex indices from 0 to the number of vertices - 1");
    triangles = std::move(t);
}

void Mesh::SetSubMeshCount(int n) {
    if (n < 1) throw std::invalid_argument("a submesh count of at least 1");
    subMeshCount = n;
}

AssetRef<Mesh> Mesh::Primitive(const std::string& name) {
    auto m = std::make_shared<Mesh>();
    m->name = name;
    m->SetPrimitive(name);
    return m;
}

// ---- renderers -------------------------------------------------------------------------------

AssetRef<Material> Renderer::sharedMaterial() const {
    return sharedMaterials.empty() ? nullptr : sharedMaterials.front();
}

void Renderer::SetSharedMaterial(AssetRef<Material> m) {
    if (sharedMaterials.empty()) sharedMaterials.push_back(std::move(m));
    else sharedMaterials.front() = std::move(m);
}

// The slot's material, copied the first time it is this renderer's own.
AssetRef<Material>& Renderer::Own(AssetRef<Material>& slot) {
    if (!slot || std::find(instances_.begin(), instances_.end(), slot) != instances_.end()) return slot;
    // Copies no slot holds any more are forgotten.
    std::erase_if(instances_, [&](const AssetRef<Material>& m) {
        return std::find(sharedMaterials.begin(), sharedMaterials.end(), m) == sharedMaterials.end();
    });
    auto copy = std::make_shared<Material>(*slot);
    copy->name = slot->name + " (Instance)";
    instances_.push_back(copy);
    slot = std::move(copy);
    return slot;
}

Material& Renderer::material() {
    if (sharedMaterials.empty() || !sharedMaterials.front())
        throw MissingReference(TypeName() + " on '" + gameObject().Path() + "' has no material");
    return *Own(sharedMaterials.front());
}

std::vector<AssetRef<Material>>& Renderer::materials() {
    for (auto& slot : sharedMaterials) Own(slot);
    return sharedMaterials;
}

void LineRenderer::SetPositionCount(int n) { positions.resize(static_cast<size_t>(std::max(0, n))); }

void LineRenderer::SetPosition(int index, Vector3 p) {
    if (index < 0 || index >= positionCount()) {
        engine().log().Error("LineRenderer.SetPosition on '" + gameObject().Path() + "': index " +
                             std::to_string(index) + " is outside the " + std::to_string(positionCount()) +
                             " positions");
        return;
    }
    positions[static_cast<size_t>(index)] = p;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return {};
    return positions[static_cast<size_t>(index)];
}

Vector3 TrailRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return {};
    return points_[static_cast<size_t>(index)].position;
}

void TrailRenderer::LateUpdate() {
    const double now = engine().time().time;
    std::erase_if(points_, [&](const Point& p) { return now - p.time > time; });
    if (!emitting) return;
    Vector3 here = transform().position();
    if (points_.empty() || Vector3::Distance(points_.back().position, here) >= minVertexDistance)
        points_.push_back({here, now});
}

// ---- registration ----------------------------------------------------------------------------

AULA_REGISTER_ENUM(TextureWrapMode)

AULA_ASSET("pipelines", RenderPipelineAsset) {}

AULA_ASSET("sprites", Sprite) {
    asset.Field("size", &Sprite::size).Field("color", &Sprite::color).Field("file", &Sprite::file);
}

AULA_ASSET("textures", Texture2D) {
    asset.Field("width", &Texture2D::width)
        .Field("height", &Texture2D::height)
        .Field("color", &Texture2D::fill)
        .Field("wrapMode", &Texture2D::wrapMode)
        .Field("file", &Texture2D::file);
}

AULA_ASSET("materials", Material) {
    asset.Field("shader", &Material::shader).Field("color", &Material::color).Field("mainTexture", &Material::mainTexture);
}

AULA_ASSET("meshes", Mesh) {
    asset.Property("primitive", &Mesh::SetPrimitive)
        .Property("vertices", &Mesh::SetVertices)
        .Property("triangles", &Mesh::SetTriangles)
        .Property("submeshes", &Mesh::SetSubMeshCount);
}

AULA_TYPE(MeshFilter) { type.Field("mesh", &MeshFilter::mesh); }

AULA_TYPE(Renderer) { type.Field("materials", &Renderer::sharedMaterials); }

AULA_TYPE(MeshRenderer) { type.Base<Renderer>(); }

AULA_TYPE(SkinnedMeshRenderer) { type.Base<Renderer>().Field("sharedMesh", &SkinnedMeshRenderer::sharedMesh); }

AULA_TYPE(SpriteRenderer) {
    type.Base<Renderer>()
        .Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY);
}

AULA_TYPE(LineRenderer) {
    type.Base<Renderer>()
        .Field("positions", &LineRenderer::positions)
        .Field("startWidth", &LineRenderer::startWidth)
        .Field("endWidth", &LineRenderer::endWidth)
        .Field("widthMultiplier", &LineRenderer::widthMultiplier)
        .Field("startColor", &LineRenderer::startColor)
        .Field("endColor", &LineRenderer::endColor)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace);
}

AULA_TYPE(TrailRenderer) {
    type.Base<Renderer>()
        .Field("time", &TrailRenderer::time)
        .Field("emitting", &TrailRenderer::emitting)
        .Field("minVertexDistance", &TrailRenderer::minVertexDistance)
        .Op("Clear", &TrailRenderer::Clear);
}

}  // namespace aula
