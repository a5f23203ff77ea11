// What the player hears and feels, in the real game headless: each event sends its clip to the
// mixer (a table of event -> clip), taps tick and a win buzzes its pattern (none with vibration
// off), the music follows the world and its switch, and the switches survive a restart.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/audio_system.h"
#include "engine/core/haptics.h"
#include "game/core/game_sounds.h"
#include "game/core/music_player.h"
#include "game/core/vibrations.h"
#include "tests/scenes/game_run.h"

namespace {

using testing_support::GameRun;

engine::LocalSdkSettings WithFeedback() {
  engine::LocalSdkSettings s = testing_support::QuickAds();
  s.publisher.remoteSettings["GameplayV8"] = "1";  // stars and the counted earnings
  return s;
}

struct Heard {
  std::string clip;
  float pitch;
  bool music;
};

// The game as the app wires it: an audio system (made first, so the stored switches reach its
// mixer), the music among the survivors, every button's click; and a log of what the mixer is
// asked to play, and of the vibrations.
struct SoundRun {
  engine::AudioSystem audio;
  GameRun run;
  game::MusicPlayer* music = nullptr;
  std::vector<Heard> heard;
  std::vector<int> buzzes;

  explicit SoundRun(const std::map<std::string, int>& saved = {}) : run(WithFeedback(), saved) {
    run.f.engine.AddSystem(&audio);
    audio.GetMixer().SetPlayListener([this](const engine::AudioClip& clip, const engine::VoiceParams& p) {
      heard.push_back({clip.name, p.pitch, p.music});
    });
    music = game::AddMusic(run.f.engine.Scenes().Survivors(), run.game.Assets());
    game::ConnectButtonFeedback(true);
    engine::Haptics::Connect([this](int ms) { buzzes.push_back(ms); });
  }
  ~SoundRun() {
    engine::Haptics::Connect({});
    engine::Haptics::SetEnabled(true);
    game::ConnectButtonFeedback(false);
    run.f.engine.Scenes().UnloadAll();
    audio.GetMixer().SetPlayListener({});
    run.f.engine.RemoveSystem(&audio);
  }
  // The effects heard since `from` (music and the level's own machine sounds left out).
  std::vector<std::string> Effects(size_t from = 0) const {
    static const char* const kBoard[] = {"click", "win_jingle", "fail", "star_ping", "coin", "unlock", "world_fanfare"};
    std::vector<std::string> out;
    for (size_t i = from; i < heard.size(); ++i)
      if (std::find(std::begin(kBoard), std::end(kBoard), heard[i].clip) != std::end(kBoard)) out.push_back(heard[i].clip);
    return out;
  }
  std::vector<const engine::AudioClip*> MusicSounding() {
    std::vector<const engine::AudioClip*> out;
    for (const engine::AudioClip* c : audio.GetMixer().SoundingClips())
      if (c->name.rfind("music_", 0) == 0) out.push_back(c);
    return out;
  }
  void IntoTheLevel() {
    run.Launch();
    ASSERT_TRUE(run.WaitShown("BtnAccept"));
    run.Tap("BtnAccept");
    ASSERT_TRUE(run.WaitFor([&] { return run.StartPromptShown(); }, 30));
  }
  // After a won level: the winnings taken without a video, the cash rolled in.
  void TakeTheWinnings() {
    ASSERT_TRUE(run.WaitFor([&] { return run.Shown("BtnNothanks") || run.Shown("BtnNoVideo"); }, 10));
    if (run.Shown("BtnNothanks")) run.Tap("BtnNothanks");
    if (run.Shown("BtnNoVideo")) run.TapAt({270, 600});
  }
};

// Whether `want` appears in `got` in its order (other sounds may come between).
bool InOrder(const std::vector<std::string>& got, const std::vector<std::string>& want) {
  auto at = got.begin();
  for (const std::string& w : want) {
    at = std::find(at, got.end(), w);
    if (at == got.end()) return false;
    ++at;
  }
  return true;
}

TEST(Sound, EachEventSendsItsClipToTheMixer) {
  const struct {
    const char* event;
    bool started;  // the level started first (its tap is a button too)
    std::function<void(SoundRun&)> play;
    std::vector<std::string> clips;  // the first is the event's own, heard first
  } cases[] = {
      {"a button", false, [](SoundRun& s) { s.run.Tap("BtnSettings"); }, {"click"}},
      {"a level won: jingle, a ping per star, coin ticks as the cash rolls", true,
       [](SoundRun& s) {
         s.run.EndTheLevel("OnLevelComplete");
         s.TakeTheWinnings();
         s.run.Seconds(3);
       },
       {"win_jingle", "star_ping", "star_ping", "star_ping", "coin", "coin", "coin"}},
      {"a level failed", true, [](SoundRun& s) { s.run.EndTheLevel("OnLevelFailed"); s.run.Seconds(1); }, {"fail"}},
      {"the shop's unlock", false,
       [](SoundRun& s) {
         s.run.Tap("BtnShop");
         for (int i = 0; i < 9 && !s.run.Shown("BtnUnlock"); ++i)
           if (s.run.Shown("Item" + std::to_string(i))) s.run.Tap("Item" + std::to_string(i));
         ASSERT_TRUE(s.run.Shown("BtnUnlock"));
         size_t before = s.heard.size();
         s.run.Tap("BtnUnlock");
         s.heard.erase(s.heard.begin(), s.heard.begin() + long(before));  // the unlock's own tap comes first
         s.heard.erase(s.heard.begin());
         s.run.Seconds(0.5f);
       },
       {"unlock"}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.event);
    SoundRun s({{"intStars", 3}, {"intCash", 9999}});
    s.IntoTheLevel();
    if (c.started) s.run.TapAt({270, 600});
    s.heard.clear();
    c.play(s);
    std::vector<std::string> got = s.Effects();
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got.front(), c.clips.front());
    EXPECT_TRUE(InOrder(got, c.clips)) << ::testing::PrintToString(got);
  }
}

