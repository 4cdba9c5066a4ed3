/*
 * Holds the data side of drawing: texture pixels, materials, mesh geometry and the renderer
 * components that refer to them, with their registration for scene files. Mesh setters validate
 * their input, store it in per-submesh triangle lists and then call Changed, which rebuilds the
 * flat list that the normal calculation and later checks read. Assets are shared between
 * components until mesh(), material() or materials() is called, which swaps in a private copy.
 * Several setters depend on values set before them, such as a texture's size before its pixels.
 */
#include "engine/render/Render.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/reflect/Codec.h"

AULA_ENUM(aula::TextureWrapMode, {{"Repeat", aula::TextureWrapMode::Repeat}, {"Clamp", aula::TextureWrapMode::Clamp}})

namespace aula {

// ---- textures --------------------------------------------------------------------------------

bool Texture2D::Sized() const {
    // Pixels count only while they match the current size. After width or height changes to
    // another pixel count, reads give the fill colour and the next SetPixel starts a new array.
    return width > 0 && height > 0 && pixels.size() == static_cast<size_t>(width) * static_cast<size_t>(height);
}

// Gives the place in the row-by-row pixel array, or -1 for a texture without a size. With a width
// of 4, x = -1 becomes 3 when repeating and 0 when clamping.
long Texture2D::Index(int x, int y) const {
    if (width <= 0 || height <= 0) return -1;
    auto place = [&](int v, int n) {
        if (wrapMode == TextureWrapMode::Clamp) return std::clamp(v, 0, n - 1);
        // The remainder of a negative number is zero or negative in C++, so n is added to bring it
        // into 0 to n - 1.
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
    // Pixels are allocated on the first write, all in the fill colour, so a plain texture needs no
    // array.
    if (!Sized()) pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), fill);
    pixels[static_cast<size_t>(i)] = c;
}

// Width and height must already be set, as the rows are checked against them. Every row is checked
// before the old pixels are cleared, so a bad list leaves the texture as it was.
void Texture2D::SetPixelRows(const std::vector<std::vector<Color>>& rows) {
    const std::string expected = std::to_string(height) + " rows of " + std::to_string(width) +
                                 " colours (height rows of width colours, the bottom row first)";
    if (width <= 0 || height <= 0 || rows.size() != static_cast<size_t>(height)) throw std::invalid_argument(expected);
    for (const auto& row : rows)
        if (row.size() != static_cast<size_t>(width)) throw std::invalid_argument(expected);
    pixels.clear();
    for (const auto& row : rows) pixels.insert(pixels.end(), row.begin(), row.end());
}

// Replaces all pixels: the disc is centred and as wide as the shorter side, and the rest gets the
// fill colour. The size and the fill colour must be set before this runs.
void Texture2D::FillDisc(Color colour) {
    // A file cannot make it fill more pixels than a texture may have.
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide)
        throw std::invalid_argument("a width and a height from 1 to " + std::to_string(kMaxSide) + " for the disc");
    const float radius = static_cast<float>(std::min(width, height)) / 2;
    const float cx = static_cast<float>(width) / 2, cy = static_cast<float>(height) / 2;
    pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), fill);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Distance is measured from the pixel's centre, hence the half. In a 4 by 4 texture
            // the radius is 2: pixel (0, 0) is 1.5 off on both axes, 4.5 against 4, and stays
            // outside, while (1, 0) gives 2.5 and is coloured.
            float dx = static_cast<float>(x) + 0.5f - cx, dy = static_cast<float>(y) + 0.5f - cy;
            if (dx * dx + dy * dy <= radius * radius) pixels[static_cast<size_t>(y) * width + x] = colour;
        }
}

// An asset of the whole name comes first. Otherwise the last slash splits the name into an object
// path and a texture property: "Room/Wall/_MainTex" asks the renderer on "Room/Wall" for
// "_MainTex". The first material slot that has such a texture answers, and the shared materials
// are read without being copied.
AssetRef<Texture2D> FindTexture(const Scene& scene, std::string_view name) {
    if (auto asset = scene.assets().Find<Texture2D>(std::string(name))) return asset;
    size_t slash = name.rfind('/');
    if (slash == std::string_view::npos) return nullptr;
    Object* object = scene.FindPath(name.substr(0, slash));
    Renderer* renderer = object ? object->GetComponent<Renderer>() : nullptr;
    if (!renderer) return nullptr;
    const std::string property(name.substr(slash + 1));
    for (const auto& slot : renderer->sharedMaterials)
        if (slot)
            if (auto texture = slot->GetTexture(property)) return texture;
    return nullptr;
}

