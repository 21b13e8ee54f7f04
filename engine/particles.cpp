/*
 * Turns a property-list description of a particle effect into a config, then simulates and draws
 * that effect as a scene node. Loading parses the text, finds the texture and fills a node;
 * entering the scene schedules an update for every frame. Each update emits new particles, moves
 * the living ones, removes the dead and marks the changed screen area. Drawing reads the particle
 * list that the last update left and sends it as one batch of textured quads. Particle positions
 * are kept in world space, so particles already emitted stay behind when the node moves.
 */
#include "engine/particles.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/files.h"
#include "engine/log.h"
#include "engine/log_value.h"
#include "engine/render.h"

namespace eng {

namespace {
// No emitter needs numbers beyond this; larger ones only overflow positions and sizes.
constexpr float kLargestNumber = 1e6f;
}  // namespace

// Reads all key and value pairs into a map first, then picks known keys from it, so their order in
// the text does not matter. A structural error returns nothing and a reason; a bad number only
// costs that field its value and adds a warning. Both output pointers may be null.
std::optional<ParticleConfig> parseParticleConfig(const std::string& xml, std::string* error,
                                                  std::vector<std::string>* warnings) {
    auto fail = [&](const char* why) -> std::optional<ParticleConfig> {
        if (error) *error = why;
        return std::nullopt;
    };
    tinyxml2::XMLDocument doc;
    if (doc.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS)
        return fail("not well-formed XML");
    const tinyxml2::XMLElement* plist = doc.FirstChildElement("plist");
    // A dict is accepted inside a plist element or as a top-level element of its own.
    const tinyxml2::XMLElement* dict =
        plist ? plist->FirstChildElement("dict") : doc.FirstChildElement("dict");
    if (!dict) return fail("no top-level dict");
    std::map<std::string, std::string> kv;
    // Keys and values are siblings in turn, so each round consumes a pair: e moves to the value
    // and the loop step moves past it. A last key without a value ends the loop, and a repeated
    // key keeps its last value.
    for (const tinyxml2::XMLElement* e = dict->FirstChildElement(); e;
         e = e->NextSiblingElement()) {
        if (std::string(e->Name()) != "key") continue;
        const tinyxml2::XMLElement* val = e->NextSiblingElement();
        if (!val) break;
        std::string name = val->Name();
        std::string text = val->GetText() ? val->GetText() : "";
        // Booleans are carried by the element's name and have no text, so they become 1 or 0 to
        // fit the numeric reading below.
        if (name == "true" || name == "false") text = name == "true" ? "1" : "0";
        kv[e->GetText() ? e->GetText() : ""] = text;
        e = val;
    }
    auto warn = [&](const char* key, const std::string& text, double def) {
        if (warnings)
            warnings->push_back(std::string(key) + " \"" + logValue(text) +
                                "\" is out of range: " + std::to_string(def) + " used");
    };
    // A number within [lo, hi], else the default.
    auto ranged = [&](const char* key, float def, float lo, float hi) {
        auto it = kv.find(key);
        if (it == kv.end()) return def;
        char* end = nullptr;
        float v = std::strtof(it->second.c_str(), &end);
        // A missing key takes the default silently, while unreadable text also warns. The
        // finiteness test is needed because NaN would pass both range comparisons. Trailing text
        // is tolerated: "12abc" reads as 12.
        if (end == it->second.c_str() || !std::isfinite(v) || v < lo || v > hi) {
            warn(key, it->second, def);
            return def;
        }
        return v;
    };
    auto num = [&](const char* key, float def) {
        return ranged(key, def, -kLargestNumber, kLargestNumber);
    };
    // A whole number within [lo, hi]: checked as a float first, so the conversion is defined.
    auto whole = [&](const char* key, int def, int lo, int hi) {
        return static_cast<int>(
            ranged(key, static_cast<float>(def), static_cast<float>(lo), static_cast<float>(hi)));
    };
    ParticleConfig c;
    c.duration = num("duration", -1);
    // Two limits apply in turn: 20000 is clamped to 10000, but 2000000 is beyond what num accepts
    // and so becomes the default of 100. A negative count becomes 0.
    c.maxParticles = static_cast<int>(std::clamp(num("maxParticles", 100), 0.0f, 10000.0f));
    c.life = std::max(0.0f, num("particleLifespan", 1));
    c.lifeVar = num("particleLifespanVariance", 0);
    c.emissionRate = num("emissionRate", 0);
    c.startSize = num("startParticleSize", 10);
    c.startSizeVar = num("startParticleSizeVariance", 0);
    // A negative finish size, the default, makes emitOne keep the particle's start size for its
    // whole life.
    c.endSize = num("finishParticleSize", -1);
    c.endSizeVar = num("finishParticleSizeVariance", 0);
    const char* ch[4] = {"Red", "Green", "Blue", "Alpha"};
    for (int i = 0; i < 4; ++i) {
        std::string s = ch[i];
        c.startColor[i] = num(("startColor" + s).c_str(), 1);
        c.startColorVar[i] = num(("startColorVariance" + s).c_str(), 0);
        // Without a finish colour in the file, particles fade out: alpha ends at 0 and the other
        // channels at 1.
        c.endColor[i] = num(("finishColor" + s).c_str(), i == 3 ? 0.0f : 1.0f);
        c.endColorVar[i] = num(("finishColorVariance" + s).c_str(), 0);
    }
    c.speed = num("speed", 0);
    c.speedVar = num("speedVariance", 0);
    c.angle = num("angle", 90);
    c.angleVar = num("angleVariance", 0);
    c.gravityX = num("gravityx", 0);
    c.gravityY = num("gravityy", 0);
    c.radialAccel = num("radialAcceleration", 0);
    c.radialAccelVar = num("radialAccelVariance", 0);
    c.tangentialAccel = num("tangentialAcceleration", 0);
    c.tangentialAccelVar = num("tangentialAccelVariance", 0);
    c.posVarX = num("sourcePositionVariancex", 0);
    c.posVarY = num("sourcePositionVariancey", 0);
    c.rotStart = num("rotationStart", 0);
    c.rotStartVar = num("rotationStartVariance", 0);
    c.rotEnd = num("rotationEnd", 0);
    c.rotEndVar = num("rotationEndVariance", 0);
    c.emitterType = whole("emitterType", 0, 0, 1);
    c.maxRadius = num("maxRadius", 0);
    c.maxRadiusVar = num("maxRadiusVariance", 0);
    c.minRadius = num("minRadius", 0);
    c.rotatePerSecond = num("rotatePerSecond", 0);
    c.rotatePerSecondVar = num("rotatePerSecondVariance", 0);
    // GL_ONE as the destination factor means additive blending.
    c.additive = whole("blendFuncDestination", 771, 0, 0xFFFF) == 1;
    auto tf = kv.find("textureFileName");
    if (tf != kv.end()) c.textureFile = tf->second;
    return c;
}

// The config must hold a non-negative maxParticles, since it is cast to an unsigned size here.
// Reserving that many is enough for the whole run, because update stops emitting at the cap. The
// texture may be null: the simulation then runs but draw shows nothing.
std::shared_ptr<ParticleSystem> ParticleSystem::createWithConfig(const ParticleConfig& c,
                                                                 const TexturePtr& tex) {
    auto p = std::make_shared<ParticleSystem>();
    p->cfg_ = c;
    p->texture_ = tex;
    p->valid_ = true;
    p->particles_.reserve(static_cast<size_t>(c.maxParticles));
    return p;
}

std::shared_ptr<ParticleSystem> ParticleSystem::create(const std::string& path) {
    auto text = files::readFile(path);
    std::string why;
    std::optional<ParticleConfig> cfg;
    if (!text) {
        logfmt("cannot load particle file %s", path.c_str());
    } else {
        std::vector<std::string> warnings;
        cfg = parseParticleConfig(*text, &why, &warnings);
        if (!cfg) logfmt("cannot read particle file %s: %s", path.c_str(), why.c_str());
        for (const auto& w : warnings) logfmt("particle file %s: %s", path.c_str(), w.c_str());
    }
    // A failed load still gives the caller a node, inactive and without valid_ being raised, so it
    // can be placed in the tree without a null check.
    if (!cfg) {
        auto p = std::make_shared<ParticleSystem>();
        p->path_ = path;
        p->active_ = false;
        return p;
    }
    TexturePtr tex;
    if (!cfg->textureFile.empty()) {
        // Texture names are relative to the description file's folder, else to the assets.
        std::string dir =
            path.find('/') == std::string::npos ? "" : path.substr(0, path.rfind('/') + 1);
        // For "fx/fire.plist" naming "dot.png", "fx/dot.png" is tried first and "dot.png" is used
        // if that does not exist.
        tex = files::isFileExist(dir + cfg->textureFile)
                  ? TextureCache::get().addImage(dir + cfg->textureFile)
                  : TextureCache::get().addImage(cfg->textureFile);
    }
    auto p = createWithConfig(*cfg, tex);
    p->path_ = path;
    return p;
}

// Scales a variance to either side of its base value: a life of 2 with variance 0.5 gives between
// 1.5 and 2.5.
float ParticleSystem::rnd() {
    return std::uniform_real_distribution<float>(-1.0f, 1.0f)(rng_);
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    // The timer id is checked so that entering again while the timer still exists does not run two
    // updates per frame. Every update advances a fixed sixtieth of a second, whatever the real
    // frame time was.
    if (valid_ && !isScheduled(tick_)) tick_ = schedule([this] { update(1.0 / 60.0); }, 0);
}

// Ends emission only; particles already alive go on moving and fading in update until their life
// runs out.
void ParticleSystem::stopSystem() {
    active_ = false;
    elapsed_ = cfg_.duration;
    emitCounter_ = 0;
}

// Old particles are given no life rather than erased here, so that the next update removes them
// and marks the area they covered for redrawing.
void ParticleSystem::resetSystem() {
    if (!valid_) return;
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    for (auto& p : particles_) p.life = 0;
}

std::vector<Vec2> ParticleSystem::particlePositions() const {
    std::vector<Vec2> v;
    for (auto& p : particles_) v.push_back(p.pos);
    return v;
}

// Draws all random values once, at birth, and turns start and end values into rates per second.
// With a life of 2, alpha going from 1 to 0 changes by -0.5 per second. A particle without life
// gets zero rates, which avoids dividing by zero, and is removed by the same update.
void ParticleSystem::emitOne() {
    Particle p;
    Vec2 origin = convertToWorldSpace(getAnchorPointInPoints());
    p.life = std::max(0.0f, cfg_.life + cfg_.lifeVar * rnd());
    p.pos = origin + Vec2(cfg_.posVarX * rnd(), cfg_.posVarY * rnd());
    p.start = origin;
    for (int i = 0; i < 4; ++i) {
        float s = std::clamp(cfg_.startColor[i] + cfg_.startColorVar[i] * rnd(), 0.0f, 1.0f);
        float e = std::clamp(cfg_.endColor[i] + cfg_.endColorVar[i] * rnd(), 0.0f, 1.0f);
        p.color[i] = s;
        p.deltaColor[i] = p.life > 0 ? (e - s) / p.life : 0;
    }
    p.size = std::max(0.0f, cfg_.startSize + cfg_.startSizeVar * rnd());
    float end = cfg_.endSize < 0 ? p.size : std::max(0.0f, cfg_.endSize + cfg_.endSizeVar * rnd());
    p.deltaSize = p.life > 0 ? (end - p.size) / p.life : 0;
    p.rotation = cfg_.rotStart + cfg_.rotStartVar * rnd();
    float rotEnd = cfg_.rotEnd + cfg_.rotEndVar * rnd();
    p.deltaRotation = p.life > 0 ? (rotEnd - p.rotation) / p.life : 0;
    float a = degToRad(cfg_.angle + cfg_.angleVar * rnd());
    if (cfg_.emitterType == 0) {
        float sp = cfg_.speed + cfg_.speedVar * rnd();
        p.dir = Vec2(std::cos(a), std::sin(a)) * sp;
        p.radial = cfg_.radialAccel + cfg_.radialAccelVar * rnd();
        p.tangential = cfg_.tangentialAccel + cfg_.tangentialAccelVar * rnd();
    } else {
        // In this mode the particle circles its start point while the radius runs towards
        // minRadius over its life. The position set above is replaced by update's first move,
        // before anything is drawn.
        p.radius = cfg_.maxRadius + cfg_.maxRadiusVar * rnd();
        p.deltaRadius = p.life > 0 ? (cfg_.minRadius - p.radius) / p.life : 0;
        p.angle = a;
        // Holds radians per second despite its name, since update adds it straight to an angle in
        // radians.
        p.degreesPerSecond = degToRad(cfg_.rotatePerSecond + cfg_.rotatePerSecondVar * rnd());
    }
    particles_.push_back(p);
}

void ParticleSystem::update(double dtd) {
    float dt = static_cast<float>(dtd);
    if (active_) {
        // Without a positive emission rate, the rate is chosen to keep the system about full: 100
        // particles living 2 seconds give 50 per second.
        float rate = cfg_.emissionRate > 0 ? cfg_.emissionRate
                                           : (cfg_.life > 0 ? cfg_.maxParticles / cfg_.life : 0);
        if (rate > 0) {
            double every = 1.0 / rate;
            emitCounter_ += dt;
            // The counter carries unspent time between updates. At 50 per second the interval is
            // 0.02: one step of 0.0167 emits nothing, the second reaches 0.0333, emits one and
            // leaves 0.0133.
            while (static_cast<int>(particles_.size()) < cfg_.maxParticles &&
                   emitCounter_ > every) {
                emitOne();
                emitCounter_ -= every;
            }
            // True only when the cap stopped the loop. Whole intervals are dropped, so 0.05 with
            // an interval of 0.02 leaves 0.01, and no burst follows once places become free.
            if (emitCounter_ > every) emitCounter_ = std::fmod(emitCounter_, every);
        }
        elapsed_ += dt;
        // A negative duration emits without end.
        if (cfg_.duration >= 0 && elapsed_ >= cfg_.duration) stopSystem();
    }
    // Taken before the dead are removed, so that the update in which the last particle dies still
    // marks the area it leaves.
    bool any = !particles_.empty();
    for (auto& p : particles_) {
        p.life -= dt;
        if (p.life <= 0) continue;
        if (cfg_.emitterType == 0) {
            Vec2 rel = p.pos - p.start;
            float len = rel.length();
            // A particle exactly at its start point has no outward direction; the zero vector
            // avoids a division by zero and leaves gravity alone to act.
            Vec2 radial = len > 0 ? rel / len : Vec2();
            Vec2 tangential(-radial.y, radial.x);
            Vec2 acc =
                radial * p.radial + tangential * p.tangential + Vec2(cfg_.gravityX, cfg_.gravityY);
            // Velocity changes before position, so the new speed already counts in this step.
            p.dir += acc * dt;
            p.pos += p.dir * dt;
        } else {
            p.angle += p.degreesPerSecond * dt;
            p.radius += p.deltaRadius * dt;
            // The minus signs put the particle opposite its angle: angle 0 with radius 10 lies ten
            // units left of the start.
            p.pos = p.start + Vec2(-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius);
        }
        for (int i = 0; i < 4; ++i)
            p.color[i] = std::clamp(p.color[i] + p.deltaColor[i] * dt, 0.0f, 1.0f);
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.life <= 0; }),
                     particles_.end());
    if (!any && particles_.empty()) return;
    // Only where the particles were and are now needs drawing again.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (auto& p : particles_) {
        // A square turned by 45 degrees reaches about 0.707 of its size from the centre, so 0.75
        // plus one unit covers every rotation: size 20 gives 16, against a reach of 14.2.
        float h = p.size * 0.75f + 1;
        x0 = std::min(x0, p.pos.x - h);
        y0 = std::min(y0, p.pos.y - h);
        x1 = std::max(x1, p.pos.x + h);
        y1 = std::max(y1, p.pos.y + h);
    }
    Rect now = particles_.empty() ? Rect() : Rect(x0, y0, x1 - x0, y1 - y0);
    // The old box must be marked as well as the new one, or particles that moved away would leave
    // their last image on screen.
    markWorldRect(drawnBox_);
    markWorldRect(now);
    drawnBox_ = now;
}

