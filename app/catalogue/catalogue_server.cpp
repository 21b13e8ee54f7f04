// A sample more-games catalogue of fictional games, served on the loopback address so that
// the desktop player shows the feature working. Its icons are the sample app icons the art
// generator draws in "moregames/sample/".
//   sugarwhirl-catalogue [--assets DIR] [--port 0]
// DIR is the game's assets/iPhone: by default the one next to the program (a build folder)
// or in PREFIX/share/sugarwhirl (an installed game).
// Prints "catalogue http://127.0.0.1:PORT/moregames" once it listens.
#include <httplib.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {
struct SampleGame {
    const char* name;
    const char* icon;  // file name served under /icons/, drawn as moregames/sample/<icon>
    const char* url;
};

const std::vector<SampleGame> kGames = {
    {"Candy Castle Bakery", "candy-castle.png", "https://example.com/games/candy-castle"},
    {"Mermaid Tea Party", "mermaid-tea.png", "https://example.com/games/mermaid-tea"},
    {"Fashion Parade Street", "parade.png", "https://example.com/games/parade"},
    {"Little Star Salon", "star-salon.png", "https://example.com/games/star-salon"},
};

// A file's bytes; empty when it cannot be read.
std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The game's assets/iPhone next to this program, or under PREFIX/share/sugarwhirl.
std::string defaultAssets() {
    namespace fs = std::filesystem;
    char buf[4096];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    fs::path dir =
        n > 0 ? fs::path(std::string(buf, static_cast<size_t>(n))).parent_path() : fs::path(".");
    std::error_code ec;
    for (const fs::path& p :
         {dir / "assets" / "iPhone", dir / ".." / "share" / "sugarwhirl" / "assets" / "iPhone"})
        if (fs::is_directory(p, ec)) return p.lexically_normal().string();
    return "build/assets/iPhone";
}

httplib::Server* g_server = nullptr;
void stop(int) {
    if (g_server) g_server->stop();
}
}  // namespace

int main(int argc, char** argv) {
    std::string assets;
    int port = 0;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h")) {
            std::puts(
                "usage: sugarwhirl-catalogue [--assets DIR] [--port N]\n"
                "  --assets DIR   the game's assets/iPhone folder (default: the installed game's)\n"
                "  --port N       the port to listen on (default 0: a free one)");
            return 0;
        }
        if (i + 1 >= argc) break;
        if (!std::strcmp(argv[i], "--assets"))
            assets = argv[++i];
        else if (!std::strcmp(argv[i], "--port"))
            port = std::atoi(argv[++i]);
    }
    if (assets.empty()) assets = defaultAssets();
    httplib::Server server;
    g_server = &server;
    std::signal(SIGTERM, stop);
    std::signal(SIGINT, stop);
    int bound = port ? (server.bind_to_port("127.0.0.1", port) ? port : -1)
                     : server.bind_to_any_port("127.0.0.1");
    if (bound <= 0) {
        std::fprintf(stderr, "sugarwhirl-catalogue: cannot listen on 127.0.0.1\n");
        return 1;
    }
    std::string base = "http://127.0.0.1:" + std::to_string(bound);
    // A game in a browser page on another address reads the list and its icons too.
    server.set_default_headers(
        {{"Access-Control-Allow-Origin", "*"}, {"Cross-Origin-Resource-Policy", "cross-origin"}});
    server.Get("/moregames", [&](const httplib::Request&, httplib::Response& res) {
        std::string apps;
        for (size_t i = 0; i < kGames.size(); ++i) {
            const auto& g = kGames[i];
            apps += std::string(i ? "," : "") + "{\"name\":\"" + g.name + "\",\"icon\":\"" + base +
                    "/icons/" + g.icon + "\",\"url\":\"" + g.url + "\",\"click_callback\":\"" +
                    base + "/clicked/" + std::to_string(i + 1) + "\"}";
        }
        res.set_content("{\"apps\":[" + apps + "]}", "application/json; charset=utf-8");
    });
    server.Get(R"(/icons/([A-Za-z0-9._-]+))",
               [&](const httplib::Request& req, httplib::Response& res) {
                   for (const auto& g : kGames) {
                       if (req.matches[1].str() != g.icon) continue;
                       std::string png = fileBytes(assets + "/moregames/sample/" + g.icon);
                       if (png.empty()) {
                           std::fprintf(stderr, "sugarwhirl-catalogue: no icon %s under %s\n",
                                        g.icon, assets.c_str());
                           break;
                       }
                       res.set_content(png, "image/png");
                       return;
                   }
                   res.status = 404;
               });
    server.Get(R"(/clicked/(\d+))", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("ok", "text/plain");
    });
    std::printf("catalogue %s/moregames\n", base.c_str());
    std::fflush(stdout);
    server.listen_after_bind();
    return 0;
}
