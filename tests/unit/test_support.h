// Shared fixtures: the source tree, an engine with a memory store, and a component that records its
// moments.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/physics_components.h"
#include "engine/store/store.h"

namespace testing_support {

// The source tree the tests were built from: its assets and files a test reads.
inline std::string SourceDir() { return FRESHCOAT_SOURCE_DIR; }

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

}  // namespace testing_support
