// The debug room: steps the ad pacing, the gameplay variant, the level to jump to, the cash and
// the skin progress, shows each on its label, and stores them all when the game is started.
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/saturating.h"
#include "game/services/pellam_manager.h"
#include "game/services/services_names.h"

namespace game {
namespace {

// A result below low becomes low, otherwise one above high becomes high.
int KeepWithin(int v, int low, int high) {
  if (v < low) return low;
  if (v > high) return high;
  return v;
}

}  // namespace

// The table is built on the first call and lives as long as the program, so callers may keep the
// reference. Each entry pairs a caption with a member function, so a new button needs only a line
// here and its handler.
const std::vector<PellamManager::DebugButton>& PellamManager::DebugRoomButtons() {
  static const std::vector<DebugButton> buttons = {
      {"Timer +", &PellamManager::PlusTimer},
      {"Timer -", &PellamManager::MinusTimer},
      {"First ad level +", &PellamManager::PlusFirstLevel},
      {"First ad level -", &PellamManager::MinusFirstLevel},
      {"Gameplay +", &PellamManager::PlusGameplayVariant},
      {"Gameplay -", &PellamManager::MinusGameplayVariant},
      {"Level +", &PellamManager::PlusJump},
      {"Level -", &PellamManager::MinusJump},
      {"Cash +", &PellamManager::PlusCash},
      {"Cash -", &PellamManager::MinusCash},
      {"Skin progress +", &PellamManager::SkinProgressPlus},
      {"Skin progress -", &PellamManager::SkinProgressMinus},
      {"Play", &PellamManager::LoadOffice},
  };
  return buttons;
}

// An empty reference is skipped, so the steps still change their values when a label is not wired
// up.
void PellamManager::SetLabel(const engine::Ref<DebugLabel>& label, const std::string& text) {
  if (DebugLabel* l = label.Get()) l->SetText(text);
}

// SetJumpClamp has to run before the level buttons are used, because PlusJump and MinusJump rely
// on its limit. Opening the room saves nothing; that is left to LoadOffice.
void PellamManager::OpenDebugRoom() {
  intDebugRoom->value = 1;
  intLoadVariants->value = 0;
  if (engine::Object* panel = debugRoomObj.Get()) panel->SetActive(true);
  FillDebugLabels();
  SetJumpClamp();
}

void PellamManager::FillDebugLabels() {
  // Levels are stored from 0 and shown from 1, so a stored 4 reads "5". The saturating add keeps
  // the largest int from overflowing on its way to the label.
  SetLabel(txtFirstLevel, std::to_string(engine::SaturatingAdd(intAdsFirstLevel->value, 1)));
  SetLabel(txtTimer, std::to_string(intCooldown->value));
  SetLabel(txtGameplayVar, std::to_string(intGamePlay->value));
  SetLabel(txtJumpToLevel, std::to_string(engine::SaturatingAdd(intLevelUI->value, 1)));
  SetLabel(txtCash, std::to_string(intCash->value));
  // Changes the variable itself and not just the label, so a progress of 0 is stored as 10 if the
  // game is then started without touching it. The minus button can still bring it back down to 0.
  if (intSkinProgress->value == 0) intSkinProgress->value = 10;
  SetLabel(txtSkinProgress, std::to_string(intSkinProgress->value) + "%");
}

void PellamManager::PlusTimer() {
  intCooldown->value = engine::SaturatingAdd(intCooldown->value, 1);
  SetLabel(txtTimer, std::to_string(intCooldown->value));
}

void PellamManager::MinusTimer() {
  // At 0 the step gives -1, which is brought back to 0, so the cooldown cannot go negative.
  intCooldown->value = KeepWithin(intCooldown->value - 1, 0, 999);
  SetLabel(txtTimer, std::to_string(intCooldown->value));
}

void PellamManager::PlusFirstLevel() {
  intAdsFirstLevel->value = engine::SaturatingAdd(intAdsFirstLevel->value, 1);
  SetLabel(txtFirstLevel, std::to_string(engine::SaturatingAdd(intAdsFirstLevel->value, 1)));
}

void PellamManager::MinusFirstLevel() {
  intAdsFirstLevel->value = KeepWithin(intAdsFirstLevel->value - 1, 0, 999);
  SetLabel(txtFirstLevel, std::to_string(engine::SaturatingAdd(intAdsFirstLevel->value, 1)));
}

void PellamManager::PlusGameplayVariant() {
  intGamePlay->value = KeepWithin(intGamePlay->value + 1, 0, 3);
  SetLabel(txtGameplayVar, std::to_string(intGamePlay->value));
  // Variant 2 can use another set of level lists, so the jump limit is worked out again after each
  // change. The chosen level is not touched here; the next PlusJump or MinusJump pulls it within
  // the new limit.
  SetJumpClamp();
}

void PellamManager::MinusGameplayVariant() {
  intGamePlay->value = KeepWithin(intGamePlay->value - 1, 0, 3);
  SetLabel(txtGameplayVar, std::to_string(intGamePlay->value));
  SetJumpClamp();
}

void PellamManager::PlusJump() {
  if (jumpClamp < 0) return;  // no levels: nothing to jump to, and never a negative level
  // With 30 levels the limit is 29: pressing plus at 29 stays there and the label keeps showing
  // 30.
  intLevelUI->value = KeepWithin(engine::SaturatingAdd(intLevelUI->value, 1), 0, jumpClamp);
  SetLabel(txtJumpToLevel, std::to_string(engine::SaturatingAdd(intLevelUI->value, 1)));
}

void PellamManager::MinusJump() {
  if (jumpClamp < 0) return;
  intLevelUI->value = KeepWithin(intLevelUI->value - 1, 0, jumpClamp);
  SetLabel(txtJumpToLevel, std::to_string(engine::SaturatingAdd(intLevelUI->value, 1)));
}

void PellamManager::PlusCash() {
  // A balance above 9999 drops to 9999 on the first press of either cash button.
  intCash->value = KeepWithin(engine::SaturatingAdd(intCash->value, 1), 0, 9999);
  SetLabel(txtCash, std::to_string(intCash->value));
}

void PellamManager::MinusCash() {
  intCash->value = KeepWithin(intCash->value - 1, 0, 9999);
  SetLabel(txtCash, std::to_string(intCash->value));
}

void PellamManager::SkinProgressPlus() {
  intSkinProgress->value = KeepWithin(intSkinProgress->value + 1, 0, 100);
  SetLabel(txtSkinProgress, std::to_string(intSkinProgress->value) + "%");
}

void PellamManager::SkinProgressMinus() {
  intSkinProgress->value = KeepWithin(intSkinProgress->value - 1, 0, 100);
  SetLabel(txtSkinProgress, std::to_string(intSkinProgress->value) + "%");
}

// The colouring variant plays the alternative level order, so the jump follows those lists.
const std::vector<engine::IntListObject*>& PellamManager::LevelListsInUse() const {
  // An empty alternative list falls back to the normal order, so variant 2 still has levels to
  // jump to. SetJumpClamp and SetLevel both go through this choice, which keeps the limit and the
  // lookup on the same lists.
  return intGamePlay->value == 2 && !intLevelsListAlternative.empty() ? intLevelsListAlternative : intLevelsList;
}

// Sets the highest level index over all worlds, counting a null list as empty: worlds of 10, 12
// and 8 levels give 29. With no levels it becomes -1, the value on which PlusJump and MinusJump
// give up.
void PellamManager::SetJumpClamp() {
  int total = 0;
  for (engine::IntListObject* list : LevelListsInUse()) total += list ? list->Length() : 0;
  jumpClamp = total - 1;
}

// Turns the running level number into a world and a level within it. With worlds of 10, 12 and 8
// levels, number 15 is not among 0 to 9, so before becomes 10 and world 1 matches at j = 5. A null
// list adds no levels but keeps its world index. If no level matches, nothing is written or saved.
void PellamManager::SetLevel() {
  int before = 0;  // levels of the worlds before w
  const auto& worlds = LevelListsInUse();
  for (int w = 0; w < static_cast<int>(worlds.size()); ++w) {
    int length = worlds[w] ? worlds[w]->Length() : 0;
    for (int j = 0; j < length; ++j) {
      if (before + j != intLevelUI->value) continue;
      intLevel->value = j;
      intWorld->value = w;
      // All three are saved together because they describe the same position; storing only some
      // would leave world, level and running number at odds.
      intLevel->Save();
      intWorld->Save();
      intLevelUI->Save();
      return;
    }
    before += length;
  }
}

// The steps made in the room change values in memory, and this is where they are stored. Loading
// the scene comes last, so the office starts after all values are set.
void PellamManager::LoadOffice() {
  intTimer->value = 0;
  coolDownDone = false;  // a reset cooldown counts again, also with the value set here
  intCash->Save();
  intSkinProgress->Save();
  SetLevel();
  intGamePlay->Save();
  // The variant decides these switches: 1 turns feedbacks on, 2 turns colouring on, and any other
  // variant turns both off.
  intFeedbacksActive->value = intGamePlay->value == 1 ? 1 : 0;
  intGraffitiActive->Save();
  intColoringActive->value = intGamePlay->value == 2 ? 1 : 0;
  intColoringActive->Save();
  intAdsFirstLevel->Save();
  intCooldown->Save();
  intDecorsActive->value = 0;
  intDecorsActive->Save();
  engine::Log::Info("VELLOTAN: TIMER RESETED");
  engine::Engine::Get().Scenes().LoadScene(kOfficeScene, engine::LoadMode::Single);
}

}  // namespace game
