#include "engine/director.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/log.h"
#include "engine/log_value.h"
#include "engine/worker.h"

namespace eng {

const char* touchPhaseName(TouchPhase p) {
    switch (p) {
        case TouchPhase::Began:
            return "began";
        case TouchPhase::Moved:
            return "moved";
        case TouchPhase::Ended:
            return "ended";
        case TouchPhase::Cancelled:
            return "cancelled";
    }
    return "?";
}

Director& Director::get() {
    static Director d;
    return d;
}

Director::Director() : overlay_(Node::create()) {}

void Director::setScreen(Size frame, Size visible, Vec2 origin) {
    frame_ = frame;
    visible_ = visible;
    visibleOrigin_ = origin;
    markRenderDirty();
}

void Director::setCanvas(const Rect& canvas) {
    layoutCanvas_ = canvas;
    markRenderDirty();
}

Rect Director::canvasRect() const {
    if (running_ && running_->canvas) return *running_->canvas;
    if (layoutCanvas_) return *layoutCanvas_;
    return Rect(visibleOrigin_.x, visibleOrigin_.y, visible_.width, visible_.height);
}

Rect Director::viewRect() const {
    Rect c = canvasRect();
    // The output's shape, or the frame's before there is an output.
    double w = outW_ > 0 && outH_ > 0 ? outW_ : frame_.width,
           h = outW_ > 0 && outH_ > 0 ? outH_ : frame_.height;
    if (w <= 0 || h <= 0 || c.size.width <= 0 || c.size.height <= 0) return c;
    // Compared in whole numbers of the output, so that an output of the canvas's own shape
    // shows exactly the canvas.
    double byWidth = c.size.width * h, byHeight = c.size.height * w;
    float vw = c.size.width, vh = c.size.height;
    if (byHeight > byWidth * (1 + 1e-6))  // wider than the canvas: backdrop beside it
        vw = static_cast<float>(c.size.height * w / h);
    else if (byWidth > byHeight * (1 + 1e-6))  // taller: backdrop above and below
        vh = static_cast<float>(c.size.width * h / w);
    return Rect(c.minX() - (vw - c.size.width) / 2, c.minY() - (vh - c.size.height) / 2, vw, vh);
}

void Director::setRenderer(SDL_Renderer* r, int w, int h) {
    const bool another = renderer_ != r;
    if (another) {
        softwareSurface_ = nullptr;
        Texture::releaseAllGpu();
        if (canvas_) SDL_DestroyTexture(canvas_);
        canvas_ = nullptr;
        if (scratch_) SDL_DestroyTexture(scratch_);
        scratch_ = nullptr;
        scratchW_ = 0;
    }
    renderer_ = r;
    outW_ = w;
    outH_ = h;
    outputKept_ = false;
    SDL_RendererInfo info;
    software_ =
        r && SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    if (another && r && !software_) warmUpRenderer(r);
    markRenderDirty();
}

void Director::runWithScene(const ScenePtr& s) {
    if (running_) {
        replaceScene(s);
        return;
    }
    next_ = s;
    applyPendingScene();
}

void Director::replaceScene(const ScenePtr& s) {
    next_ = s;
}

void Director::applyPendingScene() {
    if (!next_) return;
    ScenePtr old = running_;
    ScenePtr incoming = std::move(next_);
    next_.reset();
    // The outgoing scene hears the end of every touch still down on it, as though the finger
    // had lifted; a way out it chooses meanwhile comes too late.
    cancelTargetTouches();
    next_.reset();
    if (old) {
        old->onExitTransitionDidStart();
        old->onExit();
        old->cleanup();
    }
    running_ = incoming;
    old.reset();
    if (!overlay_->isRunning()) {
        overlay_->onEnter();
        overlay_->onEnterTransitionDidFinish();
    }
    trace("scene " + (running_->name.empty() ? std::string("unnamed") : running_->name));
    startingScene_ = true;
    running_->onEnter();
    startingScene_ = false;
    if (running_ == incoming) running_->onEnterTransitionDidFinish();
    markRenderDirty();
}

void Director::pause() {
    paused_ = true;
}
void Director::resume() {
    paused_ = false;
}

void Director::workerArrivals() {
    // Without a worker thread its jobs take a share of each frame here: 6 ms of the 16.7.
    Worker::get().runBetweenFrames(0.006);
    Worker::get().deliverFinished(!realTime_);
    if (Texture::pendingCount() == 0 && waiting_.empty()) return;
    arrived_.clear();
    Texture::collectDecoded(&arrived_);
    // An accelerated renderer is handed the pictures as they arrive, a few milliseconds' worth
    // a frame (the rest when first drawn), rather than all in the frame that first shows them.
    if (!software_ && renderer_ && !arrived_.empty()) {
        constexpr double kUploadMs = 3.0;
        const Uint64 start = SDL_GetPerformanceCounter(), freq = SDL_GetPerformanceFrequency();
        for (Texture* t : arrived_) {
            if ((SDL_GetPerformanceCounter() - start) * 1000.0 / freq > kUploadMs) break;
            t->gpu(renderer_);
        }
    }
    std::erase_if(waiting_, [](const Waiting& w) {
        if (Texture::isPending(w.texture)) return false;
        markRenderDirtyRect(w.world);
        return true;
    });
}

void Director::stepFrame(double dt) {
    workerArrivals();
    applyPendingScene();
    growSpareFrame();
    time_ += dt;
    ++frames_;
    // Pumps added meanwhile wait aside for the next frame (the list must not move under the
    // running one); a pump removed meanwhile, maybe the running one, is only marked, and
    // dropped once every pump has run.
    ++pumping_;
    for (auto& p : pumps_)
        if (p.id) p.fn();
    if (--pumping_ == 0) {
        if (pumpHoles_)
            pumps_.erase(std::remove_if(pumps_.begin(), pumps_.end(),
                                        [](const Pump& p) { return p.id == 0; }),
                         pumps_.end());
        pumpHoles_ = false;
        for (auto& p : addedPumps_) pumps_.push_back(std::move(p));
        addedPumps_.clear();
    }
    if (!paused_) tickScheduler(dt);
}

void Director::advance(double seconds) {
    long n = std::lround(seconds / kFrame);
    for (long i = 0; i < n; ++i) stepFrame(kFrame);
}

void Director::registerScheduled(std::weak_ptr<Node> n) {
    scheduled_.push_back(std::move(n));
}

void Director::tickScheduler(double dt) {
    // By place, up to the count at the start: nodes that get work meanwhile join at the end
    // and start with the next frame.
    ++ticking_;
    for (size_t i = 0, count = scheduled_.size(); i < count && i < scheduled_.size(); ++i) {
        NodePtr n = scheduled_[i].lock();
        if (n && n->isRunning() && n->hasScheduledWork()) n->tickScheduled(dt);
    }
    // A call-back that stepped a frame of its own leaves the forgetting to the outer step.
    if (--ticking_ > 0) return;
    scheduled_.erase(std::remove_if(scheduled_.begin(), scheduled_.end(),
                                    [](const std::weak_ptr<Node>& w) {
                                        NodePtr n = w.lock();
                                        if (!n) return true;
                                        if (n->hasScheduledWork()) return false;
                                        n->droppedByScheduler();
                                        return true;
                                    }),
                     scheduled_.end());
}

void Director::useScratch(RenderContext& ctx, int width) {
    if (!software_) return;
    if (!scratch_ || scratchW_ < width) {
        if (scratch_) SDL_DestroyTexture(scratch_);
        scratchW_ = std::max(width, scratchW_);
        scratch_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_STREAMING, scratchW_, kScratchRows);
        if (!scratch_) {
            logfmt("cannot create a %dx%d texture: %s", scratchW_, kScratchRows, SDL_GetError());
            scratchW_ = 0;
            return;
        }
    }
    ctx.setSoftware(scratch_, scratchW_, kScratchRows);
}

