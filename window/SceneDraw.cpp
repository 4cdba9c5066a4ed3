/*
 * Draws one frame of a scene with OpenGL: the 3D world seen by a camera, then the UI tree, a video
 * panel and an open dropdown list on top. Draw runs the sequence; the world is walked twice,
 * opaque then transparent, and goes straight to GL with buffers cached per mesh. UI drawing is
 * broken down into quads that pass through Put into batch_, in reference units with y upwards. The
 * batch also holds the pending clears, so world code calls Settle before its own draw calls. A GL
 * context must be current from construction to destruction.
 */
#include "window/SceneDraw.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/Scene.h"
#include "engine/render/Render.h"
#include "engine/ui/UI.h"
#include "engine/video/Video.h"

namespace aula::window {

namespace {

// Attribute locations 0, 1 and 2 must agree with the vertex layouts set up below, and the uniform
// names with the lookups in the constructor. Normals use the inverse transpose of the model
// matrix, so that uneven scaling does not tilt them off their surface.
const char* const kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 uv;
uniform mat4 mvp;
uniform mat4 model;
out vec3 vNormal;
out vec2 vUv;
void main() {
    vNormal = transpose(inverse(mat3(model))) * normal;
    vUv = uv;
    gl_Position = mvp * vec4(position, 1.0);
})";

// Lit from both sides: meshes written by hand wind their triangles either way.
const char* const kMeshFragment = R"(#version 330 core
in vec3 vNormal;
in vec2 vUv;
uniform vec4 colour;
uniform sampler2D image;
uniform vec3 light;
uniform float lit;
out vec4 result;
void main() {
    vec3 n = normalize(vNormal);
    float diffuse = abs(dot(n, -light));
    float shade = mix(1.0, 0.4 + 0.6 * diffuse, lit);
    vec4 t = texture(image, vUv);
    result = vec4(colour.rgb * t.rgb * shade, colour.a * t.a);
})";

const Color kSky{0.62f, 0.8f, 0.95f, 1};

// Multiplies alpha as well as colour, so two half transparent colours give 0.25.
Color Times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
// Alpha is left alone: a darker shade is as opaque as the colour it came from.
Color Shade(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
// Scales the alpha the colour already has rather than replacing it, so fades add up along the UI
// tree.
Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, c.a * a}; }

// Gives null both for a missing component and for a disabled one, so callers need a single test.
template <class T>
T* Enabled(Object& o) {
    T* t = o.GetComponent<T>();
    return t && t->enabled() ? t : nullptr;
}

}  // namespace

// The smaller of the two ratios makes the whole reference area fit, and the space left over is
// split into equal bars. A window twice the reference width at the reference height gets scale 1
// and a bar of half the reference width on the left and right.
Viewport Viewport::Letterbox(int fw, int fh) {
    Viewport v;
    v.scale = std::min(fw / kReferenceWidth, fh / kReferenceHeight);
    v.width = static_cast<int>(std::lround(kReferenceWidth * v.scale));
    v.height = static_cast<int>(std::lround(kReferenceHeight * v.scale));
    v.x = (fw - v.width) / 2;
    v.y = (fh - v.height) / 2;
    return v;
}

// Rows have the caption's size and stack downwards from its lower edge. With a caption from y 100
// to 130, row 0 spans 70 to 100 and row 1 spans 40 to 70.
Rect ListRow(const Rect& caption, int i) {
    float h = caption.height();
    return {caption.xMin, caption.yMin - h * static_cast<float>(i + 1), caption.xMax, caption.yMin - h * static_cast<float>(i)};
}

// The GL copy of one mesh. It owns its buffer and vertex array, so destroying it needs the GL
// context.
struct SceneDraw::GpuMesh {
    // Weak, so the cache does not keep a mesh alive. It also tells a new mesh from a dead one that
    // had the same address, which the raw pointer key of meshes_ cannot do.
    std::weak_ptr<Mesh> asset;
    uint64_t changes = 0;  // the mesh's change count when this was built
    GLuint vao = 0, vbo = 0;
    std::vector<std::pair<int, int>> submeshes;  // first vertex and count of each
    ~GpuMesh() {
        glDeleteBuffers(1, &vbo);
        glDeleteVertexArrays(1, &vao);
    }
};

