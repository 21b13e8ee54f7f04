#include "manifest.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>

#include "dress_kinds.h"
#include "plain_sides.h"

namespace manifest {
namespace {

// Collects paths in call order, repeats included, and puts them in order only in done(). The kind
// of an asset comes from the method that adds it, not from the file's extension.
class Builder {
  public:
    // The path is taken as given: pic, snd and plist add no folder and no extension, unlike
    // picList and sndList.
    void pic(const std::string& p) { add(p, Kind::Picture); }
    void snd(const std::string& p) { add(p, Kind::Sound); }
    void plist(const std::string& p) { add(p, Kind::Particle); }

    // "%d" in the pattern takes every number from first to last.
    void pics(const std::string& pattern, int first, int last) {
        // Both ends are included, so 1 to 4 gives four paths; a last number below the first, such
        // as a count of 0, adds nothing.
        for (int i = first; i <= last; ++i) pic(expand(pattern, i));
    }
    void snds(const std::string& pattern, int first, int last) {
        for (int i = first; i <= last; ++i) snd(expand(pattern, i));
    }
    // Names may carry a subfolder: prefix "makeup/" with "hair/0" gives "makeup/hair/0.png". The
    // prefix needs its own closing slash, as none is put in between.
    void picList(const std::string& prefix, std::initializer_list<const char*> names,
                 const std::string& suffix = ".png") {
        for (const char* n : names) pic(prefix + n + suffix);
    }
    // The extension is fixed here, so names come without it, while a pattern given to snds must
    // end in ".mp3" itself.
    void sndList(const std::string& prefix, std::initializer_list<const char*> names) {
        for (const char* n : names) snd(prefix + n + ".mp3");
    }

    // Call this last, after the areas have added their paths. It returns a copy, and the Builder
    // keeps the sorted list.
    std::vector<Asset> done() {
        // The order is by character, not by number: "home/1-1.png" comes before "home/1.png", and
        // "10.png" before "2.png" in the same folder.
        std::sort(list_.begin(), list_.end(),
                  [](const Asset& a, const Asset& b) { return a.path < b.path; });
        // std::unique removes only neighbours that are equal, so the sort has to come first. Only
        // paths are compared: if one path were added under two kinds, a single entry would stay,
        // and which kind it has is not defined.
        list_.erase(std::unique(list_.begin(), list_.end(),
                                [](const Asset& a, const Asset& b) { return a.path == b.path; }),
                    list_.end());
        return list_;
    }

    // Plain text replacement, not printf: only the first "%d" is filled, and a form such as "%02d"
    // is left as it stands. "home/%d.png" with 3 gives "home/3.png". A pattern without "%d" comes
    // back unchanged, so a range over it adds the same path again and again until done() reduces
    // it to one.
    static std::string expand(const std::string& pattern, int n) {
        const auto at = pattern.find("%d");
        if (at == std::string::npos) return pattern;
        return pattern.substr(0, at) + std::to_string(n) + pattern.substr(at + 2);
    }

