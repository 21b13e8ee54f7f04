// What drawing the made-up face on a lady figure costs: whole frames drawn in turns with and
// without it, so that both see the same machine.
#pragma once
#include <functional>

#include "engine/node.h"

namespace bench_support {

struct FaceCost {
    double ms = -1;      // a whole frame with the face less one without it; -1: no face
    double frameMs = 0;  // a whole frame with the face
    int surfaces = 0;    // the face's painted surfaces
};

// With everyPainted every surface is painted whole for the measure and given back after.
// afterDraw runs after each frame (an accelerated renderer's finish).
FaceCost measureFaceCost(const eng::NodePtr& figure, bool everyPainted,
                         const std::function<void()>& afterDraw = nullptr);

}  // namespace bench_support
