// The utility bridge: dialogs, URLs, the photo album, file data, the pixel hit test,
// HTTP requests and pausing the game.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/node.h"
#include "native/io/http.h"

namespace native {

// A whole file's text; freed with the object.
class FileData {
  public:
    explicit FileData(std::string s) : data_(std::move(s)) {}
    const std::string& getData() const { return data_; }

  private:
    std::string data_;
};

class Utils {
  public:
    static Utils& sharedUtils();

    // --- on the instance ---
    void messageBox(const std::string& title, const std::string& message, const std::string& button,
                    std::function<void()> onClose);
    // The call-back's argument is "alertViewYes" for the yes button, else "alertViewCancel".
    void startAlertView(const std::string& title, const std::string& message,
                        const std::string& yes, const std::string& cancel,
                        std::function<void(const std::string&)> onAnswer);
    void setColorDim(eng::Node* node, bool dim);
    // Only http and https addresses reach the system opener; others are logged and refused.
    void openURL(const std::string& url);
    // The call-back gets "saveToPhotosAlbumSuccess" or "saveToPhotosAlbumFailed" at the next frame.
    void saveToPhotosAlbum(const std::string& path,
                           std::function<void(const std::string&)> onResult);
    // The full path of the last picture put into the album, or "".
    const std::string& lastSavedPicture() const { return lastSaved_; }
    // Where that picture went, in a parent's words (the desktop's message after saving).
    std::string lastSavedPictureInWords() const;

    // A host that hands a picture out to a grown-up (a browser page: a download) says how here;
    // none on the desktop, where saved pictures are already files in the Pictures folder.
    void setPictureHandOut(std::function<bool(const std::string& path)> h) {
        handOut_ = std::move(h);
    }
    bool canHandOutPictures() const { return static_cast<bool>(handOut_); }
    // Hands the picture out; false, with a log line, when there is no way or it failed.
    bool handOutPicture(const std::string& path);

    // Where opened addresses go (the system opener unless replaced: tests, headless runs).
    void setUrlHandler(std::function<void(const std::string&)> h) { urlHandler_ = std::move(h); }
    const std::vector<std::string>& openedUrls() const { return opened_; }
    // Runs the call-backs that wait for the next frame; the director's frame pump.
    void pump();
    void reset();

    // --- on the bridge itself ---
    static std::unique_ptr<FileData> getFileData(const std::string& path);
    static bool isFileExist(const std::string& path);
    // True when the node's picture is transparent at the point (node coordinates).
    static bool transparentHitTest(eng::Node* node, eng::Vec2 local);
    // The catalogue address, holding a query part; "" when none is set.
    static std::string moreGamesURL();
    static void rateUsGP();
    static void pauseGame();
    static void resumeGame();
    static std::shared_ptr<HttpRequest> newRequest();
    // The folder the photo album puts pictures in: the "pictures.folder" setting, else the
    // system's pictures folder (not made here when missing).
    static std::string picturesFolder();

  private:
    std::function<void(const std::string&)> urlHandler_;
    std::vector<std::string> opened_;
    std::string lastSaved_;
    std::function<bool(const std::string&)> handOut_;
    std::vector<std::function<void()>> next_;
};

}  // namespace native
