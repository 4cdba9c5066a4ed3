/*
 * Finds or makes the GL texture for an asset and caches it by the asset's address. Lookups go
 * through EntryOf, whose weak pointer tells a live asset from a new one at a reused address. Of
 * tries the file, then the set pixels of a Texture2D, then a generated card; FileOf stops at the
 * file. The cache owns the textures and deletes them in Prune, on replacement or in the
 * destructor, so a GL context must be current for these calls.
 */
#include "window/Pictures.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"

namespace aula::window {

namespace {
// Adding 0.5 rounds to the nearest step: 0.5 becomes 127.5 + 0.5 = 128.
uint8_t Byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); }
}  // namespace

// The caller owns the new texture, which is left bound.
GLuint UploadRgba(const void* pixels, int width, int height, bool nearest, bool repeat) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    GLint filter = nearest ? GL_NEAREST : GL_LINEAR, wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    // No mipmaps are uploaded, and GL's default minifying filter needs them.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    return t;
}

Pictures::~Pictures() {
    for (auto& [key, e] : entries_)
        if (e.texture) glDeleteTextures(1, &e.texture);
}

// The reference survives later insertions, but not a Prune that drops this entry.
Pictures::Entry& Pictures::EntryOf(const std::shared_ptr<Asset>& asset) {
    Entry& e = entries_[asset.get()];
    // A new entry's weak pointer is empty, so it is filled in by the same branch.
    if (e.asset.lock() != asset) {
        // Another asset at the address of one that is gone.
        if (e.texture) glDeleteTextures(1, &e.texture);
        e = Entry{asset};
    }
    return e;
}

