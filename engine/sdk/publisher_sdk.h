// The publisher SDK the game reports to: start-up with a ready callback, integer remote settings
// by key, and level started / completed / failed notifications. Every callback comes on the main
// thread, never from inside the call that caused it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace engine {

class PublisherSdk {
 public:
  virtual ~PublisherSdk() = default;
  // One listener: setting it again replaces the earlier one.
  virtual void SetReadyListener(std::function<void()> onReady) = 0;
  // Starts the SDK with its default settings; the ready listener is called once it is ready.
  virtual void Initialize() = 0;
  virtual bool IsReady() const = 0;
  // The remote value of key, or fallback when the key is absent. Wide, so callers see huge values.
  virtual int64_t GetRemoteInt(const std::string& key, int64_t fallback) const = 0;
  virtual void LevelStarted(int64_t level) = 0;
  virtual void LevelCompleted(int64_t level, std::function<void()> done, const std::string& levelText) = 0;
  virtual void LevelFailed(int64_t level, std::function<void()> done, const std::string& levelText) = 0;
};

}  // namespace engine