SceneDraw::SceneDraw(std::string fontPath) : glyphs_(fontPath), pictures_(fontPath) {
    meshProgram_ = LinkProgram(kMeshVertex, kMeshFragment);
    u_ = {glGetUniformLocation(meshProgram_, "mvp"),    glGetUniformLocation(meshProgram_, "model"),
          glGetUniformLocation(meshProgram_, "colour"), glGetUniformLocation(meshProgram_, "lit"),
          glGetUniformLocation(meshProgram_, "light"),  glGetUniformLocation(meshProgram_, "image")};
    // A single white pixel stands in where a material has no texture: the shader multiplies by it,
    // which leaves the material's colour unchanged.
    const uint32_t white = 0xFFFFFFFFu;
    white_ = UploadRgba(&white, 1, 1, true);
    // A unit quad facing -z (sprite renderers), as position, normal, uv.
    const float quad[] = {-0.5f, -0.5f, 0, 0, 0, -1, 0, 0, 0.5f, -0.5f, 0, 0, 0, -1, 1, 0, 0.5f, 0.5f, 0, 0, 0, -1, 1, 1,
                          -0.5f, -0.5f, 0, 0, 0, -1, 0, 0, 0.5f, 0.5f,  0, 0, 0, -1, 1, 1, -0.5f, 0.5f, 0, 0, 0, -1, 0, 1};
    // Eight floats per vertex: position at 0, normal at 3, uv at 6. The attribute calls record
    // whichever buffer and vertex array are bound at that moment, so both must be bound before
    // this runs.
    auto layout = [] {
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 8 * sizeof(float), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 8 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 8 * sizeof(float), reinterpret_cast<void*>(6 * sizeof(float)));
    };
    glGenVertexArrays(1, &quadVao_);
    glGenBuffers(1, &quadVbo_);
    glBindVertexArray(quadVao_);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
    layout();
    // The line buffer gets its layout now and its contents in DrawLines. The vertex array refers
    // to the buffer by name, so refilling it later keeps the layout valid.
    glGenVertexArrays(1, &lineVao_);
    glGenBuffers(1, &lineVbo_);
    glBindVertexArray(lineVao_);
    glBindBuffer(GL_ARRAY_BUFFER, lineVbo_);
    layout();
    glBindVertexArray(0);
    // The one directional light: from above, in front and to the left, as a sun in a new scene.
    lightDirection_ = Quaternion::Euler({50, -30, 0}) * Vector3::Forward();
    // Room for 512 points before the vector has to grow.
    lineVertices_.reserve(8 * 512);
}

SceneDraw::~SceneDraw() {
    // Frees the cached mesh buffers through their destructors, together with the other GL objects
    // released here.
    meshes_.clear();
    glDeleteBuffers(1, &quadVbo_);
    glDeleteVertexArrays(1, &quadVao_);
    glDeleteBuffers(1, &lineVbo_);
    glDeleteVertexArrays(1, &lineVao_);
    glDeleteTextures(1, &white_);
    glDeleteProgram(meshProgram_);
}

// The order of the steps is the order of layers: world, UI tree, video panel, open list. Later
// ones cover earlier ones.
void SceneDraw::Draw(Scene& scene, const Viewport& viewport, const UiState& ui, double realTime) {
    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    glEnable(GL_BLEND);
    // Alpha has factors of its own so that drawing over an opaque picture keeps it opaque. Half
    // transparent over 1 gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.25 + 0.5 =
    // 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Triangles may wind either way, and a flipped sprite's negative scale reverses its winding
    // too, so culling would drop visible faces.
    glDisable(GL_CULL_FACE);
    // The region starts as the sky (with a camera) or black; the clear waits for the first thing
    // drawn, and is left out when an opaque picture covers the whole screen first (the usual
    // background), as the software renderer pays for every pixel cleared.
    const int region[4] = {viewport.x, viewport.y, viewport.width, viewport.height};
    batch_.Begin(Mat4::Ortho(0, kReferenceWidth, 0, kReferenceHeight, -1, 1), {0, 0, kReferenceWidth, kReferenceHeight, 0, 0, 0, 0},
                 region);
    // Kept in a member because DrawWorld reads it too. Null means a black background and no world,
    // while the UI is still drawn.
    camera_ = FindCamera(scene);
    batch_.ClearLater(camera_ ? kSky : Color(0, 0, 0, 1));
    DrawWorld(scene);
    // The UI lies over the whole world: the batch orders its quads by a depth of its own.
    batch_.ClearDepthLater();

    glDisable(GL_DEPTH_TEST);
    // Must be set before any text is drawn: DrawText picks its glyph size from it.
    scale_ = viewport.scale;
    for (Object* root : scene.RootList()) DrawUi(*root, 1, ui, realTime);
    DrawVideo(scene);
    // Comes after the tree walk, when DrawUi has put the clip back, so the masks around the
    // dropdown do not cut its list.
    if (ui.openList) DrawList(*ui.openList);
    // Sends out the quads still collected; the Settle after it covers a frame in which nothing was
    // drawn and the clear is still waiting.
    batch_.Flush();
    batch_.Settle();
}

// ---- the world ---------------------------------------------------------------------------------

Camera* SceneDraw::FindCamera(Scene& scene) {
    // The main camera; a scene without one is seen from its first enabled camera.
    Camera* first = nullptr;
    Camera* main = nullptr;
    // Walks depth first, parents before children. An inactive object hides its whole subtree, and
    // the walk stops descending once the main camera is found. The lambda takes itself as a
    // parameter because it has no name to call itself by.
    auto visit = [&](auto& self, Object& o) -> void {
        if (!o.activeSelf() || main) return;
        if (Camera* c = Enabled<Camera>(o)) {
            if (o.tag == "MainCamera") main = c;
            else if (!first) first = c;
        }
        for (Object* child : o.transform.children()) self(self, *child);
    };
    for (Object* root : scene.RootList()) visit(visit, *root);
    return main ? main : first;
}