void Director::checkBackBuffer() {
    constexpr int kChecks = 3;
    const SDL_Point spots[] = {
        {2, 2}, {outW_ - 3, 2}, {2, outH_ - 3}, {outW_ - 3, outH_ - 3}, {outW_ / 2, outH_ / 2}};
    int compared = 0;
    bool same = true;
    for (const SDL_Point& p : spots) {
        SDL_Rect one{p.x, p.y, 1, 1};
        bool changed = false;
        for (const auto* list : {&lastRedrawn_, &lastCopied_})
            for (const SDL_Rect& r : *list) changed |= SDL_PointInRect(&p, &r) == SDL_TRUE;
        if (changed || p.x < 0 || p.y < 0) continue;
        uint32_t inCanvas = 0, inWindow = 0;
        SDL_SetRenderTarget(renderer_, canvas_);
        SDL_RenderReadPixels(renderer_, &one, SDL_PIXELFORMAT_ARGB8888, &inCanvas, 4);
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderReadPixels(renderer_, &one, SDL_PIXELFORMAT_ARGB8888, &inWindow, 4);
        ++compared;
        same &= (inCanvas | 0xFF000000u) == (inWindow | 0xFF000000u);
    }
    if (!same)
        back_ = BackBuffer::Lost;
    else if (compared >= 3 && ++backChecks_ >= kChecks)
        back_ = BackBuffer::Kept;
}

