// The album on screen (picture_album.h): its pictures, the grid that shows them, the worker
// that decodes them and the big view. picture_album.cpp makes the grid and feeds it,
// picture_viewer.cpp shows one picture big and removes pictures for grown-ups.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/texture.h"
#include "engine/worker.h"
#include "native/io/picture_folder.h"
#include "native/picture_loader.h"
#include "ui/config_sidebar.h"
#include "ui/popup_presenter.h"
#include "ui/sprite_layer.h"

namespace picture_album {

class Album : public SpriteLayer {
  public:
    const char* className() const override { return "Album"; }

    struct Entry {
        uint64_t id = 0;
        native::SavedPicture picture;
        std::string path, thumbnailPath;
        eng::TexturePtr thumbnail;
    };

    // --- the album ---
    void build(const G::PopupClose& close);
    // While it is up, what it covers on its layer is hidden (and shown again after).
    void onEnter() override;
    void onExit() override;
    // Picture n's place in the grid, and its cell when built.
    LayerPtr cell(size_t index) const;
    void closeAlbum();
    // The back key: the big view goes back to the grid, the grid closes the album.
    void back();

    // --- the big view (picture_viewer.cpp) ---
    void showBig(int index);
    void hideBig();
    // The next or the previous picture, while one is big.
    void step(int by);
    // A grown-up's removal of the picture shown big: the gate, the question, the files.
    void askToRemove();
    // Removes the picture of that name, once the grown-up has said yes.
    void removePicture(const std::string& name);
    // A removal that failed, told over the picture.
    void notRemoved();
    // Behind the grown-ups' gate, the picture shown big goes to the host (a download).
    void askToHandOut();

    std::vector<Entry> entries;
    std::string folder, cache;
    int columns = 3;  // set by the device class when built
    int big = -1;
    native::PictureLoader loader;

  private:
    friend void waitForPictures();
    void takeListing();
    void buildGrid();
    void buildRow(size_t row);
    void letGoOfRow(size_t row);
    void rowTapped(size_t row, eng::Vec2 at);
    // Every frame: shows at most `most` of the pictures the worker finished, builds the cells
    // near the view, asks for the pictures they show and lets go of those far from it.
    void refresh(size_t most = 3);
    void place(Entry& e, const eng::TexturePtr& thumbnail);
    void leaveOut(size_t index, const std::string& why);
    void removed(size_t index);
    void bigArrived(const eng::TexturePtr& picture);
    void layoutBig();
    eng::Size bigBox() const;

    G::PopupClose close_;
    // The folder's list, being read on the worker.
    eng::Worker::JobPtr listing_;
    std::shared_ptr<std::vector<Entry>> found_;
    std::vector<std::weak_ptr<eng::Node>> covered_;
    std::weak_ptr<SpriteLayer> card_;
    std::weak_ptr<config_sidebar::Sidebar> grid_;
    std::vector<std::weak_ptr<Layer>> rows_;
    std::vector<size_t> live_;  // the rows built
    std::weak_ptr<Layer> viewer_;
    eng::TexturePtr bigPicture_;
    uint64_t bigJob_ = 0;
    std::vector<uint64_t> asked_;
    std::vector<native::PictureLoader::Result> arrived_;  // finished, not yet shown
    bool relayout_ = false;
    uint64_t nextId_ = 1;
};

// The album on screen, or nothing.
std::shared_ptr<Album> current();

}  // namespace picture_album
