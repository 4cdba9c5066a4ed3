#pragma once
// GL textures for the engine's sprites and textures, made once and kept while the asset lives:
// a sprite or texture with a `file` shows that PNG (SDL2_image, relative to the scene file); one
// whose pixels were set shows its pixels (uploaded again after each Apply); any other shows a
// generated card: the asset's colour, a darker border and its name in small text.
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/Render.h"
#include "window/Gl.h"

namespace aula {
class Log;
}

namespace aula::window {

class Pictures {
public:
    explicit Pictures(std::string fontPath) : fontPath_(std::move(fontPath)) {}
    ~Pictures();
    Pictures(const Pictures&) = delete;
    Pictures& operator=(const Pictures&) = delete;

    // The folder `file` fields are read from (the current scene file's).
    void SetFolder(const std::string& folder) { folder_ = folder; }
    void SetLog(Log* log) { log_ = log; }

    // The picture of a sprite with a file; 0 when it has none (draw its card) or it cannot be read
    // (one log line the first time).
    GLuint FileOf(const std::shared_ptr<Sprite>& sprite);
    // Any sprite: its file's picture, else its card.
    GLuint Of(const std::shared_ptr<Sprite>& sprite);
    GLuint Of(const std::shared_ptr<Texture2D>& texture);
    // Forgets textures of assets that are gone.
    void Prune();

private:
    struct Entry {
        std::weak_ptr<Asset> asset;
        GLuint texture = 0;
        int applied = -1;  // the texture's Apply count when uploaded
        bool failed = false;
    };
    Entry& EntryOf(const std::shared_ptr<Asset>& asset);
    GLuint Load(const std::string& file, Entry& e);
    GLuint Card(const std::string& name, Color colour, int width, int height);

    std::string fontPath_, folder_;
    Log* log_ = nullptr;
    std::unordered_map<const Asset*, Entry> entries_;
};

// Uploads RGBA pixels (rows from the bottom) into a new texture, linear or nearest filtered.
GLuint UploadRgba(const void* pixels, int width, int height, bool nearest, bool repeat = false);

}  // namespace aula::window
