// MainController: the word, colour and emoji flashed for each graded stretch of a level.
#include "engine/core/haptics.h"
#include "engine/core/log.h"
#include "game/hud/main_controller.h"
#include "game/core/vibrations.h"

namespace game {

void MainController::OnScoreFeedback(const engine::Payload* o) {
  if (levelOver_) return;
  engine::Haptics::Vibrate(vibrations::kGradedStretch);  // felt even where the words are off
  if (intFeedbackActive->value == 0) return;
  const int g = engine::PayloadInt(o, 0);
  // One grade indexes three parallel lists, so it must fit the shortest: with four words, four
  // colours and three emojis, grade 3 is rejected.
  const bool known = g >= 0 && g < static_cast<int>(wordList.size()) && g < static_cast<int>(colorList.size()) &&
                     g < static_cast<int>(emojiList.size());
  if (!known) {
    if (!warnedGrade) engine::Log::Warning("Main: no feedback for grade " + std::to_string(g));
    // Limits the warning to one per scene, however many unknown grades arrive.
    warnedGrade = true;
    return;
  }
  if (engine::Text* word = txtFeedback.Get()) {
    word->text = wordList[g];
    word->color = colorList[g];
  }
  if (engine::Image* emoji = imgEmoji.Get()) emoji->sprite = emojiList[g];
  // Comes after the new content is set, so the animation replays with it even if the previous word
  // is still up.
  Restart(feedbackObj);
  Invoke(&MainController::DisableFeedback, 1.0f);
}

void MainController::DisableFeedback() { SetShown(feedbackObj, false); }

void MainController::StartRollNumber(int score) { StartRoutine(RollNumber(score)); }

engine::Routine MainController::RollNumber(int score) {
  int p = 0;
  // Reset before the label is activated, so no old percentage appears.
  SetLabel(txtPercent, "0%");
  co_await engine::WaitSeconds(1.0f);
  if (engine::Text* t = txtPercent.Get()) t->object()->SetActive(true);
  while (p < score) {
    p += 1;
    SetLabel(txtPercent, std::to_string(p) + "%");
    // One point per frame: a score of 60 takes 60 frames, and zero or less stays at "0%".
    co_await engine::EndOfFrame();
  }
}

}  // namespace game
