// Text drawn with a system font, optionally aligned inside a box.
#pragma once
#include <string>

#include "engine/sprite.h"

namespace eng {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

class Label : public Sprite {
  public:
    // fontName is a system font name ("Marker Felt", "Helvetica", ...), mapped to an
    // installed font; size in design units. A box of 0 x 0 fits the text.
    static std::shared_ptr<Label> create(const std::string& text, const std::string& fontName,
                                         float size, Size box = {}, HAlign h = HAlign::Center,
                                         VAlign v = VAlign::Top);
    const char* className() const override { return "Label"; }
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    std::string assetPath() const override { return {}; }
    // The font file a system font name maps to.
    static std::string fontFileFor(const std::string& fontName);

  private:
    void rebuild();
    std::string text_, font_;
    float size_ = 20;
    Size box_;
    HAlign h_ = HAlign::Center;
    VAlign v_ = VAlign::Top;
};

}  // namespace eng
