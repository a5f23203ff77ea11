// MainController: the frame around one level in the "Main" scene. At creation it loads the world
// scene beside itself; it shows the start prompt for the level kind, starts the level on a tap,
// ends it as won or lost, runs the earnings (stars, count-up, video multiplier, flying dollars,
// cash roll), the skin progress with its rewards, the milestone map, the score feedback words and
// the world-complete bonus, and finally asks for the interstitial that leads back to the office.
//
// It keeps nothing between levels except persistent variables: every level gets a fresh Main
// scene. Everything it says to other scenes goes through channels; what it hears comes through the
// scene's listeners (OnLevelLoad, the level channels, OnShakeHands, OnRvReward, the interstitial
// answers, OnScoreFeedback). Scene references are set by the builder; a missing one is a content
// error reported there, and the controller skips it rather than crash.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/assets/event_channel.h"
#include "engine/assets/variables.h"
#include "engine/camera/camera_brain.h"
#include "engine/core/object.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/core/level_kind.h"
#include "game/hud/skin_sprite.h"

namespace game {

class MainController : public engine::Component {
 public:
  using Obj = engine::Ref<engine::Object>;
  using Label = engine::Ref<engine::Text>;
  using Picture = engine::Ref<engine::Image>;
  using Int = engine::IntVariableObject*;
  using Channel = engine::EventObject*;

  // Level start and end.
  Obj levelCompleteObj, levelFailedObj, levelCompleteFX, parkComplete;
  Obj tapToStartUI, tapToContinueShakeHands, tapToContinueFailed, youwinFx, btnShop, btnSettings;
  Obj loopTutoUI, loopTutoMove, loopTutoPaint;
  // The failed panel's line says how close the level's score came to passing: the first entry
  // whose minScore the score reaches (highest first), else the last. No score: the built line.
  struct FailedWords {
    float minScore;
    std::string text;
  };
  Label txtFailed;
  std::vector<FailedWords> failedWordsList;
  Obj flyingDollars, cashObj, tapArea;
  Label txtLevel, txtDollars;
  Label txtTapToStartHint;  // the ordinary prompt's hint; colouring levels reword it
  Int intLevel = nullptr, intLevelUI = nullptr, intWorld = nullptr, intCash = nullptr, intVanArrived = nullptr;
  bool dontLoadWorld = false;
  bool keepSameLevel = false;
  const LevelFiles* levelFiles = nullptr;  // the kinds' start hints
  bool canStartGame = false;
  bool bonusTaken_ = false;
  bool screenUp_ = false;  // the level (or the hand-shake) is there to be started
  bool levelOver_ = false;  // completed or failed: the level's words are done
  bool pressOnAd_ = false;  // this touch began on an ad: it belongs to the ad, not to the HUD  // the world-complete tap pays once, however often the player taps
  bool dollarshakehands = false;
  engine::Response OnStartGame;
  std::vector<engine::Ref<engine::GraphicRaycaster>> m_Raycaster;
  engine::Ref<engine::EventSystem> m_EventSystem;
  Channel OnShop = nullptr, OnShowInter = nullptr, OnCrossPromoSetActive = nullptr;
  Obj milestoneObj;
  engine::Ref<engine::CameraBrain> cameraBrain;
  engine::CameraBlendSettings* speedUpSpeedBlend = nullptr;
  Int intMultiplier = nullptr;

  // Earnings.
  Label txtEarn;
  Int intFeedbackActive = nullptr;
  std::vector<Obj> flyingDollarsList;
  Channel OnNextWorld = nullptr, OnRequestReviewbox = nullptr, OnRvRequest = nullptr;
  Obj earnObj, btnDouble, btnNothanks, btnNoVideo, tapToContinue;
  Int intStars = nullptr;
  std::vector<Obj> starList;
  Obj starObj;

  // Skin progress and milestone map.
  Label txtPercent;
  Int intLevelListLength = nullptr, intSkinProgressActive = nullptr;
  engine::Ref<engine::Slider> progressSlider;
  engine::Ref<engine::Animator> progressAnim;
  float progressCounterSpeed = 0.02f;
  Channel OnUnlockDecor = nullptr;
  Obj starPoof;
  engine::Ref<engine::Animator> milestoneAnim, milestonePinAnim;
  engine::Ref<engine::RectTransform> milestonePin;
  Picture imgMilestoneFrom, imgMilestoneTo;
  Obj milestoneParent;
  const engine::Sprite* milestoneWhite = nullptr;
  const engine::Sprite* milestoneGreen = nullptr;
  std::vector<const engine::Sprite*> milestoneWorldList;
  Obj skinProgObj, btnNoThanksSkinDouble, btnGetSkin, btnNovideoSkin, btnSkipSkin, rayObj;
  Obj btnDoubleSkinProgress, tapToContinueSkinProg;
  Obj tapToContinueDecor;  // after a decor reward has been revealed: on to the next level
  Picture imgSkinProg, imgSkinBackground;
  Label txtSkinPercent;
  Int intSkinProgress = nullptr, intCurrentSkinProgressIndex = nullptr, intSkinProgIncrease = nullptr;
  std::vector<SkinSprite> skinSpritesList;