void SceneDraw::DrawWorld(Scene& scene) {
    if (!camera_) return;
    const Transform& t = camera_->transform();
    // The reference shape serves for any window size, as the letterboxed viewport keeps that
    // shape.
    const float aspect = kReferenceWidth / kReferenceHeight;
    // orthographicSize is half the height of the view: a size of 5 shows 10 units from bottom to
    // top.
    Mat4 projection = camera_->orthographic
                          ? Mat4::Ortho(-camera_->orthographicSize * aspect, camera_->orthographicSize * aspect,
                                        -camera_->orthographicSize, camera_->orthographicSize, camera_->nearClipPlane,
                                        camera_->farClipPlane)
                          : Mat4::Perspective(camera_->fieldOfView, aspect, camera_->nearClipPlane, camera_->farClipPlane);
    Mat4 viewProjection = projection * Mat4::View(t.position(), t.rotation());
    // The depth is cleared with the sky, before the first thing drawn (the batch's Settle).
    glEnable(GL_DEPTH_TEST);
    // Equal depth has to pass: DrawMesh draws the same triangles a second time for a drawing
    // texture, and a strict comparison would reject that layer.
    glDepthFunc(GL_LEQUAL);
    glUseProgram(meshProgram_);
    // Light and texture unit are the same for the whole world, so they are set once here and not
    // per object.
    glUniform3f(u_.light, lightDirection_.x, lightDirection_.y, lightDirection_.z);
    glUniform1i(u_.image, 0);
    glActiveTexture(GL_TEXTURE0);
    // Opaque first, then what lets the world show through, without hiding what lies behind it.
    for (bool transparent : {false, true}) {
        // Transparent things still test against the depth of opaque ones but write none.
        glDepthMask(transparent ? GL_FALSE : GL_TRUE);
        for (Object* root : scene.RootList()) WorldObject(*root, viewProjection, transparent);
    }
    // Depth clears obey this mask as well, so leaving it off would make the clear requested before
    // the UI do nothing.
    glDepthMask(GL_TRUE);
}

// Called twice per frame for a visible object, once per pass. Within a pass the hierarchy order is
// the drawing order, and so also the order in which transparent surfaces blend. An inactive object
// takes its children with it.
void SceneDraw::WorldObject(Object& o, const Mat4& vp, bool transparentPass) {
    if (!o.activeSelf()) return;
    if (auto* r = Enabled<MeshRenderer>(o))
        if (auto* filter = o.GetComponent<MeshFilter>()) DrawMesh(filter->sharedMesh, o, r->sharedMaterials, vp, transparentPass);
    if (auto* r = Enabled<SkinnedMeshRenderer>(o)) DrawMesh(r->sharedMesh, o, r->sharedMaterials, vp, transparentPass);
    // Sprites have soft edges: they are drawn with what the world shows through.
    if (auto* s = Enabled<SpriteRenderer>(o); s && s->sprite && transparentPass) {
        const Transform& t = o.transform;
        // The sprite's size is divided by 100 to get world units: 200 by 100 covers 2 by 1 at
        // scale 1. A flip is a negative scale on that axis, which mirrors the quad about its
        // centre.
        Vector3 size = Vector3::Scale(t.lossyScale(), {s->sprite->size.x / 100 * (s->flipX ? -1.0f : 1.0f),
                                                       s->sprite->size.y / 100 * (s->flipY ? -1.0f : 1.0f), 1});
        Mat4 model = Mat4::Pose(t.position(), t.rotation(), size);
        Mat4 mvp = vp * model;
        glUniformMatrix4fv(u_.mvp, 1, GL_FALSE, mvp.m);
        glUniformMatrix4fv(u_.model, 1, GL_FALSE, model.m);
        glUniform4f(u_.colour, s->color.r, s->color.g, s->color.b, s->color.a);
        // Sprites show their picture at full brightness, whatever way they face.
        glUniform1f(u_.lit, 0);
        GLuint picture = pictures_.Of(s->sprite);
        batch_.Settle();
        glUseProgram(meshProgram_);
        glBindTexture(GL_TEXTURE_2D, picture);
        glBindVertexArray(quadVao_);
        glDrawArrays(GL_TRIANGLES, 0, 6);
    }
    // Lines belong to the transparent pass, which also keeps them from being drawn twice.
    if (transparentPass) DrawLines(o, vp);
    for (Object* child : o.transform.children()) WorldObject(*child, vp, transparentPass);
}

