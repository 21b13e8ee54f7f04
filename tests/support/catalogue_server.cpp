/*
 * Serves a list and icons over HTTP from a thread of its own while the test changes the replies
 * and reads the hit counts. The request handlers and the test's calls share the replies and
 * counts, so each takes the same mutex. Replies can be changed at any time and apply from the next
 * request on.
 */
#include "support/catalogue_server.h"

#include <httplib.h>

#include <chrono>

namespace testing_support {

CatalogueServer::CatalogueServer() : server_(std::make_unique<httplib::Server>()) {
    server_->Get("/list", [this](const httplib::Request&, httplib::Response& res) {
        std::lock_guard<std::mutex> lock(m_);
        ++hits_["/list"];
        res.status = list_.status;
        res.set_content(list_.body, list_.type.c_str());
    });
    server_->Get(R"(/icons/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard<std::mutex> lock(m_);
        // The name as the game asked for it, query string included.
        std::string name = req.matches[1].str();
        std::string q;
        for (auto& [k, v] : req.params) q += (q.empty() ? "?" : "&") + k + "=" + v;
        // Counted before the lookup, so a request that ends in 404 is a hit too. A request for
        // a.png?v=2 counts under that full name, then looks for an icon of that name and falls
        // back to plain a.png.
        ++hits_["/icons/" + name + q];
        auto it = icons_.find(name + q);
        if (it == icons_.end()) it = icons_.find(name);
        if (it == icons_.end()) {
            res.status = 404;
            res.set_content("missing", "text/plain");
            return;
        }
        res.status = it->second.status;
        res.set_content(it->second.body, "image/png");
    });
    // One request a connection, so that stopping the server never waits on an idle one.
    server_->set_keep_alive_max_count(1);
    // Binding happens before the thread starts, so the port is known once the constructor returns.
    // The wait below gives up after about four seconds.
    port_ = server_->bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    for (int i = 0; i < 2000 && !server_->is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

CatalogueServer::~CatalogueServer() {
    // The thread sits in the listen call until the server stops, so joining first would hang.
    server_->stop();
    if (thread_.joinable()) thread_.join();
}

std::string CatalogueServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void CatalogueServer::setList(int status, const std::string& type, const std::string& body) {
    std::lock_guard<std::mutex> lock(m_);
    list_ = {status, type, body};
}

void CatalogueServer::setIcon(const std::string& name, int status, const std::string& bytes) {
    std::lock_guard<std::mutex> lock(m_);
    icons_[name] = {status, "image/png", bytes};
}

int CatalogueServer::hits(const std::string& path) const {
    std::lock_guard<std::mutex> lock(m_);
    auto it = hits_.find(path);
    return it == hits_.end() ? 0 : it->second;
}

}  // namespace testing_support