void Director::copyCanvas(bool whole) {
    if (!whole && back_ == BackBuffer::Unknown && !lastCopied_.empty()) checkBackBuffer();
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (whole || back_ != BackBuffer::Kept) {
        // The window around the game's rectangle (bars in a resized window) is black.
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_RenderCopy(renderer_, canvas_, nullptr, nullptr);
    } else {
        // A back buffer two frames old (one that swaps with the front) still gets the
        // last frame's changes too.
        for (const auto* list : {&lastCopied_, &lastRedrawn_})
            for (const SDL_Rect& r : *list) SDL_RenderCopy(renderer_, canvas_, &r, &r);
    }
    lastCopied_ = lastRedrawn_;
}

bool Director::ensureCanvas() {
    if (canvas_ && canvasW_ == outW_ && canvasH_ == outH_) return true;
    if (canvas_) SDL_DestroyTexture(canvas_);
    canvas_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                outW_, outH_);
    // A new canvas may come with a new window size: what the back buffer keeps is found out
    // again.
    back_ = BackBuffer::Unknown;
    backChecks_ = 0;
    lastCopied_.clear();
    canvasW_ = outW_;
    canvasH_ = outH_;
    if (canvas_) {
        SDL_SetTextureBlendMode(canvas_, SDL_BLENDMODE_NONE);
        // Copied to the window at its own size: nothing to smooth.
        SDL_SetTextureScaleMode(canvas_, SDL_ScaleModeNearest);
    }
    return canvas_ != nullptr;
}

void Director::renderTargetsLost() {
    outputKept_ = false;
    Texture::releaseAllGpu();
    if (canvas_) SDL_DestroyTexture(canvas_);
    canvas_ = nullptr;
    markRenderDirty();
}

