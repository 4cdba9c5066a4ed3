#pragma once
// Draws one frame of a scene from the engine's own data: the 3D world seen from the main camera
// (mesh renderers lit by one directional light, sprite renderers, lines and trails), then the
// screen-space UI over it in hierarchy order, then the video player's placeholder and the
// window's own overlays (an open drop-down list).
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "window/Batch.h"
#include "window/Glyphs.h"
#include "window/Pictures.h"

namespace aula {
class Scene;
class Object;
class Camera;
class Mesh;
class Dropdown;
class InputField;
class Image;
}  // namespace aula

namespace aula::window {

inline constexpr float kReferenceWidth = 1280, kReferenceHeight = 720;

// Where the reference screen lies in the framebuffer: kept in aspect, centred, bars around it.
struct Viewport {
    int x = 0, y = 0, width = 1280, height = 720;
    float scale = 1;  // framebuffer pixels per reference pixel
    static Viewport Letterbox(int framebufferWidth, int framebufferHeight);
    // A framebuffer point (origin bottom left) in reference pixels.
    Vector2 ToReference(float fx, float fy) const { return {(fx - x) / scale, (fy - y) / scale}; }
};

// What the window adds to the scene's own look: the field being typed into, the open list.
struct UiState {
    // Handles: a field or list destroyed with its scene reads as none.
    Ref<InputField> focused;
    Ref<Dropdown> openList;
};

// The rows of an open drop-down list, in reference pixels (row i is option i).
Rect ListRow(const Rect& caption, int i);

class SceneDraw {
public:
    explicit SceneDraw(std::string fontPath);
    ~SceneDraw();

    void Draw(Scene& scene, const Viewport& viewport, const UiState& ui, double realTime);

    QuadBatch& batch() { return batch_; }
    Glyphs& glyphs() { return glyphs_; }
    Pictures& pictures() { return pictures_; }
    // Text in a rectangle (reference pixels), wrapped to its width and placed in it by the
    // alignment; returns where the text ends (for a caret).
    Vector2 DrawText(const std::string& text, int fontSize, const Rect& r, Color colour,
                     TextAnchor alignment = TextAnchor::MiddleCenter);

private:
    struct GpuMesh;
    void DrawWorld(Scene& scene);
    void WorldObject(Object& o, const Mat4& viewProjection, bool transparentPass);
    void DrawMesh(const std::shared_ptr<Mesh>& mesh, Object& o, const std::vector<std::shared_ptr<class Material>>& materials,
                  const Mat4& viewProjection, bool transparentPass);
    void DrawLines(Object& o, const Mat4& viewProjection);
    GpuMesh* MeshOf(const std::shared_ptr<Mesh>& mesh);
    Camera* FindCamera(Scene& scene);

    void DrawUi(Object& o, float alpha, const UiState& ui, double realTime);
    void DrawUiObject(Object& o, float alpha, const UiState& ui, double realTime);
    void DrawImage(Object& o, Image& image, const Rect& r, float alpha);
    void DrawCard(const std::string& name, Color fill, const Rect& r);
    void DrawVideo(Scene& scene);
    void DrawList(const Dropdown& list);
    void Put(Quad q, Color c, GLuint texture, bool plain = false);
    void Fill(const Rect& r, Color c);
    void Frame(const Rect& r, float width, Color c);

    Glyphs glyphs_;
    Pictures pictures_;
    QuadBatch batch_;
    GLuint meshProgram_ = 0, quadVao_ = 0, quadVbo_ = 0, lineVao_ = 0, lineVbo_ = 0, white_ = 0;
    struct Uniforms {
        GLint mvp, model, colour, lit, light, image;
    } u_{};
    std::unordered_map<const Mesh*, std::unique_ptr<GpuMesh>> meshes_;
    struct Line {
        const char* begin;
        const char* end;
        float width;
    };
    std::vector<Line> lines_;      // reused by DrawText
    std::vector<float> lineVertices_;  // reused by DrawLines
    Vector3 lightDirection_;
    Camera* camera_ = nullptr;
    float scale_ = 1;  // framebuffer pixels per reference pixel, this frame
    Rect clip_;  // while clipping_: the UI being drawn is cut to this (its masks' overlap)
    bool clipping_ = false;
};

}  // namespace aula::window
