/*
 * Downloads a JSON list of apps, then walks it one icon at a time and writes an "icon_file" path
 * into the entries whose icon is on disk. refresh() starts the request, onCatalogue checks and
 * trims the reply, fetchIcon and onIcon hand over to each other along the list, and finishWalk
 * settles the outcome. The three state flags carry this across the call-backs: one refresh runs at
 * a time, and the data is ready only when no step has set the error. Failed downloads push back
 * the time at which retryDue() turns true.
 */
#include "popups/more_games_data.h"

#include <algorithm>

#include "engine/director.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/log_value.h"
#include "native/parent_settings.h"
#include "native/utils.h"
#include "shell/common.h"

namespace G {
MoreGamesDataPtr moreGamesData;
}

namespace {
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    // A negative value marks a character that is no hex digit; convertEscapes tests the sign.
    return -1;
}

// The header text as the log shows it: each line kept short.
std::string shortLines(const std::string& text) {
    std::string out;
    size_t from = 0;
    while (from < text.size()) {
        size_t end = text.find('\n', from);
        // A last line without a newline ends where the text ends. The next start is then size + 1,
        // which stops the loop, and no newline is added that the text did not have.
        if (end == std::string::npos) end = text.size();
        std::string_view line(text.data() + from, end - from);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        out += eng::logValue(line);
        if (end < text.size()) out += '\n';
        from = end + 1;
    }
    return out;
}

// The catalogue as the log shows it: every name and string kept short.
nlohmann::json shortStrings(const nlohmann::json& j) {
    // Builds a copy and descends into lists and objects, so the catalogue itself keeps its full
    // strings. Numbers, booleans and null pass through unchanged.
    if (j.is_string()) return eng::logValue(j.get_ref<const std::string&>());
    if (j.is_array()) {
        nlohmann::json out = nlohmann::json::array();
        for (const auto& e : j) out.push_back(shortStrings(e));
        return out;
    }
    if (j.is_object()) {
        nlohmann::json out = nlohmann::json::object();
        for (auto it = j.begin(); it != j.end(); ++it)
            out[eng::logValue(it.key())] = shortStrings(it.value());
        return out;
    }
    return j;
}

// Both waits are in seconds of game time; failed() doubles from the first up to the second.
constexpr double kFirstRetryWait = 3;
constexpr double kLongestRetryWait = 60;

std::shared_ptr<native::HttpRequest> sendGet(const std::string& url, native::HttpRequest::Done done,
                                             bool save = false, const std::string& file = "") {
    auto req = native::Utils::newRequest();
    // The flag separates the two kinds of request: true for an icon, with its own size limit and
    // folder, false for the catalogue. These are set before httpGet is called.
    if (save) {
        req->setMaxBodyBytes(MoreGamesData::MAX_ICON_BYTES);
        req->setSaveFolder(MoreGamesData::ICON_FOLDER);
    } else {
        req->setMaxBodyBytes(MoreGamesData::MAX_CATALOGUE_BYTES);
    }
    eng::trace("http GET " + eng::logValue(url));
    req->httpGet(url, std::move(done), save, file);
    return req;
}
}  // namespace

std::string MoreGamesData::convertEscapes(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        // An escape takes six characters, so i + 5 must still lie inside the text. One cut off at
        // the end is copied as it stands, as are other escapes, which are left to the JSON parser.
        if (s[i] == '\\' && i + 5 < s.size() && s[i + 1] == 'u') {
            int d[4];
            bool ok = true;
            for (int k = 0; k < 4 && ok; ++k) {
                d[k] = hexValue(s[i + 2 + k]);
                ok = d[k] >= 0;
            }
            if (ok) {
                // Each digit gives four bits: 00e9 becomes 14 * 16 + 9 = 233.
                unsigned cp = static_cast<unsigned>(d[0] << 12 | d[1] << 8 | d[2] << 4 | d[3]);
                if (cp < 0x80) {
                    out += static_cast<char>(cp);
                } else if (cp < 0x800) {
                    // Two bytes carry up to 11 bits: 233 / 64 = 3 and 233 % 64 = 41 give C3 A9.
                    out += static_cast<char>(0xC0 + cp / 64);
                    out += static_cast<char>(0x80 + cp % 64);
                } else {
                    // Three bytes carry the rest: 20AC is 8364, whose parts 2, 2 and 44 give E2 82
                    // AC.
                    out += static_cast<char>(0xE0 + cp / 4096);
                    out += static_cast<char>(0x80 + (cp / 64) % 64);
                    out += static_cast<char>(0x80 + cp % 64);
                }
                // Five here and one from the loop's own step pass over the six characters.
                i += 5;
                continue;
            }
        }
        out += s[i];
    }
    return out;
}