bool Director::drawFrame(bool force) {
    if (!renderer_) return false;
    if (!force && !renderDirty()) return false;
    // A new scene shows once its pictures are there, while the last frame stays up; a few
    // frames at most.
    constexpr int kMaxHeldFrames = 8;
    if (realTime_ && !force && running_.get() != lastDrawnScene_ && Texture::pendingCount() > 0 &&
        heldFrames_ < kMaxHeldFrames) {
        ++heldFrames_;
        return false;
    }
    heldFrames_ = 0;
    lastDrawnScene_ = running_.get();
    // Redrawing by parts needs a picture that keeps the previous frame. The software
    // renderer's output is one (its window surface or surface keeps its pixels); accelerated
    // renderers draw on a canvas texture that is then copied to the output.
    bool direct = software_;
    bool fresh = direct ? !outputKept_ : (!canvas_ || canvasW_ != outW_ || canvasH_ != outH_);
    bool haveCanvas = partial_ && !direct && ensureCanvas();
    bool keeps = direct || haveCanvas;
    const bool wholeAnyway = force || renderDirtyFull() || !keeps || recorder_ || !partial_;
    bool whole = wholeAnyway || fresh || (haveCanvas && canvasBehind_);
    bool largeParts = false;
    const Rect view = viewRect();
    float scale = view.size.width > 0 ? outW_ / view.size.width : 1.0f;
    // Each changed rectangle, in pixels, grown a little for sampling at its edges.
    std::vector<SDL_Rect> cuts;
    if (!whole) {
        const SDL_Rect full{0, 0, outW_, outH_};
        long covered = 0;
        for (const Rect& r : renderDirtyRects()) {
            float x0 = (r.minX() - view.origin.x) * scale, x1 = (r.maxX() - view.origin.x) * scale;
            float y0 = outH_ - (r.maxY() - view.origin.y) * scale,
                  y1 = outH_ - (r.minY() - view.origin.y) * scale;
            SDL_Rect clip{
                static_cast<int>(std::floor(x0)) - 2, static_cast<int>(std::floor(y0)) - 2,
                static_cast<int>(std::ceil(x1 - x0)) + 5, static_cast<int>(std::ceil(y1 - y0)) + 5};
            SDL_Rect cut;
            if (!SDL_IntersectRect(&clip, &full, &cut)) continue;
            cuts.push_back(cut);
            covered += static_cast<long>(cut.w) * cut.h;
        }
        // Parts that together cover most of the frame (overlapping ones draw twice where they
        // meet) cost more than drawing it whole once.
        whole = largeParts = covered * 10 >= static_cast<long>(outW_) * outH_ * 7;
    }
    // The second and later frames of a run drawn whole go straight to the output (a forced
    // frame, as one read back afterwards, is drawn on the canvas).
    const bool runOfWhole = wholeAnyway || largeParts;
    const bool straight = haveCanvas && runOfWhole && lastWasWhole_ && !force;
    lastWasWhole_ = runOfWhole;
    const bool onCanvas = haveCanvas && !straight;
    SDL_SetRenderTarget(renderer_, onCanvas ? canvas_ : nullptr);
    RenderContext ctx(renderer_, outW_, outH_, scale);
    useScratch(ctx, outW_);
    ctx.setClearedToBlack(true);
    ctx.setDrawsOnlyBackdrop(onlyBackdrop_);
    if (direct) {
        // The software renderer's output: its window's surface, or the one it was made on.
        SDL_Window* win = SDL_RenderGetWindow(renderer_);
        SDL_Surface* out = win ? SDL_GetWindowSurface(win) : softwareSurface_;
        SDL_Rect vp{0, 0, 0, 0};
        SDL_RenderGetViewport(renderer_, &vp);
        if (out) ctx.setOutputSurface(out, {vp.x, vp.y});
    }
    skipped_.clear();
    if (realTime_ && !force) ctx.leaveOutPending(&skipped_);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    Affine origin = Affine::translation(-view.origin.x, -view.origin.y);
    // The canvas in pixels: what the scene draws is cut to it, but for its backdrop.
    const Rect canvas = canvasRect();
    const SDL_FPoint c0 =
        ctx.toPixel({canvas.minX() - view.origin.x, canvas.maxY() - view.origin.y});
    const SDL_FPoint c1 =
        ctx.toPixel({canvas.maxX() - view.origin.x, canvas.minY() - view.origin.y});
    const SDL_Rect canvasPx{static_cast<int>(std::lround(c0.x)),
                            static_cast<int>(std::lround(c0.y)),
                            static_cast<int>(std::lround(c1.x) - std::lround(c0.x)),
                            static_cast<int>(std::lround(c1.y) - std::lround(c0.y))};
    auto visitAll = [&](const SDL_Rect& part) {
        // A part that lies on the canvas needs no cut (the frames of the canvas's own shape).
        SDL_Rect inside;
        const bool cut =
            !(SDL_IntersectRect(&part, &canvasPx, &inside) && SDL_RectEquals(&inside, &part));
        if (cut) ctx.pushClipPixels(canvasPx);
        if (running_) running_->visit(ctx, origin, Color3B{}, 1.0f);
        overlay_->visit(ctx, origin, Color3B{}, 1.0f);
        if (cut) ctx.popClip();
    };
    // A large part is looked over first for an opaque picture that covers it all (a picture
    // of the frame under a fading flash): what lies under it is left out.
    auto drawPart = [&](const SDL_Rect& part) {
        if (leaveOutCovered_ && coverLikely_ &&
            static_cast<long>(part.w) * part.h * 4 >= static_cast<long>(outW_) * outH_) {
            ctx.beginCoverSearch();
            visitAll(part);
            ctx.endCoverSearch();
        }
        visitAll(part);
    };
    lastRedrawn_.clear();
    if (whole) {
        SDL_RenderClear(renderer_);
        lastRedrawn_.push_back({0, 0, outW_, outH_});
        if (recorder_) {
            recorder_->clear();
            ctx.setRecorder(recorder_);
        }
        drawPart({0, 0, outW_, outH_});
    } else {
        // Each changed rectangle is cleared and drawn again on its own; draws outside it are
        // skipped.
        for (const SDL_Rect& cut : cuts) {
            ctx.setBaseClip(cut);
            // The previous part's drawing changed the colour and the blending.
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
            SDL_RenderFillRect(renderer_, &cut);
            lastRedrawn_.push_back(cut);
            ctx.beginPart();
            drawPart(cut);
        }
    }
    if (onCanvas) copyCanvas(whole);
    if (haveCanvas) canvasBehind_ = straight;
    SDL_RenderPresent(renderer_);
    drawnInStep_ = frames_;
    coverLikely_ = ctx.sawLargeCover();
    outputKept_ = direct;
    lastStats_ = ctx.stats();
    clearRenderDirty();
    for (const RenderContext::Skipped& k : skipped_) {
        Rect world(k.bounds.x / scale + view.origin.x,
                   (outH_ - k.bounds.y - k.bounds.h) / scale + view.origin.y, k.bounds.w / scale,
                   k.bounds.h / scale);
        waiting_.push_back({k.texture, world});
    }
    return true;
}