// Returns the cached GL copy, building it when the mesh is new or has changed. The mesh must not
// be null; DrawMesh checks that. The pointer belongs to meshes_ and holds until the slot is
// rebuilt or cleared.
SceneDraw::GpuMesh* SceneDraw::MeshOf(const std::shared_ptr<Mesh>& mesh) {
    auto& slot = meshes_[mesh.get()];
    // The copy is good if it was made from this very mesh, still alive, at its present change
    // count.
    if (slot && slot->asset.lock() == mesh && slot->changes == mesh->changes()) return slot.get();
    // Replacing the slot destroys the old copy, if there was one, and frees its buffers.
    slot = std::make_unique<GpuMesh>();
    GpuMesh& g = *slot;
    g.asset = mesh, g.changes = mesh->changes();
    // Every triangle gets its own corners: a face normal, and texture coordinates projected
    // along the axis it faces most (the meshes carry none of their own).
    const std::vector<Vector3>& vertices = mesh->vertices();
    // Starts inside out, so that the first vertex sets both bounds.
    Vector3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
    for (const Vector3& v : vertices)
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)},
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
    Vector3 size = hi - lo;
    // Maps a coordinate to 0..1 across the mesh's bounds: 3 in a range starting at 2 and 4 long
    // gives 0.25. A flat axis has no length to divide by and gets the middle, 0.5.
    auto unit = [](float v, float l, float s) { return s > 1e-6f ? (v - l) / s : 0.5f; };
    std::vector<float> data;
    data.reserve(mesh->triangles().size() * 8);
    const size_t n = vertices.size();
    // Submeshes: each its own run of corners, drawn with its own material slot.
    for (int part = 0; part < mesh->subMeshCount(); ++part) {
        const std::vector<int>& triangles = mesh->GetTriangles(part);
        // Counted in vertices, not floats, as glDrawArrays expects.
        const int first = static_cast<int>(data.size() / 8);
        // One or two indices left over at the end do not make a triangle and are ignored.
        for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
            int ia = triangles[i], ib = triangles[i + 1], ic = triangles[i + 2];
            // A triangle with an index outside the vertex list is left out whole; the rest of the
            // mesh is still built.
            if (ia < 0 || ib < 0 || ic < 0 || static_cast<size_t>(std::max({ia, ib, ic})) >= n) continue;
            Vector3 a = vertices[ia], b = vertices[ib], c = vertices[ic];
            Vector3 normal = Vector3::Cross(b - a, c - a).Normalized();
            float ax = std::abs(normal.x), ay = std::abs(normal.y), az = std::abs(normal.z);
            for (const Vector3& p : {a, b, c}) {
                float u, v;
                // The dominant axis of the normal is dropped and the other two become u and v. A
                // floor with normal (0, 1, 0) takes u from x and v from z. On a tie x wins over y,
                // and y over z.
                if (ax >= ay && ax >= az) u = unit(p.z, lo.z, size.z), v = unit(p.y, lo.y, size.y);
                else if (ay >= az) u = unit(p.x, lo.x, size.x), v = unit(p.z, lo.z, size.z);
                else u = unit(p.x, lo.x, size.x), v = unit(p.y, lo.y, size.y);
                data.insert(data.end(), {p.x, p.y, p.z, normal.x, normal.y, normal.z, u, v});
            }
        }
        // Recorded even when no triangle was kept, with a count of 0, so that submesh numbers stay
        // in step with material slots.
        g.submeshes.emplace_back(first, static_cast<int>(data.size() / 8) - first);
    }
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 8 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 8 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 8 * sizeof(float), reinterpret_cast<void*>(6 * sizeof(float)));
    glBindVertexArray(0);
    return &g;
}

// Passes are chosen per material, so a mesh with both opaque and transparent slots is drawn partly
// in each pass.
void SceneDraw::DrawMesh(const std::shared_ptr<Mesh>& mesh, Object& o, const std::vector<std::shared_ptr<Material>>& materials,
                         const Mat4& vp, bool transparentPass) {
    if (!mesh || mesh->triangles().empty() || materials.empty()) return;
    GpuMesh* g = MeshOf(mesh);
    const Transform& t = o.transform;
    Mat4 model = Mat4::Pose(t.position(), t.rotation(), t.lossyScale());
    Mat4 mvp = vp * model;
    // The matrices and vertex array are the same for all slots, so they are set at the first slot
    // that belongs to this pass, and not at all if none does.
    bool set = false;
    // Submesh i is drawn with slot i; slots past the submeshes draw the last one again.
    const size_t draws = std::max(materials.size(), size_t{1});
    for (size_t i = 0; i < draws; ++i) {
        const auto& m = materials[i];
        if (!m) continue;
        // With 3 materials and 2 submeshes the slots draw submeshes 0, 1 and 1. With 1 material
        // and 3 submeshes just submesh 0 is drawn, as the loop runs over materials.
        const auto& [first, count] = g->submeshes[std::min(i, g->submeshes.size() - 1)];
        // The material's colour alone decides the pass; alpha inside its texture does not make it
        // transparent here.
        if ((m->color.a < 0.999f) != transparentPass) continue;
        if (!set) {
            glUniformMatrix4fv(u_.mvp, 1, GL_FALSE, mvp.m);
            glUniformMatrix4fv(u_.model, 1, GL_FALSE, model.m);
            glUniform1f(u_.lit, 1);
            glBindVertexArray(g->vao);
            set = true;
        }
        GLuint picture = m->mainTexture ? pictures_.Of(m->mainTexture) : white_;
        batch_.Settle();  // the sky goes first
        glUseProgram(meshProgram_);
        glUniform4f(u_.colour, m->color.r, m->color.g, m->color.b, m->color.a);
        glBindTexture(GL_TEXTURE_2D, picture);
        glDrawArrays(GL_TRIANGLES, first, count);
        // A paintable surface's drawing texture is laid over it, blended by its alpha.
        if (auto drawing = m->GetTexture("_DrawingTex"); drawing && m->shader == "Custom/MyShader") {
            // White, so the drawing is not tinted by the material; it is still shaded by the
            // light.
            glUniform4f(u_.colour, 1, 1, 1, 1);
            glBindTexture(GL_TEXTURE_2D, pictures_.Of(drawing));
            glDrawArrays(GL_TRIANGLES, first, count);
        }
    }
}

