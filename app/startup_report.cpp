/*
 * Times the start-up frame by frame and writes the three results as one line of JSON.
 */
#include "app/startup_report.h"

#include <algorithm>
#include <cstdio>

namespace app {

StartupReport::StartupReport() : start_(Clock::now()), frameStart_(start_) {}

double StartupReport::Since(Clock::time_point t) const {
  return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

void StartupReport::FrameDone(bool officeLoaded, bool mainLoaded, float gameSeconds) {
  double frameMs = Since(frameStart_);
  if (firstFrameMs_ < 0) firstFrameMs_ = Since(start_);
  if (officeMs_ < 0 && officeLoaded) officeMs_ = Since(start_);
  // Counts from Main's first loaded frame until 1 second of game time has passed: at 0.25 s a
  // frame, four frames.
  bool loading = mainLoaded && (!mainWasLoaded_ || (mainLoadMs_ >= 0 && mainSeconds_ < 1));
  if (loading && mainLoadMs_ < 0) mainLoadMs_ = 0;
  if (loading) {
    mainLoadMs_ = std::max(mainLoadMs_, frameMs);
    mainSeconds_ += gameSeconds;
  }
  // Never turns false again, so a later load of Main does not start a new measurement.
  mainWasLoaded_ = mainLoaded || mainWasLoaded_;
  frameStart_ = Clock::now();
}

bool StartupReport::Write(const std::string& path) const {
  FILE* f = std::fopen(path.c_str(), "w");
  if (!f) return false;
  // A moment that never came is written as -1.0.
  std::fprintf(f, "{\"firstFrameMs\": %.1f, \"officeMs\": %.1f, \"mainLoadMs\": %.1f}\n", firstFrameMs_, officeMs_,
               mainLoadMs_);
  return std::fclose(f) == 0;
}

}  // namespace app
