/*
 * Gives the benchmarks their measuring tools and their windowed set-up. Times are reduced by plain
 * arithmetic on clock points and sorted samples, while the memory figures come from Linux's /proc
 * files for the calling process. A peak for one stretch of work needs the reset before it and the
 * reading after it.
 */
#include "bench/support/timing.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace bench_support {

double ms(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    // Nearest rank, without interpolation: for 10 values and p = 0.95, 0.95 * 9 + 0.5 = 9.05 gives
    // index 9, the largest.
    size_t i = std::min(v.size() - 1, static_cast<size_t>(p * (v.size() - 1) + 0.5));
    return v[i];
}

void finishGpu(SDL_Renderer* r) {
    uint32_t px;
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_ARGB8888, &px, 4);
}

double residentMb() {
    std::ifstream in("/proc/self/statm");
    // Both fields count memory pages; the first is read only to reach the second.
    long pages = 0, resident = 0;
    in >> pages >> resident;
    return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double peakResidentMb() {
    std::ifstream in("/proc/self/status");
    std::string line;
    // The line gives kB, and atof skips the blanks and stops at the unit: "204800 kB" becomes 200
    // MB.
    while (std::getline(in, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    return 0;
}

void resetPeakResident() {
    // The kernel keeps the peak per process; writing 5 here resets it.
    std::ofstream("/proc/self/clear_refs") << "5";
}

startup::HostOptions windowedPhone(int argc, char** argv) {
    startup::HostOptions o;
    o.platform = *startup::platformForDevice("iphone5", false);
    o.headless = false;
    o.windowScale = 1;
    o.recordingAudio = true;
    for (int i = 1; i + 1 < argc; ++i) {
        if (!std::strcmp(argv[i], "--renderer")) {
            std::string r = argv[i + 1];
            // Any name other than the two tested here selects OpenGL ES 2.
            o.renderer = r == "software" ? startup::RendererKind::Software
                         : r == "opengl" ? startup::RendererKind::OpenGL
                                         : startup::RendererKind::OpenGLES2;
        }
        if (!std::strcmp(argv[i], "--assets")) o.resourceRoot = argv[i + 1];
    }
    if (o.resourceRoot.empty()) o.resourceRoot = ".";
    return o;
}

}  // namespace bench_support
