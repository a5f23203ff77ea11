// MainController: set-up, the start of a level, the per-frame input, the end of a level and the
// way back to the office.
#include "game/hud/main_controller.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/saturating.h"
#include "engine/sdk/sdks.h"
#include "game/core/dollar_string.h"
#include "game/core/game_sounds.h"

namespace game {

using engine::Payload;

// Does nothing while the reference is unset, so callers here pass optional scene parts without
// checking them first.
void SetShown(const engine::Ref<engine::Object>& object, bool shown) {
  if (engine::Object* o = object.Get()) o->SetActive(shown);
}

void Restart(const engine::Ref<engine::Object>& object) {
  SetShown(object, false);
  SetShown(object, true);
}

void SetLabel(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (engine::Text* t = label.Get()) t->text = text;
}

namespace {

// A null channel is skipped; otherwise the value travels as the payload's first entry, which is
// where handlers such as OnLevelLoaded read theirs.
void RaiseInt(engine::EventObject* channel, int value) {
  if (channel) channel->Raise(Payload{value});
}

// Kinds share prompts (roller and graffiti the paint one), so each level sets the hint line.
void SetHint(const engine::Ref<engine::Object>& prompt, const std::string& hint) {
  // The text is found by the child name "Hint"; a prompt without that child, or whose child has no
  // Text, is left as it is.
  engine::Object* line = prompt ? prompt->FindChild("Hint") : nullptr;
  if (auto* text = line ? line->GetComponent<engine::Text>() : nullptr) text->text = hint;
}

}  // namespace

void MainController::OnCreate() {
  // The default prompt. ChoosePrompt replaces it only for kinds that ask for another one.
  currentTapInfo = tapToStartUI;
  SetLabel(txtDollars, DollarString::Get(intCash->value));
  SetShown(cashObj, false);
  SetShown(btnShop, false);
  SetShown(btnSettings, false);
  // At level 0 with no van arrived, canStartGame stays false and StartGame refuses until
  // AllowToTapToStart is called.
  if (intLevel->value > 0 || intVanArrived->value == 1) canStartGame = true;
  // Without a world, the level label, camera blends and growSkin are left alone too, and StartGame
  // does not wait for screenUp_.
  if (dontLoadWorld) return;
  // The world index counts from 0 and scene names from 1, so index 0 loads "World1". Additive
  // keeps this scene loaded beside it.
  engine::Engine::Get().Scenes().LoadScene("World" + std::to_string(intWorld->value + 1), engine::LoadMode::Additive);
  SetLabel(txtLevel, "LEVEL " + std::to_string(engine::SaturatingAdd(intLevelUI->value, 1)));
  if (engine::CameraBrain* brain = cameraBrain.Get()) brain->SetCustomBlends(speedUpSpeedBlend);
  // StartRollParkingLot hands this flag to RollDollars to decide whether skin progress follows the
  // cash roll; the multi-dollar payouts clear it.
  growSkin = true;
}

// Only once there is something to start: a tap while the world is still loading its level would
// start a level that is not there (its start would never reach it, and its prompt would then come
// up over a started level for good).
void MainController::StartGame() {
  if (startGame || !canStartGame || !(screenUp_ || dontLoadWorld)) return;
  canStartGame = false;
  SetShown(currentTapInfo, false);
  SetShown(btnShop, false);
  SetShown(btnSettings, false);
  SetShown(tapArea, false);
  // From here OnUpdate leaves its pre-start branch. It is set before OnStartGame is invoked, so
  // calls bound there already see StartedGame() as true.
  startGame = true;
  SetShown(milestoneObj, false);
  RaiseInt(OnCrossPromoSetActive, 0);
  OnStartGame.Invoke(nullptr);
}

void MainController::OnLevelLoaded(const Payload* o) {
  screenUp_ = true;
  RaiseInt(OnCrossPromoSetActive, 1);
  if (const LevelKind* kind = LevelKinds().Find(engine::PayloadInt(o, 0))) {
    // Must run before SetHint, which writes into whichever prompt currentTapInfo refers to at that
    // moment. An unknown kind skips both and keeps the earlier prompt.
    ChoosePrompt(kind->prompt);
    SetHint(currentTapInfo, kind->startHint && levelFiles ? kind->startHint(*levelFiles) : "");
  }
  SetShown(currentTapInfo, true);
  SetShown(btnShop, true);
  SetShown(btnSettings, true);
  SetShown(milestoneObj, true);
}

// Unchanged and Tap return early and leave tapArea alone; the other three reach the last line,
// which shows it for Hold and hides it for Move and Paint.
void MainController::ChoosePrompt(StartPrompt prompt) {
  switch (prompt) {
    case StartPrompt::Unchanged: return;
    case StartPrompt::Tap: currentTapInfo = tapToStartUI; return;
    case StartPrompt::Hold: currentTapInfo = loopTutoUI; break;
    case StartPrompt::Move: currentTapInfo = loopTutoMove; break;
    case StartPrompt::Paint: currentTapInfo = loopTutoPaint; break;
  }
  SetShown(tapArea, prompt == StartPrompt::Hold);
}

void MainController::OnUpdate() {
  const engine::Input& input = engine::GetInput();
  // Remembered from press to release, so a touch that began on an ad is still ignored if the ad
  // closes before the finger lifts.
  if (input.PointerPressed()) pressOnAd_ = engine::Sdks::Ads().IsShowingAd();
  bool released = input.PointerReleased() && !pressOnAd_ && !engine::Sdks::Ads().IsShowingAd();
  if (!startGame) {
    if (input.PointerPressed()) CheckRaycastUI(input.PointerPosition());
    return;
  }
  // Set when no rewarded video was available. Returning here keeps the same release from also
  // reaching the interstitial checks below.
  if (dollarsSection) {
    if (released) {
      SetShown(flyingDollars, true);
      SetShown(tapToContinue, false);
      SetShown(btnNoVideo, false);
    }
    return;
  }
  if (dollarshakehands) {
    if (released && !bonusTaken_) {
      // Set before the routine starts, because dollarshakehands stays true and later releases come
      // through here again.
      bonusTaken_ = true;
      growSkin = false;
      intMultiplier->value = 10;
      StartRoutine(BigFlyingDollars());
    }
    return;
  }
  // endGame is raised two seconds after a loss, so earlier taps on the failed panel do not end the
  // scene.
  if (endGame && released && OnShowInter) OnShowInter->Raise();
  if (endSkinProgress && released && OnShowInter) OnShowInter->Raise();
}

bool MainController::CheckRaycastUI(engine::Vec2 pos) {
  return engine::AnyGraphicAt(m_EventSystem.Get(), m_Raycaster, pos);
}

void MainController::OpenShop() {
  SetShown(currentTapInfo, false);
  SetShown(cashObj, true);
  RaiseInt(OnCrossPromoSetActive, 0);  // the widget would draw over the sheet and take its taps
  RaiseInt(OnShop, 1);
}

void MainController::CloseShop() {
  // Brings back the prompt OpenShop hid. This belongs before the start of a level; StartGame hides
  // the shop button.
  SetShown(currentTapInfo, true);
  SetShown(cashObj, false);
  RaiseInt(OnCrossPromoSetActive, 1);
  RaiseInt(OnShop, 0);
}

void MainController::LevelComplete() {
  engine::Log::Info("Level Complete: " + GetGaLevel(engine::SaturatingAdd(intLevelUI->value, 1)));
  EndLevelUi();
  // Starts the earnings. By then the level numbers below have already advanced unless
  // keepSameLevel is set, so EnableTapToContinue sees intLevelUI as 2 after "LEVEL 2" is won.
  Invoke(&MainController::EnableTapToContinue, 1.8f);
  Invoke(&MainController::LateConfetti, 0.5f);
  PlaySound(GameSound::LevelComplete);
  StartRoutine(VibrateSuccess());
  SetShown(milestoneObj, true);
  if (engine::Animator* a = milestoneAnim.Get()) a->Play("milestoneComplete", 0, 0);
  MarkMilestoneWon();
  SetShown(levelCompleteObj, true);
  // Must be taken before intLevel moves on: winning index 4 keeps 4 here while intLevel becomes 5.
  levelWon_ = intLevel->value;
  // Replays the same level next time: neither counter is advanced or saved.
  if (keepSameLevel) return;
  intLevel->value = engine::SaturatingAdd(intLevel->value, 1);
  intLevel->Save();
  intLevelUI->value = engine::SaturatingAdd(intLevelUI->value, 1);
  intLevelUI->Save();
}

// The rewards screen shows only the rewards: a feedback word of the last stretch goes now, and
// none comes after it.
void MainController::EndLevelUi() {
  levelOver_ = true;
  DisableFeedback();
}

void MainController::LateConfetti() {
  SetShown(levelCompleteFX, true);
  SetShown(youwinFx, true);
}

void MainController::LevelFailed() {
  engine::Log::Info("Level Failed: " + GetGaLevel(engine::SaturatingAdd(intLevelUI->value, 1)));
  EndLevelUi();
  SetShown(levelFailedObj, true);
  PlaySound(GameSound::LevelFailed);
  if (scoreSet_ && !failedWordsList.empty()) {  // without a score the panel keeps its own line
    // Starts at the last entry as the fallback. With minimums 80, 50 and 20, a score of 60 stops
    // at 50, while 10 matches none and keeps the entry for 20. The list must run from highest to
    // lowest.
    const FailedWords* words = &failedWordsList.back();
    for (const FailedWords& w : failedWordsList)
      if (score_ >= w.minScore) {
        words = &w;
        break;
      }
    SetLabel(txtFailed, words->text);
  }
  Invoke(&MainController::EnableFailedTapToContinue, 2.0f);
}

void MainController::SetScore(const Payload* o) {
  // A separate flag, since 0 is a valid score and cannot mean that none was reported.
  scoreSet_ = true;
  score_ = engine::PayloadFloat(o, 0);
}

void MainController::EnableFailedTapToContinue() {
  SetShown(tapToContinueFailed, true);
  endGame = true;
}

void MainController::OnShakeHands() {
  // Stands in for OnLevelLoaded here, so StartGame can pass its check although no level was
  // loaded.
  screenUp_ = true;
  if (engine::Text* t = txtLevel.Get()) t->object()->SetActive(false);
  SetShown(parkComplete, true);
  PlaySound(GameSound::WorldComplete);
  RaiseInt(OnCrossPromoSetActive, 0);
  Invoke(&MainController::EnableShakeHandsTapToContinue, 3.0f);
}

void MainController::EnableShakeHandsTapToContinue() {
  SetShown(tapToContinueShakeHands, true);
  // OnUpdate now accepts the bonus tap, and CheckFinishRoll will raise OnNextWorld instead of
  // showing skin progress.
  dollarshakehands = true;
  SetShown(cashObj, true);
}

void MainController::InterClosed() { engine::Engine::Get().Scenes().LoadScene("Office", engine::LoadMode::Single); }

// Pads to three digits, so 7 gives "007" and 42 gives "042"; the numbered range ends at 999.
std::string MainController::GetGaLevel(int level) {
  if (level <= 9) return "00" + std::to_string(level);
  if (level <= 99) return "0" + std::to_string(level);
  if (level <= 999) return std::to_string(level);
  return "";
}

}  // namespace game