  private:
    void add(const std::string& p, Kind k) { list_.push_back({p, k}); }
    std::vector<Asset> list_;
};

void loadingAndPopups(Builder& b) {
    for (const char* o : {"portrait", "landscape"}) {
        const std::string dir = std::string("loadings/ZOR/") + o + "/";
        b.picList(dir, {"640x960", "640x1136", "768x1024", "1", "2"});
        for (const char* d : {"iphone", "ipad"}) {
            const std::string mg = std::string("moregames/ZOR/") +
                                   (std::string(o) == "landscape" ? "landscape/" : "") + d + "/";
            b.picList(mg, {"bg", "entry", "free"});
        }
    }
    b.picList("moregames/", {"mg", "6", "close"});
    // The sample catalogue's game icons (served by sugarwhirl-catalogue).
    b.picList("moregames/sample/", {"candy-castle", "mermaid-tea", "parade", "star-salon"});
    b.picList("menu/rateus/ZOR/", {"bg", "Lbg", "close", "rate"});
    b.picList("menu/share/", {"1", "2", "3", "i4", "i5", "ipad"});
    b.picList("menu/loadingbg/", {"i4", "i5", "ipad"});
    b.picList("menu/", {"4", "7", "8", "9", "10", "11", "12", "14", "15", "16", "17", "18", "19",
                        "29a", "facebook", "side-lady", "iphone-spa", "ipad-spa"});
    b.pics("menu/secondMod/%d.png", 4, 13);
    b.picList("menu/secondMod/", {"clear", "select"});
    b.pics("menu/dress/%d.png", 1, static_cast<int>(dress_kinds::BENCH.size()));
    b.picList("menu/dress/", {"iphone-dressup-lady", "ipad-dressup-lady"});
    b.pics("menu/chocolateMake/%d.png", 1, 4);
    b.pic("menu/chocolateMake/29a.png");
    b.picList("", {"dot-large", "dot-medium", "dot-small"});
    b.picList("dialog/", {"tick", "cross"});
    b.picList("parents/", {"card-phone", "card-ipad", "number", "close", "switch-on", "switch-off",
                           "about", "corner"});
    b.picList("menu/", {"magnifier", "album", "closeup-ring", "closeup-bg"});
    b.picList("album/", {"card-phone", "card-ipad", "cell", "empty", "prev", "next", "remove"});
}

void homeAndMap(Builder& b) {
    b.pics("home/%d.png", 1, 4);
    b.picList("home/", {"1-1", "2-2", "3-3", "4-4", "i4", "i5", "ipad", "title"});
    b.picList("map/", {"i4", "i5", "ipad", "spa", "makeup", "chocolateroom", "dressup",
                       "competition", "chocolateshop", "street"});
    b.picList("map/idle/", {"puff", "flag", "star"});
    b.picList("map/button/", {"spa", "makeup", "dressup", "competition", "chocolateroom",
                              "chocolateshop", "shop"});
}

void spa(Builder& b) {
    b.picList("spa/tools/", {"1",   "1b",  "2",   "2a",  "3",   "3a", "3b",  "4",  "4b",
                             "5",   "5b",  "6",   "6b",  "6c",  "6s", "8a",  "8b", "8c",
                             "14a", "14b", "14c", "14d", "14e", "15", "16a", "16b"});
    b.picList("backgrounds/", {"spa-i4", "spa-i5", "spa-ipad"});
    // The number sits at a different place in each name, so whole patterns are listed; the last
    // gives "eyebrow1.png" to "eyebrow4.png", with no dash.
    for (const char* p : {"spa/model/model-%d.png", "spa/model/spa-skin-color-%d.png",
                          "spa/model/closeeyes-%d.png", "spa/model/closeeyes-half-%d.png",
                          "spa/model/bbc-closeeyes-%d.png", "spa/model/eyebrow%d.png"})
        b.pics(p, 1, 4);
    b.picList("spa/model/", {"eyewhite", "blackeye_left", "blackeye_right", "eyeline", "eyelash",
                             "spa-dirty", "spa-acne", "freckle", "spa-cleanser", "spa-frosting",
                             "spa-ice-mask", "water", "spa-towel", "spa-bra", "spa-eyemask-left"});
}

void makeup(Builder& b) {
    // The 0 pictures are named one by one because the ranges below start at 1; they get no icon.
    b.picList("makeup/", {"cleanser", "cotton-1", "hair/0", "pupil/0", "earrings/0", "headwear/0"});
    struct Items {
        const char* dir;
        int count;
    };
    // Each count serves both the item and its icon, so the two folders must hold the same numbers:
    // hair needs 1 to 36 in "makeup/hair/" and again in "makeup/hair/icon/".
    for (Items it :
         {Items{"hair", 36}, Items{"pupil", 12}, Items{"earrings", 16}, Items{"headwear", 14}}) {
        b.pics(std::string("makeup/") + it.dir + "/%d.png", 1, it.count);
        b.pics(std::string("makeup/") + it.dir + "/icon/%d.png", 1, it.count);
    }
    for (const char* kind : {"eyebrow", "eyeshadow", "eyeline", "eyelash", "blusher/normal"}) {
        b.pics(std::string("makeup/") + kind + "/%d.png", 1, 16);
        b.pics(std::string("makeup/") + kind + "/icon/%d.png", 1, 16);
    }
    // For these three, "tool/1" is a folder with a picture for each of the 16 numbers. For the
    // eyeshadow and the normal blusher below, it is a single picture, "tool/1.png".
    for (const char* kind : {"eyebrow", "eyeline", "eyelash"})
        b.pics(std::string("makeup/") + kind + "/tool/1/%d.png", 1, 16);
    b.picList("makeup/eyeline/tool/1/", {"5a", "5b", "5s", "shadow"});
    b.picList("makeup/eyelash/tool/1/", {"1a", "1s", "shadow"});
    b.picList("makeup/eyeshadow/", {"star", "tool/1", "tool/4", "tool/4a"});
    b.picList("makeup/blusher/", {"normal/tool/1", "normal/tool/8a", "starry/5", "starry/star"});
    // Each kind has 12 numbers in three folders, which makes 72 paths over both kinds. The kind
    // comes after "color/" and "tools/", but directly after "normal/" in the middle line.
    for (const char* kind : {"single", "multiple"}) {
        b.pics(std::string("makeup/lipstick/normal/color/") + kind + "/%d.png", 1, 12);
        b.pics(std::string("makeup/lipstick/normal/") + kind + "/%d.png", 1, 12);
        b.pics(std::string("makeup/lipstick/normal/tools/") + kind + "/%d.png", 1, 12);
    }
    b.picList("makeup/lipstick/starry/", {"13a", "star"});
}

void dress(Builder& b) {
    b.picList("backgrounds/", {"dresslady-i4", "dresslady-i5", "dresslady-ipad"});
    b.pics("dress/model/model-%d.png", 1, 4);
    b.pics("dress/model/finger-%d.png", 1, 4);
    b.pics("dress/model/%d.png", 1, 4);
    b.pic("dress/model/eyeline.png");
    // The hairs are listed apart from the BENCH loop, and this line adds no icons for them.
    b.pics("dress/hairs/%d.png", 1, dress_kinds::HAIRS.count);
    // Folder and count come from the shared table, so raising a count there asks for that many
    // more pictures and as many more icons.
    for (const dress_kinds::Kind& k : dress_kinds::BENCH) {
        b.pics(std::string("dress/") + k.folder + "/%d.png", 1, k.count);
        b.pics(std::string("dress/icons/") + k.folder + "/%d.png", 1, k.count);
    }
}

void chocolate(Builder& b) {
    b.picList("backgrounds/", {"chocolate-1", "chocolate-2", "chocolate-3"});
    b.picList("chocolate/", {"1", "2", "button/1-3", "button/4-6", "button/7-10", "button/11-15"});
    b.pics("chocolate/foodpaper/%d.png", 1, 12);
    b.pics("chocolate/icons/foodpaper/%d.png", 1, 12);
    b.pics("chocolate/foodshape/%d.png", 1, 8);
    b.pics("chocolate/icons/foodshape/%d.png", 1, 8);
    // The outer number is joined in by hand, since expand fills only one "%d". With s = 2 the
    // first pattern becomes "chocolate/foodcolor/2/%d.png" and runs from 1 to 6. Over the eight
    // folders that makes 48 colour and 64 shading pictures, each with an icon.
    for (int s = 1; s <= 8; ++s) {
        const std::string n = std::to_string(s);
        b.pics("chocolate/foodcolor/" + n + "/%d.png", 1, 6);
        b.pics("chocolate/icons/foodcolor/" + n + "/%d.png", 1, 6);
        b.pics("chocolate/foodshading/" + n + "/%d.png", 1, 8);
        b.pics("chocolate/icons/foodshading/" + n + "/%d.png", 1, 8);
    }
    // Two numbers in one name again, so the nine paths "s1-1" to "s3-3" are built without a
    // pattern.
    for (int s = 1; s <= 3; ++s)
        for (int d = 1; d <= 3; ++d)
            b.pic("backgrounds/s" + std::to_string(s) + "-" + std::to_string(d) + ".png");
}

void particles(Builder& b) {
    // These are added as Particle, while the textures below go through picList and so count as
    // pictures.
    for (const char* p : {"blue-bubble",   "pink-bubble",     "green-bubble",  "purple-bubble",
                          "dressblink",    "dressblink-ipad", "eyebrow-2",     "littlestar",
                          "starlight",     "powder1",         "powder1-ipad",  "shower",
                          "shower-ipad",   "steam",           "steam-ipad",    "tap",
                          "confetti-pink", "confetti-mint",   "confetti-gold", "confetti-lilac",
                          "cheer-sparkle"})
        b.plist(std::string("particles/") + p + ".plist");
    // The particle textures the description files name.
    b.picList("particles/", {"star", "bubble", "drop", "puff", "spark", "hair", "confetti"});
}

// The names go into the paths letter for letter, with their spaces, capitals and punctuation, so
// tidying a spelling here would point to another file.
void sounds(Builder& b) {
    b.sndList("sfx/common/",
              {"arrow", "bottom icon click", "camera", "cheer", "menu toggle", "menu-item-click",
               "right side icon click", "share close", "shutter", "swipe left", "swipe right"});
    b.sndList("sfx/home/",
              {"1 - Sugarwhirl", "2 - Duvezez", "3 - Zivezud", "4 - Doduvu", "5 - Deziv"});
    // The leading numbers 1, 2 and 3 each occur twice, so only the whole name tells these sounds
    // apart.
    b.sndList("sfx/map/", {"1 - SPA", "2 - MAKE UP", "3 - DRESS UP", "5 - Chocolate Room",
                           "2 - Chocolate Shop", "1 - Street", "3 - Competition"});
    b.sndList(
        "sfx/spa/sounds/",
        {"p1_bubble on face", "p1_p2_p4_shower", "p1_sponge select", "p2_facial scrub on face",
         "p2_scrub select", "p3_forcep sound on eyebrow", "p3_forcept select",
         "p3_pimple tool select", "p3_steam face", "p3_steam machine select",
         "p4_cucumber eye mask on & off eyes", "p4_facial mask on face",
         "p4_facial mask tool select", "p5_sun oil on face", "p6_powder on face 3",
         "p6_powder on face 4", "p6_powder sponge select", "p6_powder tool select"});
    b.snds("sfx/spa/voice/%d.mp3", 1, 12);
    b.snds("sfx/makeup/%d.mp3", 1, 8);
    b.snds("sfx/dress/%d.mp3", 1, 12);
    b.snds("sfx/show/%d.mp3", 1, 3);
    b.snds("sfx/chocolate/%d.mp3", 1, 4);
    b.sndList("sfx/secondMod/",
              {"1 -awesome", "2-Perfect!", "3 - that's cool!", "4-gorgious", "5 -great!"});
    b.sndList("sfx/questions/", {"reset", "home", "quit"});
    b.sndList("sfx/bgs/",
              {"1 - Home Map-chocolate shop", "2 - in-game+competition", "3 - show street"});
}

std::vector<Asset> build() {
    Builder b;
    for (const char* background : plain_sides::DRAWN) b.pic(plain_sides::sideOf(background));
    for (const char* background : plain_sides::CONTINUED) b.pic(plain_sides::sideOf(background));
    loadingAndPopups(b);
    homeAndMap(b);
    spa(b);
    makeup(b);
    dress(b);
    chocolate(b);
    particles(b);
    sounds(b);
    return b.done();
}

}  // namespace

const std::vector<Asset>& all() {
    // Built on the first call, and only once even if several threads call together, as the
    // language guarantees for a local static. The reference therefore stays good for later
    // callers.
    static const std::vector<Asset> list = build();
    return list;
}

}  // namespace manifest
