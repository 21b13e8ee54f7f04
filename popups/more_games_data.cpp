#include "popups/more_games_data.h"

#include "engine/files.h"
#include "engine/log.h"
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
    return -1;
}

// Icons are small pictures: anything larger is refused rather than cached.
constexpr std::size_t kMaxIconBytes = 2 * 1024 * 1024;

std::shared_ptr<native::HttpRequest> sendGet(const std::string& url, native::HttpRequest::Done done, bool save = false,
                                             const std::string& file = "") {
    auto req = native::Utils::newRequest();
    if (save) req->setMaxBodyBytes(kMaxIconBytes);
    eng::trace("http GET " + url);
    req->httpGet(url, std::move(done), save, file);
    return req;
}
}  // namespace

std::string MoreGamesData::convertEscapes(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 5 < s.size() && s[i + 1] == 'u') {
            int d[4];
            bool ok = true;
            for (int k = 0; k < 4 && ok; ++k) {
                d[k] = hexValue(s[i + 2 + k]);
                ok = d[k] >= 0;
            }
            if (ok) {
                unsigned cp = static_cast<unsigned>(d[0] << 12 | d[1] << 8 | d[2] << 4 | d[3]);
                if (cp < 0x80) {
                    out += static_cast<char>(cp);
                } else if (cp < 0x800) {
                    out += static_cast<char>(0xC0 + cp / 64);
                    out += static_cast<char>(0x80 + cp % 64);
                } else {
                    out += static_cast<char>(0xE0 + cp / 4096);
                    out += static_cast<char>(0x80 + (cp / 64) % 64);
                    out += static_cast<char>(0x80 + cp % 64);
                }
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
    if (name.empty() || name == "." || name == ".." || name.find('\\') != std::string::npos ||
        name.find('\0') != std::string::npos)
        return std::nullopt;
    return name;
}

std::optional<nlohmann::json> MoreGamesData::parseCatalogue(const std::string& body) {
    nlohmann::json parsed = nlohmann::json::parse(convertEscapes(body), nullptr, false);
    if (parsed.is_discarded() || !(parsed.is_object() || parsed.is_array())) return std::nullopt;
    return parsed;
}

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

void MoreGamesData::refresh() {
    if (_isRefreshing) {
        cclog("More Games is already fetching data.");
        return;
    }
    _isRefreshing = true;
    _isReady = false;
    _hasError = false;
    jsonTable.reset();
    std::weak_ptr<MoreGamesData> weak = shared_from_this();
    std::shared_ptr<native::HttpRequest> req;
    req = sendGet(url, [weak](int status, const std::string& headers, const std::string& body) {
        if (auto self = weak.lock()) self->onCatalogue(status, headers, body);
    });
    cclog("HTTP request to %s sent, waiting for response...", url.c_str());
}

void MoreGamesData::onCatalogue(int status, const std::string& headers, const std::string& body) {
    cclog("More Games HTTP code: %d", status);
    cclog("More Games HTTP response header:\n%s", headers.c_str());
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
    if (!jsonTable) {
        _isRefreshing = false;
        _isReady = false;
        _hasError = true;
        return;
    }
    if (!apps()) cclog("More Games data has no apps list: showing none.");
    fetchIcon(0);
}

void MoreGamesData::fetchIcon(size_t index) {
    const nlohmann::json* list = apps();
    if (!list || index >= list->size()) return finishWalk();
    const nlohmann::json& app = (*list)[index];
    if (!app.is_object() || !app.contains("icon") || !app["icon"].is_string()) return finishWalk();
    std::string address = app["icon"].get<std::string>();
    auto name = iconFileName(address);
    if (!name) {
        cclog("icon address %s names no safe cache file: refused", address.c_str());
        cclog("download failed for URL %s", address.c_str());
        _hasError = true;
        return fetchIcon(index + 1);
    }
    std::string local = eng::files::writablePath() + *name;
    if (eng::files::isFileExist(local)) {
        cclog("file cache for URL %s is found, no download required", address.c_str());
        cclog("URL %s saved to file %s", address.c_str(), local.c_str());
        (*jsonTable)["apps"][index]["icon_file"] = local;
        return fetchIcon(index + 1);
    }
    cclog("downloading %s as ... %s", address.c_str(), name->c_str());
    std::weak_ptr<MoreGamesData> weak = shared_from_this();
    auto holder = std::make_shared<std::shared_ptr<native::HttpRequest>>();
    *holder = sendGet(
        address,
        [weak, holder, address, local, index](int status, const std::string&, const std::string& savedPath) {
            if (*holder) (*holder)->release();
            holder->reset();
            auto self = weak.lock();
            if (!self || !self->jsonTable) return;
            if (!savedPath.empty() && savedPath != local)
                cclog("warn: the full path of downloaded file (%s) doesn't match the one we calculated before.",
                      savedPath.c_str());
            if (status == 200) {
                cclog("URL %s saved to file %s", address.c_str(), local.c_str());
                (*self->jsonTable)["apps"][index]["icon_file"] = local;
            } else {
                self->_hasError = true;
                cclog("download failed for URL %s", address.c_str());
            }
            self->fetchIcon(index + 1);
        },
        true, *name);
}

void MoreGamesData::finishWalk() {
    _isReady = !_hasError;
    if (_isReady)
        cclog("More Games is ready, JSON inspect:\n%s", jsonTable->dump(2).c_str());
    else
        cclog("More Games data done with error, may initiate a refresh call to resolve the problem.");
    _isRefreshing = false;
}