std::optional<std::string> MoreGamesData::iconFileName(const std::string& address) {
    auto slash = address.find_last_of('/');
    std::string name = slash == std::string::npos ? address : address.substr(slash + 1);
    // The name is joined to iconFolder() later, so names that could lead elsewhere or cut the path
    // short are refused. An address ending in "/" has an empty name and is refused too.
    if (name.empty() || name == "." || name == ".." || name.find('\\') != std::string::npos ||
        name.find('\0') != std::string::npos)
        return std::nullopt;
    return name;
}

std::optional<nlohmann::json> MoreGamesData::parseCatalogue(const std::string& body) {
    // The last argument turns exceptions off, so broken JSON comes back as a discarded value. A
    // bare number or string parses well but is refused, as it cannot hold a catalogue.
    nlohmann::json parsed = nlohmann::json::parse(convertEscapes(body), nullptr, false);
    if (parsed.is_discarded() || !(parsed.is_object() || parsed.is_array())) return std::nullopt;
    return parsed;
}

// The pointer leads into jsonTable, so it must not be kept across a refresh(), which resets the
// table. A catalogue with a list at the top gives nullptr here and counts no apps.
const nlohmann::json* MoreGamesData::apps() const {
    if (!jsonTable || !jsonTable->is_object()) return nullptr;
    auto it = jsonTable->find("apps");
    if (it == jsonTable->end() || !it->is_array()) return nullptr;
    return &*it;
}

size_t MoreGamesData::appCount() const {
    const nlohmann::json* a = apps();
    return a ? a->size() : 0;
}

std::string MoreGamesData::iconFolder() {
    return eng::files::writablePath() + ICON_FOLDER + "/";
}

bool MoreGamesData::retryDue() const {
    return eng::Director::get().gameTime() >= _retryAt;
}

void MoreGamesData::failed() {
    ++_failedRefreshes;
    double wait = kFirstRetryWait;
    // Each failure after the first doubles the wait: 3, 6, 12, 24, 48, then 96 cut to 60. The
    // bound in the loop ends the doubling there, however many failures follow.
    for (int i = 1; i < _failedRefreshes && wait < kLongestRetryWait; ++i) wait *= 2;
    wait = std::min(wait, kLongestRetryWait);
    _retryAt = eng::Director::get().gameTime() + wait;
    cclog("More Games will not fetch again for %.0f s (%d failed in a row).", wait,
          _failedRefreshes);
}

std::string MoreGamesData::catalogueAddress() {
    std::string address = native::Utils::moreGamesURL();
    // The ending is joined with "&", so the configured address has to carry a query already.
    return address.empty() ? address : address + "&format=json";
}

void MoreGamesData::refresh() {
    // With links out of the game set to never the catalogue is not downloaded at all.
    if (native::parent_settings::current().linksNever) {
        cclog("More Games is not fetched: links out of the game are off.");
        return;
    }
    if (url.empty()) url = catalogueAddress();
    if (url.empty()) {
        if (!_toldNoAddress)
            cclog(
                "More Games: no catalogue address is set (moregames.url), so there is no list to "
                "show.");
        // This error does not go through failed(), so _retryAt stays as it was and a later check
        // can look for an address again. The flag keeps the message to one.
        _toldNoAddress = true;
        _isReady = false;
        _hasError = true;
        return;
    }
    if (_isRefreshing) {
        cclog("More Games is already fetching data.");
        return;
    }
    _isRefreshing = true;
    _isReady = false;
    _hasError = false;
    jsonTable.reset();
    // Weak, so a pending request does not keep the catalogue alive and a reply that comes after it
    // is gone is ignored. shared_from_this needs an object owned by a shared_ptr, as create()
    // makes it.
    std::weak_ptr<MoreGamesData> weak = shared_from_this();
    std::shared_ptr<native::HttpRequest> req;
    req = sendGet(url, [weak](int status, const std::string& headers, const std::string& body) {
        if (auto self = weak.lock()) self->onCatalogue(status, headers, body);
    });
    cclog("HTTP request to %s sent, waiting for response...", eng::logValue(url).c_str());
}