bool Director::readPixels(std::vector<uint32_t>& out, int& w, int& h) {
    if (!renderer_) return false;
    // A frame drawn straight to the output is drawn again on the canvas, which is read: what
    // the output holds once it was shown is not there to read.
    if (partial_ && canvas_ && canvasBehind_) drawFrame(true);
    w = outW_;
    h = outH_;
    // Every pixel is written by the reading below.
    out.resize(static_cast<size_t>(w) * h);
    // The canvas holds the last frame whatever the output did with it after presenting.
    SDL_SetRenderTarget(renderer_, partial_ ? canvas_ : nullptr);
    bool ok =
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), w * 4) == 0;
    SDL_SetRenderTarget(renderer_, nullptr);
    return ok;
}

void Director::prepareLastFrame(const NodePtr& in) {
    spareFor_ = in;
}

void Director::growSpareFrame() {
    if (spareFor_.expired()) {
        if (spareFrame_.capacity()) std::vector<uint32_t>().swap(spareFrame_);
        return;
    }
    const Node* root = spareFor_.lock().get();
    while (root->getParent()) root = root->getParent();
    if (root != running_.get()) return;
    const size_t whole = static_cast<size_t>(std::max(0, outW_)) * std::max(0, outH_);
    if (spareFrame_.capacity() != whole) {
        std::vector<uint32_t>().swap(spareFrame_);
        spareFrame_.reserve(whole);
    }
    // Written a part at a time: the memory is really there once written.
    constexpr size_t kStep = (1u << 20) / sizeof(uint32_t);
    if (spareFrame_.size() < whole) spareFrame_.resize(std::min(whole, spareFrame_.size() + kStep));
}

TexturePtr Director::lastFrame() {
    // Drawn in the step before this one (the game's callbacks run within a step), or within
    // this one before them.
    if (drawnInStep_ == 0 || drawnInStep_ + 1 < frames_) return nullptr;
    std::vector<uint32_t> px;
    if (!spareFor_.expired() && !spareFrame_.empty()) {
        px = std::move(spareFrame_);
        spareFrame_ = {};
        spareFor_.reset();
    }
    int w = 0, h = 0;
    if (!readPixels(px, w, h) || w <= 0 || h <= 0) return nullptr;
    for (uint32_t& p : px) p |= 0xFF000000u;
    return Texture::opaque(w, h, std::move(px));
}

