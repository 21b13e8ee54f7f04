// What the frame benchmarks measure alike: elapsed milliseconds, percentiles, an accelerated
// renderer's finished frame, the resident memory.
#pragma once
#include <SDL.h>

#include <chrono>
#include <vector>

#include "shell/startup/app_host.h"

namespace bench_support {

using Clock = std::chrono::steady_clock;

double ms(Clock::time_point a, Clock::time_point b);
// The p-th quantile (0 to 1) of the values, 0 for none.
double percentile(std::vector<double> v, double p);
// Waits until the renderer has drawn what it was given (a one-pixel read back).
void finishGpu(SDL_Renderer* r);
// The process's resident memory now, in MB.
double residentMb();
// The process's peak resident memory since it started or since the last reset, in MB.
double peakResidentMb();
void resetPeakResident();

// The 4-inch phone in a window of its own size with the recording audio, its renderer and
// assets from the command line's "--renderer software|opengl|opengles2" and "--assets DIR".
startup::HostOptions windowedPhone(int argc, char** argv);

}  // namespace bench_support
