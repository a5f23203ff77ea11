/*
 * Keeps one callback for the run and calls it on request; setting an empty one makes SaveReplay
 * refuse again.
 */
#include "game/core/replay_saver.h"

#include "engine/core/log.h"

namespace game {
namespace {
std::function<void()>& Saver() {
  static std::function<void()> saver;
  return saver;
}
}  // namespace

void SetReplaySaver(std::function<void()> saver) { Saver() = std::move(saver); }

bool SaveReplay() {
  if (!Saver()) {
    engine::Log::Warning("Save replay: no journal is kept in this run (start it with --record FILE)");
    return false;
  }
  Saver()();
  return true;
}

}  // namespace game
