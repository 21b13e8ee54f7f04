#include "native/utils.h"

#include "engine/director.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/log_value.h"
#include "engine/sprite.h"
#include "native/dialog.h"
#include "native/io/photo_album.h"
#include "native/io/url_open.h"
#include "native/settings.h"

namespace native {

Utils& Utils::sharedUtils() {
    static Utils u;
    return u;
}

void Utils::messageBox(const std::string& title, const std::string& message,
                       const std::string& button, std::function<void()> onClose) {
    DialogHost::get().open(title, message, {button}, [onClose](size_t) {
        if (onClose) onClose();
    });
}

void Utils::startAlertView(const std::string& title, const std::string& message,
                           const std::string& yes, const std::string& cancel,
                           std::function<void(const std::string&)> onAnswer) {
    // Index 0 is the yes button, as the list's order sets it; any other index is answered as
    // cancel.
    DialogHost::get().open(title, message, {yes, cancel}, [onAnswer](size_t i) {
        if (onAnswer) onAnswer(i == 0 ? "alertViewYes" : "alertViewCancel");
    });
}

void Utils::setColorDim(eng::Node* node, bool dim) {
    if (node) node->setDimmed(dim);
}

void Utils::openURL(const std::string& url) {
    eng::trace("url " + eng::logValue(url));
    opened_.push_back(url);
    if (!isOpenableUrl(url)) {
        eng::logfmt("openURL refused: %s is not an http or https address",
                    eng::logValue(url).c_str());
        return;
    }
    if (urlHandler_)
        urlHandler_(url);
    else
        openUrlWithSystem(url);
}

void Utils::saveToPhotosAlbum(const std::string& path,
                              std::function<void(const std::string&)> onResult) {
    // A folder that does not exist yet is made.
    std::string folder = picturesFolder();
    std::optional<std::string> saved;
    if (makePicturesFolder(folder)) saved = copyIntoPicturesFolder(path, folder);
    if (saved) {
        eng::trace("save " + eng::logValue(*saved));
        lastSaved_ = *saved;
    }
    std::string result = saved ? "saveToPhotosAlbumSuccess" : "saveToPhotosAlbumFailed";
    next_.push_back([onResult, result] {
        if (onResult) onResult(result);
    });
}

std::string Utils::picturesFolder() {
    std::string folder = settings::get("pictures.folder");
    return folder.empty() ? defaultPicturesFolder(false) : folder;
}

std::string Utils::lastSavedPictureInWords() const {
    return picturePlaceInWords(lastSaved_, defaultPicturesFolder(false));
}

bool Utils::handOutPicture(const std::string& path) {
    eng::trace("hand out " + path);
    if (!handOut_) {
        eng::logfmt("picture %s not handed out: this host has no way to",
                    eng::logValue(path).c_str());
        return false;
    }
    return handOut_(path);
}

void Utils::pump() {
    if (next_.empty()) return;
    std::vector<std::function<void()>> run;
    // Swapped out first, because a callback may save another picture and add to next_ during the
    // loop; that result then waits for the next pump.
    run.swap(next_);
    for (auto& f : run) f();
}

void Utils::reset() {
    opened_.clear();
    next_.clear();
    lastSaved_.clear();
    urlHandler_ = nullptr;
    handOut_ = nullptr;
}

std::unique_ptr<FileData> Utils::getFileData(const std::string& path) {
    auto text = eng::files::readFile(path);
    if (!text) {
        eng::logfmt("cannot read file %s", eng::logValue(path).c_str());
        return nullptr;
    }
    return std::make_unique<FileData>(std::move(*text));
}

bool Utils::isFileExist(const std::string& path) {
    return eng::files::isFileExist(path);
}

namespace {
// Any visible sprite of the subtree with a non-transparent pixel under the point.
bool opaqueUnder(eng::Node* n, eng::Vec2 world) {
    // A hidden or fully transparent node rules out its whole subtree, not just itself.
    if (!n->isVisible() || n->getOpacity() == 0) return false;
    if (auto* s = dynamic_cast<eng::Sprite*>(n)) {
        if (s->getTexture()) {
            eng::Vec2 p = s->convertToNodeSpace(world);
            const SDL_Rect& r = s->getTextureRect();
            eng::Size cs = s->getContentSize();
            if (p.x >= 0 && p.y >= 0 && p.x < cs.width && p.y < cs.height) {
                int px = r.x + static_cast<int>(p.x * r.w / cs.width);
                // Node space counts y upwards and the texture downwards, hence the flip: with
                // height 100, p.y 25 and 50 texture rows from r.y 10, the row is 10 + 37 = 47. At
                // p.y 0 this lands one past the last row, which the min below pulls back.
                int py = r.y + static_cast<int>((cs.height - p.y) * r.h / cs.height);
                if (s->getTexture()->alphaAt(px, std::min(py, r.y + r.h - 1)) > 8) return true;
            }
        }
    }
    // Children are tried even when the point lies outside this node's own picture, since they may
    // reach beyond it.
    for (auto& c : n->getChildren())
        if (opaqueUnder(c.get(), world)) return true;
    return false;
}
}  // namespace

// Answers true when no opaque pixel lies under the point, so a null node counts as transparent.
// The point goes through world space because each sprite of the subtree converts it to its own.
bool Utils::transparentHitTest(eng::Node* node, eng::Vec2 local) {
    if (!node) return true;
    return !opaqueUnder(node, node->convertToWorldSpace(local));
}

std::string Utils::moreGamesURL() {
    std::string url = settings::get("moregames.url");
    if (url.empty()) return url;
    // The catalogue server tells games apart by the query.
    if (url.find('?') == std::string::npos) url += "?app=sugarwhirl";
    return url;
}

void Utils::rateUsGP() {
    sharedUtils().openURL(
        settings::get("android.rating.url", "market://details?id=com.chocolateshop.sugarwhirl"));
}

void Utils::pauseGame() {
    eng::Director::get().pause();
}
void Utils::resumeGame() {
    eng::Director::get().resume();
}

std::shared_ptr<HttpRequest> Utils::newRequest() {
    return HttpRequest::create();
}

}  // namespace native
