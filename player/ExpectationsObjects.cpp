// The `expect` commands that look at objects: their pose, tag, parent and existence, how many
// there are, and what their renderers, images, audio sources and bodies show.
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/math/Numbers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Render.h"
#include "engine/scene/SceneRefs.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "player/Expectations.h"
#include "player/Targets.h"

namespace aula {

namespace {

using Found = std::optional<std::string>;

std::string ShowNumbers(std::initializer_list<double> values) {
    std::string out = "[";
    bool first = true;
    for (double v : values) {
        out += (first ? "" : ", ") + FormatFloat(v);
        first = false;
    }
    return out + "]";
}

std::string ShowVector(Vector3 v) { return ShowNumbers({v.x, v.y, v.z}); }

// Each component within tolerance; `angles` compares each by its nearest equivalent (359.99999
// and 0 are 0.00001 apart).
Found CompareVector(const cmd::PathVector& e, Vector3 found, bool angles = false) {
    // One tolerance serves all three components; each must be within it by itself, not the length
    // of the difference.
    const double tolerance = e.tolerance.value_or(kExpectTolerance);
    const float want[] = {e.value.x, e.value.y, e.value.z};
    const float got[] = {found.x, found.y, found.z};
    for (int i = 0; i < 3; ++i) {
        double difference = static_cast<double>(got[i]) - want[i];
        // Brings the difference into -180 to 180: found 350 against wanted -10 gives 360, which
        // becomes 0 and matches. The angles are still taken one by one, so another set of Euler
        // angles for the same rotation can fail.
        if (angles) difference = std::remainder(difference, 360.0);
        // Written as a negated <= so that NaN, for which each comparison is false, counts as a
        // mismatch. The whole vector is returned, not just the component that was off.
        if (!(std::fabs(difference) <= tolerance)) return ShowVector(found);
    }
    return std::nullopt;
}

std::string ShowColor(const Color& c) { return ShowNumbers({c.r * 255.0f, c.g * 255.0f, c.b * 255.0f, c.a * 255.0f}); }

// A colour in 0..255 against one in 0..1, channel by channel.
Found CompareColor(const Color& want255, const Color& found, double tolerance) {
    // The tolerance is in 0..255 units as well: a found 0.5 becomes 127.5, which matches a wanted
    // 128 within 1.0 but not within the default of 1e-4. Alpha is compared like the other
    // channels.
    const float want[] = {want255.r, want255.g, want255.b, want255.a};
    const float got[] = {found.r, found.g, found.b, found.a};
    for (int i = 0; i < 4; ++i)
        if (!(std::fabs(static_cast<double>(got[i] * 255.0f) - want[i]) <= tolerance)) return ShowColor(found);
    return std::nullopt;
}

std::string ShowFlag(bool b) { return b ? "true" : "false"; }

Found CompareFlag(bool want, bool found) {
    if (want == found) return std::nullopt;
    return ShowFlag(found);
}

// What `expect color` reads: the colour on show, or why there is none (a state, not an error:
// a renderer may get its materials later).
struct ShownColor {
    // Empty when there is no colour to read; only then does `missing` hold the reason, which
    // `expect color` gives as its failure.
    std::optional<Color> color;
    std::string missing;
};

// A UI graphic has one colour (slot 0); a renderer one a material slot.
ShownColor ColorOf(Object& o, const std::optional<int>& slot) {
    const size_t at = static_cast<size_t>(slot.value_or(0));
    // The graphic is asked for first, so an object with both a graphic and a renderer answers for
    // the graphic alone.
    if (const Graphic* g = o.GetComponent<Graphic>()) {
        if (at == 0) return {g->color, ""};
        return {std::nullopt, "no colour in slot " + std::to_string(at) + " (a UI graphic has one, in slot 0)"};
    }
    const Renderer* r = o.GetComponent<Renderer>();
    // Having neither component is an error in the command, unlike an absent slot or an empty one,
    // which are returned as `missing`.
    if (!r) throw CommandError(QuoteText(o.Path()) + " has no UI graphic or renderer");
    const size_t slots = r->sharedMaterials.size();
    if (at >= slots)
        return {std::nullopt, "no material in slot " + std::to_string(at) + " (the renderer has " +
                                  std::to_string(slots) + (slots == 1 ? " slot)" : " slots)")};
    // The slot holds the renderer's own copy once it made one, so this is the colour on show.
    const AssetRef<Material>& m = r->sharedMaterials[at];
    if (!m) return {std::nullopt, "no material in slot " + std::to_string(at) + " (it is empty)"};
    return {m->color, ""};
}

// The sprite on show: an image's (its override when set) or a sprite renderer's; false when the
// object has neither.
bool SpriteOf(const Object& o, const Sprite*& sprite) {
    if (const Image* image = o.GetComponent<Image>()) sprite = image->activeSprite().get();
    else if (const SpriteRenderer* renderer = o.GetComponent<SpriteRenderer>()) sprite = renderer->sprite.get();
    else return false;
    // True with a null sprite means the component is there but shows nothing; callers must test
    // the pointer before using it.
    return true;
}

// The 3D body goes first when both are present. Empty means no body at all, not a body at rest,
// which gives zeros.
std::optional<Vector3> VelocityOf(const Object& o) {
    if (const Rigidbody* body = o.GetComponent<Rigidbody>()) return body->velocity();
    if (const Rigidbody2D* body = o.GetComponent<Rigidbody2D>()) {
        Vector2 v = body->velocity();
        // A 2D body has no depth, so z reads 0 and an expectation with another z fails, unless its
        // tolerance allows it.
        return Vector3{v.x, v.y, 0};
    }
    return std::nullopt;
}

}  // namespace

std::string ObjectState(Object& o) {
    const Transform& t = o.transform;
    const Transform* parent = t.parent();
    std::string out = "active=" + ShowFlag(o.activeInHierarchy()) + " tag=" + QuoteText(o.tag) +
                      " parent=" + (parent ? QuoteText(parent->gameObject().Path()) : "none") +
                      " position=" + ShowVector(t.localPosition()) + " world=" + ShowVector(t.position()) +
                      " rotation=" + ShowVector(t.localEulerAngles()) + " world=" + ShowVector(t.eulerAngles()) +
                      " scale=" + ShowVector(t.localScale()) + " world=" + ShowVector(t.lossyScale());
    // ColorOf throws when the object has neither component, so this test keeps a plain object from
    // ending the description with an error.
    if (o.GetComponent<Graphic>() || o.GetComponent<Renderer>()) {
        ShownColor shown = ColorOf(o, std::nullopt);
        out += " color=" + (shown.color ? ShowColor(*shown.color) : "none");
    }
    // The key is left out when no component can show a sprite, and reads none when one is there
    // with its sprite unset.
    if (const Sprite* sprite = nullptr; SpriteOf(o, sprite))
        out += " sprite=" + (sprite ? QuoteText(sprite->name) : "none");
    if (const AudioSource* source = o.GetComponent<AudioSource>()) out += " playing=" + ShowFlag(source->isPlaying());
    if (std::optional<Vector3> v = VelocityOf(o)) out += " velocity=" + ShowVector(*v);
    return out;
}

Found Expectations::Look(const cmd::ExpectPosition& e) {
    const Transform& t = FindObject(engine_, e.path).transform;
    // The chosen space also decides what a failure prints: a local expectation reports the local
    // position, a world one the world position.
    return CompareVector(e, e.world ? t.position() : t.localPosition());
}

Found Expectations::Look(const cmd::ExpectRotation& e) {
    const Transform& t = FindObject(engine_, e.path).transform;
    // The last argument turns on the wrap at 360 degrees; positions, scales and velocities go
    // without it.
    return CompareVector(e, e.world ? t.eulerAngles() : t.localEulerAngles(), true);
}

Found Expectations::Look(const cmd::ExpectScale& e) {
    const Transform& t = FindObject(engine_, e.path).transform;
    return CompareVector(e, e.world ? t.lossyScale() : t.localScale());
}

Found Expectations::Look(const cmd::ExpectVelocity& e) {
    Object& o = FindObject(engine_, e.path);
    if (std::optional<Vector3> v = VelocityOf(o)) return CompareVector(e, *v);
    // A missing body is an error rather than a velocity of zero, so expecting 0 0 0 cannot pass on
    // an object without one.
    throw CommandError(QuoteText(o.Path()) + " has no Rigidbody or Rigidbody2D");
}

Found Expectations::Look(const cmd::ExpectTag& e) {
    const std::string& tag = FindObject(engine_, e.path).tag;
    if (tag == e.tag) return std::nullopt;
    return QuoteText(tag);
}

Found Expectations::Look(const cmd::ExpectParent& e) {
    const Transform* parent = FindObject(engine_, e.path).transform.parent();
    if (!parent) {
        // An empty e.parent asks for a root object. When the object does have a parent, that
        // expectation skips the comparison below and fails with the parent's path.
        if (!e.parent) return std::nullopt;
        return "none";
    }
    const Object& p = parent->gameObject();
    if (e.parent) {
        // An id names one object; a path is compared as a path (several objects may share one).
        bool same = e.parent->starts_with('#') ? FindObjectByRef(*engine_.scene(), *e.parent) == &p
                                              : p.Path() == *e.parent;
        if (same) return std::nullopt;
    }
    return QuoteText(p.Path());
}

Found Expectations::Look(const cmd::ExpectExists& e) {
    Scene* scene = engine_.scene();
    if (!scene) throw CommandError("no scene is loaded");
    // Uses the lookup that gives null for an absent object, since absence is a valid answer here
    // and is just what an expected false needs.
    return CompareFlag(e.exists, FindObjectByRef(*scene, e.path) != nullptr);
}

Found Expectations::Look(const cmd::ExpectCount& e) {
    std::vector<Object*> found = FindObjectsMatching(engine_, e.pattern);
    if (static_cast<int>(found.size()) == e.count) return std::nullopt;
    // The first few that matched, so a stray copy shows where it is.
    constexpr size_t kShown = 5;
    // Seven matches read as 7, then five quoted paths and ", ..." in brackets; no match reads as a
    // bare 0, as the bracket is opened only by the first path.
    std::string out = std::to_string(found.size());
    for (size_t i = 0; i < found.size() && i < kShown; ++i)
        out += (i == 0 ? " (" : ", ") + QuoteText(found[i]->Path());
    if (found.size() > kShown) out += ", ...";
    return found.empty() ? out : out + ")";
}

Found Expectations::Look(const cmd::ExpectColor& e) {
    ShownColor shown = ColorOf(FindObject(engine_, e.path), e.slot);
    // Fails the expectation with the reason instead of throwing, so a later check can succeed once
    // the material is there.
    if (!shown.color) return shown.missing;
    return CompareColor(e.value, *shown.color, e.tolerance.value_or(kExpectTolerance));
}

Found Expectations::Look(const cmd::ExpectPixel& e) {
    Scene* scene = engine_.scene();
    if (!scene) throw CommandError("no scene is loaded");
    AssetRef<Texture2D> texture = FindTexture(*scene, e.texture);
    if (!texture)
        throw CommandError("no texture " + QuoteText(e.texture) +
                           " (neither a texture asset nor <object path>/<property> of a renderer's material)");
    // Must come before GetPixel, so that it is asked only for pixels inside the texture: for 64 x
    // 32 the last one is 63, 31.
    if (e.x < 0 || e.y < 0 || e.x >= texture->width || e.y >= texture->height)
        return "no such pixel (the texture is " + std::to_string(texture->width) + " x " +
               std::to_string(texture->height) + ")";
    // Pixels are floats: within 1/255 of a channel unless told.
    return CompareColor(e.value, texture->GetPixel(e.x, e.y), e.tolerance.value_or(1.0));
}

Found Expectations::Look(const cmd::ExpectSprite& e) {
    Object& o = FindObject(engine_, e.path);
    const Sprite* sprite = nullptr;
    // Three cases follow: no component to show a sprite is an error, a component without a sprite
    // matches only an expectation of none, and a sprite is compared by name, so two sprites of the
    // same name count as equal.
    if (!SpriteOf(o, sprite)) throw CommandError(QuoteText(o.Path()) + " has no Image or SpriteRenderer");
    if (!sprite) {
        if (!e.sprite) return std::nullopt;
        return "none";
    }
    if (e.sprite && sprite->name == *e.sprite) return std::nullopt;
    return QuoteText(sprite->name);
}

Found Expectations::Look(const cmd::ExpectPlaying& e) {
    Object& o = FindObject(engine_, e.path);
    const AudioSource* source = o.GetComponent<AudioSource>();
    // Without a source the question has no answer, so even an expected false throws instead of
    // passing.
    if (!source) throw CommandError(QuoteText(o.Path()) + " has no AudioSource");
    return CompareFlag(e.playing, source->isPlaying());
}

}  // namespace aula