// Draws a line renderer's points or, failing that, a trail. Both are collected in lineVertices_,
// which is reused between calls to avoid allocating anew.
void SceneDraw::DrawLines(Object& o, const Mat4& vp) {
    Color colour;
    lineVertices_.clear();
    // Lines share the mesh layout and program, so they fill in a normal and uv that have no effect
    // on an unlit line with the white texture.
    auto add = [&](Vector3 p) { lineVertices_.insert(lineVertices_.end(), {p.x, p.y, p.z, 0, 1, 0, 0, 0}); };
    Mat4 model;
    if (auto* l = Enabled<LineRenderer>(o)) {
        colour = l->startColor;
        for (const Vector3& p : l->positions) add(p);
        // Points given in the object's own space need its pose; world space points and trails
        // leave the model matrix as it was constructed.
        if (!l->useWorldSpace) model = Mat4::Pose(o.transform.position(), o.transform.rotation(), o.transform.lossyScale());
    } else if (auto* trail = Enabled<TrailRenderer>(o)) {
        for (int i = 0; i < trail->positionCount(); ++i) add(trail->GetPosition(i));
        // The trail is joined to where the object is now, beyond its last recorded point.
        add(o.transform.position());
    } else {
        return;
    }
    if (auto* r = o.GetComponent<Renderer>(); r && r->sharedMaterial()) colour = Times(colour, r->sharedMaterial()->color);
    // 16 floats are two vertices, the least a strip can show.
    if (lineVertices_.size() < 16) return;
    batch_.Settle();
    glUseProgram(meshProgram_);
    Mat4 mvp = vp * model;
    glUniformMatrix4fv(u_.mvp, 1, GL_FALSE, mvp.m);
    glUniformMatrix4fv(u_.model, 1, GL_FALSE, model.m);
    glUniform4f(u_.colour, colour.r, colour.g, colour.b, colour.a);
    glUniform1f(u_.lit, 0);
    glBindTexture(GL_TEXTURE_2D, white_);
    glBindVertexArray(lineVao_);
    // The array buffer binding is not part of the vertex array's state, so it must be bound again
    // for the upload to reach this buffer.
    glBindBuffer(GL_ARRAY_BUFFER, lineVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(lineVertices_.size() * sizeof(float)), lineVertices_.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_LINE_STRIP, 0, static_cast<GLsizei>(lineVertices_.size() / 8));
}

// ---- the UI ------------------------------------------------------------------------------------

// Every UI quad goes through here: cut to the masks' rectangle above it, if any.
void SceneDraw::Put(Quad q, Color c, GLuint texture, bool plain) {
    // The quad is a copy, so cutting it does not touch the caller's. A quad entirely outside the
    // clip is dropped.
    if (clipping_ && !ClipQuad(q, clip_.xMin, clip_.yMin, clip_.xMax, clip_.yMax)) return;
    if (plain) batch_.AddPlain(q, c, texture);
    else batch_.Add(q, c, texture);
}

void SceneDraw::Fill(const Rect& r, Color c) {
    // All four corners use one white point of the glyph texture, so plain rectangles share a
    // texture with text.
    float u = glyphs_.whiteU(), v = glyphs_.whiteV();
    Put({r.xMin, r.yMin, r.xMax, r.yMax, u, v, u, v}, c, glyphs_.texture(), true);
}