// The stars climb in pitch; the cash roll ticks no faster than the file's gap.
TEST(Sound, StarsClimbAndCoinTicksKeepTheirGap) {
  SoundRun s({{"intStars", 3}});
  s.IntoTheLevel();
  s.run.TapAt({270, 600});
  s.run.EndTheLevel("OnLevelComplete");
  s.heard.clear();
  ASSERT_TRUE(s.run.WaitFor([&] { return s.run.Shown("BtnNothanks") || s.run.Shown("BtnNoVideo"); }, 10));
  std::vector<float> stars;
  for (const Heard& h : s.heard)
    if (h.clip == "star_ping") stars.push_back(h.pitch);
  float step = game::CurrentSoundContent().starPitchStep;
  ASSERT_EQ(stars.size(), 3u);
  EXPECT_NEAR(stars[1] / stars[0], step, 1e-4f);
  EXPECT_NEAR(stars[2] / stars[1], step, 1e-4f);

  s.TakeTheWinnings();
  s.heard.clear();
  std::vector<double> ticks;
  for (int frame = 0; frame < 6 * 60; ++frame) {
    size_t before = s.heard.size();
    s.run.f.Step();
    for (size_t i = before; i < s.heard.size(); ++i)
      if (s.heard[i].clip == "coin") ticks.push_back(s.run.f.engine.TimeSinceStart());
  }
  ASSERT_GE(ticks.size(), 5u);  // 30 dollars roll in 0.75 s or more
  for (size_t i = 1; i < ticks.size(); ++i)
    EXPECT_GE(ticks[i] - ticks[i - 1], game::CurrentSoundContent().coinTickGap - 1e-6) << i;
}

TEST(Sound, TheWorldCompleteFanfare) {
  SoundRun s;
  s.run.Int("intLevel") = 99;  // every level of the world done
  s.run.Int("intJobAccepted") = 1;
  s.run.Launch();
  ASSERT_TRUE(s.run.WaitFor([&] { return s.run.Loaded("ShakeHands"); }, 30));
  ASSERT_TRUE(s.run.WaitFor([&] { return !s.Effects().empty(); }, 15));
  EXPECT_EQ(s.Effects().front(), "world_fanfare");
}

// A light tick on every tap of a button, the success pattern at a win; with vibration off, none.
TEST(Sound, TapsTickAndAWinBuzzesItsPatternWhileVibrationIsOn) {
  for (bool on : {true, false}) {
    SCOPED_TRACE(on ? "vibration on" : "vibration off");
    SoundRun s({{"intStars", 1}, {"intVibrationOff", on ? 0 : 1}});
    s.IntoTheLevel();
    s.buzzes.clear();
    s.run.Tap("BtnSettings");
    s.run.Seconds(0.5f);  // the panel has popped up
    s.run.Tap("BtnCloseSettings");
    EXPECT_EQ(s.buzzes, on ? (std::vector<int>{game::vibrations::kTap, game::vibrations::kTap}) : std::vector<int>{});
    s.run.TapAt({270, 600});
    s.buzzes.clear();
    s.run.EndTheLevel("OnLevelComplete");
    s.run.Seconds(1);
    std::vector<int> pattern(std::begin(game::vibrations::kSuccess), std::end(game::vibrations::kSuccess));
    EXPECT_EQ(s.buzzes, on ? pattern : std::vector<int>{});
  }
}