void ParticleSystem::draw(RenderContext& ctx, const Affine& world, Color3B color, float opacity) {
    if (particles_.empty() || !texture_) return;
    // Clearing keeps the vectors' capacity, so later frames can reuse the memory.
    verts_.clear();
    indices_.clear();
    // Particles live in world space; the frame may show another part of the world than the
    // one from its origin (the scene's view): the drawing transform less the node's own.
    const Affine toFrame = world * nodeToWorldTransform().inverse();
    for (auto& p : particles_) {
        float h = p.size / 2;
        float r = degToRad(p.rotation);
        float cs = std::cos(r) * h, sn = std::sin(r) * h;
        Vec2 c = p.pos;
        // Clockwise rotation in y-up space, like every node.
        Vec2 corners[4] = {c + Vec2(-cs - sn, sn - cs), c + Vec2(cs - sn, -sn - cs),
                           c + Vec2(cs + sn, -sn + cs), c + Vec2(-cs + sn, sn + cs)};
        // Particle channels run from 0 to 1 and the node's colour from 0 to 255, so their product
        // is already a byte value: 0.5 times 200 gives 100. Alpha combines two fractions and needs
        // the factor 255.
        SDL_Color col{static_cast<uint8_t>(p.color[0] * color.r),
                      static_cast<uint8_t>(p.color[1] * color.g),
                      static_cast<uint8_t>(p.color[2] * color.b),
                      static_cast<uint8_t>(std::clamp(p.color[3] * opacity, 0.0f, 1.0f) * 255)};
        int base = static_cast<int>(verts_.size());
        const SDL_FPoint uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        for (int i = 0; i < 4; ++i) {
            Vec2 at = toFrame.apply(corners[i]);
            verts_.push_back({{at.x, at.y}, col, uv[i]});
        }
        // Two triangles share the diagonal from corner 0 to corner 2; base shifts them to this
        // particle's four vertices, starting at 4 for the second one.
        for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
    }
    ctx.drawTriangles(texture_.get(), verts_, indices_,
                      cfg_.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
}

}  // namespace eng
