// Particle description files (particles/*.plist) and their textures.
//
// Each file is an XML property list with one <dict> of these keys (numbers are <real> or
// <integer>, the texture a <string>):
//   duration (-1 = endless), maxParticles, emissionRate, particleLifespan,
//   particleLifespanVariance, startParticleSize, startParticleSizeVariance, finishParticleSize,
//   finishParticleSizeVariance, startColorRed, startColorGreen, startColorBlue, startColorAlpha,
//   startColorVarianceRed, startColorVarianceGreen, startColorVarianceBlue,
//   startColorVarianceAlpha, finishColorRed, finishColorGreen, finishColorBlue,
//   finishColorAlpha, finishColorVarianceRed, finishColorVarianceGreen,
//   finishColorVarianceBlue, finishColorVarianceAlpha, speed, speedVariance, angle (degrees,
//   0 = right, 90 = up), angleVariance, gravityx, gravityy, radialAcceleration,
//   radialAccelVariance, tangentialAcceleration, tangentialAccelVariance, emitterType
//   (0 gravity, 1 radius), maxRadius, maxRadiusVariance, minRadius, rotatePerSecond,
//   rotatePerSecondVariance, sourcePositionx, sourcePositiony, sourcePositionVariancex,
//   sourcePositionVariancey, rotationStart, rotationStartVariance, rotationEnd,
//   rotationEndVariance, blendFuncSource, blendFuncDestination (GL factors: 770 source alpha,
//   771 one minus source alpha, 1 one), textureFileName (a path in the asset folder).
// The variance keys are also written under the spellings radialAccelerationVariance,
// tangentialAccelerationVariance and startColorRedVariance (and so on), which some readers use.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/picture_header.h"
#include "modules.h"