// ---- materials -------------------------------------------------------------------------------

void Material::SetTexture(const std::string& property, AssetRef<Texture2D> texture) {
    // This property lives in its own member, the one scene files fill as "mainTexture", so both
    // setter and getter must route it there and not to the map.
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
    if (vertices_.empty()) return {};
    // Starting from the first vertex rather than from zero keeps the origin out of the box when
    // the mesh lies away from it.
    Vector3 lo = vertices_.front(), hi = vertices_.front();
    for (const Vector3& v : vertices_) {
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
    // Splits a quad into the triangles a, b, c and a, c, d. The order of the corners decides which
    // way the face's normal points in RecalculateNormals.
    void Quad(int a, int b, int c, int d) { triangles.insert(triangles.end(), {a, b, c, a, c, d}); }
};

// Each face has four vertices of its own, 24 in all, so that normals summed per vertex stay flat
// across a face instead of blending at the edges. The axes u and v lie in the face, and v is taken
// as n cross u to make the corners run the same way round every outward normal.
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
    // Both lists must have the same length, one entry a ring. A ring has 25 vertices for 24
    // segments, the last at the place of the first, so the vertex below index a is a + 25.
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
        // The middle ring, r = 8, belongs to both halves. For a sphere it is added once, giving 17
        // rings; for a capsule it is added at +straight / 2 and again at -straight / 2, giving 18,
        // and the quads between those two form the straight side. With straight = 1 the heights
        // run from 1 to -1.
        if (r <= rings / 2) heights.push_back(y + straight / 2), radii.push_back(radius);
        if (r >= rings / 2 && (straight > 0 || r > rings / 2)) heights.push_back(y - straight / 2), radii.push_back(radius);
    }
    return Rings(heights, radii);
}

Geometry QuadMesh() {
    Geometry g;
    g.vertices = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
    // This corner order makes the normal point along negative z.
    g.Quad(0, 3, 2, 1);
    return g;
}

// A flat grid of 10 by 10 cells, 11 by 11 vertices, from -5 to 5 on x and z, with its normals
// along positive y.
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

// A mesh that is already a primitive may switch to another, but one with listed vertices is
// refused. The geometry is built before any member changes, so an unknown name leaves the mesh
// untouched.
void Mesh::SetPrimitive(const std::string& name) {
    if (!vertices_.empty() && primitive.empty())
        throw std::invalid_argument("either \"primitive\" or \"vertices\", not both");
    Geometry g;
    if (name == "cube") g = Cube();
    else if (name == "sphere") g = Rounded(0);
    else if (name == "capsule") g = Rounded(1);
    else if (name == "quad") g = QuadMesh();
    else if (name == "plane") g = Plane();
    else throw std::invalid_argument("one of cube, sphere, capsule, quad, plane");
    primitive = name;
    vertices_ = std::move(g.vertices);
    submeshes_.assign(1, std::move(g.triangles));
    // Must come before RecalculateNormals, which reads the flat triangle list that this rebuilds
    // from the submeshes.
    Changed();
    RecalculateNormals();
}

void Mesh::SetVertices(std::vector<Vector3> v) {
    if (!primitive.empty()) throw std::invalid_argument("either \"primitive\" or \"vertices\", not both");
    // The highest index in use plus one: triangles reaching index 5 need at least 6 vertices. This
    // catches triangles that were set while there were no vertices to check them against.
    int used = triangles_.empty() ? 0 : *std::max_element(triangles_.begin(), triangles_.end()) + 1;
    if (used > static_cast<int>(v.size()))
        throw std::invalid_argument("at least the " + std::to_string(used) + " vertices the triangles use");
    // Normals are kept when the count stays the same, so after moving vertices the old ones remain
    // until they are set or recalculated.
    if (v.size() != vertices_.size()) normals_.clear();
    vertices_ = std::move(v);
    Changed();
}

// An empty list is accepted and removes the normals; otherwise the count must match the vertices
// present at the time of the call.
void Mesh::SetNormals(std::vector<Vector3> n) {
    if (!n.empty() && n.size() != vertices_.size())
        throw std::invalid_argument("one normal a vertex (" + std::to_string(vertices_.size()) + ")");
    normals_ = std::move(n);
    Changed();
}