bool Director::saveScreenshot(const std::string& path, bool force) {
    if (force) {
        markRenderDirty();
        drawFrame(true);
    }
    std::vector<uint32_t> px;
    int w = 0, h = 0;
    if (!readPixels(px, w, h)) return false;
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(px.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return false;
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    if (!ok) logfmt("cannot save screenshot %s: %s", logValue(path).c_str(), SDL_GetError());
    return ok;
}

void Director::renderNodeInto(Node& node, Texture& target, bool clearFirst, Color4B clear,
                              const Affine& parent, int fromRow, int toRow) {
    if (!renderer_ || target.width() <= 0 || target.height() <= 0) return;
    // Drawn band by band on a small target and read back into the picture's own pixels: a
    // picture the size of the frame (the saved picture) takes no second copy of that size.
    const int W = target.width(), H = target.height();
    const int rows = std::min(H, kBandRows);
    SDL_Texture* band =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, W, rows);
    if (!band) {
        logfmt("cannot create a %dx%d texture: %s", W, rows, SDL_GetError());
        return;
    }
    SDL_SetTextureBlendMode(band, SDL_BLENDMODE_NONE);
    std::vector<uint32_t>& px = target.pixels();
    SDL_Texture* old = SDL_GetRenderTarget(renderer_);
    const int last = toRow < 0 ? H : std::min(H, toRow);
    // Whole bands, always the same ones, so that a picture drawn in parts is the one drawn at
    // once.
    for (int y0 = 0; y0 < last; y0 += rows) {
        if (y0 < fromRow) continue;
        const int h = std::min(rows, H - y0);
        SDL_SetRenderTarget(renderer_, band);
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_Rect part{0, 0, W, h};
        if (clearFirst) {
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
            SDL_RenderClear(renderer_);
        } else {
            SDL_UpdateTexture(band, &part, px.data() + static_cast<size_t>(y0) * W, W * 4);
        }
        // The band shows rows y0 to y0 + h of the picture, counted from its top.
        RenderContext ctx(renderer_, W, h, 1.0f);
        useScratch(ctx, W);
        node.visit(ctx, Affine::translation(0, -static_cast<float>(H - y0 - h)) * parent, Color3B{},
                   1.0f);
        SDL_RenderReadPixels(renderer_, &part, SDL_PIXELFORMAT_ARGB8888,
                             px.data() + static_cast<size_t>(y0) * W, W * 4);
    }
    SDL_SetRenderTarget(renderer_, old);
    SDL_DestroyTexture(band);
    if (last >= H) target.pixelsChanged();
}

void Director::setTouchTarget(const NodePtr& owner, TouchHandler fn) {
    touchOwner_ = owner;
    touchFn_ = std::move(fn);
}

void Director::clearTouchTarget(const Node* owner) {
    NodePtr cur = touchOwner_.lock();
    if (cur && cur.get() != owner) return;
    touchOwner_.reset();
    touchFn_ = nullptr;
    // A layer that stops its touches ends those it holds itself.
    std::erase_if(claimed_,
                  [cur](const auto& c) { return !c.second.modal && c.second.owner.lock() == cur; });
}

bool Director::hasTouchTarget() const {
    return !touchOwner_.expired() && touchFn_;
}
const Node* Director::touchTargetOwner() const {
    return touchOwner_.lock().get();
}

void Director::setModalTouchHandler(TouchHandler fn) {
    modal_ = std::move(fn);
    // The touches the dialog took end with it.
    if (!modal_) std::erase_if(claimed_, [](const auto& c) { return c.second.modal; });
}

void Director::cancelTargetTouches() {
    std::vector<Claim> down;
    for (auto& [id, claim] : claimed_)
        if (!claim.modal) down.push_back(claim);
    if (down.empty()) return;
    std::erase_if(claimed_, [](const auto& c) { return !c.second.modal; });
    for (auto& claim : down) {
        NodePtr owner = claim.owner.lock();
        if (owner && owner->isRunning() && claim.fn) claim.fn(TouchPhase::Cancelled, claim.at);
    }
}

bool Director::dispatchTouch(int id, TouchPhase phase, Vec2 world) {
    // A dialog over the game: the touches that were down on the scene beneath are cancelled
    // there, and only a touch that begins on the dialog reaches it.
    if (modal_) cancelTargetTouches();
    if (phase == TouchPhase::Began) {
        if (modal_) {
            auto fn = modal_;
            bool taken = fn(phase, world);
            if (taken && modal_) claimed_[id] = {world, true, {}, nullptr};
            return taken;
        }
        NodePtr owner = touchOwner_.lock();
        if (!owner || !touchFn_ || !owner->isRunning()) return false;
        auto fn = touchFn_;  // the handler may change the target
        bool taken = fn(phase, world);
        // A target that stopped its touches while taking this one follows it itself.
        if (taken && touchOwner_.lock() == owner) claimed_[id] = {world, false, owner, fn};
        return taken;
    }
    auto it = claimed_.find(id);
    if (it == claimed_.end()) return false;
    Claim claim = it->second;
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled)
        claimed_.erase(it);
    else
        it->second.at = world;
    TouchHandler fn = claim.modal ? modal_ : claim.fn;
    NodePtr owner = claim.owner.lock();
    if (!fn || (!claim.modal && (!owner || !owner->isRunning()))) return false;
    return fn(phase, world);
}