  // Score feedback.
  Label txtFeedback;
  std::vector<std::string> wordList;
  std::vector<const engine::Sprite*> emojiList;
  std::vector<engine::Color> colorList;
  Obj feedbackObj;
  Picture imgEmoji;

  void OnCreate() override;
  void OnUpdate() override;

  // Level start and end (bound in the scene).
  void StartGame();
  void AllowToTapToStart() { canStartGame = true; }
  void OnLevelLoaded(const engine::Payload* o);  // the level kind's start prompt and hint
  void OpenShop();
  void CloseShop();
  void LevelComplete();
  void LevelFailed();
  void OnShakeHands();
  void InterClosed();
  static std::string GetGaLevel(int level);

  // Earnings (buttons and flying-dollar arrivals).
  void RequestDouble();
  void ShowFlyingDollarsDefault();
  void OnRvReward(const engine::Payload* o);
  void OnRVStateChange(const engine::Payload* o) {}
  void StartRoll();
  void StartRollParkingLot();
  void CheckLastFlyingDollar();

  // Skin progress (buttons) and the milestone map.
  void RequestDoubleProgress();
  void NoThanksDoubleSkinProgress();
  void GetSkin();
  void SkipSkin();
  void PopulateMilestone();
  // Started by the level-complete panel's animation: counts the world's progress bar up.
  void StartRollProgress();

  // Score feedback.
  void OnScoreFeedback(const engine::Payload* o);
  void SetScore(const engine::Payload* o);
  // Started by the scene when a score count is shown.
  void StartRollNumber(int score);

  // Read-only views for the scene's effects and the tests.
  bool StartedGame() const { return startGame; }
  bool GrowsSkin() const { return growSkin; }
  const std::vector<Picture>& MilestoneList() const { return milestoneList; }
  const SkinSprite* CurrentReward() const;

 private:
  void ChoosePrompt(StartPrompt prompt);
  // Level start and end.
  bool CheckRaycastUI(engine::Vec2 pos);
  void LateConfetti();
  void EndLevelUi();
  void EnableFailedTapToContinue();
  void EnableShakeHandsTapToContinue();
  void MarkMilestoneWon();

  // Earnings.
  void EnableTapToContinue();
  engine::Routine ShowStars();
  engine::Routine RollEarn();
  void ShowBtnVideoOrBtnNovideo();
  void ShowNoThanks();
  engine::Routine MultiFlyingDollars(int multi);
  engine::Routine BigFlyingDollars();
  engine::Routine RollDollars(int toADD, float delay, bool growSkinArg);
  void SetFlyingDollarDone() { flyingDollarsDone = true; }
  engine::Routine FallbackAfterVideo(Obj offer, Obj fallback);
  void CheckFinishRoll();

  // Skin progress and milestone map.
  void ShowSkinProgress();
  engine::Routine RollSkinProgress(int initalProgress);
  void EndSkinProgressWithoutVideo();
  void WaitForTapToGoOn(const Obj& prompt);  // the next release raises OnShowInter
  void ShowTapToContinueSkin();
  void ShowNoThanksSkinDouble();
  void ShowSkipSkinButton();
  void TakeSkinReward();
  void DecorPoof();
  void ShowDecorContinue();
  engine::Routine MovePin();
  engine::Routine RollProgress();

  // Score feedback.
  void DisableFeedback();
  engine::Routine RollNumber(int score);

  Obj currentTapInfo;
  bool startGame = false;
  bool endGame = false;
  bool dollarsSection = false;
  bool growSkin = false;
  bool bigrollrunning = false;
  bool rollDollarsDone = false;
  bool flyingDollarsDone = false;
  bool hasVideo = false;
  bool doubleDollars = false;
  bool endSkinProgress = false;
  bool doubleHadRewarded = false;
  bool warnedGrade = false;
  std::vector<Picture> milestoneList;
  int levelWon_ = -1;       // the world's level index this scene's win was for
  bool scoreSet_ = false;   // the level reported its score
  float score_ = 0;
};

// Shows or hides a scene reference that may be unset (already reported by the builder).
void SetShown(const engine::Ref<engine::Object>& object, bool shown);
// Hides then shows, so the object's effects and animations start again.
void Restart(const engine::Ref<engine::Object>& object);
void SetLabel(const engine::Ref<engine::Text>& label, const std::string& text);

}  // namespace game
