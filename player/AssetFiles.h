#pragma once
// The files that assets name: pictures of sprites and textures, sounds of clips, each relative
// to the scene file. A scene loads without them (the window shows a card or plays a tone), but
// `aula check` reports one that is not there.
#include <string>

#include "engine/reflect/JsonValue.h"
#include "engine/scene/SceneLoader.h"

namespace aula {

// False and the first missing file (its JSON pointer, and the path looked for) when an asset of
// the scene file names a file that does not exist. A file that is not JSON passes here (the scene
// check reports it).
bool CheckAssetFiles(const std::string& sceneFile, FileError& error);
// The same with the scene file's document already parsed.
bool CheckAssetFiles(const std::string& sceneFile, const JsonValue& scene, FileError& error);

}  // namespace aula
