// A run's journal: what a tester hands over with a fault, to play the same run again.
//
// Text, one record a line. A header (format, build, data, seed, ads mode, the remote values in
// force, the save as it was at start), then records by frame: every pointer and key event as it
// was queued, every SDK callback as it ran, each frame time that differs from the one before,
// and once a second the saved values that changed and a hash of the saved values and the loaded
// scenes. Replaying queues the events at their frames, with the recorded frame times, and stops
// at the first second whose hash differs.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/input.h"
#include "engine/store/store.h"

namespace engine {
class SceneManager;
}

namespace app {

constexpr int kJournalFormat = 1;

struct JournalHeader {
  std::string build, data;  // what the run was built from and played on (hashes)
  uint64_t seed = 0;
  std::string ads;  // the ads test mode; empty: normal
  std::map<std::string, int64_t> remote;
  std::map<std::string, engine::Store::Value> save;
  // What else shapes the run: the screen (pointer positions are its pixels) and the start.
  int width = 0, height = 0;
  engine::ScreenInsets insets;
  std::string scene;  // empty: the start scene
  int level = 0;      // --level; 0: as progress says
  bool debugRoom = false;
};

// A hash of the saved values and the loaded scenes' names, as 16 hex digits.
std::string StateHash(const engine::Store& store, const engine::SceneManager& scenes);

class JournalWriter {
 public:
  explicit JournalWriter(const JournalHeader& header);
  void Event(long frame, const engine::InputEvent& e);
  void Sdk(long frame, const std::string& name);
  void FrameTime(long frame, float dt);  // written when it differs from the last one
  void ScreenSize(long frame, int width, int height);  // likewise (the browser's pixel ratio climbs)
  // Once a second: the saved values that changed since the last call, then the hash.
  void Second(long frame, const engine::Store& store, const engine::SceneManager& scenes);
  void End(long frame, const std::string& hash);
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
  std::map<std::string, engine::Store::Value> saved_;
  float lastDt_ = 1.0f / 60;
  int width_ = 0, height_ = 0;
};

// A journal read back. Load fails with one line on a journal that is not one, is cut short, or
// holds a record it cannot read.
class Journal {
 public:
  struct Frame {
    float dt = 0;  // 0: as the frame before
    int width = 0, height = 0;  // 0: the screen as before
    std::vector<engine::InputEvent> events;
    std::vector<std::string> sdk;
    bool second = false;  // a hash was taken after it
    std::map<std::string, engine::Store::Value> changed;  // saved values that changed by then
    std::vector<std::string> deleted;
    std::string hash;
  };
  bool Load(const std::string& text, std::string& error);
  const JournalHeader& Header() const { return header_; }
  const Frame* At(long frame) const;  // null: nothing happened in it
  long EndFrame() const { return endFrame_; }
  const std::string& EndHash() const { return endHash_; }

 private:
  bool ReadRecord(const std::string& line, std::string& error);
  JournalHeader header_;
  std::map<long, Frame> frames_;
  long endFrame_ = -1;
  std::string endHash_;
};

// Follows a replay against its journal: what the save should hold at each second.
class ReplayCheck {
 public:
  explicit ReplayCheck(const Journal& journal) : expected_(journal.Header().save) {}
  // After frame `frame` ran: empty while it agrees, else the line saying where it parted.
  std::string After(long frame, const std::vector<std::string>& sdkRan, const engine::Store& store,
                    const engine::SceneManager& scenes, const Journal& journal);

 private:
  std::map<std::string, engine::Store::Value> expected_;
};

// The files a journal is tied to.
std::string BuildId();
std::string DataHash(const std::string& assetDir);
bool ReadJournal(const std::string& path, Journal& journal, std::string& error);

}  // namespace app
