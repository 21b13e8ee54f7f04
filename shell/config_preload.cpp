/*
 * Builds the fixed lists of picture and sound paths, one list for each part of the game, when the
 * program starts. Small helpers generate runs of numbered names, add a folder and suffix to
 * irregular names, and join the pieces in order. Each list holds pictures first and sound clips
 * second, and leaves its third group empty. Nothing is loaded or checked here: the strings are
 * plain paths, so a renamed asset must be renamed here too.
 */
#include "shell/config_preload.h"

#include "art/dress_kinds.h"

namespace {

// Both ends are included and numbers are not padded: from 1 to 3 gives 1, 2 and 3. When from is
// above to, the result is empty.
std::vector<std::string> numbered(const std::string& prefix, int from, int to,
                                  const std::string& suffix) {
    std::vector<std::string> v;
    for (int i = from; i <= to; ++i) v.push_back(prefix + std::to_string(i) + suffix);
    return v;
}

// Keeps the order of the parts and does not remove duplicates.
std::vector<std::string> join(std::vector<std::vector<std::string>> parts) {
    std::vector<std::string> v;
    for (auto& p : parts) v.insert(v.end(), p.begin(), p.end());
    return v;
}

// The pieces are put together as they are, so folder must end with its slash and suffix must bring
// its dot.
std::vector<std::string> inFolder(const std::string& folder, const std::vector<std::string>& names,
                                  const std::string& suffix) {
    std::vector<std::string> v;
    for (auto& n : names) v.push_back(folder + n + suffix);
    return v;
}

}  // namespace

namespace config_preload {

const ResourceList global{
    {},
    {"sfx/common/arrow.mp3", "sfx/common/bottom icon click.mp3", "sfx/common/camera.mp3",
     "sfx/common/menu toggle.mp3", "sfx/common/menu-item-click.mp3",
     "sfx/common/right side icon click.mp3", "sfx/common/share close.mp3",
     "sfx/common/swipe left.mp3", "sfx/common/swipe right.mp3"},
    {}};

// Spaces, dashes and capitals in the sound names are part of the paths.
const ResourceList home{
    {"home/1.png", "home/2.png", "home/3.png", "home/4.png", "home/1-1.png", "home/2-2.png",
     "home/3-3.png", "home/4-4.png", "home/i4.png", "home/i5.png", "home/ipad.png",
     "home/title.png"},
    {"sfx/home/1 - Sugarwhirl.mp3", "sfx/home/2 - Duvezez.mp3", "sfx/home/3 - Zivezud.mp3",
     "sfx/home/4 - Doduvu.mp3", "sfx/home/5 - Deziv.mp3"},
    {}};

// The tool pictures have gaps and letter endings, so they are named one by one; only the voice
// clips form a plain run, 1 to 12.
const ResourceList spa{
    inFolder("spa/tools/",
             {"1",  "1b", "2",  "2a", "3",  "3a",  "3b",  "4",   "4b",  "5",   "5b", "6",   "6b",
              "6c", "6s", "8a", "8b", "8c", "14a", "14b", "14c", "14d", "14e", "15", "16a", "16b"},
             ".png"),
    join({inFolder("sfx/spa/sounds/",
                   {"p1_bubble on face", "p1_p2_p4_shower", "p1_sponge select",
                    "p2_facial scrub on face", "p2_scrub select", "p3_forcep sound on eyebrow",
                    "p3_forcept select", "p3_pimple tool select", "p3_steam face",
                    "p3_steam machine select", "p4_cucumber eye mask on & off eyes",
                    "p4_facial mask on face", "p4_facial mask tool select", "p5_sun oil on face",
                    "p6_powder on face 3", "p6_powder on face 4", "p6_powder sponge select",
                    "p6_powder tool select"},
                   ".mp3"),
          numbered("sfx/spa/voice/", 1, 12, ".mp3")}),
    {}};

// The three tools have 16 numbered pictures each. Eyeline adds four more and eyelash three, which
// makes 55 pictures in all.
const ResourceList makeup{
    join({numbered("makeup/eyeline/tool/1/", 1, 16, ".png"),
          {"makeup/eyeline/tool/1/5a.png", "makeup/eyeline/tool/1/5b.png",
           "makeup/eyeline/tool/1/5s.png", "makeup/eyeline/tool/1/shadow.png"},
          numbered("makeup/eyelash/tool/1/", 1, 16, ".png"),
          {"makeup/eyelash/tool/1/1a.png", "makeup/eyelash/tool/1/1s.png",
           "makeup/eyelash/tool/1/shadow.png"},
          numbered("makeup/eyebrow/tool/1/", 1, 16, ".png")}),
    numbered("sfx/makeup/", 1, 8, ".mp3"),
    {}};

// The number of menu pictures follows BENCH: with n entries there, the list names 1.png to n.png,
// so a new entry also calls for a picture with the next number.
const ResourceList dress{
    join({numbered("menu/dress/", 1, static_cast<int>(dress_kinds::BENCH.size()), ".png"),
          {"menu/dress/ipad-dressup-lady.png", "menu/dress/iphone-dressup-lady.png"}}),
    numbered("sfx/dress/", 1, 12, ".mp3"),
    {}};

// Sounds only; the picture group is empty.
const ResourceList show{{}, numbered("sfx/show/", 1, 3, ".mp3"), {}};

// The numbered pictures run from 4 to 13, ten in all, and the clear and select pictures make
// twelve.
const ResourceList dressLadybro{join({numbered("menu/secondMod/", 4, 13, ".png"),
                                      {"menu/secondMod/clear.png", "menu/secondMod/select.png"}}),
                                {"sfx/secondMod/1 -awesome.mp3", "sfx/secondMod/2-Perfect!.mp3",
                                 "sfx/secondMod/3 - that's cool!.mp3",
                                 "sfx/secondMod/4-gorgious.mp3", "sfx/secondMod/5 -great!.mp3"},
                                {}};

}  // namespace config_preload
