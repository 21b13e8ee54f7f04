// A small more-games catalogue server on the loopback address, for tests.
#pragma once
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace testing_support {

class CatalogueServer {
  public:
    CatalogueServer();
    ~CatalogueServer();
    std::string url(const std::string& path) const;

    // The catalogue at /list.
    void setList(int status, const std::string& contentType, const std::string& body);
    // An icon at /icons/<name>; status other than 200 serves an error page.
    void setIcon(const std::string& name, int status = 200, const std::string& bytes = "PNGDATA");
    int hits(const std::string& path) const;

  private:
    struct Reply {
        int status = 200;
        std::string type, body;
    };
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex m_;
    Reply list_;
    std::map<std::string, Reply> icons_;
    std::map<std::string, int> hits_;
};

}  // namespace testing_support
