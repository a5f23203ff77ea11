// Start-up timings for the start-up benchmark (--startup-report FILE): the time from the start
// of main to the end of the first drawn frame and of the first frame that shows the office (the
// start scene's frame before it is a plain sky), and the longest frame of the first load of the
// Main scene (from the frame that builds it until its level is in: one second of game time, so
// an unthrottled headless run does not count the first strokes of play as loading).
#pragma once

#include <chrono>
#include <string>

namespace app {

class StartupReport {
 public:
  StartupReport();  // the clock starts here: make it first thing in main
  // After each frame: whether the office and Main are loaded now, and the frame's game time.
  void FrameDone(bool officeLoaded, bool mainLoaded, float gameSeconds);
  bool Write(const std::string& path) const;

 private:
  using Clock = std::chrono::steady_clock;
  double Since(Clock::time_point t) const;
  Clock::time_point start_, frameStart_;
  double firstFrameMs_ = -1, officeMs_ = -1, mainLoadMs_ = -1, mainSeconds_ = 0;
  bool mainWasLoaded_ = false;
};

}  // namespace app