void Pictures::Prune() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // The key may dangle by now, so it is not dereferenced.
        if (it->second.asset.expired()) {
            if (it->second.texture) glDeleteTextures(1, &it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

GLuint Pictures::Load(const std::string& file, Entry& e) {
    // One attempt per entry: failed keeps a bad file from being read and logged each frame.
    if (e.texture || e.failed) return e.texture;
    std::string path = folder_.empty() ? file : folder_ + "/" + file;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    // On little-endian machines this format lies in memory as R, G, B, A, the order UploadRgba
    // hands to GL.
    SDL_Surface* s = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0) : nullptr;
    if (loaded) SDL_FreeSurface(loaded);
    if (!s) {
        e.failed = true;
        if (log_) log_->Warning("picture " + path + " cannot be read (" + IMG_GetError() + "); its card is shown");
        return 0;
    }
    // Rows from the bottom, as the quads' texture coordinates expect.
    std::vector<uint8_t> flipped(static_cast<size_t>(s->w) * s->h * 4);
    // Copied row by row because pitch can exceed w * 4; in a picture 3 high, row 0 goes to row 2.
    for (int y = 0; y < s->h; ++y)
        std::copy_n(static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch, s->w * 4,
                    flipped.data() + static_cast<size_t>(s->h - 1 - y) * s->w * 4);
    e.texture = UploadRgba(flipped.data(), s->w, s->h, false);
    SDL_FreeSurface(s);
    return e.texture;
}

GLuint Pictures::FileOf(const std::shared_ptr<Sprite>& sprite) {
    if (!sprite || sprite->file.empty()) return 0;
    return Load(sprite->file, EntryOf(sprite));
}

GLuint Pictures::Of(const std::shared_ptr<Sprite>& sprite) {
    if (!sprite) return 0;
    Entry& e = EntryOf(sprite);
    if (!sprite->file.empty())
        if (GLuint t = Load(sprite->file, e)) return t;
    if (!e.texture)
        e.texture = Card(sprite->name, sprite->color, static_cast<int>(sprite->size.x), static_cast<int>(sprite->size.y));
    return e.texture;
}

GLuint Pictures::Of(const std::shared_ptr<Texture2D>& texture) {
    if (!texture) return 0;
    Entry& e = EntryOf(texture);
    if (!texture->file.empty())
        if (GLuint t = Load(texture->file, e)) return t;
    // Pixels set by SetPixel show once applied, as on a device. Pixels the texture already has
    // when it is first drawn (declared in the scene file: rows or a disc) are its picture, as an
    // imported texture is uploaded before anything draws: they show at once, not the card.
    const bool firstSight = !e.texture && e.applied < 0;
    // Pixels declared with applyCount 0 upload at first sight and set applied to 0. While the
    // count stays 0, later edits do not show; at 1 it differs from applied and the pixels are
    // uploaded again.
    const bool hasPixels = !texture->pixels.empty() && (texture->applyCount > 0 || firstSight);
    if (hasPixels && (firstSight || e.applied != texture->applyCount)) {
        // Pixels changed by SetPixel show after Apply, as on a device.
        std::vector<uint8_t> rgba(texture->pixels.size() * 4);
        for (size_t i = 0; i < texture->pixels.size(); ++i) {
            const Color& c = texture->pixels[i];
            rgba[i * 4] = Byte(c.r), rgba[i * 4 + 1] = Byte(c.g), rgba[i * 4 + 2] = Byte(c.b), rgba[i * 4 + 3] = Byte(c.a);
        }
        // The texture name can change here, so callers should ask again for each draw.
        if (e.texture) glDeleteTextures(1, &e.texture);
        e.texture = UploadRgba(rgba.data(), texture->width, texture->height, true,
                               texture->wrapMode == TextureWrapMode::Repeat);
        e.applied = texture->applyCount;
    }
    if (!e.texture) e.texture = Card(texture->name, texture->fill, texture->width, texture->height);
    return e.texture;
}

// The card: the colour, a border a little darker, and the name in small dark or light text.
GLuint Pictures::Card(const std::string& name, Color colour, int width, int height) {
    // A card keeps within 64 to 512 a side: at 64 square the border is 2 and the font size 10, at
    // 512 they are 21 and 64.
    int w = std::clamp(width, 64, 512), h = std::clamp(height, 64, 512);
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    const int border = std::max(2, std::min(w, h) / 24);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            bool edge = x < border || y < border || x >= w - border || y >= h - border;
            float k = edge ? 0.6f : 1.0f;
            uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = Byte(colour.r * k), p[1] = Byte(colour.g * k), p[2] = Byte(colour.b * k), p[3] = Byte(colour.a);
        }
    if (TTF_WasInit() || TTF_Init() == 0)
        if (TTF_Font* font = TTF_OpenFont(fontPath_.c_str(), std::max(10, std::min(w, h) / 8))) {
            // Weighted brightness picks the ink: yellow (1, 1, 0) gives 0.89 and dark text, blue
            // gives 0.11 and light text.
            float lum = 0.3f * colour.r + 0.59f * colour.g + 0.11f * colour.b;
            SDL_Color ink = lum > 0.5f ? SDL_Color{20, 20, 20, 255} : SDL_Color{245, 245, 245, 255};
            SDL_Surface* r = TTF_RenderUTF8_Blended_Wrapped(font, name.c_str(), ink, static_cast<Uint32>(w - 2 * border - 4));
            // A failed render leaves the card without a name.
            SDL_Surface* t = r ? SDL_ConvertSurfaceFormat(r, SDL_PIXELFORMAT_ABGR8888, 0) : nullptr;
            if (r) SDL_FreeSurface(r);
            if (t) {
                int ox = (w - t->w) / 2, oy = (h - t->h) / 2;
                for (int y = 0; y < t->h; ++y)
                    for (int x = 0; x < t->w; ++x) {
                        int dx = ox + x, dy = h - 1 - (oy + y);  // rows from the bottom
                        // Text taller than the card makes oy negative; what falls outside is
                        // clipped.
                        if (dx < 0 || dy < 0 || dx >= w || dy >= h) continue;
                        const uint8_t* s = static_cast<uint8_t*>(t->pixels) + y * t->pitch + x * 4;
                        uint8_t* d = &px[(static_cast<size_t>(dy) * w + dx) * 4];
                        // The text's alpha mixes the colours only; the card's own alpha stays.
                        float a = s[3] / 255.0f;
                        for (int c = 0; c < 3; ++c) d[c] = static_cast<uint8_t>(d[c] * (1 - a) + s[c] * a);
                    }
                SDL_FreeSurface(t);
            }
            TTF_CloseFont(font);
        }
    return UploadRgba(px.data(), w, h, false);
}

}  // namespace aula::window
