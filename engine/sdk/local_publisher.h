// The publisher SDK in local test mode. Initialize reads the remote settings (a JSON file, then the
// tester's KEY=VALUE settings on top) and reports ready after `readySeconds` of game time. Level events are
// logged and appended as JSON lines to the analytics file, when one is given (rotated at a cap).
#pragma once

#include <string>

#include "engine/sdk/callback_queue.h"
#include "engine/sdk/publisher_sdk.h"
#include "engine/sdk/remote_config.h"

namespace engine {

struct PublisherSettings {
  std::string remoteConfigPath;   // empty: no file
  RemoteTexts remoteSettings;     // --remote KEY=VALUE or the page's query; they override the file
  std::string analyticsPath;      // empty: events are only logged
  float readySeconds = 0;         // 0: ready on the next frame
  // Past this size the analytics file becomes "<file>.1" (replacing the older one) and a new one
  // starts: the newest records are kept, and never more than twice this on disk.
  size_t analyticsMaxBytes = size_t{1} << 20;
};

// The remote values a publisher with these settings serves: the file's, then the settings over them.
RemoteValues RemoteValuesOf(const PublisherSettings& settings);

class LocalPublisherSdk : public PublisherSdk {
 public:
  explicit LocalPublisherSdk(PublisherSettings settings) : settings_(std::move(settings)) {}

  void SetReadyListener(std::function<void()> onReady) override { onReady_ = std::move(onReady); }
  void Initialize() override;
  bool IsReady() const override { return ready_; }
  int64_t GetRemoteInt(const std::string& key, int64_t fallback) const override;
  void LevelStarted(int64_t level) override;
  void LevelCompleted(int64_t level, std::function<void()> done, const std::string& levelText) override;
  void LevelFailed(int64_t level, std::function<void()> done, const std::string& levelText) override;

  void Update(double now) { queue_.Run(now); }
  const RemoteValues& Remote() const { return remote_; }

 private:
  void Record(const char* event, int64_t level, const std::string* levelText);

  PublisherSettings settings_;
  std::function<void()> onReady_;
  RemoteValues remote_;
  CallbackQueue queue_;
  bool initialised_ = false;
  bool ready_ = false;
  bool analyticsWarned_ = false;
};

}  // namespace engine
