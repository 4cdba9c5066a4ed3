/*
 * Writes build lists and scene files to a temporary folder, reads them with LoadBuild or
 * ParseBuildList, and checks either the resulting Build or the exact error. Several tests go on to
 * install the build in an engine and load scenes by number, which shows that the provider picks
 * the right file. A test that names files such as scenes/final.json calls WriteTestBuild first to
 * create them.
 */
#include "player/Build.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/reflect/Registry.h"
#include "engine/storage/Settings.h"
#include "engine/app/App.h"
#include "player/TestFixture.h"

using namespace aula;
using aula::testing::TempDir;

TEST(Build, ListNamesScenesRelativeToItself) {
    TempDir dir;
    std::string path = aula::testing::WriteTestBuild(dir);
    FileError error;
    auto build = LoadBuild(path, error);
    ASSERT_TRUE(build) << error.Message();
    // The paths come back joined to the temporary folder, in list order, which is also their
    // numbering.
    EXPECT_EQ(build->scenes, (std::vector<std::string>{dir.path() + "/scenes/inicio.json",
                                                       dir.path() + "/scenes/final.json"}));
    EXPECT_EQ(build->settings.webPage, "https://example.org/aula");

    Engine engine(Registry::Builtin());
    InstallBuild(engine, *build);
    EXPECT_EQ(engine.scenes().sceneCountInBuildSettings(), 2);
    // Loads the second scene without the first, so a provider that ignored the number would fail
    // the checks below.
    ASSERT_TRUE(engine.LoadNow(1));
    EXPECT_EQ(engine.scene()->buildIndex(), 1);
    EXPECT_NE(engine.scene()->FindPath("Fin"), nullptr);
    EXPECT_EQ(engine.app().settings().webPage, "https://example.org/aula");
}

TEST(Build, SingleSceneFileIsABuildOfOne) {
    TempDir dir;
    aula::testing::WriteTestBuild(dir);
    FileError error;
    auto build = LoadBuild(dir.path() + "/scenes/final.json", error);
    ASSERT_TRUE(build) << error.Message();
    EXPECT_EQ(build->scenes.size(), 1u);
    Engine engine(Registry::Builtin());
    InstallBuild(engine, *build);
    ASSERT_TRUE(engine.LoadNow(0));
    // A build of one scene has only number 0. The refusal is read from the last line of the
    // engine's log.
    EXPECT_FALSE(engine.LoadNow(1));
    EXPECT_EQ(engine.log().Lines().back().text,
              "Scene 1 could not be loaded: scene 1 is not in the build list (1 scenes)");
}

TEST(Build, BadListsNameThePointerAndWhatWasExpected) {
    TempDir dir;
    aula::testing::WriteTestBuild(dir);
    struct Case {
        const char* text;
        // When null, the loop asks only for a non-empty pointer or position, not for a particular
        // message.
        const char* message;  // after "<file>: "
    };
    // scenes/final.json exists, so the lists that name it get past the file check where there is
    // one. That matters for the bad settings, which are read only after all the scenes, and for
    // the entry 3, which must be reported at index 1 after a good one.
    const Case cases[] = {
        {R"([1])", "/: expected a build list {\"aula\": 1, \"scenes\": [...]}"},
        {R"({"scenes": ["scenes/final.json"]})", "/: expected \"aula\": 1 (the format version)"},
        {R"({"aula": 2, "scenes": ["scenes/final.json"]})", "/aula: expected format version 1 (the only one this player reads)"},
        {R"({"aula": 1, "scenes": "scenes/final.json"})", "/scenes: expected an array of scene file paths"},
        {R"({"aula": 1, "scenes": []})", "/scenes: expected at least one scene file"},
        {R"({"aula": 1, "scenes": ["scenes/final.json", 3]})", "/scenes/1: expected a scene file path (a string)"},
        {R"({"aula": 1, "scenes": ["scenes/nada.json"]})", nullptr},  // checked below: names the missing file
        {R"({"aula": 1, "scenes": ["scenes"]})", nullptr},
        {R"({"aula": 1, "scenes": ["scenes/final.json"], "extra": 1})",
         "/extra: expected one of the keys \"aula\", \"scenes\", \"settings\" (not \"extra\")"},
        {R"({"aula": 1, "scenes": ["scenes/final.json"], "settings": {"webPage": 3}})",
         "/settings/webPage: expected a string (the publisher's web page address)"},
        {R"({"aula": 1, "scenes": ["scenes/final.json"], "settings": {"web": "x"}})",
         "/settings/web: expected the key \"webPage\" (not \"web\")"},
        {R"({"aula": 1, "scenes": ["scenes/final.json"], "scenes": []})", nullptr},  // a key twice: the JSON reader's error
    };
    for (const Case& c : cases) {
        // This file is not written: ParseBuildList gets the text directly and uses the path only
        // to resolve scene paths and to name the file in errors.
        std::string path = dir.path() + "/b.json";
        FileError error;
        EXPECT_FALSE(ParseBuildList(c.text, path, error)) << c.text;
        EXPECT_EQ(error.file, path);
        if (c.message) EXPECT_EQ(error.Message(), path + ": " + c.message) << c.text;
        else EXPECT_NE(error.where, "") << c.text;
    }
    // The full message holds the temporary folder's path, which is not known when the table is
    // written, so this case is repeated here.
    FileError error;
    EXPECT_FALSE(ParseBuildList(R"({"aula": 1, "scenes": ["scenes/nada.json"]})", dir.path() + "/b.json", error));
    EXPECT_EQ(error.Message(), dir.path() + "/b.json: /scenes/0: expected a scene file that exists (there is no \"" +
                                   dir.path() + "/scenes/nada.json\")");
}