void MoreGamesData::onCatalogue(int status, const std::string& headers, const std::string& body) {
    cclog("More Games HTTP code: %d", status);
    cclog("More Games HTTP response header:\n%s", shortLines(headers).c_str());
    if (status != 200) {
        cclog("non-200 HTTP code error.");
        _hasError = true;
    } else if (headers.find("application/json") == std::string::npos) {
        cclog("not application/json Content-Type error.");
        _hasError = true;
    } else if (auto parsed = parseCatalogue(body)) {
        jsonTable = std::move(*parsed);
    } else {
        cclog("JSON data parse error.");
        _hasError = true;
    }
    // refresh() emptied the table, so an empty one here means a check above failed. _isRefreshing
    // must be cleared on this path too, or later refreshes would be turned away as already
    // running.
    if (!jsonTable) {
        _isRefreshing = false;
        _isReady = false;
        _hasError = true;
        failed();
        return;
    }
    if (!apps()) cclog("More Games data has no apps list: showing none.");
    // With 250 apps listed, entries 200 to 249 are erased. The cut comes before the walk, so no
    // icons are fetched for them.
    if (size_t n = appCount(); n > MAX_APPS) {
        auto& list = (*jsonTable)["apps"];
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(MAX_APPS), list.end());
        cclog("More Games catalogue lists %zu apps: showing the first %zu, %zu dropped.", n,
              MAX_APPS, n - MAX_APPS);
    }
    fetchIcon(0);
}

// Cached and refused icons are passed over in a loop (a long catalogue of them must not
// nest a call per app); only a download leaves the loop, to go on from its call-back.
void MoreGamesData::fetchIcon(size_t index) {
    for (;; ++index) {
        const nlohmann::json* list = apps();
        if (!list || index >= list->size()) return finishWalk();
        const nlohmann::json& app = (*list)[index];
        if (!app.is_object() || !app.contains("icon") || !app["icon"].is_string())
            return finishWalk();
        std::string address = app["icon"].get<std::string>();
        auto name = iconFileName(address);
        if (!name) {
            cclog("icon address %s names no safe cache file: refused",
                  eng::logValue(address).c_str());
            cclog("download failed for URL %s", eng::logValue(address).c_str());
            // The walk goes on, but the error stays set until finishWalk(), which then counts the
            // whole refresh as failed.
            _hasError = true;
            continue;
        }
        std::string local = iconFolder() + *name;
        if (eng::files::isFileExist(local)) {
            cclog("file cache for URL %s is found, no download required",
                  eng::logValue(address).c_str());
            cclog("URL %s saved to file %s", eng::logValue(address).c_str(),
                  eng::logValue(local).c_str());
            (*jsonTable)["apps"][index]["icon_file"] = local;
            continue;
        }
        cclog("downloading %s as ... %s", eng::logValue(address).c_str(),
              eng::logValue(*name).c_str());
        std::weak_ptr<MoreGamesData> weak = shared_from_this();
        // The call-back needs the request it belongs to, which is known only once sendGet returns,
        // so the two share a holder that is filled afterwards.
        auto holder = std::make_shared<std::shared_ptr<native::HttpRequest>>();
        *holder = sendGet(
            address,
            [weak, holder, address, local, index](int status, const std::string&,
                                                  const std::string& savedPath) {
                // The holder is still empty if the call-back runs before sendGet has returned,
                // hence the test.
                if (*holder) (*holder)->release();
                holder->reset();
                if (auto self = weak.lock()) self->onIcon(index, address, local, status, savedPath);
            },
            true, *name);
        return;
    }
}

void MoreGamesData::onIcon(size_t index, const std::string& address, const std::string& local,
                           int status, const std::string& savedPath) {
    if (!jsonTable) return;
    if (!savedPath.empty() && savedPath != local)
        cclog(
            "warn: the full path of downloaded file (%s) doesn't match the one we calculated "
            "before.",
            eng::logValue(savedPath).c_str());
    if (status == 200) {
        cclog("URL %s saved to file %s", eng::logValue(address).c_str(),
              eng::logValue(local).c_str());
        (*jsonTable)["apps"][index]["icon_file"] = local;
    } else {
        // A failed icon leaves its app without "icon_file" and the walk continues. On the next
        // refresh the icons already on disk are found there and not downloaded again.
        _hasError = true;
        cclog("download failed for URL %s", eng::logValue(address).c_str());
    }
    fetchIcon(index + 1);
}

void MoreGamesData::finishWalk() {
    // One failed icon is enough to keep this false although jsonTable stays filled, so getData()
    // can return a table while isReady() says no.
    _isReady = !_hasError;
    if (_isReady) {
        cclog("More Games is ready, JSON inspect:\n%s", shortStrings(*jsonTable).dump(2).c_str());
        // A full success forgets earlier failures, so the next one starts again from the 3 s wait.
        _failedRefreshes = 0;
        _retryAt = 0;
    } else {
        cclog(
            "More Games data done with error, may initiate a refresh call to resolve the problem.");
        failed();
    }
    _isRefreshing = false;
}
