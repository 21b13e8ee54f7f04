/*
 * Times whole frames with the makeup layer shown and hidden by turns, 40 of each, and takes the
 * difference of the medians as the layer's own cost. The render textures are gathered from the
 * layer's node tree first, and their pixels are copied before a fully painted measure overwrites
 * them. Visibility and pixels are put back before the last frame is drawn.
 */
#include "bench/support/face_cost.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/director.h"
#include "engine/render_texture.h"
#include "engine/texture.h"
#include "scenes/dress/lady_figure.h"

namespace bench_support {
namespace {

void surfacesOf(eng::Node& n, std::vector<eng::RenderTexture*>& out) {
    if (auto* rt = dynamic_cast<eng::RenderTexture*>(&n)) out.push_back(rt);
    for (auto& c : n.getChildren()) surfacesOf(*c, out);
}

double median(std::vector<double> t) {
    std::sort(t.begin(), t.end());
    // Of 40 times this picks the 21st smallest, the upper of the two middle ones. The list must
    // not be empty.
    return t[t.size() / 2];
}

}  // namespace

FaceCost measureFaceCost(const eng::NodePtr& figure, bool everyPainted,
                         const std::function<void()>& afterDraw) {
    FaceCost cost;
    auto& d = eng::Director::get();
    eng::NodePtr face = figure ? figure->getChildByTag(lady_figure::TAG_MAKEUP_LAYER) : nullptr;
    if (!face) return cost;
    std::vector<eng::RenderTexture*> rts;
    surfacesOf(*face, rts);
    cost.surfaces = static_cast<int>(rts.size());
    std::vector<std::vector<uint32_t>> kept;
    if (everyPainted)
        for (auto* rt : rts) {
            kept.push_back(rt->getTexture()->pixels());
            for (uint32_t& p : rt->getTexture()->pixels()) p = 0xC0C04060u;
            rt->getTexture()->pixelsChanged();
        }
    std::vector<double> shown, hidden;
    for (int i = 0; i < 80; ++i) {
        face->setVisible(i % 2 == 0);
        auto t0 = std::chrono::steady_clock::now();
        d.drawFrame(true);
        // Runs before the clock is read again, so the wait for the renderer counts as part of the
        // frame.
        if (afterDraw) afterDraw();
        (i % 2 == 0 ? shown : hidden)
            .push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                    .count());
    }
    cost.frameMs = median(shown);
    cost.ms = cost.frameMs - median(hidden);
    face->setVisible(true);
    // kept is empty without everyPainted; otherwise it has the order of rts, so one index serves
    // both.
    for (size_t i = 0; i < kept.size(); ++i) {
        rts[i]->getTexture()->pixels() = kept[i];
        rts[i]->getTexture()->pixelsChanged();
    }
    eng::markRenderDirty();
    d.drawFrame(true);
    return cost;
}

}  // namespace bench_support
