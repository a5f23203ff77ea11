/*
 * Serves remote integers from a map filled once by Initialize, and sends level events through
 * Record to the log and, if a path is given, to a file. Records are written inside the call, while
 * the ready and done callbacks wait in the queue and need Update to run. Level events do not
 * depend on Initialize; before it, GetRemoteInt gives the fallback for every key.
 */
#include "engine/sdk/local_publisher.h"

#include <sys/stat.h>

#include <cstdio>

#include "engine/core/file_text.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// Level texts are digits, but the analytics file must stay valid JSON whatever it is given.
std::string JsonText(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", c);
      out += buf;
    } else {
      // Bytes from 0x80 up also land here because of the unsigned cast above, so UTF-8 text passes
      // through unchanged.
      out += c;
    }
  }
  return out + "\"";
}

// The file moves aside to "<path>.1" when the line would take it past the cap.
void RotateIfFull(const std::string& path, size_t cap, size_t adding) {
  struct stat st;
  // A missing file or a device is left alone. With a cap of 100 and 90 bytes on disk, adding 10
  // stays and adding 11 moves the file.
  if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && static_cast<size_t>(st.st_size) + adding > cap)
    std::rename(path.c_str(), (path + ".1").c_str());
}

}  // namespace

RemoteValues RemoteValuesOf(const PublisherSettings& settings) {
  RemoteValues values;
  if (!settings.remoteConfigPath.empty()) values = LoadRemoteFile(settings.remoteConfigPath);
  // Runs after the file is loaded, so a key in both takes the tester's value. A file that failed
  // to load leaves just these.
  for (auto& [key, value] : ParseRemoteSettings(settings.remoteSettings)) values[key] = value;
  return values;
}

void LocalPublisherSdk::Initialize() {
  if (initialised_) {
    Log::Warning("Publisher: already initialised");
    return;
  }
  initialised_ = true;
  // Values are served from here on, even before ready_ is set.
  remote_ = RemoteValuesOf(settings_);
  Log::Info("Publisher: initialised in local test mode, " + std::to_string(remote_.size()) + " remote settings");
  queue_.Post(settings_.readySeconds, [this] {
    // Set before the call, so a listener that asks IsReady gets true.
    ready_ = true;
    if (onReady_) onReady_();
  }, "publisherReady");
}

int64_t LocalPublisherSdk::GetRemoteInt(const std::string& key, int64_t fallback) const {
  auto it = remote_.find(key);
  return it == remote_.end() ? fallback : it->second;
}

void LocalPublisherSdk::LevelStarted(int64_t level) { Record("level_started", level, nullptr); }

void LocalPublisherSdk::LevelCompleted(int64_t level, std::function<void()> done, const std::string& levelText) {
  Record("level_completed", level, &levelText);
  // Queued whether or not the record reached the file, so the game is never held up by a failed
  // write.
  if (done) queue_.Post(0, std::move(done), "levelCompletedSent");
}

void LocalPublisherSdk::LevelFailed(int64_t level, std::function<void()> done, const std::string& levelText) {
  Record("level_failed", level, &levelText);
  if (done) queue_.Post(0, std::move(done), "levelFailedSent");
}

void LocalPublisherSdk::Record(const char* event, int64_t level, const std::string* levelText) {
  std::string line = "{\"time\":" + std::to_string(queue_.Now()) + ",\"event\":\"" + event +
                     "\",\"level\":" + std::to_string(level);
  if (levelText) line += ",\"level_text\":" + JsonText(*levelText);
  line += "}";
  Log::Info(std::string("Analytics: ") + event + " " + std::to_string(level) +
            (levelText ? " (" + *levelText + ")" : std::string()));
  if (settings_.analyticsPath.empty()) return;
  // The extra byte is the newline added below. Rotating before the write makes this line the first
  // of the new file.
  RotateIfFull(settings_.analyticsPath, settings_.analyticsMaxBytes, line.size() + 1);
  // The write comes first in the condition, so it is tried for each event even after the warning
  // has been given.
  if (!WriteFileText(settings_.analyticsPath, line + "\n", true) && !analyticsWarned_) {
    analyticsWarned_ = true;  // one line, not one per level
    Log::Warning("Analytics: cannot write " + settings_.analyticsPath + "; events are only logged");
  }
}

}  // namespace engine
