// The HUD's settings panel (sound and vibration, kept in the store) and the vibrations of the
// game, on the Main scene of hud_fixture.h.
#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"
#include "engine/core/haptics.h"
#include "game/hud/settings_panel.h"
#include "tests/scenes/hud_fixture.h"

namespace {

using namespace hud_testing;

// Records the game's vibrations; the switch starts on, as for a new player.
struct Buzzes {
  std::vector<int> ms;
  Buzzes() {
    Haptics::SetEnabled(true);
    Haptics::Connect([this](int m) { ms.push_back(m); });
  }
  ~Buzzes() {
    Haptics::Connect({});
    Haptics::SetEnabled(true);
  }
};

TEST_F(HudTest, SettingsSwitchSoundAndVibrationAndKeepThem) {
  AudioSystem audio;
  Buzzes buzzes;
  StartMain();
  TapOn("BtnSettings");
  EXPECT_TRUE(Shown("SettingsPanel"));
  EXPECT_EQ(heard.LastPayload("OnCrossPromoSetActive"), Payload{0});  // it would cover the panel
  EXPECT_EQ(ButtonText("BtnSound"), "SOUND: ON");
  TapOn("BtnSound");
  EXPECT_EQ(Stored("intSoundOff"), 1);
  EXPECT_TRUE(audio.GetMixer().Muted());
  EXPECT_EQ(ButtonText("BtnSound"), "SOUND: OFF");
  TapOn("BtnVibration");
  EXPECT_EQ(Stored("intVibrationOff"), 1);
  EXPECT_FALSE(Haptics::Enabled());
  EXPECT_EQ(ButtonText("BtnVibration"), "VIBRATION: OFF");
  TapOn("BtnCloseSettings");
  EXPECT_FALSE(Shown("SettingsPanel"));
  EXPECT_EQ(heard.LastPayload("OnCrossPromoSetActive"), Payload{1});
  EXPECT_TRUE(Shown("TapToStartUI"));
  EXPECT_FALSE(Controller()->StartedGame());  // the panel's taps never start the level

  StartMain();  // the next level shows what was chosen
  TapOn("BtnSettings");
  EXPECT_EQ(ButtonText("BtnSound"), "SOUND: OFF");
  TapOn("BtnSound");
  EXPECT_FALSE(audio.GetMixer().Muted());
  EXPECT_EQ(Stored("intSoundOff"), 0);
  TapOn("BtnCloseSettings");
  Tap();
  EXPECT_FALSE(Shown("BtnSettings"));  // playing: no settings
}

TEST_F(HudTest, StoredSettingsApplyAtLaunch) {
  AudioSystem audio;
  const struct {
    int soundOff, vibrationOff;
    bool muted, vibrates;
  } cases[] = {{0, 0, false, true}, {1, 0, true, true}, {0, 1, false, false}, {1, 1, true, false}};
  for (auto& c : cases) {
    Int("intSoundOff") = c.soundOff;
    Int("intVibrationOff") = c.vibrationOff;
    game::ApplySettings(assets);
    EXPECT_EQ(audio.GetMixer().Muted(), c.muted);
    EXPECT_EQ(Haptics::Enabled(), c.vibrates);
  }
  Haptics::SetEnabled(true);
}

TEST_F(HudTest, GradedStretchesTheWinAndStarsBuzzOnlyWhileVibrationIsOn) {
  Int("intFeedbacksActive") = 1;
  Int("intStars") = 3;
  for (bool on : {true, false}) {
    SCOPED_TRACE(on ? "on" : "off");
    Buzzes buzzes;
    Haptics::SetEnabled(on);
    StartMain();
    Tap();
    Raise("OnScoreFeedback", Payload{2});
    Raise("OnScoreFeedback", Payload{0});
    Raise("OnLevelComplete");
    Seconds(2.5f);
    // two graded stretches, the win's pattern, a buzz per star
    EXPECT_EQ(buzzes.ms, on ? (std::vector<int>{15, 15, 25, 25, 60, 30, 30, 30}) : std::vector<int>{});
  }
}

TEST_F(HudTest, APurchaseBuzzesOnce) {
  Buzzes buzzes;
  Int("intCash") = 9999;
  StartMain();
  TapOn("BtnShop");
  Object* bought = nullptr;
  for (int i = 0; i < 9 && !bought; ++i) {  // the first item that is for sale
    Object* item = Find("Item" + std::to_string(i));
    if (!item || !item->ActiveInHierarchy()) continue;
    TapOn(item->name);
    if (Shown("BtnUnlock")) bought = item;
  }
  ASSERT_NE(bought, nullptr) << "nothing for sale";
  TapOn("BtnUnlock");
  EXPECT_LT(Int("intCash"), 9999);
  EXPECT_EQ(buzzes.ms, std::vector<int>{45});
}

}  // namespace
