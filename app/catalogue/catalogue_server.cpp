// A sample more-games catalogue of fictional games, served on the loopback address so that
// the desktop player shows the feature working. Icons are pictures of the game's own art.
//   sugarwhirl-catalogue --assets build/assets/iPhone [--port 0]
// Prints "catalogue http://127.0.0.1:PORT/moregames" once it listens.
#include <httplib.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {
struct SampleGame {
    const char* name;
    const char* icon;   // file name served under /icons/
    const char* asset;  // the picture it is made from
    const char* url;
};

const std::vector<SampleGame> kGames = {
    {"Candy Castle Bakery", "candy-castle.png", "map/chocolateroom.png", "https://example.com/games/candy-castle"},
    {"Mermaid Tea Party", "mermaid-tea.png", "map/spa.png", "https://example.com/games/mermaid-tea"},
    {"Fashion Parade Street", "parade.png", "map/street.png", "https://example.com/games/parade"},
    {"Little Star Salon", "star-salon.png", "map/makeup.png", "https://example.com/games/star-salon"},
};

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

httplib::Server* g_server = nullptr;
void stop(int) {
    if (g_server) g_server->stop();
}
}  // namespace

int main(int argc, char** argv) {
    std::string assets = "build/assets/iPhone";
    int port = 0;
    for (int i = 1; i + 1 < argc; ++i) {
        if (!std::strcmp(argv[i], "--assets")) assets = argv[++i];
        else if (!std::strcmp(argv[i], "--port")) port = std::atoi(argv[++i]);
    }
    httplib::Server server;
    g_server = &server;
    std::signal(SIGTERM, stop);
    std::signal(SIGINT, stop);
    int bound = port ? (server.bind_to_port("127.0.0.1", port) ? port : -1) : server.bind_to_any_port("127.0.0.1");
    if (bound <= 0) {
        std::fprintf(stderr, "sugarwhirl-catalogue: cannot listen on 127.0.0.1\n");
        return 1;
    }
    std::string base = "http://127.0.0.1:" + std::to_string(bound);
    server.Get("/moregames", [&](const httplib::Request&, httplib::Response& res) {
        std::string apps;
        for (size_t i = 0; i < kGames.size(); ++i) {
            const auto& g = kGames[i];
            apps += std::string(i ? "," : "") + "{\"name\":\"" + g.name + "\",\"icon\":\"" + base + "/icons/" + g.icon +
                    "\",\"url\":\"" + g.url + "\",\"click_callback\":\"" + base + "/clicked/" + std::to_string(i + 1) +
                    "\"}";
        }
        res.set_content("{\"apps\":[" + apps + "]}", "application/json; charset=utf-8");
    });
    server.Get(R"(/icons/([A-Za-z0-9._-]+))", [&](const httplib::Request& req, httplib::Response& res) {
        for (const auto& g : kGames) {
            if (req.matches[1].str() != g.icon) continue;
            std::string png = readAll(assets + "/" + g.asset);
            if (png.empty()) break;
            res.set_content(png, "image/png");
            return;
        }
        res.status = 404;
    });
    server.Get(R"(/clicked/(\d+))", [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
    std::printf("catalogue %s/moregames\n", base.c_str());
    std::fflush(stdout);
    server.listen_after_bind();
    return 0;
}