TEST(Build, WhatIsABuildList) {
    // An empty "scenes" still marks a list, even though ParseBuildList would reject it. Below, an
    // array around such an object does not count, nor does text that breaks off.
    EXPECT_TRUE(LooksLikeBuildList(R"({"aula": 1, "scenes": []})"));
    EXPECT_FALSE(LooksLikeBuildList(R"({"aula": 1, "objects": []})"));
    EXPECT_FALSE(LooksLikeBuildList(R"([{"scenes": 1}])"));
    EXPECT_FALSE(LooksLikeBuildList("{\"scenes\": "));
}

TEST(Build, UnreadableFilesAreErrors) {
    TempDir dir;
    FileError error;
    EXPECT_FALSE(LoadBuild(dir.path() + "/nada.json", error));
    EXPECT_EQ(error.Message(), dir.path() + "/nada.json: expected a readable file (it cannot be opened)");
    EXPECT_FALSE(LoadBuild(dir.path(), error));
    EXPECT_EQ(error.Message(), dir.path() + ": expected a build list or a scene file (this is a folder)");
    std::string bad = dir.Write("roto.json", "{\"aula\": 1,\n  \"scenes\": [}");
    EXPECT_FALSE(LoadBuild(bad, error));
    EXPECT_EQ(error.where.rfind("line 2, column", 0), 0u) << error.Message();
}

// A single scene file is parsed once, by LoadBuild: each install's first load of it builds from
// that document, and a later load (the scene loaded again) reads the file again.
TEST(Build, ASingleSceneFileIsParsedOnceForItsFirstLoad) {
    TempDir dir;
    std::string path = dir.Write("una.json", R"({"aula": 1, "objects": [{"name": "Antes"}]})");
    FileError error;
    auto build = LoadBuild(path, error);
    ASSERT_TRUE(build) << error.Message();
    ASSERT_NE(build->sceneDocument, nullptr);
    // Changes the file after LoadBuild has read it, so the object's name tells where a scene came
    // from: "Antes" from the kept document, "Despues" from the disk.
    dir.Write("una.json", R"({"aula": 1, "objects": [{"name": "Despues"}]})");
    // Two engines take the same Build in turn. The second must find "Antes" again, so the first
    // install may not use up the Build's own document.
    for (int install = 0; install < 2; ++install) {
        Engine engine(Registry::Builtin());
        InstallBuild(engine, *build);
        ASSERT_TRUE(engine.LoadNow(0));
        EXPECT_NE(engine.scene()->FindPath("Antes"), nullptr) << install;
        // The install's document is spent by now, so this load has to read the changed file.
        ASSERT_TRUE(engine.LoadNow(0));
        EXPECT_NE(engine.scene()->FindPath("Despues"), nullptr) << install;
    }
    // For a list no scene document is kept, so even the first load of its scenes reads their
    // files.
    auto list = LoadBuild(aula::testing::WriteTestBuild(dir), error);
    ASSERT_TRUE(list) << error.Message();
    EXPECT_EQ(list->sceneDocument, nullptr);
}