// The side strips stop short of the top and bottom ones, so a translucent frame has no darker
// corners. For a height of 50 and w 2, the sides run from 2 to 48.
void SceneDraw::Frame(const Rect& r, float w, Color c) {
    Fill({r.xMin, r.yMin, r.xMax, r.yMin + w}, c);
    Fill({r.xMin, r.yMax - w, r.xMax, r.yMax}, c);
    Fill({r.xMin, r.yMin + w, r.xMin + w, r.yMax - w}, c);
    Fill({r.xMax - w, r.yMin + w, r.xMax, r.yMax - w}, c);
}

// Draws wrapped, aligned text and returns the pen position after the last line, with y at that
// line's bottom. DrawUiObject uses this to place the caret.
Vector2 SceneDraw::DrawText(const std::string& text, int fontSize, const Rect& r, Color colour, TextAnchor alignment) {
    // The floor keeps the divisions below away from zero.
    const float scale = std::max(scale_, 0.05f);
    // Glyphs are made at their size on screen and measured back in reference units. Font size 20
    // at scale 1.5 uses 30 pixel glyphs, and an advance of 15 pixels counts as 10 units.
    const int px = std::max(4, static_cast<int>(std::lround(fontSize * scale)));
    const float lineHeight = glyphs_.LineSkip(px) / scale;
    const float maxWidth = r.width();
    // Lines: at newlines, and at the last space before a word that would pass the right edge.
    lines_.clear();
    // The lines hold pointers into text, so they are valid just as long as that string is.
    const char* const all = text.data();
    size_t i = 0, start = 0, lastSpace = std::string::npos;
    float width = 0, widthAtSpace = 0;
    while (i < text.size()) {
        size_t at = i;
        char32_t cp = NextCodePoint(text, i);
        if (cp == '\n') {
            lines_.push_back({all + start, all + at, width});
            start = i, width = 0, lastSpace = std::string::npos;
            continue;
        }
        const Glyph* g = glyphs_.Get(px, cp);
        float advance = g ? g->advance / scale : 0;
        // Remembers the width before the space, so a line broken here is aligned without counting
        // it.
        if (cp == ' ') lastSpace = at, widthAtSpace = width;
        // With 10 units per character and room for 50, "abc def" overflows at "e": "abc" is stored
        // with width 30, and the width becomes 50 - (30 + 10) = 10, the "d" already passed. A word
        // with no space before it on its line runs past the edge unbroken.
        if (width + advance > maxWidth && lastSpace != std::string::npos && lastSpace > start) {
            lines_.push_back({all + start, all + lastSpace, widthAtSpace});
            start = lastSpace + 1;
            width -= widthAtSpace + (glyphs_.Get(px, ' ') ? glyphs_.Get(px, ' ')->advance / scale : 0);
            lastSpace = std::string::npos;
        }
        width += advance;
    }
    // The last line is stored even if empty, so empty text still has one line and a place for it.
    lines_.push_back({all + start, all + text.size(), width});
    // The block of lines is placed by the alignment's row, each line by its column.
    const float blockHeight = lineHeight * static_cast<float>(lines_.size());
    // The width of 0 does not matter, as just the top edge is taken from this call.
    float top = AlignIn(r, {0, blockHeight}, alignment).y;
    Vector2 end{r.center().x, r.center().y};
    for (const Line& line : lines_) {
        float x = AlignIn(r, {line.width, blockHeight}, alignment).x;
        const float y = top - lineHeight;
        size_t k = static_cast<size_t>(line.begin - all);
        const size_t stop = static_cast<size_t>(line.end - all);
        while (k < stop) {
            const Glyph* g = glyphs_.Get(px, NextCodePoint(text, k));
            // A character without a glyph takes no room, matching the advance of 0 used when
            // measuring.
            if (!g) continue;
            if (g->width > 0) {
                float x0 = x + g->offsetX / scale, y1 = top - g->offsetTop / scale;
                float x1 = x0 + g->width / scale, y0 = y1 - g->height / scale;
                // The v coordinates are swapped: g->v0 belongs to the glyph's top edge, which is
                // the quad's upper y.
                Put({x0, y0, x1, y1, g->u0, g->v1, g->u1, g->v0}, colour, glyphs_.texture());
            }
            x += g->advance / scale;
        }
        end = {x, y};
        top -= lineHeight;
    }
    return end;
}

// Stands in for a sprite that has no picture file: a bordered card with the sprite's name on it.
void SceneDraw::DrawCard(const std::string& name, Color fill, const Rect& r) {
    // A 24th of the shorter side, but at least 2: a 240 by 480 card gets a border of 10.
    float border = std::max(2.0f, std::min(r.width(), r.height()) / 24);
    // The inside and the border side by side: no pixel is filled twice.
    Fill({r.xMin + border, r.yMin + border, r.xMax - border, r.yMax - border}, fill);
    Frame(r, border, Shade(fill, 0.6f));
    // Weighted brightness chooses dark or light ink: yellow (1, 1, 0) gives 0.89 and dark ink,
    // pure blue gives 0.11 and light ink.
    float lum = 0.3f * fill.r + 0.59f * fill.g + 0.11f * fill.b;
    Color ink = lum > 0.5f ? Color(0.08f, 0.08f, 0.08f, fill.a) : Color(0.96f, 0.96f, 0.96f, fill.a);
    int size = static_cast<int>(std::clamp(r.height() / 7, 9.0f, 16.0f));
    DrawText(name, size, {r.xMin + border * 2, r.yMin, r.xMax - border * 2, r.yMax}, ink);
}