void Director::setKeyHandler(const NodePtr& owner, KeyHandler fn) {
    keyOwner_ = owner;
    keyFn_ = std::move(fn);
}

void Director::clearKeyHandler(const Node* owner) {
    NodePtr cur = keyOwner_.lock();
    if (cur && cur.get() != owner) return;
    keyOwner_.reset();
    keyFn_ = nullptr;
}

void Director::pushKeyHandler(const NodePtr& owner, KeyHandler fn) {
    if (owner && fn) keyOverrides_.emplace_back(owner, std::move(fn));
}

void Director::dispatchKey(const std::string& key) {
    // Owners that have gone drop out; one still running takes the key.
    std::erase_if(keyOverrides_, [](const auto& o) { return o.first.expired(); });
    for (auto it = keyOverrides_.rbegin(); it != keyOverrides_.rend(); ++it) {
        NodePtr o = it->first.lock();
        if (o && o->isRunning() && o->getParent()) {
            auto fn = it->second;
            fn(key);
            return;
        }
    }
    NodePtr owner = keyOwner_.lock();
    if (!owner || !keyFn_ || !owner->isRunning()) return;
    auto fn = keyFn_;
    fn(key);
}

int Director::addFramePump(std::function<void()> fn, std::function<void()> atEnd) {
    (pumping_ ? addedPumps_ : pumps_).push_back({nextPump_, std::move(fn), std::move(atEnd)});
    return nextPump_++;
}

void Director::removeFramePump(int id) {
    if (id == 0) return;
    auto added = std::find_if(addedPumps_.begin(), addedPumps_.end(),
                              [id](const Pump& p) { return p.id == id; });
    if (added != addedPumps_.end()) {
        addedPumps_.erase(added);
        return;
    }
    auto it =
        std::find_if(pumps_.begin(), pumps_.end(), [id](const Pump& p) { return p.id == id; });
    if (it == pumps_.end()) return;
    if (pumping_) {
        it->id = 0;  // its function may be the one running
        pumpHoles_ = true;
    } else {
        pumps_.erase(it);
    }
}

void Director::reset() {
    // Work spread over frames is done now (a picture being drawn for saving), then nothing
    // decoded or written for the run that ends comes into the next.
    std::vector<std::function<void()>> atEnd;
    for (auto* list : {&pumps_, &addedPumps_})
        for (auto& p : *list)
            if (p.id && p.atEnd) atEnd.push_back(std::exchange(p.atEnd, nullptr));
    for (auto& fn : atEnd) fn();
    Worker::get().finishAndForget();
    spareFor_.reset();
    std::vector<uint32_t>().swap(spareFrame_);
    next_.reset();
    if (running_) {
        running_->onExitTransitionDidStart();
        running_->onExit();
        running_->cleanup();
        running_.reset();
    }
    overlay_->removeAllChildren(true);
    partial_ = false;
    realTime_ = false;
    onlyBackdrop_ = false;
    layoutCanvas_.reset();
    touchOwner_.reset();
    touchFn_ = nullptr;
    keyOwner_.reset();
    keyFn_ = nullptr;
    modal_ = nullptr;
    claimed_.clear();
    addedPumps_.clear();
    if (pumping_) {
        for (auto& p : pumps_) p.id = 0;
        pumpHoles_ = !pumps_.empty();
    } else {
        pumps_.clear();
    }
    paused_ = false;
    endRequested_ = false;
    waiting_.clear();
    lastDrawnScene_ = nullptr;
    heldFrames_ = 0;
    time_ = 0;
    frames_ = 0;
    drawnInStep_ = 0;
    coverLikely_ = true;
    markRenderDirty();
}

}  // namespace eng
