/*
 * Shows and hides a level's UI from the level's event channels. ShowDuringPlay creates a separate
 * object whose PlayUi holds the ui, and attaches a listener for each channel it finds; the
 * listeners call LevelStarted and LevelEnded, which switch the ui through Show.
 */
#include "game/core/play_ui.h"

#include "engine/assets/event_channel.h"
#include "engine/core/component_type.h"

namespace game {
namespace {

class PlayUi : public engine::Component {
 public:
  engine::Ref<engine::Object> ui;
  bool untilStart = false;

  void OnCreate() override {
    if (untilStart && engine::FirstLive<StartScreen>()) Show(false);
  }
  void LevelStarted() {
    // A start that arrives after the end must not bring the ui back.
    if (!ended_) Show(true);
  }
  void LevelEnded() {
    ended_ = true;
    Show(false);
  }

 private:
  void Show(bool on) {
    if (ui) ui->SetActive(on);
  }
  bool ended_ = false;
};

}  // namespace

void ShowDuringPlay(engine::Scene& scene, engine::Object* ui, engine::AssetRegistry& assets, bool untilStart) {
  if (!ui) return;
  // Beside the ui, not on it: a hidden object's listeners would not hear the start.
  engine::Object* o = scene.CreateObject(ui->name + "DuringPlay");
  auto* play = o->AddComponent<PlayUi>();
  play->ui = ui;
  play->untilStart = untilStart;
  // A channel the registry lacks is skipped, leaving that event without effect here.
  auto listen = [&](const char* id, void (PlayUi::*answer)()) {
    if (auto* channel = assets.Find<engine::EventObject>(id))
      o->AddComponent<engine::EventListener>(channel)->Response.Add(play, answer);
  };
  if (untilStart) listen("OnLevelStart", &PlayUi::LevelStarted);
  listen("OnLevelComplete", &PlayUi::LevelEnded);
  listen("OnLevelFailed", &PlayUi::LevelEnded);
}

}  // namespace game
