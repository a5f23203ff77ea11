// The command line of the freshcoat executable.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game/bot/autoplay_settings.h"

namespace app {

struct Options {
  bool headless = false;
  float seconds = -1;  // game seconds to run; < 0: until closed
  std::string dataDir;  // empty: the user's data folder
  std::string assetDir;  // empty: the built-in default
  std::string scene;    // start at this scene instead of the start scene
  int level = 0;        // --level N: level scenes play their N-th level (from 1); 0: the one progress calls for
  std::string screenshot;
  float screenshotEvery = 0;
  std::string screenshotDir;
  std::string remoteConfig;
  int msaa = -1;  // multisampling 0, 2 or 4; -1: 4 in a window or browser while fast enough, 0 headless
  std::string startupReport;  // write start-up timings here (the start-up benchmark)
  std::string recordAudio;    // headless: write what the mixer plays to this WAV file
  int recordRate = 22050;     // its samples a second
  float recordFrom = 0;       // game seconds played before it starts
  std::string ads;  // ads test mode: normal, no-fill, fail, close-early, never-close
  bool autoplay = false;
  game::AutoplaySettings bot;  // --bot-error [KIND=]R: how sloppily the bot plays
  int botLevels = 0;  // --bot-levels N: the run ends once the bot has played N levels; 0: no end
  bool debugRoom = false;
  bool watch = false;  // rebuild the level scene when a level file is saved (native only)
  bool debugLog = false;  // --log-level debug: also the lines written every frame (a sign's painted ratio)
  bool probe = false;  // the page's status also lists the buttons on screen (browser tests)
  std::string record;  // --record FILE: write the run's journal there
  std::string replay;  // --replay FILE: play a journal back instead of taking input
  uint64_t seed = 0;
  bool seedSet = false;
  bool help = false;
  std::map<std::string, std::string> remote;  // --remote KEY=VALUE: remote-configuration values
};

// False with a one-line reason on a bad command line.
bool ParseOptions(int argc, const char* const* argv, Options& out, std::string& error);
bool ParseOptions(const std::vector<std::string>& args, Options& out, std::string& error);
std::string Usage();

}  // namespace app
