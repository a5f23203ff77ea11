// Shared fixtures: the source tree and its shipped data, an engine with a memory store, a
// component that records its moments and a recorder of event channels.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/event_channel.h"
#include "engine/assets/registry.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/physics_components.h"
#include "engine/store/store.h"
#include "game/core/level_files.h"

namespace testing_support {

// The source tree the tests were built from: its assets and files a test reads.
inline std::string SourceDir() { return FRESHCOAT_SOURCE_DIR; }

// The shipped assets, read and resolved; a failure gives the error.
inline ::testing::AssertionResult LoadShippedAssets(engine::AssetRegistry& assets) {
  std::string error;
  if (assets.LoadFolder(SourceDir() + "/assets", error) && assets.Finish(error)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << error;
}

// The game's level files registered and read from the shipped assets; a failure gives the first problem.
inline ::testing::AssertionResult LoadShippedLevels(game::LevelFiles& levels) {
  game::RegisterLevelFiles(levels);
  std::vector<std::string> problems;
  if (levels.LoadAll(SourceDir() + "/assets", problems)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << (problems.empty() ? "a level file did not load" : problems.front());
}

// A running engine with a memory store and one-call scene loading.
struct EngineFixture {
  engine::MemoryStore store;  // outlives the engine
  engine::Engine engine;
  engine::PhysicsSystem physics{engine};
  EngineFixture() {
    engine::Log::SetPrintToStdout(false);
    engine.SetStore(&store);
  }
  ~EngineFixture() { engine::Log::SetPrintToStdout(true); }
  // Registers a scene built by fn, loads it and runs the frame that builds it.
  void Load(const std::string& name, std::function<void(engine::Scene&)> fn,
            engine::LoadMode mode = engine::LoadMode::Single) {
    engine.Scenes().Register(name, std::move(fn));
    engine.Scenes().LoadScene(name, mode);
    Step();
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.Frame(1.0f / 60.0f);
  }
};

// Appends "<name>.<moment>" to a shared journal.
class Recorder : public engine::Component {
 public:
  Recorder(std::vector<std::string>* journal, std::string name) : journal_(journal), name_(std::move(name)) {}
  void OnCreate() override { Note("create"); }
  void OnEnable() override { Note("enable"); }
  void OnDisable() override { Note("disable"); }
  void OnStart() override { Note("start"); }
  void OnFixedUpdate() override { Note("fixed"); }
  void OnUpdate() override { Note("update"); }
  void OnLateUpdate() override { Note("late"); }
  void OnDestroy() override { Note("destroy"); }
  void Note(const std::string& moment) { journal_->push_back(name_ + "." + moment); }

 private:
  std::vector<std::string>* journal_;
  std::string name_;
};

// Keeps every raise of the channels it listens to, in order: the channel, the game time of the
// raise and its payload.
class ChannelRecorder {
 public:
  struct Heard {
    std::string channel;
    double time = 0;
    engine::Payload payload;  // empty for a raise without one
  };

  // A listener on `on` for the channel; a channel the data does not have fails the test.
  void Listen(engine::Object* on, engine::EventObject* channel, const std::string& id) {
    if (!channel) {
      ADD_FAILURE() << "no channel " << id;
      return;
    }
    on->AddComponent<engine::EventListener>(channel)->Response.Add([this, id](const engine::Payload* p) {
      engine::Engine* e = engine::Engine::Current();
      heard_.push_back({id, e ? e->TimeSinceStart() : 0, p ? *p : engine::Payload{}});
    });
  }
  // One listener a channel of the registry; ids is a braced list or an array of names.
  template <class Ids = std::initializer_list<const char*>>
  void Listen(engine::Object* on, engine::AssetRegistry& assets, const Ids& ids) {
    for (const auto& id : ids) Listen(on, assets.Find<engine::EventObject>(id), id);
  }

  void Clear() { heard_.clear(); }
  bool Empty() const { return heard_.empty(); }
  const std::vector<Heard>& All() const { return heard_; }
  int Count(const std::string& channel) const {
    int n = 0;
    for (auto& h : heard_) n += h.channel == channel;
    return n;
  }
  // The first or last raise of the channel, or null.
  const Heard* First(const std::string& channel) const {
    for (auto& h : heard_)
      if (h.channel == channel) return &h;
    return nullptr;
  }
  const Heard* Last(const std::string& channel) const {
    for (auto it = heard_.rbegin(); it != heard_.rend(); ++it)
      if (it->channel == channel) return &*it;
    return nullptr;
  }
  // The last payload of the channel; empty when it was not raised.
  engine::Payload LastPayload(const std::string& channel) const {
    const Heard* h = Last(channel);
    return h ? h->payload : engine::Payload{};
  }
  // The channel of each raise.
  std::vector<std::string> Channels() const {
    std::vector<std::string> out;
    for (auto& h : heard_) out.push_back(h.channel);
    return out;
  }
  // The integer at index of each raise of the channel.
  std::vector<int> Ints(const std::string& channel, size_t index = 0) const {
    std::vector<int> out;
    for (auto& h : heard_)
      if (h.channel == channel) out.push_back(engine::PayloadInt(&h.payload, index));
    return out;
  }
  // Each raise as "<channel>", then " <value>" for each value of its payload.
  std::vector<std::string> Lines() const {
    std::vector<std::string> out;
    for (auto& h : heard_) {
      std::ostringstream line;
      line << h.channel;
      for (auto& v : h.payload) {
        line << ' ';
        std::visit([&line](const auto& x) { Write(line, x); }, v);
      }
      out.push_back(line.str());
    }
    return out;
  }

 private:
  static void Write(std::ostream& o, bool b) { o << (b ? "true" : "false"); }
  static void Write(std::ostream& o, const engine::Color& c) { o << c.r << ',' << c.g << ',' << c.b << ',' << c.a; }
  template <class T>
  static void Write(std::ostream& o, const T& x) {
    o << x;
  }
  std::vector<Heard> heard_;
};

}  // namespace testing_support
