#pragma once
// Glyphs of DejaVu Sans at any pixel size, rasterised once (SDL2_ttf) into one atlas texture that
// also holds a white patch, so that plain quads and text share one texture and one batch.
#include <cstdint>
#include <string>
#include <unordered_map>

#include "window/Gl.h"

typedef struct _TTF_Font TTF_Font;

namespace aula::window {

struct Glyph {
    float u0, v0, u1, v1;  // in the atlas
    int width, height;     // of its inked part, pixels
    int offsetX;           // from the pen to the inked part's left edge
    int offsetTop;         // from the line's top down to the inked part's top
    int advance;
};

class Glyphs {
public:
    static constexpr int kAtlasSize = 2048;
    explicit Glyphs(std::string fontPath);
    ~Glyphs();
    Glyphs(const Glyphs&) = delete;
    Glyphs& operator=(const Glyphs&) = delete;

    // False when the font could not be opened (text is then not drawn).
    bool Ready();
    // The glyph of cp at a size in pixels (null for one the font cannot draw).
    const Glyph* Get(int pixels, char32_t cp);
    int LineSkip(int pixels);
    GLuint texture() const { return texture_; }
    // Texture coordinates inside the white patch.
    float whiteU() const { return 1.0f / kAtlasSize; }
    float whiteV() const { return 1.0f / kAtlasSize; }
    // How many glyphs were rasterised so far (a steady frame adds none).
    uint64_t rasterised() const { return rasterised_; }

private:
    TTF_Font* Font(int pixels);
    bool Place(int w, int h, int& x, int& y);
    void Reset();

    std::string path_;
    bool tried_ = false, ready_ = false;
    GLuint texture_ = 0;
    std::unordered_map<int, TTF_Font*> fonts_;
    std::unordered_map<uint64_t, Glyph> glyphs_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    uint64_t rasterised_ = 0;
};

// The next code point of UTF-8 text at i (moved past it); a bad byte reads as U+FFFD.
char32_t NextCodePoint(const std::string& text, size_t& i);

}  // namespace aula::window
