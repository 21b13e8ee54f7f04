// "My pictures": the album of the pictures this game saved, opened from the home screen's
// picture-frame button. Only the game's own "sugarwhirl-*.jpg" files of the pictures folder,
// newest first, as thumbnails in a scrolling grid (two columns on phones, three on the tablet),
// each showing the lady and her box where the picture says where they stand, the whole
// picture where it does not; a tap shows one big, the arrows or a swipe
// go to the next and back, the close buttons (and the back key) return. Thumbnails are made
// once into a cache folder of the writable folder and used again while their picture is
// unchanged. Removing a picture is for grown-ups: behind the gate and a question, it removes
// exactly that file and its thumbnail. A file that is not a readable picture is left out with
// one log line; a missing pictures folder is an empty album.
#pragma once
#include <string>
#include <vector>

#include "popups/grownup_card.h"
#include "ui/sprite_layer.h"

namespace picture_album {

// In the album: its card, the card's close button, the grid of thumbnails, the empty page,
// and the big view; in the big view: the picture, the arrows, remove, its close button, a
// note when a removal failed, and a grown-up's copy (where the host hands pictures out: a
// browser's download).
constexpr int TAG_CARD = grownup_card::TAG_CARD, TAG_CLOSE = grownup_card::TAG_CLOSE, TAG_GRID = 3,
              TAG_EMPTY = 4, TAG_VIEWER = 5;
constexpr int TAG_BIG = 1, TAG_PREV = 2, TAG_NEXT = 3, TAG_REMOVE = 4, TAG_BACK = 5, TAG_NOTE = 6,
              TAG_DOWNLOAD = 7;
// In the note: its words.
constexpr int TAG_NOTE_WORDS = 1;
// The note shown in the big view when a picture could not be removed.
constexpr const char* NOT_REMOVED_WORDS = "This picture could not be removed.";
// In a cell of the grid: its thumbnail.
constexpr int TAG_THUMBNAIL = 1;

constexpr const char* BUTTON_IMAGE = "menu/album.png";

// "1 picture", "2 pictures".
std::string countOf(size_t n);

// The thumbnails' folder in the writable folder.
std::string thumbnailFolder();

// The home screen's button: it opens the album on the layer it is a child of. When a picture
// was saved since the home screen last showed, that picture flies into the button once the
// home screen is up (flyInNewPicture), in a node tagged TAG_ARRIVAL beside the button.
ButtonLayerPtr createButton();
void flyInNewPicture(const ButtonLayerPtr& button);
constexpr int TAG_ARRIVAL = 7300;
// Opens the album over the layer; answers it.
LayerPtr open(const LayerPtr& host);
// The album on screen, or nothing.
LayerPtr openAlbum();

// --- what the album on screen shows (tests, benchmarks) ---
// The pictures' file names, in their order in the grid.
std::vector<std::string> listed();
// The cell of picture n (from 0) in the grid, once it is built, or nothing.
LayerPtr cellOf(int index);
// Whether picture n's cell shows its thumbnail.
bool thumbnailShown(int index);
// The picture shown big (from 0), or -1 while the grid shows; and the picture's file name.
int bigIndex();
std::string bigName();
// Waits for the worker to finish what it was asked for; the next frame shows it.
void waitForPictures();

}  // namespace picture_album
