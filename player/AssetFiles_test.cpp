/*
 * Runs CheckAssetFiles on small scene files written to a temporary folder, comparing the result
 * and the JSON pointer of the missing file.
 */
#include "player/AssetFiles.h"

#include <gtest/gtest.h>

#include <fstream>

#include "player/TestFixture.h"

namespace aula {
namespace {

TEST(AssetFiles, AMissingPictureOrSoundIsReportedWithItsPointer) {
    testing::TempDir dir;
    dir.Write("gato.png", "not really a picture: only its presence is checked");
    struct Case {
        std::string assets;
        bool ok;
        std::string where;
    };
    // An entry without "file" passes, but an empty name fails. In the third case the first sprite
    // is there and the second is not, so the pointer must say 1.
    const Case cases[] = {
        {R"({"sprites": [{"name": "Gato", "file": "gato.png"}]})", true, ""},
        {R"({"sprites": [{"name": "Gato"}]})", true, ""},  // no file: the card is drawn
        {R"({"sprites": [{"name": "Gato", "file": "gato.png"}, {"name": "Perro", "file": "perro.png"}]})", false,
         "/assets/sprites/1/file"},
        {R"({"textures": [{"name": "Pared", "file": "pared.png"}]})", false, "/assets/textures/0/file"},
        {R"({"clips": [{"name": "bien", "length": 1, "file": "bien.ogg"}]})", false, "/assets/clips/0/file"},
        {R"({"clips": [{"name": "bien", "length": 1, "file": ""}]})", false, "/assets/clips/0/file"},
    };
    for (const Case& c : cases) {
        // Each case overwrites the same scene file, next to gato.png, because names are looked up
        // from the scene's folder.
        std::string scene = dir.Write("escena.json", R"({"aula": 1, "name": "E", "assets": )" + c.assets +
                                                         R"(, "objects": []})");
        FileError error;
        EXPECT_EQ(CheckAssetFiles(scene, error), c.ok) << c.assets;
        // A passing case must leave the error untouched, hence its empty pointer.
        EXPECT_EQ(error.where, c.where) << c.assets;
        if (!c.ok) {
            EXPECT_NE(error.Message().find("is not there"), std::string::npos) << error.Message();
        }
    }
}

}  // namespace
}  // namespace aula
