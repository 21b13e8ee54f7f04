// The catalogue of the maker's other games: fetched as JSON over HTTP, with every
// listed game's icon downloaded into the writable folder, where it stays as a cache.
#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

class MoreGamesData : public std::enable_shared_from_this<MoreGamesData> {
  public:
    explicit MoreGamesData(std::string address) : url(std::move(address)) {}
    static std::shared_ptr<MoreGamesData> create(const std::string& address) {
        return std::make_shared<MoreGamesData>(address);
    }

    std::string url;
    bool _isReady = false;
    bool _hasError = false;
    bool _isRefreshing = false;
    std::optional<nlohmann::json> jsonTable;
    // Refreshes that failed one after the other, and the game time before which a button's
    // check does not start another one: the wait doubles from 3 s up to a minute.
    int _failedRefreshes = 0;
    double _retryAt = 0;
    bool _toldNoAddress = false;

    // The most apps a catalogue shows; the rest of a longer list is dropped.
    static constexpr size_t MAX_APPS = 200;
    // The catalogue body the game reads: room for MAX_APPS generous app records.
    static constexpr size_t MAX_CATALOGUE_BYTES = 512 * 1024;
    // Icons are small pictures: anything larger is refused rather than cached.
    static constexpr size_t MAX_ICON_BYTES = 2 * 1024 * 1024;
    // The icon cache's own folder inside the writable folder, apart from the game's files.
    static constexpr const char* ICON_FOLDER = "moregames-icons";

    bool isReady() const { return _isReady; }
    bool hasError() const { return _hasError; }
    const nlohmann::json* getData() const { return jsonTable ? &*jsonTable : nullptr; }
    // The "apps" list, or nothing when the catalogue has none.
    const nlohmann::json* apps() const;
    size_t appCount() const;

    // The game's catalogue address (the moregames.url setting with the JSON format asked
    // for), or empty when no address is set.
    static std::string catalogueAddress();
    // Whether there is an address to fetch from.
    bool hasAddress() const { return !url.empty(); }

    // Fetches the catalogue and the icons anew; results arrive later on the game's thread.
    // Without an address it looks for one in the settings first; when there is none it says
    // so once and stays empty.
    void refresh();
    // Whether the wait after the last failed refresh is over.
    bool retryDue() const;
    // Where icons are cached: the writable folder's icon folder, ending in "/".
    static std::string iconFolder();

    // Every backslash-u escape with four hex digits becomes the code point's UTF-8 bytes.
    static std::string convertEscapes(const std::string& body);
    // The catalogue in a response body: escapes converted, parsed, an object or a list at
    // the top; nothing otherwise.
    static std::optional<nlohmann::json> parseCatalogue(const std::string& body);
    // The icon's cache file name: everything after the address's last "/"; nothing when
    // that name could leave the writable folder or is empty.
    static std::optional<std::string> iconFileName(const std::string& address);

  private:
    void onCatalogue(int status, const std::string& headers, const std::string& body);
    void fetchIcon(size_t index);
    void onIcon(size_t index, const std::string& address, const std::string& local, int status,
                const std::string& savedPath);
    void finishWalk();
    void failed();
};
using MoreGamesDataPtr = std::shared_ptr<MoreGamesData>;

namespace G {
// The shared catalogue, made when the game starts.
extern MoreGamesDataPtr moreGamesData;
}  // namespace G
