// A sample more-games catalogue of fictional games, served on the loopback address so that
// the desktop player shows the feature working. Icons are pictures of the game's own art.
//   sugarwhirl-catalogue [--assets DIR] [--port 0]
// DIR is the game's assets/iPhone: by default the one next to the program (a build folder)
// or in PREFIX/share/sugarwhirl (an installed game).
// Prints "catalogue http://127.0.0.1:PORT/moregames" once it listens.
#include <SDL.h>
#include <SDL_image.h>
#include <httplib.h>

#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <cstdio>
#include <algorithm>
#include <cstring>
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

// The picture scaled into a 120 x 120 icon, as PNG bytes; empty when it cannot be read.
std::string iconFrom(const std::string& path) {
    SDL_Surface* src = IMG_Load(path.c_str());
    if (!src) return {};
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, 120, 120, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(icon, nullptr, 0xFFFFF4E0u);
    float k = std::min(110.0f / src->w, 110.0f / src->h);
    SDL_Rect dst{static_cast<int>(60 - src->w * k / 2), static_cast<int>(60 - src->h * k / 2),
                 static_cast<int>(src->w * k), static_cast<int>(src->h * k)};
    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
    SDL_BlitScaled(src, nullptr, icon, &dst);
    std::string out;
    std::vector<char> buf(1 << 20);
    SDL_RWops* rw = SDL_RWFromMem(buf.data(), static_cast<int>(buf.size()));
    if (IMG_SavePNG_RW(icon, rw, 0) == 0) out.assign(buf.data(), static_cast<size_t>(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    SDL_FreeSurface(icon);
    SDL_FreeSurface(src);
    return out;
}

// The game's assets/iPhone next to this program, or under PREFIX/share/sugarwhirl.
std::string defaultAssets() {
    namespace fs = std::filesystem;
    char buf[4096];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    fs::path dir = n > 0 ? fs::path(std::string(buf, static_cast<size_t>(n))).parent_path() : fs::path(".");
    std::error_code ec;
    for (const fs::path& p : {dir / "assets" / "iPhone", dir / ".." / "share" / "sugarwhirl" / "assets" / "iPhone"})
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
            std::puts("usage: sugarwhirl-catalogue [--assets DIR] [--port N]\n"
                      "  --assets DIR   the game's assets/iPhone folder (default: the installed game's)\n"
                      "  --port N       the port to listen on (default 0: a free one)");
            return 0;
        }
        if (i + 1 >= argc) break;
        if (!std::strcmp(argv[i], "--assets")) assets = argv[++i];
        else if (!std::strcmp(argv[i], "--port")) port = std::atoi(argv[++i]);
    }
    if (assets.empty()) assets = defaultAssets();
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
            std::string png = iconFrom(assets + "/" + g.asset);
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