// The world's own loop plays as music from launch, quiet under the effects; it pauses under an
// ad; with the music switch off there is no music voice at all, and it comes back when on.
TEST(Sound, MusicFollowsTheWorldAndItsSwitch) {
  for (int world : {0, 2}) {
    SCOPED_TRACE("world " + std::to_string(world + 1));
    SoundRun s({{"intWorld", world}});
    s.IntoTheLevel();
    ASSERT_EQ(s.MusicSounding().size(), 1u);
    EXPECT_EQ(s.MusicSounding()[0]->name, "music_world" + std::to_string(world + 1));
    auto music = std::find_if(s.heard.begin(), s.heard.end(), [](const Heard& h) { return h.music; });
    ASSERT_NE(music, s.heard.end());
    EXPECT_EQ(music->clip, s.MusicSounding()[0]->name);
    EXPECT_EQ(std::count_if(s.heard.begin(), s.heard.end(), [](const Heard& h) { return h.music; }), 1);  // never restarted

    s.run.Tap("BtnSettings");
    s.run.Seconds(0.5f);
    s.run.Tap("BtnMusic");
    EXPECT_EQ(s.run.f.store.GetInt("intMusicOff"), 1);
    s.run.Seconds(0.2f);
    EXPECT_TRUE(s.MusicSounding().empty());
    EXPECT_FALSE(s.music->Playing());
    s.run.Tap("BtnMusic");
    s.run.Seconds(0.2f);
    EXPECT_EQ(s.MusicSounding().size(), 1u);
  }
}

// A run nobody hears (headless, nothing recorded) makes no loop and plays no music, but every
// effect still goes to the mixer.
TEST(Sound, ARunNobodyHearsHasNoMusicButItsEffects) {
  SoundRun s;
  s.audio.SetUnheard(true);
  s.IntoTheLevel();
  s.run.Seconds(1);
  EXPECT_FALSE(s.music->Playing());
  EXPECT_TRUE(s.MusicSounding().empty());
  EXPECT_EQ(std::count_if(s.heard.begin(), s.heard.end(), [](const Heard& h) { return h.music; }), 0);
  EXPECT_FALSE(s.Effects().empty());  // the clicks on the way into the level
}

TEST(Sound, MusicPausesUnderAnAd) {
  SoundRun s;
  s.IntoTheLevel();
  ASSERT_TRUE(s.music->Playing());
  s.run.TapAt({270, 600});
  s.run.EndTheLevel("OnLevelComplete");
  ASSERT_TRUE(s.run.WaitShown("BtnDouble", 10));
  s.run.Tap("BtnDouble");  // the video that doubles the winnings
  ASSERT_TRUE(s.run.WaitFor([&] { return s.run.sdks.Ads().IsShowingAd(); }, 5));
  s.run.Seconds(0.2f);
  EXPECT_TRUE(s.audio.GetMixer().IsPaused(s.music->Voice()));
  ASSERT_TRUE(s.run.WaitFor([&] { return !s.run.sdks.Ads().IsShowingAd(); }, 10));
  s.run.Seconds(0.2f);
  EXPECT_TRUE(s.audio.GetMixer().IsPlaying(s.music->Voice()));
}

// Sound, music and vibration switched off in one run are off in the next, from its first frame.
TEST(Sound, TheSwitchesSurviveARestart) {
  std::map<std::string, int> saved;
  {
    SoundRun first;
    first.IntoTheLevel();
    first.run.Tap("BtnSettings");
    first.run.Seconds(0.5f);
    for (const char* b : {"BtnSound", "BtnMusic", "BtnVibration"}) first.run.Tap(b);
    for (const char* key : {"intSoundOff", "intMusicOff", "intVibrationOff"}) saved[key] = first.run.f.store.GetInt(key);
  }
  EXPECT_EQ(saved, (std::map<std::string, int>{{"intMusicOff", 1}, {"intSoundOff", 1}, {"intVibrationOff", 1}}));
  SoundRun next(saved);
  EXPECT_TRUE(next.audio.GetMixer().Muted());
  EXPECT_FALSE(engine::Haptics::Enabled());
  next.IntoTheLevel();
  next.run.Seconds(1);
  EXPECT_TRUE(next.MusicSounding().empty());
  EXPECT_TRUE(std::none_of(next.heard.begin(), next.heard.end(), [](const Heard& h) { return h.music; }));
  next.run.Tap("BtnSettings");
  for (const char* label : {"SOUND: OFF", "MUSIC: OFF", "VIBRATION: OFF"}) {
    bool shown = false;
    for (const char* b : {"BtnSound", "BtnMusic", "BtnVibration"})
      if (auto* o = next.run.Find(b)) shown |= o->FindChild("Label")->GetComponent<engine::Text>()->text == label;
    EXPECT_TRUE(shown) << label;
  }
}

// The sounds borrow the game's settings; a game that is gone leaves the defaults, not a dangling
// borrow, for whatever plays next (a test, a scene without a game).
TEST(Sound, AGameGoneLeavesTheDefaultSettings) {
  {
    GameRun run;
    EXPECT_EQ(game::CurrentSoundContent().worlds.size(), 4u);
  }
  EXPECT_TRUE(game::CurrentSoundContent().worlds.empty());
  EXPECT_GT(game::SoundVolume(game::GameSound::LevelComplete), 0);
}

}  // namespace
