// The loading scene decodes its list's pictures on the worker while its splash shows, so that
// its preload at 0.3 s finds them ready, and frees the effects the scene it follows needed;
// what it logs and when it ends stay as they were.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/texture.h"
#include "engine/worker.h"
#include "shell/config_preload.h"
#include "shell/loadings/ZOR/scene_loading.h"
#include "support/harness.h"

using testing_support::Harness;

TEST(LoadingDecode, TheListsPicturesAreDecodingFromTheStartOfTheLoading) {
    Harness h("iphone5");
    ASSERT_TRUE(h.boot());
    auto& worker = eng::Worker::get();
    worker.drain();
    worker.hold(true);
    const auto& list = config_preload::spa;
    scene_loading::go(&list, [] { return GameScene::create("scene_next"); });
    h.frame();
    EXPECT_GE(worker.queued(), list.images.size())
        << "the list's pictures are handed to the worker with the splash's";
    for (const auto& p : list.images)
        EXPECT_FALSE(eng::TextureCache::get().find(p)) << p << " is not in the cache before 0.3 s";
    worker.hold(false);
    worker.drain();
    h.log().clear();
    h.advance(0.3);
    EXPECT_TRUE(h.log().contains("loaded 26 images, 30 sounds and 0 musics in"));
    for (const auto& p : list.images) {
        auto t = eng::TextureCache::get().find(p);
        ASSERT_TRUE(t) << p;
        EXPECT_TRUE(t->isDecoded()) << p;
    }
    h.advance(0.7);
    EXPECT_EQ(h.sceneName(), "scene_next");
}

TEST(LoadingDecode, TheNextLoadingFreesTheEffectsOfTheListBefore) {
    // Effects once decoded used to stay for the whole run. A loading keeps the effects of the
    // whole run (start-up's lists) and its own list's, and frees the rest.
    Harness h("iphone5");
    ASSERT_TRUE(h.boot());
    auto unloaded = [&h] {
        std::vector<std::string> v;
        for (auto& e : h.audio().events)
            if (e.kind == "unload") v.push_back(e.path);
        return v;
    };
    scene_loading::go(&config_preload::spa, [] { return GameScene::create("scene_a"); });
    h.advance(1);
    eng::Audio::get().playEffect("sfx/spa/voice/3.mp3");
    EXPECT_TRUE(unloaded().empty()) << "nothing of start-up's lists goes";
    h.audio().clear();
    scene_loading::go(&config_preload::makeup, [] { return GameScene::create("scene_b"); });
    h.advance(1);
    auto gone = unloaded();
    EXPECT_EQ(gone.size(), config_preload::spa.sounds.size()) << "the spa's effects go";
    for (const auto& p : config_preload::global.sounds)
        EXPECT_EQ(std::count(gone.begin(), gone.end(), p), 0) << p << " stays for the run";
    for (const auto& p : config_preload::home.sounds)
        EXPECT_EQ(std::count(gone.begin(), gone.end(), p), 0) << p << " stays for the run";
}
