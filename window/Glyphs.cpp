/*
 * Turns code points into textured rectangles in one shared atlas. Get looks in the cache and, on a
 * miss, renders the glyph, trims it, finds room with Place and uploads it. Ready sets up the font
 * and texture on first use, so a GL context must be current by then. When the atlas is full, Reset
 * empties it and the cache together, so a Glyph pointer must not be held across calls to Get.
 */
#include "window/Glyphs.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <vector>

namespace aula::window {

// i must be below text.size(). The lead byte tells how many bytes follow: for E2 82 AC extra is 2,
// the mask 0x0F leaves 2, and the two rounds give 0x82 and then 0x20AC.
char32_t NextCodePoint(const std::string& text, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char c = byte(i++);
    if (c < 0x80) return c;
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
    if (extra < 0) return 0xFFFD;
    char32_t cp = c & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // A broken sequence leaves i on the offending byte, which the next call reads as a fresh
        // start.
        if (i >= text.size() || (byte(i) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (byte(i++) & 0x3F);
    }
    return cp;
}

Glyphs::Glyphs(std::string fontPath) : path_(std::move(fontPath)) {}

Glyphs::~Glyphs() {
    for (auto& [size, font] : fonts_) TTF_CloseFont(font);
    if (texture_) glDeleteTextures(1, &texture_);
}

bool Glyphs::Ready() {
    if (tried_) return ready_;
    // Set before the attempts, so a failure is final and not retried for each glyph.
    tried_ = true;
    if (!TTF_WasInit() && TTF_Init() != 0) return false;
    TTF_Font* probe = TTF_OpenFont(path_.c_str(), 16);
    if (!probe) return false;
    fonts_[16] = probe;
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kAtlasSize, kAtlasSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    Reset();
    ready_ = true;
    return true;
}

// Clears the atlas to transparent white and puts back the white patch at its corner.
void Glyphs::Reset() {
    // White with zero alpha keeps linear filtering from drawing dark edges round the glyphs.
    std::vector<uint32_t> clear(static_cast<size_t>(kAtlasSize) * 64, 0x00FFFFFFu);
    glBindTexture(GL_TEXTURE_2D, texture_);
    for (int y = 0; y < kAtlasSize; y += 64)
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, kAtlasSize, 64, GL_RGBA, GL_UNSIGNED_BYTE, clear.data());
    uint32_t white[16];
    std::fill(std::begin(white), std::end(white), 0xFFFFFFFFu);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 4, 4, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glyphs_.clear();
    // Starts past the 4 x 4 patch with a gap of 2; the next shelf begins at y 6 or more.
    shelfX_ = 6, shelfY_ = 0, shelfHeight_ = 6;
}

TTF_Font* Glyphs::Font(int pixels) {
    auto it = fonts_.find(pixels);
    if (it != fonts_.end()) return it->second;
    // At 72 dots per inch a point is a pixel: the em of the font is `pixels` high.
    TTF_Font* f = TTF_OpenFont(path_.c_str(), pixels);
    // A null is stored too, so a size that failed is not opened again.
    fonts_[pixels] = f;
    return f;
}

int Glyphs::LineSkip(int pixels) {
    TTF_Font* f = Ready() ? Font(pixels) : nullptr;
    return f ? TTF_FontLineSkip(f) : pixels;
}

// Fills shelves from left to right, each as high as its tallest glyph plus a one-pixel gap against
// bleeding. After Reset a 10 x 12 glyph lands at 6, 0 and moves shelfX_ to 17 and shelfHeight_ to
// 13.
bool Glyphs::Place(int w, int h, int& x, int& y) {
    if (w + 2 > kAtlasSize || h + 2 > kAtlasSize) return false;
    if (shelfX_ + w + 1 > kAtlasSize) shelfY_ += shelfHeight_, shelfX_ = 0, shelfHeight_ = 0;
    if (shelfY_ + h + 1 > kAtlasSize) return false;
    x = shelfX_, y = shelfY_;
    shelfX_ += w + 1;
    shelfHeight_ = std::max(shelfHeight_, h + 1);
    return true;
}

const Glyph* Glyphs::Get(int pixels, char32_t cp) {
    if (!Ready()) return nullptr;
    pixels = std::clamp(pixels, 4, 512);
    const uint64_t key = (static_cast<uint64_t>(pixels) << 32) | cp;
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;
    TTF_Font* font = Font(pixels);
    if (!font) return nullptr;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(font, static_cast<Uint32>(cp), &minx, &maxx, &miny, &maxy, &advance) != 0) {
        // Keeps the fallback from calling itself for ever when even U+FFFD fails.
        if (cp == 0xFFFD || cp == '?') return nullptr;
        return Get(pixels, 0xFFFD);
    }
    Glyph g{};
    g.advance = advance;
    SDL_Surface* rendered = nullptr;
    if (cp != ' ') rendered = TTF_RenderGlyph32_Blended(font, static_cast<Uint32>(cp), SDL_Color{255, 255, 255, 255});
    if (rendered) {
        SDL_Surface* s = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
        SDL_FreeSurface(rendered);
        // Only the inked part goes into the atlas (and is drawn): far fewer pixels to fill.
        int left = s ? s->w : 0, right = -1, top = s ? s->h : 0, bottom = -1;
        for (int yy = 0; s && yy < s->h; ++yy)
            for (int xx = 0; xx < s->w; ++xx)
                if (static_cast<const uint8_t*>(s->pixels)[yy * s->pitch + xx * 4 + 3])
                    left = std::min(left, xx), right = std::max(right, xx), top = std::min(top, yy),
                    bottom = std::max(bottom, yy);
        // With no inked pixel the start values stand: a clear surface 10 wide gives w = -1 - 10 +
        // 1 = -10, and no atlas room is used.
        int w = right - left + 1, h = bottom - top + 1;
        int x = 0, y = 0;
        if (s && w > 0 && !Place(w, h, x, y)) {
            // The atlas is full: start it again (the glyphs of this frame come back as needed).
            Reset();
            Place(w, h, x, y);
        }
        if (s && w > 0) {
            glBindTexture(GL_TEXTURE_2D, texture_);
            // Row length counts pixels while pitch counts bytes. It goes back to 0 below because
            // the other uploads pass tightly packed rows.
            glPixelStorei(GL_UNPACK_ROW_LENGTH, s->pitch / 4);
            glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE,
                            static_cast<const uint8_t*>(s->pixels) + top * s->pitch + left * 4);
            glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
            g.width = w, g.height = h;
            g.offsetX = std::min(0, minx) + left;
            g.offsetTop = top;
            g.u0 = static_cast<float>(x) / kAtlasSize, g.v0 = static_cast<float>(y) / kAtlasSize;
            g.u1 = static_cast<float>(x + w) / kAtlasSize, g.v1 = static_cast<float>(y + h) / kAtlasSize;
        }
        if (s) {
            SDL_FreeSurface(s);
        }
    }
    ++rasterised_;
    // Stored after any Reset, which would have wiped it; blanks are kept too, with just an
    // advance.
    return &glyphs_.emplace(key, g).first->second;
}

}  // namespace aula::window
