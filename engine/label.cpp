/*
 * Renders a string with SDL_ttf into a surface and hands it to the sprite as its texture. Both
 * create and setString end in rebuild, which maps the font name to a file, gets the font from a
 * cache shared by the labels, draws white text and places it on a canvas of the box's size.
 */
#include "engine/label.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/log.h"

namespace eng {
namespace {

// The cache owns the fonts, one for each file and size. A failed opening is stored as null too, so
// it is logged once and not tried again for every label.
TTF_Font* openFont(const std::string& file, int px) {
    static std::map<std::pair<std::string, int>, TTF_Font*> cache;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        logfmt("cannot start the font library: %s", TTF_GetError());
        return nullptr;
    }
    auto key = std::make_pair(file, px);
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(file.c_str(), px);
    if (!f) logfmt("cannot open font %s: %s", file.c_str(), TTF_GetError());
    cache[key] = f;
    return f;
}

}  // namespace

std::string Label::fontFileFor(const std::string& name) {
    std::string n = name;
    std::transform(n.begin(), n.end(), n.begin(), ::tolower);
    // The first match wins: "Comic Bold" gives Comic Neue, "Helvetica-Bold" the bold DejaVu.
    if (n.find("marker") != std::string::npos || n.find("comic") != std::string::npos)
        return "/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf";
    if (n.find("bold") != std::string::npos)
        return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

std::shared_ptr<Label> Label::create(const std::string& text, const std::string& fontName,
                                     float size, Size box, HAlign h, VAlign v) {
    auto l = std::make_shared<Label>();
    l->text_ = text;
    l->font_ = fontName;
    l->size_ = size;
    l->box_ = box;
    l->h_ = h;
    l->v_ = v;
    l->rebuild();
    return l;
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    rebuild();
}

void Label::rebuild() {
    // Rounded to whole pixels and at least 1: 19.6 gives 20, 0.3 gives 1.
    TTF_Font* f = openFont(fontFileFor(font_), std::max(1, static_cast<int>(std::lround(size_))));
    SDL_Surface* text = nullptr;
    if (f && !text_.empty()) {
        SDL_Color white{255, 255, 255, 255};
        int align = h_ == HAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                    : h_ == HAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                          : TTF_WRAPPED_ALIGN_CENTER;
        TTF_SetFontWrappedAlign(f, align);
        // A width of 0 breaks lines only at line breaks in the text.
        Uint32 wrap = box_.width > 0 ? static_cast<Uint32>(box_.width) : 0;
        text = TTF_RenderUTF8_Blended_Wrapped(f, text_.c_str(), white, wrap);
    }
    // Each side of the box that is 0 takes the text's size, or 1 without text, so that the canvas
    // is not empty.
    int bw = box_.width > 0 ? static_cast<int>(box_.width) : (text ? text->w : 1);
    int bh = box_.height > 0 ? static_cast<int>(box_.height) : (text ? text->h : 1);
    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, bw, bh, 32, SDL_PIXELFORMAT_ARGB8888);
    if (canvas && text) {
        SDL_FillRect(canvas, nullptr, 0);
        // Text 60 wide in a box of 100 starts at 20 when centred and at 40 on the right. Wider
        // text gets a negative start when centred and the blit cuts it at both edges.
        int x = h_ == HAlign::Left ? 0 : h_ == HAlign::Right ? bw - text->w : (bw - text->w) / 2;
        int y = v_ == VAlign::Top ? 0 : v_ == VAlign::Bottom ? bh - text->h : (bh - text->h) / 2;
        // Copies colour and alpha as they are; blending onto the transparent canvas would darken
        // the soft edges of the letters.
        SDL_SetSurfaceBlendMode(text, SDL_BLENDMODE_NONE);
        SDL_Rect dst{x, y, text->w, text->h};
        SDL_BlitSurface(text, nullptr, canvas, &dst);
    }
    TexturePtr tex = canvas ? Texture::fromSurface(canvas) : nullptr;
    if (canvas) SDL_FreeSurface(canvas);
    if (text) SDL_FreeSurface(text);
    setTexture(tex);
}

}  // namespace eng