void SceneDraw::DrawImage(Object& o, Image& image, const Rect& full, float alpha) {
    Color c = WithAlpha(image.color, alpha);
    // The control on the object tints its picture while pressed or when it does not react.
    if (auto* s = o.GetComponent<Selectable>()) {
        // Checked before the pressed state, so a control that does not react looks disabled even
        // while held down.
        if (!s->IsInteractable()) c = WithAlpha(Shade(c, 0.78f), 0.5f);
        else if (s->isPointerDown()) c = Shade(c, 0.78f);
    }
    Rect r = full;
    const auto sprite = image.activeSprite();
    if (sprite && image.preserveAspect && sprite->size.x > 0 && sprite->size.y > 0) {
        // The largest size that fits with the sprite's proportions, centred: 100 by 50 in a 300 by
        // 300 rectangle becomes 300 by 150.
        float k = std::min(r.width() / sprite->size.x, r.height() / sprite->size.y);
        Vector2 size{sprite->size.x * k, sprite->size.y * k}, mid = r.center();
        r = {mid.x - size.x / 2, mid.y - size.y / 2, mid.x + size.x / 2, mid.y + size.y / 2};
    }
    const float fill = std::clamp(image.fillAmount(), 0.0f, 1.0f);
    if (fill <= 0) return;
    Rect shown = r;
    // Fills from the left. At 0.25 a 200 wide picture shows 50 units, and the texture is cut at u
    // = 0.25 below, so it is cropped and not squeezed.
    shown.xMax = r.xMin + r.width() * fill;
    if (!sprite) return Fill(shown, c);
    // A texture of 0 means the sprite has no file to show, and the card is drawn instead.
    if (GLuint t = pictures_.FileOf(sprite)) return Put({shown.xMin, shown.yMin, shown.xMax, shown.yMax, 0, 0, fill, 1}, c, t);
    DrawCard(sprite->name, Times(sprite->color, c), shown);
}

void SceneDraw::DrawUi(Object& o, float alpha, const UiState& ui, double realTime) {
    if (!o.activeSelf()) return;
    // Group alphas multiply down the tree: 0.5 inside 0.5 gives 0.25. At 0 the whole subtree is
    // skipped.
    if (auto* group = o.GetComponent<CanvasGroup>()) alpha *= group->alpha;
    if (alpha <= 0) return;
    // A mask clips the object and everything below it (inside another mask: to the overlap).
    const Rect outerClip = clip_;
    const bool outerClipping = clipping_;
    Rect mask;
    if (auto* m = o.GetComponent<RectMask2D>(); m && m->TryGetClip(mask)) {
        clip_ = clipping_ ? Overlap(clip_, mask) : mask;
        clipping_ = true;
    }
    DrawUiObject(o, alpha, ui, realTime);
    // Siblings drawn next must not inherit this object's mask. The early returns above come before
    // the clip is changed, so they need no restoring.
    clip_ = outerClip, clipping_ = outerClipping;
}