// While the mesh has no vertices, only negative indices and incomplete triangles are refused;
// SetVertices checks the upper bound later.
void Mesh::CheckIndices(const std::vector<int>& t) const {
    if (t.size() % 3 != 0) throw std::invalid_argument("three vertex indices a triangle");
    for (int i : t)
        if (i < 0 || (!vertices_.empty() && i >= static_cast<int>(vertices_.size())))
            throw std::invalid_argument("vertex indices from 0 to the number of vertices - 1");
}

void Mesh::SetTriangles(std::vector<int> t) {
    if (!primitive.empty()) throw std::invalid_argument("either \"primitive\" or \"triangles\", not both");
    CheckIndices(t);
    submeshes_.assign(1, std::move(t));
    Changed();
}

// The reference points into the mesh's own lists, so copy the triangles before calling a setter
// that replaces them.
const std::vector<int>& Mesh::GetTriangles(int submesh) const {
    if (submesh < 0 || submesh >= subMeshCount())
        throw std::out_of_range("mesh '" + name + "' has no submesh " + std::to_string(submesh) + " (it has " +
                                std::to_string(subMeshCount()) + ")");
    return submeshes_[static_cast<size_t>(submesh)];
}

void Mesh::SetTriangles(std::vector<int> t, int submesh) {
    GetTriangles(submesh);  // throws for a submesh it does not have
    CheckIndices(t);
    submeshes_[static_cast<size_t>(submesh)] = std::move(t);
    Changed();
}

void Mesh::SetSubMeshCount(int n) {
    if (n < 1 || n > kMaxSubMeshes)
        throw std::invalid_argument("a submesh count from 1 to " + std::to_string(kMaxSubMeshes));
    // Shrinking drops the triangles of the submeshes cut off; growing adds empty ones at the end.
    submeshes_.resize(static_cast<size_t>(n));
    Changed();
}

// Sums the faces around each vertex index and normalises the result. Vertices at the same place
// but with different indices do not share a normal, which keeps the cube's edges sharp.
void Mesh::RecalculateNormals() {
    std::vector<Vector3> sum(vertices_.size());
    const int n = static_cast<int>(vertices_.size());
    for (size_t i = 0; i + 2 < triangles_.size(); i += 3) {
        const int a = triangles_[i], b = triangles_[i + 1], c = triangles_[i + 2];
        if (std::max({a, b, c}) >= n) continue;  // triangles given before their vertices
        const Vector3 pa = vertices_[static_cast<size_t>(a)];
        // Twice the face's area, along its normal: larger faces weigh more.
        const Vector3 face = Vector3::Cross(vertices_[static_cast<size_t>(b)] - pa, vertices_[static_cast<size_t>(c)] - pa);
        for (int v : {a, b, c}) sum[static_cast<size_t>(v)] = sum[static_cast<size_t>(v)] + face;
    }
    for (Vector3& n : sum) n = n.Normalized();
    normals_ = std::move(sum);
    Changed();
}

void Mesh::DeclareTriangles(std::vector<int> t) {
    SetTriangles(std::move(t));
    // Normals already present are respected; they are worked out only when there are none.
    if (normals_.empty()) RecalculateNormals();
}

// A plain count resizes the submeshes and keeps the triangles there are. Triangle lists are
// accepted only while the mesh has no triangles, and all of them are checked before any is stored.
void Mesh::DeclareSubmeshes(SubMeshDeclaration d) {
    if (!d.listed) {
        SetSubMeshCount(d.count);
        return;
    }
    if (!triangles_.empty())
        throw std::invalid_argument("either \"triangles\" (or a primitive) or triangle lists in \"submeshes\", not both");
    if (d.lists.empty() || d.lists.size() > static_cast<size_t>(kMaxSubMeshes))
        throw std::invalid_argument("from 1 to " + std::to_string(kMaxSubMeshes) + " triangle lists");
    for (const auto& list : d.lists) CheckIndices(list);
    submeshes_ = std::move(d.lists);
    Changed();
    if (normals_.empty()) RecalculateNormals();
}

// Every change to the vertices, normals or submeshes has to end here: it joins the submesh lists
// into triangles_ and raises the change count. Without it the flat list would still describe the
// old submeshes.
void Mesh::Changed() {
    triangles_.clear();
    for (const auto& list : submeshes_) triangles_.insert(triangles_.end(), list.begin(), list.end());
    changes_++;
}

