// Small look-ups on the node tree that tests use to find and touch what a player sees.
#pragma once
#include "art/geometry.h"
#include "engine/node.h"
#include "support/harness.h"

class ToolLayer;

namespace testing_support {

// The middle of a node's box, in world coordinates.
eng::Vec2 centreOf(const eng::NodePtr& n);
// A node's box in world coordinates (upright).
eng::Rect worldBox(const eng::NodePtr& n);
// The first node below n with that tag, depth first.
eng::NodePtr findTag(const eng::NodePtr& n, int tag);

// Lifts a bench tool as a finger does and leads its working tip across a rectangle of the
// holder's space (a face), row by row, then lets it go.
void leadToolAcross(Harness& h, const std::shared_ptr<ToolLayer>& tool, const eng::NodePtr& holder,
                    const geometry::Rect& r);

}  // namespace testing_support
