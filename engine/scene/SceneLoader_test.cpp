/*
 * Exercises the scene loader from JSON text to linked objects, along with the schema it publishes
 * and the setting of single fields in a running scene. Small component and asset types are
 * registered first, so that the JSON in the tests can name them and their fields. Most loading
 * tests build a text with File, UserFields or BaseFields and pass it to Load, which returns a
 * scene that has not begun, or a FileError. Tests that need a current, begun scene register the
 * text through Provide and then call LoadNow. The shared text kGood feeds the reference test, the
 * crash test, the file check and the LiveFieldsTest fixture, so an edit to it reaches all four.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/reflect/Codec.h"
#include "engine/scene/LiveFields.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneRefs.h"
#include "engine/storage/Settings.h"

using namespace aula;

namespace {
enum class TestLoaderMode { Off, On };

// An asset kind that can point at another asset of its own kind, which lets the tests check that
// an asset's reference may name one listed after it.
struct TestLoaderClip : Asset {
    float length = 0;
    AssetRef<TestLoaderClip> next;
};
// A second asset kind, so that one name can exist in two kinds and a clip field can be offered an
// asset that does not fit it.
struct TestLoaderImage : Asset {
    int width = 0;
};

// The counters show which hooks have run: awakes goes up on creation and enables on enabling. They
// are not registered as fields, so a scene file cannot set them and a count above zero can only
// come from a hook.
struct TestLoaderBase : Behaviour {
    float speed = 0;
    Ref<Object> target;
    std::vector<Ref<Object>> targets;
    int awakes = 0, enables = 0;
    void Awake() override { ++awakes; }
    void OnEnable() override { ++enables; }
};
// Lets the tests put a derived component into a field of the base type, and be refused when a base
// component is named for a field of the derived type.
struct TestLoaderDerived : TestLoaderBase {
    int extra = 0;
};
// Has one field for each kind of value that needs its own reading: component references, assets,
// an enum, a vector, a colour and an event. Hit adds up its arguments, so hits proves both that an
// event call arrived and which number it carried.
struct TestLoaderUser : Behaviour {
    Ref<TestLoaderBase> base;
    Ref<TestLoaderDerived> derived;
    AssetRef<TestLoaderClip> clip;
    AssetRef<TestLoaderImage> image;
    TestLoaderMode mode = TestLoaderMode::Off;
    Vector3 offset;
    Color tint;
    EventList<> onDone;
    int hits = 0;
    void Hit(int n) { hits += n; }
};
// Derives from Component and not from Behaviour, so it has no enabled flag; the loader must refuse
// "enabled" on it and the schema must leave that key out.
struct TestLoaderPlain : Component {
    std::string label;
};
}  // namespace

// The schema test expects these entries in this order, each name followed by its number: "Off", 0,
// "On", 1. The error for a bad value lists them as "Off, On".
AULA_ENUM(TestLoaderMode, {{"Off", TestLoaderMode::Off}, {"On", TestLoaderMode::On}})
AULA_REGISTER_ENUM(TestLoaderMode)

AULA_ASSET("testclips", TestLoaderClip) {
    // The kind name "testclips" is the key under "assets" in a scene file and also appears in the
    // error texts. The asset's "name" is not registered here, yet files give it, because it
    // belongs to Asset.
    asset.Field("length", &TestLoaderClip::length).Field("next", &TestLoaderClip::next);
}
AULA_ASSET("testimages", TestLoaderImage) { asset.Field("width", &TestLoaderImage::width); }

AULA_TYPE(TestLoaderBase) {
    // These strings are the keys a file uses under "fields". A member left out here, such as
    // awakes, is an unknown field to the loader.
    type.Field("speed", &TestLoaderBase::speed)
        .Field("target", &TestLoaderBase::target)
        .Field("targets", &TestLoaderBase::targets);
}
// Naming the base gives this type the fields "speed", "target" and "targets", and makes its
// instances count as TestLoaderBase when a reference is resolved.
AULA_TYPE(TestLoaderDerived) { type.Base<TestLoaderBase>().Field("extra", &TestLoaderDerived::extra); }
AULA_TYPE(TestLoaderUser) {
    // Op registers Hit under a name, which is what lets an event call in a file say "method":
    // "Hit". Its int parameter is why a text "arg" is refused with "a whole number argument".
    type.Field("base", &TestLoaderUser::base)
        .Field("derived", &TestLoaderUser::derived)
        .Field("clip", &TestLoaderUser::clip)
        .Field("image", &TestLoaderUser::image)
        .Field("mode", &TestLoaderUser::mode)
        .Field("offset", &TestLoaderUser::offset)
        .Field("tint", &TestLoaderUser::tint)
        .Field("onDone", &TestLoaderUser::onDone)
        .Op("Hit", &TestLoaderUser::Hit);
}
AULA_TYPE(TestLoaderPlain) { type.Field("label", &TestLoaderPlain::label); }

namespace {

// Wraps a list of objects in a minimal valid scene. The extra text goes in raw before "objects",
// so it must be whole members that end in a comma, such as "settings": {...}, and may be left
// empty.
std::string File(const std::string& objects, const std::string& extra = "") {
    return R"({"aula": 1, "name": "T", )" + extra + R"("objects": )" + objects + "}";
}
// Root "A" with a TestLoaderBase (components/0) and a TestLoaderUser (components/1) with these fields.
std::string UserFields(const std::string& fields, const std::string& extra = "") {
    // The TestLoaderBase comes first so that references to "A" have a component of the base type
    // to find, and none of the derived type. The JSON pointer kUser depends on this order.
    return File(R"([{"name": "A", "components": [{"type": "TestLoaderBase"},
                   {"type": "TestLoaderUser", "fields": )" + fields + "}]}]",
                extra);
}
// A single TestLoaderBase on root "A", which puts its fields at kBase.
std::string BaseFields(const std::string& fields) {
    return File(R"([{"name": "A", "components": [{"type": "TestLoaderBase", "fields": )" + fields + "}]}]");
}
// JSON pointers to the "fields" objects that UserFields and BaseFields produce; expected error
// places are built by adding to them, as in kBase + "/targets/1" for the second entry of a list.
const std::string kUser = "/objects/0/components/1/fields";
const std::string kBase = "/objects/0/components/0/fields";

struct Loaded {
    std::unique_ptr<Scene> scene;
    FileError error;
};
// Reads the text under the file name "t.json" with build index -1. The scene is handed to the
// caller and does not become the engine's current one, so its hooks have not run and e.scene()
// stays as it was.
Loaded Load(Engine& e, std::string_view text) {
    Loaded l;
    l.scene = LoadSceneText(e, text, "t.json", -1, l.error);
    return l;
}

// One text that must be refused, with the place and part of the message that the error must give.
struct BadCase {
    const char* what;
    std::string text;
    // Either "line N, column M", counted from 1, when the text cannot be read as JSON, or a JSON
    // pointer to the faulty value once it can. The root of the document is written "/".
    std::string where;
    std::string expected;  // a fragment of what was expected
};

std::vector<BadCase> BadCases() {
    // Columns count characters and not bytes: in the UTF-8 case the two-byte ñ is column 35, so
    // the bad byte after it is column 36. For a number out of range the column is that of its last
    // digit: 1e400 covers columns 65 to 69, and 69 is reported. A missing key is reported at the
    // object that lacks it, an unknown or repeated key at the key itself.
    return {
        {"syntax error", "{\n  \"aula\": 1,\n  \"objects\": [x]\n}", "line 3, column 15", "valid JSON"},
        {"empty text", "", "line 1, column 1", "valid JSON"},
        {"bad UTF-8 counts characters", "{\"aula\": 1, \"objects\": [{\"name\": \"ñ\xff\"}]}", "line 1, column 36",
         "valid JSON"},
        {"text after the scene", R"({"aula": 1, "objects": []} x)", "line 1, column 28", "end of input"},
        {"not an object", "[]", "/", "a scene"},
        {"no version", R"({"objects": []})", "/", "\"aula\": 1"},
        {"other version", R"({"aula": 2, "objects": []})", "/aula", "format version 1"},
        {"no objects", R"({"aula": 1})", "/", "\"objects\""},
        {"unknown top key", R"({"aula": 1, "objetos": [], "objects": []})", "/objetos",
         R"(one of the keys "aula", "name", "settings", "assets", "objects" (not "objetos"))"},
        {"key given twice", File(R"([{"name": "A", "name": "B"}])"), "/objects/0/name", "\"name\" is given twice"},
        {"number out of range", File(R"([{"name": "A", "position": [1e400, 0, 0]}])"), "line 1, column 69",
         "a number in range"},
        {"unknown object key", File(R"([{"name": "A", "colour": [1, 0, 0]}])"), "/objects/0/colour",
         "(not \"colour\")"},
        {"object without name", File(R"([{"id": "a"}])"), "/objects/0", "a \"name\""},
        {"wrong vector length", File(R"([{"name": "A", "position": [1, 2]}])"), "/objects/0/position", "[x, y, z]"},
        {"vector element", File(R"([{"name": "A", "scale": [1, "2", 3]}])"), "/objects/0/scale/1", "a number"},
        {"active not a flag", File(R"([{"name": "A", "active": "yes"}])"), "/objects/0/active", "true or false"},
        {"children not a list", File(R"([{"name": "A", "children": {}}])"), "/objects/0/children", "an array"},
        {"duplicate id", File(R"([{"name": "A", "id": "x"}, {"name": "B", "children": [{"name": "C", "id": "x"}]}])"),
         "/objects/1/children/0/id", R"("x" is already the id of "A")"},
        {"unregistered component", File(R"([{"name": "A", "components": [{"type": "TestLoaderNope"}]}])"),
         "/objects/0/components/0/type", "a registered component type (no type \"TestLoaderNope\")"},
        {"component without type", File(R"([{"name": "A", "components": [{"fields": {}}]}])"),
         "/objects/0/components/0", "a \"type\""},
        {"enabled on a plain component", File(R"([{"name": "A", "components": [{"type": "TestLoaderPlain", "enabled": false}]}])"),
         "/objects/0/components/0/enabled", "TestLoaderPlain is not a behaviour"},
        {"unknown field", BaseFields(R"({"velocidad": 1})"), kBase + "/velocidad",
         "a field of TestLoaderBase (it has no \"velocidad\")"},
        {"wrong value type", BaseFields(R"({"speed": "fast"})"), kBase + "/speed", "a number"},
        {"missing object path", BaseFields(R"({"targets": [{"ref": "A"}, {"ref": "A/Nope"}]})"), kBase + "/targets/1",
         "an object path that exists (no object \"A/Nope\")"},
        {"unknown id", BaseFields(R"({"target": {"ref": "#nope"}})"), kBase + "/target", "no object with id \"nope\""},
        {"reference as text", BaseFields(R"({"target": "A"})"), kBase + "/target", "an object reference"},
        {"extra key in reference", BaseFields(R"({"target": {"ref": "A", "path": "x"}})"), kBase + "/target/path",
         "only \"ref\" and \"component\""},
        {"wrong component type", UserFields(R"({"derived": {"ref": "A", "component": "TestLoaderBase"}})"),
         kUser + "/derived", R"(a component of type TestLoaderDerived ("TestLoaderBase" is not one))"},
        {"component not on the object", UserFields(R"({"base": {"ref": "A", "component": "TestLoaderDerived"}})"),
         kUser + "/base", R"(a TestLoaderDerived component on "A" (it has none))"},
        {"no component of the field's type", UserFields(R"({"derived": {"ref": "A"}})"), kUser + "/derived",
         "a TestLoaderDerived component on \"A\""},
        {"unregistered type in reference", UserFields(R"({"base": {"ref": "A", "component": "Nope"}})"),
         kUser + "/base", "no type \"Nope\""},
        {"unknown asset", UserFields(R"({"clip": {"asset": "nada"}})"), kUser + "/clip", "no asset \"nada\""},
        {"asset of another kind", UserFields(R"({"clip": {"asset": "pic"}})", R"("assets": {"testimages": [{"name": "pic"}]}, )"),
         kUser + "/clip", "\"pic\" is another kind"},
        {"unknown asset kind", File("[]", R"("assets": {"nopes": []}, )"), "/assets/nopes", "no kind \"nopes\""},
        {"unknown asset field", File("[]", R"("assets": {"testclips": [{"name": "c", "len": 1}]}, )"),
         "/assets/testclips/0/len", "a field of testclips (it has no \"len\")"},
        {"asset named twice", File("[]", R"("assets": {"testclips": [{"name": "c"}, {"name": "c"}]}, )"),
         "/assets/testclips/1/name", "\"c\" is given twice"},
        {"bad value in an asset", File("[]", R"("assets": {"testclips": [{"name": "c", "next": {"asset": "d"}}]}, )"),
         "/assets/testclips/0/next", "no asset \"d\""},
        {"enum value", UserFields(R"({"mode": "Maybe"})"), kUser + "/mode", "one of Off, On"},
        {"event call to a missing operation",
         UserFields(R"({"onDone": [{"target": {"ref": "A", "component": "TestLoaderUser"}, "method": "Nope"}]})"),
         kUser + "/onDone/0/method", "it has no 'Nope'"},
        {"event call argument",
         UserFields(R"({"onDone": [{"target": {"ref": "A", "component": "TestLoaderUser"}, "method": "Hit", "arg": "x"}]})"),
         kUser + "/onDone/0/arg", "a whole number argument"},
        {"negative time scale", File("[]", R"("settings": {"timeScale": -1}, )"), "/settings/timeScale", "0 or more"},
        {"unknown setting", File("[]", R"("settings": {"gravedad": [0, 0, 0]}, )"), "/settings/gravedad",
         "\"gravity\", \"gravity2d\", \"timeScale\""},
        {"deep nesting", std::string(5000, '['), [] {
             std::string p;
             // The outermost array is level 1 and has an empty pointer, and each "/0" goes one
             // level down. 256 of them therefore name the array at level 257, the first one past
             // the limit.
             for (int i = 0; i < 256; ++i) p += "/0";
             return p;
         }(), "at most 256 levels of nesting"},
    };
}

TEST(SceneLoader, BadFilesNameThePlaceAndWhatWasExpected) {
    // One engine serves every case, so a failed load that left something behind in it would show
    // in the checks after the loop.
    Engine e(Registry::Builtin());
    for (const BadCase& c : BadCases()) {
        SCOPED_TRACE(c.what);
        Loaded l = Load(e, c.text);
        EXPECT_EQ(l.scene, nullptr);
        EXPECT_EQ(l.error.file, "t.json");
        EXPECT_EQ(l.error.where, c.where);
        // Only a fragment is compared, so the rest of the wording may change without touching the
        // table.
        EXPECT_NE(l.error.expected.find(c.expected), std::string::npos) << l.error.expected;
    }
    // LoadSceneText reports through its FileError alone: after all the failures there is still no
    // current scene and nothing in the log. Writing to the log is left to the path through
    // LoadNow.
    EXPECT_EQ(e.scene(), nullptr);
    EXPECT_TRUE(e.log().Lines().empty());
}

TEST(SceneLoader, MessageNamesFilePlaceAndExpectation) {
    Engine e(Registry::Builtin());
    Loaded l = Load(e, BaseFields(R"({"speed": "fast"})"));
    EXPECT_EQ(l.error.Message(), "t.json: " + kBase + "/speed: expected a number");
}

// A valid scene in which Canvas, the first object, refers to Panel by path and by id before Panel
// has appeared in the text. Clip "a" likewise names clip "b", which follows it, and the name "a"
// is used by both asset kinds. The null in "targets" is a valid empty reference.
const char* kGood = R"({
  "aula": 1, "name": "Good",
  "settings": {"gravity": [0, -5, 0], "gravity2d": [0, -2], "timeScale": 0.5},
  "assets": {
    "testclips": [{"name": "a", "length": 0.5, "next": {"asset": "b"}}, {"name": "b", "length": 2}],
    "testimages": [{"name": "a", "width": 64}]
  },
  "objects": [
    {"name": "Canvas", "components": [{"type": "TestLoaderUser", "fields": {
       "base": {"ref": "Canvas/Panel", "component": "TestLoaderDerived"},
       "derived": {"ref": "#panel"},
       "clip": {"asset": "a"}, "image": {"asset": "a"},
       "mode": "On", "offset": [1, 2, 3], "tint": [1, 0, 0],
       "onDone": [{"target": {"ref": "#panel", "component": "TestLoaderUser"}, "method": "Hit", "arg": 2}]}}],
     "children": [
       {"name": "Panel", "id": "panel", "tag": "Player", "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
        "components": [
          {"type": "TestLoaderDerived", "fields": {"speed": 3, "extra": 7, "target": {"ref": "Canvas"},
                                                   "targets": [{"ref": "Later"}, null]}},
          {"type": "TestLoaderUser"}]}]},
    {"name": "Later"}
  ]
})";

TEST(SceneLoader, ReferencesPointForwardByPathAndId) {
    Engine e(Registry::Builtin());
    Loaded l = Load(e, kGood);
    ASSERT_NE(l.scene, nullptr) << l.error.Message();
    Scene& s = *l.scene;
    EXPECT_EQ(s.name(), "Good");
    // The scene is complete and linked at this point but has not begun, which is why the hook
    // count further down must still be zero.
    EXPECT_FALSE(s.Begun());
    Object* canvas = s.FindPath("Canvas");
    Object* panel = s.FindPath("Canvas/Panel");
    ASSERT_TRUE(canvas && panel);
    auto* user = canvas->GetComponent<TestLoaderUser>();
    auto* derived = panel->GetComponent<TestLoaderDerived>();
    ASSERT_TRUE(user && derived);
    EXPECT_EQ(user->base.Get(), derived);     // a field of the base type holding a derived component
    EXPECT_EQ(user->derived.Get(), derived);  // no "component": the first of the field's type
    EXPECT_EQ(user->mode, TestLoaderMode::On);
    EXPECT_EQ(user->offset, Vector3(1, 2, 3));
    // The file gives three numbers for the colour, and alpha is then 1.
    EXPECT_EQ(user->tint, Color(1, 0, 0, 1));
    EXPECT_EQ(derived->speed, 3);
    EXPECT_EQ(derived->extra, 7);
    EXPECT_EQ(derived->target.Get(), canvas);
    // A null entry keeps its place in the list: the size is 2 and the second reference is empty.
    ASSERT_EQ(derived->targets.size(), 2u);
    EXPECT_EQ(derived->targets[0].Get(), s.FindPath("Later"));
    EXPECT_EQ(derived->targets[1].Get(), nullptr);
    EXPECT_EQ(panel->tag, "Player");
    EXPECT_EQ(panel->transform.localPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(panel->transform.localEulerAngles(), Vector3(0, 90, 0));
    EXPECT_EQ(panel->transform.localScale(), Vector3(2, 2, 2));
    EXPECT_EQ(derived->awakes, 0);  // not begun: no hooks yet

    // One name in two kinds: each field gets the asset of its own kind.
    ASSERT_TRUE(user->clip && user->image);
    EXPECT_EQ(user->clip->length, 0.5f);
    EXPECT_EQ(user->image->width, 64);
    ASSERT_TRUE(user->clip->next);
    EXPECT_EQ(user->clip->next->name, "b");
    EXPECT_EQ(user->clip->next->length, 2);

    EXPECT_EQ(s.settings().gravity, Vector3(0, -5, 0));
    EXPECT_EQ(s.settings().gravity2d, Vector2(0, -2));
    EXPECT_EQ(s.settings().timeScale, 0.5f);

    // Checks that the event's target was linked as well: the file's call is Hit with "arg" 2, so
    // the hits of Panel's TestLoaderUser go from 0 to 2.
    user->onDone.Invoke();
    EXPECT_EQ(panel->GetComponent<TestLoaderUser>()->hits, 2);
}

TEST(SceneLoader, NameDefaultsToTheFileName) {
    Engine e(Registry::Builtin());
    FileError error;
    // With no "name" in the text, the scene takes the file's name without folder and extension:
    // "content/Pares.json" gives "Pares". The build index 3 is passed on unchanged.
    auto s = LoadSceneText(e, R"({"aula": 1, "objects": []})", "content/Pares.json", 3, error);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->name(), "Pares");
    EXPECT_EQ(s->buildIndex(), 3);
}

// Serves one scene text as build scene 0.
void Provide(Engine& e, std::string text) {
    // The lambda keeps its own copy of the text, since it runs at a later LoadNow, after Provide
    // has returned. The text is parsed again on each call, so repeated loads do not share a scene.
    // On failure the FileError becomes the provider's error string and a null scene is returned.
    e.scenes().SetProvider(
        [text](Engine& engine, int n, std::string& error) {
            FileError fe;
            auto s = LoadSceneText(engine, text, "t.json", n, fe);
            if (!s) error = fe.Message();
            return s;
        },
        1);
}

TEST(SceneLoader, InactiveObjectsAndDisabledBehavioursAtBegin) {
    Engine e(Registry::Builtin());
    Provide(e, File(R"([
        {"name": "On", "components": [{"type": "TestLoaderBase"}, {"type": "TestLoaderBase", "enabled": false}]},
        {"name": "Off", "active": false, "components": [{"type": "TestLoaderBase"}],
         "children": [{"name": "Child", "components": [{"type": "TestLoaderBase"}]}]}])"));
    // LoadNow makes the scene current and begins it, so unlike after Load the hooks have run by
    // the next line.
    ASSERT_TRUE(e.LoadNow(0));
    Scene& s = *e.scene();
    auto on = s.FindPath("On")->GetComponents<TestLoaderBase>();
    ASSERT_EQ(on.size(), 2u);
    EXPECT_EQ(on[0]->awakes, 1);
    EXPECT_EQ(on[0]->enables, 1);
    EXPECT_EQ(on[1]->awakes, 1);  // creation hooks run whatever the enabled flag
    EXPECT_EQ(on[1]->enables, 0);
    EXPECT_FALSE(on[1]->enabled());
    Object* off = s.FindPath("Off");
    Object* child = s.FindPath("Off/Child");
    // Being active is kept in two parts: Child's own flag is true, but it is not active in the
    // hierarchy because its parent is off. Neither object's components have had Awake at this
    // point.
    EXPECT_FALSE(off->activeSelf());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_EQ(off->GetComponent<TestLoaderBase>()->awakes, 0);
    EXPECT_EQ(child->GetComponent<TestLoaderBase>()->awakes, 0);
    // Turning the parent on also enables the components of Child, whose own flag was true from the
    // start.
    off->SetActive(true);
    EXPECT_EQ(off->GetComponent<TestLoaderBase>()->enables, 1);
    EXPECT_EQ(child->GetComponent<TestLoaderBase>()->enables, 1);
}

TEST(SceneLoader, BadFileLeavesTheCurrentSceneUntouched) {
    Engine e(Registry::Builtin());
    // A scene that is already current, with one object in it, so that a failed load has something
    // it could damage.
    Scene& before = e.NewScene("Before");
    before.CreateObject("Keep");
    // Valid up to its last object, with a time scale that must not reach the engine.
    Provide(e, File(R"([{"name": "A", "components": [{"type": "TestLoaderBase"}]}, {"name": 5}])",
                    R"("settings": {"timeScale": 0}, )"));
    // The file fails at its second object, after its settings and its first object were valid.
    // Nothing of it may show: the current scene is the same object, it has no "A", and the time
    // scale is still 1 and not 0.
    EXPECT_FALSE(e.LoadNow(0));
    EXPECT_EQ(e.scene(), &before);
    EXPECT_NE(before.FindPath("Keep"), nullptr);
    EXPECT_EQ(before.FindPath("A"), nullptr);
    EXPECT_EQ(e.time().timeScale, 1);
    // The failure is logged exactly once, with the file, the place and the expectation in one
    // line.
    ASSERT_EQ(e.log().Lines().size(), 1u);
    EXPECT_NE(e.log().Lines()[0].text.find("t.json: /objects/1/name: expected a string"), std::string::npos)
        << e.log().Lines()[0].text;
}

TEST(SceneLoader, TimeScaleAppliesWhenTheSceneBecomesCurrent) {
    Engine e(Registry::Builtin());
    Provide(e, File("[]", R"("settings": {"timeScale": 0.25}, )"));
    ASSERT_TRUE(e.LoadNow(0));
    // The counterpart of the failed load: the scene's setting reaches the engine's clock once the
    // load has succeeded.
    EXPECT_EQ(e.time().timeScale, 0.25f);
}

TEST(SceneLoader, DeepHierarchyWithinTheLimitLoads) {
    std::string objects = "{\"name\": \"N\"}";
    // Wraps the text from the inside out, 100 times around the innermost object, which makes 101
    // objects. Each wrap adds two JSON levels, an object and its "children" array, so the whole
    // file is 1 + 1 + 101 + 100 = 203 levels deep, under the limit of 256.
    for (int i = 0; i < 100; ++i) objects = "{\"name\": \"N\", \"children\": [" + objects + "]}";
    Engine e(Registry::Builtin());
    Loaded l = Load(e, File("[" + objects + "]"));
    ASSERT_NE(l.scene, nullptr) << l.error.Message();
    EXPECT_EQ(l.scene->AllObjects().size(), 101u);
}

TEST(SceneLoader, ManyObjectsReferringForward) {
    const int n = 5000;
    std::string objects = "[";
    for (int i = 0; i < n; ++i) {
        // The references form a ring: object i names i + 1, and the last, O4999, wraps round to
        // O0. All but that one point at an object that comes later in the file.
        std::string next = std::to_string((i + 1) % n);
        objects += (i ? "," : "") + std::string(R"({"name": "O)") + std::to_string(i) +
                   R"(", "components": [{"type": "TestLoaderBase", "fields": {"target": {"ref": "O)" + next + R"("}}}]})";
    }
    Engine e(Registry::Builtin());
    Loaded l = Load(e, File(objects + "]"));
    ASSERT_NE(l.scene, nullptr) << l.error.Message();
    EXPECT_EQ(l.scene->FindPath("O0")->GetComponent<TestLoaderBase>()->target.Get(), l.scene->FindPath("O1"));
    EXPECT_EQ(l.scene->FindPath("O4999")->GetComponent<TestLoaderBase>()->target.Get(), l.scene->FindPath("O0"));
}

// Ids by the thousand (the table grows many times while the file is read): each finds its own
// object, from the file and from the running scene, and one given again is still refused.
TEST(SceneLoader, ManyIdsEachFindTheirObject) {
    const int n = 3000;
    std::string objects;
    // The ids form the same kind of ring as the paths above, O0 with id "o0" naming "#o1" and
    // O2999 naming "#o0". The id table starts at 64 slots and is kept at most half full, so 3000
    // ids take it through seven doublings to 8192.
    for (int i = 0; i < n; ++i)
        objects += (i ? "," : "") + std::string(R"({"name": "O)") + std::to_string(i) + R"(", "id": "o)" +
                   std::to_string(i) + R"(", "components": [{"type": "TestLoaderBase", "fields": {"target": {"ref": "#o)" +
                   std::to_string((i + 1) % n) + R"("}}}]})";
    Engine e(Registry::Builtin());
    Loaded l = Load(e, File("[" + objects + "]"));
    ASSERT_NE(l.scene, nullptr) << l.error.Message();
    for (int i = 0; i < n; ++i) {
        Object* o = l.scene->FindPath("O" + std::to_string(i));
        // Asks for the object by id and by path and expects the same one. ASSERT stops the test at
        // the first mismatch, so a broken table does not print thousands of failures.
        ASSERT_EQ(FindObjectByRef(*l.scene, "#o" + std::to_string(i)), o);
        EXPECT_EQ(o->GetComponent<TestLoaderBase>()->target.Get(), l.scene->FindPath("O" + std::to_string((i + 1) % n)));
    }
    // "o3000" is one past the last id given, so the probe must end at an empty slot and not at
    // some neighbour's entry.
    EXPECT_EQ(FindObjectByRef(*l.scene, "#o" + std::to_string(n)), nullptr);
    EXPECT_EQ(FindObjectByRef(*l.scene, "#"), nullptr);

    // The extra object comes after the 3000 others, so its index is 3000 and the error is placed
    // at "/objects/3000/id". The message must name O1234, the object that already has the id,
    // which shows that its entry survived the growth.
    Loaded again = Load(e, File("[" + objects + R"(, {"name": "Otra", "id": "o1234"}])"));
    EXPECT_EQ(again.scene, nullptr);
    EXPECT_EQ(again.error.where, "/objects/" + std::to_string(n) + "/id");
    EXPECT_EQ(again.error.expected, R"(a unique id ("o1234" is already the id of "O1234"))");
}

TEST(SceneLoader, PathsFindTheFirstMatchInHierarchyOrder) {
    Engine e(Registry::Builtin());
    Loaded l = Load(e, File(R"([
        {"name": "A", "children": [{"name": "B"}]},
        {"name": "A", "children": [{"name": "C", "id": "second"}]},
        {"name": "R", "components": [{"type": "TestLoaderBase", "fields": {"targets": [{"ref": "A/C"}, {"ref": "A"}]}}]}])"));
    ASSERT_NE(l.scene, nullptr) << l.error.Message();
    auto* b = l.scene->FindPath("R")->GetComponent<TestLoaderBase>();
    auto roots = l.scene->Roots();
    // "A/C" is matched as a whole path: the first root called "A" has only "B" below it, so the
    // search goes on to the second one. "A" alone stops at the first root.
    EXPECT_EQ(b->targets[0].Get(), l.scene->FindPath("A/C"));
    EXPECT_EQ(b->targets[0].Get()->transform.parent(), &roots[1]->transform);
    EXPECT_EQ(b->targets[1].Get(), roots[0]);
}

// Every value of a good file replaced by every kind of value, and every prefix of it: each load
// ends in a scene or in an error that says where, never in a crash.
void CollectPointers(const json& j, const std::string& at, std::vector<std::string>& out) {
    // Adds the place itself before going into it, so the list starts with "" for the whole
    // document. Keys are joined in without escaping, which holds as long as the keys of the
    // document contain no "/" or "~", as in kGood.
    out.push_back(at);
    if (j.is_object())
        for (auto& [k, v] : j.items()) CollectPointers(v, at + "/" + k, out);
    if (j.is_array())
        for (size_t i = 0; i < j.size(); ++i) CollectPointers(j[i], at + "/" + std::to_string(i), out);
}

TEST(SceneLoader, NoInputCrashes) {
    Engine e(Registry::Builtin());
    json good = json::parse(kGood);
    std::vector<std::string> pointers;
    CollectPointers(good, "", pointers);
    // One value of each JSON type, with a negative fraction and a nested array besides, so that a
    // reader meets both wrong types and numbers outside its range.
    const json replacements[] = {nullptr, 7, -1.5, "x", json::array(), json::object(), true, json::parse("[[[{}]]]")};
    int loaded = 0;
    for (auto& p : pointers) {
        for (auto& r : replacements) {
            // Starts from a fresh copy each time, so exactly one value differs from the good file
            // and a failure message can name it.
            json doc = good;
            if (p.empty()) doc = r;
            else doc[json::json_pointer(p)] = r;
            Loaded l = Load(e, doc.dump());
            if (l.scene) ++loaded;
            else EXPECT_FALSE(l.error.where.empty()) << p << " = " << r.dump();
        }
    }
    EXPECT_GT(loaded, 0);  // some replacements are valid (nulls for references, other numbers)
    std::string text = kGood;
    // Stops one short of the full length, so each prefix lacks at least the closing brace and
    // cannot be valid JSON. The first one, of length 0, is the empty text.
    for (size_t n = 0; n < text.size(); ++n) {
        Loaded l = Load(e, std::string_view(text).substr(0, n));
        EXPECT_EQ(l.scene, nullptr);
        // rfind with start 0 matches only at the very beginning, so this asks that the place
        // starts with "line ": a cut-off text must be reported as a syntax error and never as a
        // JSON pointer.
        EXPECT_EQ(l.error.where.rfind("line ", 0), 0u) << n;
    }
    EXPECT_EQ(e.scene(), nullptr);
}

TEST(SceneLoader, CheckSceneFile) {
    // The process id in the folder name keeps test runs that go on at the same time out of each
    // other's files.
    auto dir = std::filesystem::temp_directory_path() / ("aula_loader_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto write = [&](const char* name, const std::string& text) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the file is complete before its path is returned.
        std::ofstream(dir / name) << text;
        return (dir / name).string();
    };
    FileError error;
    EXPECT_TRUE(CheckSceneFile(Registry::Builtin(), write("good.json", kGood), error)) << error.Message();
    std::string bad = write("bad.json", BaseFields(R"({"speed": "fast"})"));
    EXPECT_FALSE(CheckSceneFile(Registry::Builtin(), bad, error));
    // Here the message starts with the full path that was passed in, where the text-based tests
    // have "t.json".
    EXPECT_EQ(error.Message(), bad + ": " + kBase + "/speed: expected a number");
    std::string missing = (dir / "missing.json").string();
    EXPECT_FALSE(CheckSceneFile(Registry::Builtin(), missing, error));
    EXPECT_EQ(error.file, missing);
    EXPECT_NE(error.Message().find("expected a readable file"), std::string::npos);
    // A path that exists but is a folder is refused too, and the error says so instead of speaking
    // of a syntax error.
    EXPECT_FALSE(CheckSceneFile(Registry::Builtin(), dir.string(), error));
    EXPECT_NE(error.expected.find("folder"), std::string::npos);
    std::filesystem::remove_all(dir);
}

TEST(SceneSchema, DescribesObjectsComponentsAssetsAndEnums) {
    json s = SceneSchema(Registry::Builtin());
    EXPECT_EQ(s["$schema"], "https://json-schema.org/draft/2020-12/schema");
    EXPECT_EQ(s["required"], json::array({"aula", "objects"}));
    EXPECT_EQ(s["properties"]["objects"]["items"]["$ref"], "#/$defs/object");
    const json& defs = s["$defs"];
    // The object definition refers to itself for "children", so a schema of fixed size describes a
    // hierarchy of whatever depth.
    EXPECT_EQ(defs["object"]["properties"]["children"]["items"]["$ref"], "#/$defs/object");
    EXPECT_EQ(defs["object"]["properties"]["components"]["items"]["$ref"], "#/$defs/component");
    EXPECT_NE(std::find(defs["component"]["oneOf"].begin(), defs["component"]["oneOf"].end(),
                        json{{"$ref", "#/$defs/component.TestLoaderDerived"}}),
              defs["component"]["oneOf"].end());
    const json& derived = defs["component.TestLoaderDerived"]["properties"];
    EXPECT_EQ(derived["type"]["const"], "TestLoaderDerived");
    EXPECT_TRUE(derived["fields"]["properties"].contains("speed"));  // inherited
    EXPECT_TRUE(derived["fields"]["properties"].contains("extra"));
    // This is what makes an editor mark a misspelt field, in line with the loader, which refuses
    // unknown fields.
    EXPECT_EQ(derived["fields"]["additionalProperties"], false);
    EXPECT_TRUE(derived.contains("enabled"));
    EXPECT_FALSE(defs["component.TestLoaderPlain"]["properties"].contains("enabled"));
    // The enum's names and numbers are both valid in the schema, and the list is written out in
    // the field as well as in a definition of its own.
    EXPECT_EQ(defs["component.TestLoaderUser"]["properties"]["fields"]["properties"]["mode"]["enum"],
              json::array({"Off", 0, "On", 1}));
    EXPECT_EQ(defs["enum.TestLoaderMode"]["enum"], json::array({"Off", 0, "On", 1}));
    EXPECT_EQ(s["properties"]["assets"]["properties"]["testclips"]["items"]["$ref"], "#/$defs/asset.testclips");
    EXPECT_TRUE(defs["asset.testclips"]["properties"].contains("next"));
    EXPECT_EQ(defs["asset.testclips"]["required"], json::array({"name"}));
}

// ---- fields of a running scene ---------------------------------------------------------------

struct LiveFieldsTest : ::testing::Test {
    Engine e{Registry::Builtin()};
    TestLoaderDerived* panel = nullptr;
    TestLoaderUser* user = nullptr;
    void SetUp() override {
        Provide(e, kGood);
        // A failed ASSERT in SetUp keeps the test body from running, so the bodies can use panel
        // and user without checking them.
        ASSERT_TRUE(e.LoadNow(0));
        panel = e.scene()->FindPath("Canvas/Panel")->GetComponent<TestLoaderDerived>();
        user = e.scene()->FindPath("Canvas")->GetComponent<TestLoaderUser>();
    }
    // Follows the result of FindField without a check, so the name must be a registered field of
    // the component, whether its own or inherited.
    const FieldInfo& Field(const Component& c, const char* name) { return *c.Type()->FindField(name); }
    void Set(Component& c, const char* field, const char* value) {
        // The value is JSON text, so a string value needs its own quotes inside the literal.
        SetFieldFromJson(c, Field(c, field), json::parse(value), *e.scene());
    }
    // The LoadError a bad value gives.
    LoadError SetBad(Component& c, const char* field, const char* value) {
        try {
            Set(c, field, value);
        } catch (const LoadError& err) {
            return err;
        }
        // A value that was accepted is recorded as a failure, and the test goes on with an empty
        // error. ASSERT cannot be used here because it returns without a value, which a function
        // returning LoadError does not allow.
        ADD_FAILURE() << field << " = " << value << " was accepted";
        return LoadError("", "");
    }
};

TEST_F(LiveFieldsTest, SetsValuesAndReferencesByPath) {
    Set(*panel, "speed", "5");
    Set(*panel, "targets", R"([{"ref": "Later"}, {"ref": "Canvas/Panel"}])");
    Set(*user, "base", R"({"ref": "Canvas/Panel", "component": "TestLoaderDerived"})");
    Set(*user, "clip", R"({"asset": "b"})");
    EXPECT_EQ(panel->speed, 5);
    EXPECT_EQ(panel->targets[1].Get(), &panel->gameObject());
    EXPECT_EQ(user->base.Get(), panel);
    EXPECT_EQ(user->clip->name, "b");
    EXPECT_EQ(GetFieldJson(*panel, Field(*panel, "speed")), json(5.0));
    // Object references are read back as plain paths, not in the {"ref": ...} form in which they
    // were set.
    EXPECT_EQ(GetFieldJson(*panel, Field(*panel, "targets")), json::array({"Later", "Canvas/Panel"}));
}

// The file's ids stay with the running scene; a destroyed object's id finds nothing.
TEST_F(LiveFieldsTest, SetsReferencesByTheFilesIds) {
    Set(*panel, "target", R"({"ref": "#panel"})");
    EXPECT_EQ(panel->target.Get(), &panel->gameObject());
    EXPECT_EQ(FindObjectByRef(*e.scene(), "#panel"), &panel->gameObject());
    EXPECT_EQ(FindObjectByRef(*e.scene(), "Canvas/Panel"), &panel->gameObject());
    // Ids are compared exactly, so a different capital letter is a different id.
    EXPECT_EQ(FindObjectByRef(*e.scene(), "#Panel"), nullptr);
    // Destroys the object that owns the panel component, so the panel pointer must not be used
    // after this line.
    e.scene()->DestroyImmediate(&panel->gameObject());
    EXPECT_EQ(FindObjectByRef(*e.scene(), "#panel"), nullptr);
}

TEST_F(LiveFieldsTest, BadValuesThrowAndLeaveTheFieldAsItWas) {
    struct Case {
        Component* c;
        const char* field;
        const char* value;
        // Counted from the value being set and not from a whole file: "/" is the value itself and
        // "/1" its second element.
        const char* pointer;
        const char* expected;
    };
    // Two of these values begin well and go wrong later: the list has a valid "Later" before
    // "Nope", and the vector a valid 4 before the text. They show that a field is not left half
    // written.
    const Case cases[] = {
        {panel, "target", R"({"ref": "#nadie"})", "/", "no object with id \"nadie\""},
        {panel, "targets", R"([{"ref": "Later"}, {"ref": "Nope"}])", "/1", "no object \"Nope\""},
        {user, "offset", R"([4, "x", 6])", "/1", "a number"},
        {user, "tint", R"([0, 0])", "/", "a colour"},
        {user, "clip", R"({"asset": "nada"})", "/", "no asset \"nada\""},
        {user, "derived", R"({"ref": "Canvas", "component": "TestLoaderUser"})", "/", "is not one"},
    };
    json before[std::size(cases)];
    // Takes the old values before the first bad one is set, so a later case also notices if an
    // earlier one changed its field.
    for (size_t i = 0; i < std::size(cases); ++i) before[i] = GetFieldJson(*cases[i].c, Field(*cases[i].c, cases[i].field));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.value);
        LoadError err = SetBad(*c.c, c.field, c.value);
        EXPECT_EQ(err.pointer, c.pointer);
        EXPECT_NE(err.expected.find(c.expected), std::string::npos) << err.expected;
        EXPECT_EQ(GetFieldJson(*c.c, Field(*c.c, c.field)), before[i]);
    }
}

TEST_F(LiveFieldsTest, AssetOfAnotherKindLeavesTheFieldAsItWas) {
    e.scene()->assets().Add(std::make_shared<TestLoaderImage>());
    // The asset is reached through All().back() because it was just added last. It gets a name
    // that no clip has, so the lookup can only find the image.
    e.scene()->assets().All().back()->name = "pic";
    LoadError err = SetBad(*user, "clip", R"({"asset": "pic"})");
    EXPECT_NE(err.expected.find("another kind"), std::string::npos);
    // The clip is still "a", the one the file gave it.
    EXPECT_EQ(user->clip->name, "a");
}

}  // namespace
