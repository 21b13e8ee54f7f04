#include "web/page_frame.h"

#include <algorithm>

namespace web {

eng::Size frameForPage(int cssWidth, int cssHeight) {
    struct Frame {
        int w, h;
    };
    // The described frames, portrait; a landscape page matches them turned.
    static const Frame described[] = {{640, 960}, {640, 1136}, {1536, 2048}};
    const bool landscape = cssWidth > cssHeight;
    for (const Frame& f : described) {
        if ((cssWidth == f.w && cssHeight == f.h) || (cssWidth == f.h && cssHeight == f.w))
            return eng::Size(static_cast<float>(cssWidth), static_cast<float>(cssHeight));
    }
    const Frame f = std::min(cssWidth, cssHeight) >= 700 ? Frame{1536, 2048} : Frame{640, 1136};
    return landscape ? eng::Size(static_cast<float>(f.h), static_cast<float>(f.w))
                     : eng::Size(static_cast<float>(f.w), static_cast<float>(f.h));
}

}  // namespace web