namespace art {

namespace pal = palette;

namespace {

// The numbers behind one effect file. A preset sets only what differs from these defaults, which
// give an endless gravity emitter throwing particles in every direction and fading them to
// transparent. An emissionRate of 0 means the rate is derived from maxParticles and life, so life
// must then be above zero. maxParticles is a double so that scaled presets can hold fractions
// until they are written.
struct Emitter {
    double duration = -1, maxParticles = 50, emissionRate = 0, life = 1, lifeVar = 0.3;
    double startSize = 32, startSizeVar = 8, endSize = 8, endSizeVar = 4;
    double start[4] = {1, 1, 1, 1}, startVar[4] = {0, 0, 0, 0}, finish[4] = {1, 1, 1, 0},
           finishVar[4] = {0, 0, 0, 0};
    double speed = 100, speedVar = 30, angle = 90, angleVar = 180, gx = 0, gy = 0;
    double radial = 0, radialVar = 0, tangential = 0, tangentialVar = 0;
    int type = 0;
    double maxRadius = 0, maxRadiusVar = 0, minRadius = 0, rotatePerSecond = 0,
           rotatePerSecondVar = 0;
    double varX = 0, varY = 0, rotStart = 0, rotStartVar = 0, rotEnd = 0, rotEndVar = 0;
    int blendSrc = 770, blendDst = 771;
    std::string texture;
};

// Fixed notation with four decimals, so no exponent ever appears. The decimal mark comes from the
// C locale, and the files need it to be a point.
std::string num(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.4f", v);
    return b;
}

// Serialises one emitter in a fixed key order. Text is written without XML escaping, so a texture
// path must not contain an ampersand or a less-than sign.
std::string plist(const Emitter& e) {
    std::ostringstream o;
    auto real = [&](const char* k, double v) {
        o << "  <key>" << k << "</key>\n  <real>" << num(v) << "</real>\n";
    };
    auto integer = [&](const char* k, int v) {
        o << "  <key>" << k << "</key>\n  <integer>" << v << "</integer>\n";
    };
    o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
         "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
         "<plist version=\"1.0\">\n<dict>\n";
    // Without an explicit rate, births are set to balance deaths at the cap: steam with 60
    // particles living 2 seconds gets 30 a second. writeParticlePreviews repeats this formula, so
    // change both together.
    const double rate = e.emissionRate > 0 ? e.emissionRate : e.maxParticles / e.life;
    real("duration", e.duration);
    // The fraction is cut off here, so a scaled cap of 62.5 is written as 62, while the rate above
    // still uses 62.5.
    integer("maxParticles", static_cast<int>(e.maxParticles));
    real("emissionRate", rate);
    real("particleLifespan", e.life);
    real("particleLifespanVariance", e.lifeVar);
    real("startParticleSize", e.startSize);
    real("startParticleSizeVariance", e.startSizeVar);
    real("finishParticleSize", e.endSize);
    real("finishParticleSizeVariance", e.endSizeVar);
    const char* ch[4] = {"Red", "Green", "Blue", "Alpha"};
    for (int i = 0; i < 4; ++i) {
        // The joined key is a temporary that lives until the end of the full statement, so its
        // c_str() stays valid throughout the call.
        real((std::string("startColor") + ch[i]).c_str(), e.start[i]);
        real((std::string("startColorVariance") + ch[i]).c_str(), e.startVar[i]);
        real((std::string("startColor") + ch[i] + "Variance").c_str(), e.startVar[i]);
        real((std::string("finishColor") + ch[i]).c_str(), e.finish[i]);
        real((std::string("finishColorVariance") + ch[i]).c_str(), e.finishVar[i]);
        real((std::string("finishColor") + ch[i] + "Variance").c_str(), e.finishVar[i]);
    }
    real("speed", e.speed);
    real("speedVariance", e.speedVar);
    real("angle", e.angle);
    real("angleVariance", e.angleVar);
    real("gravityx", e.gx);
    real("gravityy", e.gy);
    real("radialAcceleration", e.radial);
    real("radialAccelVariance", e.radialVar);
    real("radialAccelerationVariance", e.radialVar);
    real("tangentialAcceleration", e.tangential);
    real("tangentialAccelVariance", e.tangentialVar);
    real("tangentialAccelerationVariance", e.tangentialVar);
    integer("emitterType", e.type);
    real("maxRadius", e.maxRadius);
    real("maxRadiusVariance", e.maxRadiusVar);
    real("minRadius", e.minRadius);
    real("rotatePerSecond", e.rotatePerSecond);
    real("rotatePerSecondVariance", e.rotatePerSecondVar);
    // Emitter holds no source position, so zero is written for all effects and only the spread
    // around it varies.
    real("sourcePositionx", 0);
    real("sourcePositiony", 0);
    real("sourcePositionVariancex", e.varX);
    real("sourcePositionVariancey", e.varY);
    real("rotationStart", e.rotStart);
    real("rotationStartVariance", e.rotStartVar);
    real("rotationEnd", e.rotEnd);
    real("rotationEndVariance", e.rotEndVar);
    integer("blendFuncSource", e.blendSrc);
    integer("blendFuncDestination", e.blendDst);
    o << "  <key>textureFileName</key>\n  <string>" << e.texture << "</string>\n";
    o << "</dict>\n</plist>\n";
    return o.str();
}

// The target must have room for four doubles. The order red, green, blue, alpha matches the key
// suffixes in plist().
void setColor(double* d, Rgb c, double a) {
    d[0] = c.r;
    d[1] = c.g;
    d[2] = c.b;
    d[3] = a;
}

// A short burst: 120 a second for 0.25 seconds makes 30 particles, exactly the cap. Raising the
// rate or the duration alone would run into maxParticles.
Emitter bubbles(Rgb c) {
    Emitter e;
    e.duration = 0.25;
    e.maxParticles = 30;
    e.emissionRate = 120;
    e.life = 0.9;
    e.lifeVar = 0.3;
    e.startSize = 34;
    e.startSizeVar = 16;
    e.endSize = 12;
    e.endSizeVar = 6;
    setColor(e.start, c, 0.95);
    setColor(e.finish, c, 0);
    // The three colour channels vary together by the same amount and alpha is left out, so bubbles
    // differ in tint but not in starting opacity.
    e.startVar[0] = e.startVar[1] = e.startVar[2] = 0.08;
    e.speed = 180;
    e.speedVar = 70;
    // Positive gravity points up, so bubbles gain lift, while the negative radial acceleration
    // draws them back toward the source.
    e.gy = 120;
    e.radial = -60;
    e.texture = "particles/bubble.png";
    return e;
}

// k scales the picture for larger screens. Speed and gravity grow with it while life does not, so
// the fall grows in proportion: in 0.7 seconds a drop covers about 397 units at k = 1 and 496 at
// 1.25.
Emitter shower(double k) {
    Emitter e;
    e.maxParticles = 140 * k;
    e.emissionRate = 150 * k;
    e.life = 0.7;
    e.lifeVar = 0.2;
    e.startSize = 16 * k;
    e.startSizeVar = 6 * k;
    e.endSize = 10 * k;
    e.endSizeVar = 4;
    setColor(e.start, pal::SKY, 0.9);
    setColor(e.finish, pal::WHITE, 0.2);
    e.speed = 420 * k;
    e.speedVar = 90 * k;
    e.angle = 270;
    e.angleVar = 14;
    e.gy = -420 * k;
    e.varX = 20 * k;
    e.varY = 4;
    e.texture = "particles/drop.png";
    return e;
}

// Steam rises in full clouds: white on top with a cool grey-blue underside, so a cloud shows on
// the palest skin as on the darkest.
Emitter steam(double k) {
    Emitter e;
    e.maxParticles = 60 * k;
    // No emissionRate is set, so the rate follows from the cap: 30 a second at k = 1 and 37.5 at
    // 1.25. Changing life therefore changes the density of births as well.
    e.life = 2.0;
    e.lifeVar = 0.5;
    e.startSize = 60 * k;
    e.startSizeVar = 16 * k;
    e.endSize = 170 * k;
    e.endSizeVar = 40 * k;
    setColor(e.start, pal::WHITE, 0.95);
    setColor(e.finish, pal::WHITE, 0);
    e.speed = 90 * k;
    e.speedVar = 30 * k;
    // Sixty degrees, give or take 20, makes the clouds lean to the right as they rise.
    e.angle = 60;
    e.angleVar = 20;
    e.gy = 20;
    e.rotStartVar = 30;
    e.rotEndVar = 30;
    e.texture = "particles/puff.png";
    return e;
}

// Powder puffs off the sponge in soft rosy-beige clouds that settle slowly.
Emitter powder(double k) {
    Emitter e;
    // The rate is derived here too: 50 particles over 1.3 seconds is about 38 a second.
    e.maxParticles = 50 * k;
    e.life = 1.3;
    e.lifeVar = 0.3;
    e.startSize = 44 * k;
    e.startSizeVar = 12 * k;
    e.endSize = 96 * k;
    e.endSizeVar = 20 * k;
    setColor(e.start, pal::mix(pal::STRAWBERRY_PALE, pal::CREAM, 0.4), 0.95);
    setColor(e.finish, pal::STRAWBERRY_PALE, 0);
    e.speed = 55 * k;
    e.speedVar = 25 * k;
    // A variance of 180 on either side covers the full circle, so powder leaves in all directions
    // and the slight negative gravity then brings it down.
    e.angleVar = 180;
    e.gy = -30;
    e.varX = 14 * k;
    e.varY = 14 * k;
    e.rotStartVar = 180;
    e.texture = "particles/puff.png";
    return e;
}

Emitter blink(double k) {
    Emitter e;
    e.duration = -1;
    // Radius mode: stars start on a ring at maxRadius and move in to minRadius while turning. At
    // 140 degrees a second, a life of 1.4 seconds turns a star through 196 degrees. The default
    // angle variance of 180 spreads the starts around the whole ring.
    e.type = 1;
    e.maxParticles = 60;
    e.life = 1.4;
    e.lifeVar = 0.4;
    e.startSize = 44 * k;
    e.startSizeVar = 16 * k;
    e.endSize = 0;
    setColor(e.start, pal::WHITE, 1);
    setColor(e.finish, pal::STRAWBERRY_LIGHT, 0);
    e.startVar[0] = 0.1;
    e.startVar[2] = 0.3;
    e.maxRadius = 280 * k;
    e.maxRadiusVar = 60 * k;
    e.minRadius = 30 * k;
    e.rotatePerSecond = 140;
    e.rotatePerSecondVar = 40;
    e.rotEnd = 360;
    // A destination factor of 1 adds the star to what lies beneath it, so overlapping stars
    // brighten instead of covering each other.
    e.blendDst = 1;
    e.texture = "particles/star.png";
    return e;
}

// The show's confetti: paper pieces falling from the frame's top edge over a 640-wide strip
// for 0.9 s, tumbling, each gone a second after it set off (the celebration lays strips side by
// side across the frame); one file per colour so every piece is a candy colour.
Emitter confetti(Rgb c) {
    Emitter e;
    e.duration = 0.9;
    e.maxParticles = 24;
    e.emissionRate = 24;
    e.life = 1.0;
    e.lifeVar = 0.08;
    e.startSize = 24;
    e.startSizeVar = 6;
    e.endSize = 20;
    e.endSizeVar = 4;
    setColor(e.start, c, 1);
    setColor(e.finish, c, 0);
    e.finish[3] = 0.35;
    e.speed = 460;
    e.speedVar = 140;
    e.angle = 270;
    e.angleVar = 18;
    e.gy = -560;
    e.varX = 320;
    e.varY = 30;
    e.rotStartVar = 180;
    e.rotEnd = 720;
    e.rotEndVar = 360;
    e.texture = "particles/confetti.png";
    return e;
}

void writeFile(Jobs& jobs, const std::string& path, const std::string& body) {
    // The text is captured by value because the job holds it after the caller's string is gone.
    // The job reports false when the folder cannot be made, and also when opening or writing
    // fails, since both leave the stream in a failed state.
    jobs.push_back({path, [body](const std::string& file) {
                        if (!makeParentDirs(file)) return false;
                        std::ofstream f(file, std::ios::binary);
                        f << body;
                        return static_cast<bool>(f);
                    }});
}

std::map<std::string, Emitter> emitters() {
    std::map<std::string, Emitter> all;
    all["blue-bubble"] = bubbles(pal::SKY);
    all["pink-bubble"] = bubbles(pal::STRAWBERRY_LIGHT);
    all["green-bubble"] = bubbles(pal::MINT);
    all["purple-bubble"] = bubbles(pal::LILAC);
    all["shower"] = shower(1);
    all["shower-ipad"] = shower(1.25);
    all["steam"] = steam(1);
    all["steam-ipad"] = steam(1.25);
    all["powder1"] = powder(1);
    all["powder1-ipad"] = powder(1.25);
    all["dressblink"] = blink(1);
    all["dressblink-ipad"] = blink(1.2);
    {
        Emitter e;  // slow golden sparkles over the title
        e.maxParticles = 30;
        e.life = 2.6;
        e.lifeVar = 1;
        e.startSize = 40;
        e.startSizeVar = 18;
        e.endSize = 6;
        setColor(e.start, pal::WHITE, 1);
        setColor(e.finish, pal::GOLD, 0);
        e.startVar[2] = 0.3;
        e.speed = 18;
        e.speedVar = 10;
        e.varX = 260;
        e.varY = 70;
        e.rotEnd = 180;
        e.rotEndVar = 90;
        e.blendDst = 1;
        e.texture = "particles/star.png";
        all["starlight"] = e;
    }
    {
        Emitter e;  // quick small twinkles
        e.maxParticles = 40;
        e.life = 1.2;
        e.lifeVar = 0.5;
        e.startSize = 18;
        e.startSizeVar = 8;
        e.endSize = 0;
        setColor(e.start, pal::STRAWBERRY_PALE, 1);
        setColor(e.finish, pal::WHITE, 0);
        e.speed = 10;
        e.speedVar = 6;
        e.varX = 280;
        e.varY = 90;
        e.blendDst = 1;
        e.texture = "particles/spark.png";
        all["littlestar"] = e;
    }
    {
        Emitter e;  // a burst of stars where a place is tapped
        e.duration = 0.2;
        e.maxParticles = 24;
        e.emissionRate = 120;
        e.life = 0.6;
        e.lifeVar = 0.2;
        e.startSize = 30;
        e.startSizeVar = 10;
        e.endSize = 4;
        setColor(e.start, pal::GOLD, 1);
        e.startVar[0] = 0.1;
        e.startVar[1] = 0.3;
        e.startVar[2] = 0.4;
        setColor(e.finish, pal::STRAWBERRY_LIGHT, 0);
        e.speed = 220;
        e.speedVar = 70;
        e.radial = -180;
        e.rotEnd = 270;
        e.rotEndVar = 90;
        e.texture = "particles/star.png";
        all["tap"] = e;
    }
    {
        Emitter e;  // plucked hairs falling with a twinkle
        e.maxParticles = 24;
        e.life = 0.8;
        e.lifeVar = 0.2;
        e.startSize = 26;
        e.startSizeVar = 8;
        e.endSize = 14;
        setColor(e.start, pal::CHOC_DARK, 1);
        setColor(e.finish, pal::GOLD, 0);
        e.speed = 70;
        e.speedVar = 30;
        e.angle = 270;
        e.angleVar = 50;
        e.gy = -260;
        e.rotStartVar = 180;
        e.rotEnd = 360;
        e.rotEndVar = 180;
        e.texture = "particles/hair.png";
        all["eyebrow-2"] = e;
    }
    all["confetti-pink"] = confetti(pal::STRAWBERRY);
    all["confetti-mint"] = confetti(pal::MINT);
    all["confetti-gold"] = confetti(pal::GOLD);
    all["confetti-lilac"] = confetti(pal::LILAC);
    {
        Emitter e;  // golden twinkles about her while the crowd cheers
        e.duration = 0.8;
        e.maxParticles = 10;
        e.emissionRate = 12;
        e.life = 0.8;
        e.lifeVar = 0.3;
        e.startSize = 34;
        e.startSizeVar = 12;
        e.endSize = 0;
        setColor(e.start, pal::WHITE, 1);
        setColor(e.finish, pal::GOLD, 0);
        e.speed = 20;
        e.speedVar = 10;
        e.varX = 150;
        e.varY = 300;
        e.rotEnd = 180;
        e.rotEndVar = 90;
        e.blendDst = 1;
        e.texture = "particles/star.png";
        all["cheer-sparkle"] = e;
    }
    return all;
}

}  // namespace

void addParticleJobs(Jobs& jobs) {
    // The loop keeps the returned map alive until it ends. Each plist text is built now, not when
    // its job runs, so the jobs need nothing from the map afterwards.
    for (const auto& [name, e] : emitters())
        writeFile(jobs, "particles/" + name + ".plist", plist(e));

    // Textures: white so that the emitter colours tint them.
    addPicture(jobs, "particles/star.png", 32, 32, false, [](cairo_t* cr) {
        star(cr, 16, 16, 15, 5.5, 5);
        fillRadial(cr, 16, 16, 15, pal::WHITE, 1, pal::WHITE, 0.75);
        cairo_new_path(cr);
    });
    addPicture(jobs, "particles/spark.png", 24, 24, false, [](cairo_t* cr) {
        // The glow reaches the picture's edge, but its alpha is 0 there, so no hard border shows.
        ellipse(cr, 12, 12, 12, 12);
        fillRadial(cr, 12, 12, 12, pal::WHITE, 1, pal::WHITE, 0);
        // Clears the circle of the glow. Otherwise the star would join it in one path and the
        // solid fill would cover the whole disc.
        cairo_new_path(cr);
        star(cr, 12, 12, 12, 2, 4);
        color(cr, pal::WHITE);
        cairo_fill(cr);
    });
    addPicture(jobs, "particles/bubble.png", 32, 32, false, [](cairo_t* cr) {
        ellipse(cr, 16, 16, 14, 14);
        fillRadial(cr, 16, 16, 14, pal::WHITE, 0.15, pal::WHITE, 0.6);
        // The ellipse is still the current path after fillRadial, so the stroke draws the bubble's
        // rim without building it again.
        color(cr, pal::WHITE);
        cairo_set_line_width(cr, 2.2);
        cairo_stroke(cr);
        ellipse(cr, 11, 11, 4, 3);
        color(cr, pal::WHITE);
        cairo_fill(cr);
    });
    addPicture(jobs, "particles/drop.png", 16, 24, false, [](cairo_t* cr) {
        // Starts at the tip and runs down the right side and back up the left, with control points
        // mirrored about x = 8. Move a point on one side and its partner must move too.
        cairo_move_to(cr, 8, 1);
        cairo_curve_to(cr, 12, 8, 15, 13, 15, 16);
        cairo_curve_to(cr, 15, 21, 11, 23, 8, 23);
        cairo_curve_to(cr, 5, 23, 1, 21, 1, 16);
        cairo_curve_to(cr, 1, 13, 4, 8, 8, 1);
        fillRadial(cr, 6, 15, 10, pal::WHITE, 1, pal::WHITE, 0.6);
        cairo_new_path(cr);
    });
    // A cloud with a body: opaque inside, soft only at its rim, white above a cool grey-blue
    // underside with a thin darker rim, so tinted clouds stay visible on light and dark skin.
    addPicture(jobs, "particles/puff.png", 64, 64, false, [](cairo_t* cr) {
        // Adds five overlapping circles to a single path. Filled in one go, the half-transparent
        // rim colour covers the overlaps once instead of darkening them.
        auto lobes = [cr](double grow) {
            const double l[5][3] = {
                {20, 36, 13}, {32, 28, 16}, {45, 36, 12}, {26, 44, 11}, {40, 44, 10}};
            for (const auto& b : l) ellipse(cr, b[0], b[1], b[2] + grow, b[2] + grow);
        };
        // The rim is the same cloud grown by 3 and painted first; the opaque cloud at its normal
        // size then leaves only that margin showing.
        lobes(3);
        color(cr, pal::hex(0x9FB4C8), 0.45);
        cairo_fill(cr);
        lobes(0);
        fillGradient(cr, 0, 16, pal::WHITE, 0, 52, pal::hex(0xCFDCEA));
        cairo_new_path(cr);
        ellipse(cr, 27, 24, 8, 5);
        color(cr, pal::WHITE);
        cairo_fill(cr);
    });
    // A paper piece: white with a fold, so the tint shows light and shade as it tumbles.
    addPicture(jobs, "particles/confetti.png", 24, 16, false, [](cairo_t* cr) {
        roundRect(cr, 1, 2, 22, 12, 2);
        color(cr, pal::WHITE);
        cairo_fill(cr);
        // Shades the right half, from x = 12 to the paper's edge at 23, which makes the fold line
        // fall in the middle.
        cairo_rectangle(cr, 12, 2, 11, 12);
        color(cr, pal::hex(0xC8C8C8), 0.6);
        cairo_fill(cr);
    });
    addPicture(jobs, "particles/hair.png", 16, 16, false, [](cairo_t* cr) {
        cairo_move_to(cr, 3, 13);
        cairo_curve_to(cr, 6, 6, 10, 4, 13, 3);
        color(cr, pal::WHITE);
        cairo_set_line_width(cr, 2.4);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    });
}

// A still of each effect a moment after it starts: particles are spawned by the emitter's own
// numbers and drawn tinted with its texture, so the files can be looked at without the game.
int writeParticlePreviews(const std::string& assetDir, const std::string& outDir) {
    int made = 0;
    for (const auto& [name, e] : emitters()) {
        Canvas c(400, 400, true);
        cairo_t* cr = c.cr();
        cairo_set_source_rgb(cr, 0.25, 0.22, 0.3);
        cairo_paint(cr);
        // The textures are read back from disk, so the picture jobs must have run into assetDir
        // before this is called.
        const std::string texPath = assetDir + "/" + e.texture;
        std::string why;
        // The size limit is checked before cairo decodes the picture. A refused texture costs only
        // its own still, and the loop goes on to the next effect.
        if (!eng::pictureFits(texPath, eng::MAX_ASSET_PICTURE_SIDE, &why)) {
            std::fprintf(stderr, "art: %s refused: %s\n", texPath.c_str(), why.c_str());
            continue;
        }
        cairo_surface_t* tex = cairo_image_surface_create_from_png(texPath.c_str());
        if (cairo_surface_status(tex) != CAIRO_STATUS_SUCCESS) {
            std::fprintf(stderr, "art: cannot read %s\n", e.texture.c_str());
            // cairo returns a surface object even on failure, and that one has to be released as
            // well.
            cairo_surface_destroy(tex);
            continue;
        }
        const double tw = cairo_image_surface_get_width(tex),
                     th = cairo_image_surface_get_height(tex);
        const double rate = e.emissionRate > 0 ? e.emissionRate : e.maxParticles / e.life;
        // A burst is shown 0.15 seconds after it stops emitting, so bubbles are caught at 0.4
        // seconds. Endless effects, and the latest any burst can be shown, are at 1.2 seconds.
        const double now = e.duration > 0 ? std::min(e.duration + 0.15, 1.2) : 1.2;
        // Positions here have y pointing up. Effects aimed downwards start near the top at 320,
        // others at 150, and radius effects in the centre.
        const Point origin = e.type == 1
                                 ? Point{200, 200}
                                 : Point{200, e.angle > 180 && e.angle < 360 ? 320.0 : 150.0};
        Rand r(7);
        const int count = static_cast<int>(std::min(e.maxParticles, rate * now));
        for (int i = 0; i < count; ++i) {
            // Particles are counted back from the newest: at 0.4 seconds and 120 a second, number
            // 24 was born at 0.2. Those born after a burst ended are skipped.
            const double born = now - i / rate;
            if (e.duration > 0 && born > e.duration) continue;
            // All random values come from one sequence, so adding or reordering a draw changes the
            // look of every particle after it.
            const double life = e.life + e.lifeVar * r.range(-1, 1);
            const double age = now - born;
            if (age < 0 || age > life) continue;
            const double t = age / life;
            double x, y;
            if (e.type == 1) {
                const double rad = e.maxRadius + e.maxRadiusVar * r.range(-1, 1);
                const double a =
                    (e.angle + e.angleVar * r.range(-1, 1) + e.rotatePerSecond * age) * M_PI / 180;
                // The radius shrinks evenly from the ring to minRadius over the life. The factor
                // 0.6 fits the effect on the 400-unit canvas: a radius of 280 becomes 168.
                const double rr = rad + (e.minRadius - rad) * t;
                x = origin.x + rr * std::cos(a) * 0.6;
                y = origin.y + rr * std::sin(a) * 0.6;
            } else {
                const double a = (e.angle + e.angleVar * r.range(-1, 1)) * M_PI / 180;
                const double v = e.speed + e.speedVar * r.range(-1, 1);
                // Position follows from start spread, velocity and constant gravity. Radial and
                // tangential acceleration do not enter the still.
                x = origin.x + e.varX * r.range(-1, 1) * 0.6 +
                    (v * std::cos(a) * age + 0.5 * e.gx * age * age) * 0.6;
                y = origin.y + e.varY * r.range(-1, 1) * 0.6 +
                    (v * std::sin(a) * age + 0.5 * e.gy * age * age) * 0.6;
            }
            const double size = (e.startSize + (e.endSize - e.startSize) * t) * 0.6;
            double col[4];
            for (int k = 0; k < 4; ++k) col[k] = e.start[k] + (e.finish[k] - e.start[k]) * t;
            // Effects such as blink shrink to size 0, and scaling by zero would put the cairo
            // context into an error state that stops all later drawing.
            if (size <= 0.5) continue;
            cairo_save(cr);
            // Flips y, because cairo counts downwards from the top.
            cairo_translate(cr, x, 400 - y);
            cairo_rotate(cr, (e.rotStart + (e.rotEnd - e.rotStart) * t) * M_PI / 180);
            // Each axis is divided by its own texture dimension, so every particle fills a square
            // of the given size, even the 16 by 24 drop.
            cairo_scale(cr, size / tw, size / th);
            cairo_set_source_rgba(cr, col[0], col[1], col[2], col[3]);
            // Matches the additive blending of the file. The restore below puts the operator back
            // for the next particle.
            if (e.blendDst == 1) cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
            // Only the texture's alpha is used as a mask, so the colour comes entirely from the
            // interpolated particle colour.
            cairo_mask_surface(cr, tex, -tw / 2, -th / 2);
            cairo_restore(cr);
        }
        cairo_surface_destroy(tex);
        text(cr, name, 200, 380, 20, pal::WHITE);
        // Only stills that were saved are counted, so a result below the number of effects means
        // some were skipped or failed.
        if (c.save(outDir + "/particle-" + name + ".png")) ++made;
    }
    std::printf("art: %d particle previews in %s\n", made, outDir.c_str());
    return made;
}

}  // namespace art