// Draws the object's own controls from back to front, then its children over them, then the caret.
// An object without a RectTransform draws nothing itself but still passes on to its children.
void SceneDraw::DrawUiObject(Object& o, float alpha, const UiState& ui, double realTime) {
    if (auto* rt = o.GetComponent<RectTransform>()) {
        const Rect r = rt->WorldRect();
        if (auto* image = Enabled<Image>(o)) DrawImage(o, *image, r, alpha);
        if (auto* slider = Enabled<Slider>(o)) {
            float t = slider->normalizedValue(), mid = r.center().y, h = std::max(4.0f, r.height() * 0.3f);
            Fill({r.xMin, mid - h / 2, r.xMax, mid + h / 2}, {0.2f, 0.2f, 0.22f, 0.8f * alpha});
            Fill({r.xMin, mid - h / 2, r.xMin + r.width() * t, mid + h / 2}, {0.25f, 0.55f, 0.95f, alpha});
            // The handle is half as wide as it is high and centred on the value, so at either end
            // it sticks out by a quarter of the height.
            float x = r.xMin + r.width() * t, k = r.height() / 2;
            Fill({x - k / 2, r.yMin, x + k / 2, r.yMax}, {0.97f, 0.97f, 0.97f, alpha});
            Frame({x - k / 2, r.yMin, x + k / 2, r.yMax}, 1.5f, {0.3f, 0.3f, 0.3f, alpha});
        }
        if (auto* bar = Enabled<Scrollbar>(o)) {
            float size = std::clamp(bar->size, 0.0f, 1.0f), w = r.width() * size;
            // The handle travels over the part it does not cover: 200 wide with size 0.25 gives a
            // handle of 50 whose left edge moves from 0 to 150.
            float x = r.xMin + (r.width() - w) * bar->value();
            Fill({x, r.yMin + 2, x + w, r.yMax - 2}, {0.25f, 0.25f, 0.3f, alpha});
        }
        if (auto* text = Enabled<Text>(o))
            DrawText(text->text, text->fontSize, r, WithAlpha(text->color, alpha), text->alignment);
        if (Enabled<Dropdown>(o)) {
            float s = std::min(r.height() * 0.5f, 20.0f);
            DrawText("\u25BC", static_cast<int>(s), {r.xMax - s * 1.8f, r.yMin, r.xMax - s * 0.3f, r.yMax},
                     {0.2f, 0.2f, 0.2f, alpha});
        }
    }
    for (Object* child : o.transform.children()) DrawUi(*child, alpha, ui, realTime);
    // The caret of the field being typed into, after its text, blinking twice a second.
    if (ui.focused && &ui.focused->gameObject() == &o && std::fmod(realTime, 1.0) < 0.5) {
        Text* shown = ui.focused->textComponent.Get();
        if (shown && shown->gameObject().activeInHierarchy())
            if (auto* rt = shown->gameObject().GetComponent<RectTransform>()) {
                lines_.clear();
                Rect r = rt->WorldRect();
                // An empty field's caret stands where its first line would begin.
                const float h = shown->fontSize * 1.2f;
                const Vector2 corner = AlignIn(r, {0, h}, shown->alignment);
                // With text present it is laid out again in a fully transparent colour, just to
                // learn where it ends.
                Vector2 end = ui.focused->text().empty()
                                  ? Vector2{corner.x, corner.y - h}
                                  : DrawText(ui.focused->text(), shown->fontSize, r, {0, 0, 0, 0}, shown->alignment);
                Fill({end.x + 1, end.y, end.x + 3, end.y + h}, WithAlpha(shown->color, alpha));
            }
    }
}

// Uses ListRow for its geometry; code that needs to know which row lies at a point must use it
// too, or the two will disagree.
void SceneDraw::DrawList(const Dropdown& list) {
    auto* rt = list.gameObject().GetComponent<RectTransform>();
    if (!rt) return;
    Rect caption = rt->WorldRect();
    int size = static_cast<int>(std::clamp(caption.height() * 0.45f, 10.0f, 28.0f));
    for (int i = 0; i < static_cast<int>(list.options.size()); ++i) {
        Rect row = ListRow(caption, i);
        Fill(row, i == list.value() ? Color(0.8f, 0.88f, 1, 1) : Color(1, 1, 1, 1));
        Frame(row, 1, {0.55f, 0.55f, 0.6f, 1});
        DrawText(list.options[i], size, {row.xMin + 10, row.yMin, row.xMax - 10, row.yMax}, {0.1f, 0.1f, 0.1f, 1});
    }
}

// The video's frame: the scene does not say where a player's picture goes, so it is shown as a
// panel over the upper middle of the screen while the player has a clip and its object is shown.
void SceneDraw::DrawVideo(Scene& scene) {
    // The first enabled player with a clip wins, in depth first order; others are not shown.
    VideoPlayer* player = nullptr;
    auto visit = [&](auto& self, Object& o) -> void {
        if (!o.activeSelf() || player) return;
        if (auto* p = Enabled<VideoPlayer>(o); p && p->clip) player = p;
        for (Object* child : o.transform.children()) self(self, *child);
    };
    for (Object* root : scene.RootList()) visit(visit, *root);
    if (!player) return;
    const Rect panel{320, 220, 960, 580};
    Fill(panel, {0.05f, 0.05f, 0.07f, 1});
    Frame(panel, 3, {0.4f, 0.4f, 0.45f, 1});
    DrawText(player->clip->name, 40, {panel.xMin, panel.yMin + 120, panel.xMax, panel.yMax - 40}, {1, 1, 1, 1});
    const uint64_t frames = player->frameCount();
    // Frames count from 0, so the last of 101 is 100 and fills the bar completely. With 0 or 1
    // frames there is nothing to divide by, and the bar stays empty.
    const float done = frames > 1 ? static_cast<float>(player->frame()) / static_cast<float>(frames - 1) : 0;
    const Rect bar{panel.xMin + 40, panel.yMin + 60, panel.xMax - 40, panel.yMin + 76};
    Fill(bar, {0.25f, 0.25f, 0.28f, 1});
    Fill({bar.xMin, bar.yMin, bar.xMin + bar.width() * done, bar.yMax}, {0.9f, 0.3f, 0.25f, 1});
    DrawText(player->isPlaying() ? "\u25B6" : "\u275A\u275A", 24, {panel.xMin, panel.yMin + 80, panel.xMax, panel.yMin + 120},
             {0.85f, 0.85f, 0.85f, 1});
}

}  // namespace aula::window
