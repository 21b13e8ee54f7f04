/*
 * Turns nodes into world positions through their own transforms and, starting from such a
 * position, plays a whole finger gesture on the harness frame by frame.
 */
#include "support/nodes.h"

#include <algorithm>
#include <cmath>

#include "ui/tool_layer.h"

namespace testing_support {

eng::Vec2 centreOf(const eng::NodePtr& n) {
    eng::Size s = n->getContentSize();
    return n->convertToWorldSpace(eng::Vec2(s.width / 2, s.height / 2));
}

eng::Rect worldBox(const eng::NodePtr& n) {
    eng::Size s = n->getContentSize();
    eng::Vec2 a = n->convertToWorldSpace(eng::Vec2(0, 0)),
              b = n->convertToWorldSpace(eng::Vec2(s.width, s.height));
    // A mirrored node swaps its corners, so the smaller values give the origin and the absolute
    // differences the size.
    return eng::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x),
                     std::fabs(b.y - a.y));
}

eng::NodePtr findTag(const eng::NodePtr& n, int tag) {
    for (auto& c : n->getChildren()) {
        if (c->getTag() == tag) return c;
        if (auto f = findTag(c, tag)) return f;
    }
    return nullptr;
}

void leadToolAcross(Harness& h, const std::shared_ptr<ToolLayer>& tool, const eng::NodePtr& holder,
                    const geometry::Rect& r) {
    using eng::TouchPhase;
    eng::Vec2 c = centreOf(tool);
    h.touch(TouchPhase::Began, c.x, c.y);
    h.frame();
    for (float dy : {20.f, 45.f}) {
        h.touch(TouchPhase::Moved, c.x, c.y + dy);
        h.frame();
    }
    h.advance(0.25);
    eng::Vec2 finger(c.x, c.y + 45);
    h.touch(TouchPhase::Moved, finger.x, finger.y);
    h.frame();
    // From here on the tool point is steered through the finger: if it sits 80 above the finger, a
    // target at y 500 needs the finger at 420.
    eng::Vec2 offset = tool->toolPoint - finger;
    // Rows lie 6 apart and keep 4 clear of both edges: a height of 20 gives rows at 4, 10 and 16,
    // one under 8 gives none.
    for (double y = r.y + 4; y <= r.y + r.h - 4; y += 6)
        for (double x = r.x; x <= r.x + r.w; x += 6) {
            eng::Vec2 target = holder->convertToWorldSpace(
                eng::Vec2(static_cast<float>(x), static_cast<float>(y)));
            finger = target - offset;
            h.touch(TouchPhase::Moved, finger.x, finger.y);
            h.frame();
        }
    h.touch(TouchPhase::Ended, finger.x, finger.y);
    h.advance(0.5);
}

}  // namespace testing_support