AssetRef<Mesh> Mesh::Primitive(const std::string& name) {
    auto m = std::make_shared<Mesh>();
    m->name = name;
    m->SetPrimitive(name);
    return m;
}

// Copies the shared mesh on first use, so edits here do not reach other users of it. Assigning
// another sharedMesh later makes the comparison fail, and the next call copies that one.
Mesh& MeshFilter::mesh() {
    if (!sharedMesh) throw MissingReference("MeshFilter on '" + gameObject().Path() + "' has no mesh");
    if (sharedMesh != own_) {
        own_ = std::make_shared<Mesh>(*sharedMesh);
        own_->name = sharedMesh->name + " (Instance)";
        sharedMesh = own_;
    }
    return *own_;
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

// Empty slots stay empty. The vector returned is the renderer's own, so changes to it take effect
// directly.
std::vector<AssetRef<Material>>& Renderer::materials() {
    for (auto& slot : sharedMaterials) Own(slot);
    return sharedMaterials;
}

// A negative count is treated as 0. Positions below the new count are kept.
void LineRenderer::SetPositionCount(int n) { positions.resize(static_cast<size_t>(std::max(0, n))); }

void LineRenderer::SetPosition(int index, Vector3 p) {
    // An index outside the range is logged and ignored; the list does not grow, so
    // SetPositionCount has to come first.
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
    // Old points go even when emitting is off, so a stopped trail still fades away. With a time of
    // 5, a point made at 10 stays up to 15 and goes after that.
    std::erase_if(points_, [&](const Point& p) { return now - p.time > time; });
    if (!emitting) return;
    Vector3 here = transform().position();
    // The check for an empty list must come first, since back() needs an element. New points go at
    // the end, which keeps them oldest first.
    if (points_.empty() || Vector3::Distance(points_.back().position, here) >= minVertexDistance)
        points_.push_back({here, now});
}

// "submeshes": a count, or one triangle list a submesh.
template <>
struct Codec<SubMeshDeclaration> {
    // The form decides the listed flag that DeclareSubmeshes branches on: 3 is read into the
    // count, and [[0, 1, 2], [2, 3, 0]] into two lists. This specialisation has to stand before
    // the mesh registration that uses it.
    static void Read(const JsonValue& j, SubMeshDeclaration& v, ReadContext& c) {
        if (j.is_array()) {
            v.listed = true;
            Codec<std::vector<std::vector<int>>>::Read(j, v.lists, c);
        } else if (j.is_number()) {
            Codec<int>::Read(j, v.count, c);
        } else {
            c.Fail("a submesh count or one triangle list a submesh");
        }
    }
    static json Schema() {
        return {{"oneOf", json::array({Codec<int>::Schema(), Codec<std::vector<std::vector<int>>>::Schema()})}};
    }
};

// ---- registration ----------------------------------------------------------------------------

AULA_REGISTER_ENUM(TextureWrapMode)

AULA_ASSET("pipelines", RenderPipelineAsset) {}

AULA_ASSET("sprites", Sprite) {
    asset.Field("size", &Sprite::size).Field("color", &Sprite::color).Field("file", &Sprite::file);
}

// The fields are stored straight into members, while "pixels" and "disc" go through setters that
// check them against the size.
AULA_ASSET("textures", Texture2D) {
    asset.Field("width", &Texture2D::width)
        .Field("height", &Texture2D::height)
        .Field("color", &Texture2D::fill)
        .Field("wrapMode", &Texture2D::wrapMode)
        .Field("file", &Texture2D::file)
        .Property("pixels", &Texture2D::SetPixelRows)
        .Property("disc", &Texture2D::FillDisc);
}

AULA_ASSET("materials", Material) {
    asset.Field("shader", &Material::shader).Field("color", &Material::color).Field("mainTexture", &Material::mainTexture);
}

AULA_ASSET("meshes", Mesh) {
    asset.Property("primitive", &Mesh::SetPrimitive)
        .Property("vertices", &Mesh::SetVertices)
        .Property("normals", &Mesh::DeclareNormals)
        .Property("triangles", &Mesh::DeclareTriangles)
        .Property("submeshes", &Mesh::DeclareSubmeshes);
}

// The file's mesh goes into the shared reference, so it is copied only if something calls mesh().
AULA_TYPE(MeshFilter) { type.Field("mesh", &MeshFilter::sharedMesh); }

// Registered once here and passed on to the renderers below, which name this type as their base.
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
