/*
 * Holds a render texture the size of the surface image and fills or empties it on demand. A scene
 * sets scratchSprite, then calls setupScratch, then reset; a call made too early logs a line and
 * changes nothing. The transparency measure is taken from the render texture itself.
 */
#include "ui/scratch_layer.h"

#include <cmath>

#include "shell/common.h"
#include "ui/scribble.h"

std::shared_ptr<ScratchLayer> ScratchLayer::create() {
    return std::make_shared<ScratchLayer>();
}

// Positioned by its centre, like a sprite.
ScratchLayer::ScratchLayer() {
    setIgnoreAnchorPointForPosition(false);
}

void ScratchLayer::setupScratch() {
    if (!scratchSprite) {
        cclog("ScratchLayer: setupScratch without a surface image (layer tag %d)", getTag());
        return;
    }
    eng::Size s = scratchSprite->getContentSize();
    setContentSize(s);
    // A later call resizes the layer but keeps the surface, with its strokes and its first size.
    if (renderTexture) return;
    renderTexture = eng::RenderTexture::create(static_cast<int>(std::lround(s.width)),
                                               static_cast<int>(std::lround(s.height)));
    renderTexture->setPosition(s.width / 2, s.height / 2);
    addChild(renderTexture);
}

void ScratchLayer::reset() {
    if (!renderTexture) {
        cclog("ScratchLayer: reset before setupScratch (layer tag %d)", getTag());
        return;
    }
    // The image is blended over what is there, so old strokes would show through its translucent
    // parts without this clear. In paint mode the cleared surface is the result.
    renderTexture->clear(eng::Color4B{0, 0, 0, 0});
    if (scratchOut && scratchSprite) {
        eng::Size cs = getContentSize();
        scratchSprite->setPosition(cs.width / 2, cs.height / 2);
        laySurfaceImage(*scratchSprite, *renderTexture);
    }
    renderTexture->getTexture()->setAntiAlias(true);
}

float ScratchLayer::getPercentageTransparent(std::optional<float> tuning) const {
    if (!renderTexture) {
        cclog("ScratchLayer: no surface to measure (layer tag %d)", getTag());
        return 1.0f;
    }
    return renderTexture->transparentFraction(tuning.value_or(0.1f));
}

void ScratchLayer::onEnter() {
    cclog("register scratch tick callback for layer tag %d", getTag());
    Layer::onEnter();
}

void ScratchLayer::onExit() {
    cclog("unregister scratch tick callback for layer tag %d", getTag());
    Layer::onExit();
}
