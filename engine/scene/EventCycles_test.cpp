/*
 * Runs small JSON scenes through the cycle search and compares the warning lines with exact
 * expected text. A table supplies the objects under Canvas as JSON snippets, which are wrapped
 * into one scene text. That text is then read twice: loaded into a scene that is searched
 * directly, and parsed into a document for the scene check. Both results have to match before one
 * is compared with the table's lines.
 */
#include "engine/scene/EventCycles.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/JsonText.h"
#include "engine/scene/SceneLoader.h"

namespace aula {
namespace {

// A button under Canvas whose clicks press the buttons named in `presses` ("" for none).
std::string ButtonPressing(const std::string& name, std::initializer_list<const char*> presses) {
    std::string calls;
    // Order matters: the search follows a list's calls as written, so {"B", "C"} yields the cycle
    // through B before the one through C. An empty list leaves onClick as [], and the button then
    // never becomes a node.
    for (const char* p : presses)
        calls += std::string(calls.empty() ? "" : ", ") + R"({"target": {"ref": "Canvas/)" + p +
                 R"(", "component": "Button"}, "method": "Press"})";
    return R"({"name": ")" + name + R"(", "components": [{"type": "Button", "fields": {"onClick": [)" + calls + "]}}]}";
}

// The cycles of a scene with these objects under Canvas, found in the loaded scene and by the
// check from what its load made (the two must agree).
std::vector<std::string> CyclesOf(const std::vector<std::string>& children) {
    std::string list;
    for (const std::string& c : children) list += (list.empty() ? "" : ", ") + c;
    const std::string text = R"({"aula": 1, "objects": [{"name": "Canvas", "children": [)" + list + "]}]}";
    Engine e(Registry::Builtin());
    FileError error;
    auto scene = LoadSceneText(e, text, "ciclo.json", -1, error);
    EXPECT_NE(scene, nullptr) << error.Message();
    // EXPECT_NE records the failure but carries on, so this return keeps the null scene from being
    // dereferenced below.
    if (!scene) return {};
    JsonDocument doc;
    JsonTextError syntax;
    EXPECT_TRUE(ReadJsonText(text, doc, syntax));
    std::vector<std::string> warnings;
    EXPECT_TRUE(CheckSceneDocument(Registry::Builtin(), doc, "ciclo.json", error, &warnings)) << error.Message();
    // Compares whole vectors, so a different order or an unrelated warning from the check fails
    // too.
    EXPECT_EQ(warnings, FindEventCycles(*scene));
    return warnings;
}

// The fixed text must match what FindEventCycles builds, character for character; cycle ends with
// the first member's name without a list.
std::string Line(const std::string& cycle) {
    return "event lists lead back to themselves: " + cycle + " (a press there is cut short)";
}

TEST(EventCycles, EachCycleOnceFromItsFirstMemberInObjectOrder) {
    struct Case {
        const char* what;
        std::vector<std::string> children;
        std::vector<std::string> lines;
    };
    // In the case entered from outside, the search's path is A, B, C when C's call returns to B.
    // The report starts at B's step, so A is missing from the expected line.
    const Case cases[] = {
        {"a chain that ends", {ButtonPressing("A", {"B"}), ButtonPressing("B", {"C"}), ButtonPressing("C", {})}, {}},
        {"a button that presses itself", {ButtonPressing("A", {"A"})},
         {Line("Canvas/A#Button.onClick -> Canvas/A#Button")}},
        {"two cycles, in the order of their first members",
         {ButtonPressing("A", {"B"}), ButtonPressing("C", {"D"}), ButtonPressing("B", {"A"}), ButtonPressing("D", {"C"})},
         {Line("Canvas/A#Button.onClick -> Canvas/B#Button.onClick -> Canvas/A#Button"),
          Line("Canvas/C#Button.onClick -> Canvas/D#Button.onClick -> Canvas/C#Button")}},
        {"a cycle reached from a button outside it",
         {ButtonPressing("A", {"B"}), ButtonPressing("B", {"C"}), ButtonPressing("C", {"B"})},
         {Line("Canvas/B#Button.onClick -> Canvas/C#Button.onClick -> Canvas/B#Button")}},
        {"one button in two cycles, each call in order",
         {ButtonPressing("A", {"B", "C"}), ButtonPressing("B", {"A"}), ButtonPressing("C", {"A"})},
         {Line("Canvas/A#Button.onClick -> Canvas/B#Button.onClick -> Canvas/A#Button"),
          Line("Canvas/A#Button.onClick -> Canvas/C#Button.onClick -> Canvas/A#Button")}},
        {"through another type's event list",
         {R"({"name": "T", "components": [{"type": "Toggle", "fields": {"onValueChanged": [
              {"target": {"ref": "Canvas/B", "component": "Button"}, "method": "Press"}]}}]})",
          R"({"name": "B", "components": [{"type": "Button", "fields": {"onClick": [
              {"target": {"ref": "Canvas/T", "component": "Toggle"}, "method": "SetIsOn", "arg": true}]}}]})"},
         {Line("Canvas/T#Toggle.onValueChanged -> Canvas/B#Button.onClick -> Canvas/T#Toggle")}},
        {"calls to components without event lists and to objects",
         {R"({"name": "A", "components": [{"type": "Image"}, {"type": "Button", "fields": {"onClick": [
              {"target": {"ref": "Canvas/A", "component": "Image"}, "method": "SetNativeSize"},
              {"target": {"ref": "Canvas/A"}, "method": "SetActive", "arg": false}]}}]})"},
         {}},
    };
    for (const Case& c : cases) {
        // Names the case in failures raised inside CyclesOf as well.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CyclesOf(c.children), c.lines);
    }
}

}  // namespace
}  // namespace aula
