#include "game/bot/autoplay.h"

#include <cctype>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "engine/assets/event_channel.h"
#include "engine/assets/variables.h"
#include "engine/core/component_type.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/core/level_touch.h"
#include "game/game.h"
#include "game/minigames/colouring/coloring_objects_controller.h"
#include "game/minigames/line/line_paint_controller.h"
#include "game/minigames/graffiti/graffiti_controller.h"
#include "game/minigames/sign/sign_paint_controller.h"
#include "game/services/ui/ad_overlay.h"

namespace game {
namespace {

using namespace engine;

// Buttons a bot playing through the levels leaves alone: they open side screens.
bool Skipped(const Object* o) {
  for (const Object* p = o; p; p = p->Parent())
    for (const char* word : {"Shop", "Settings", "Gear", "Debug", "CrossPromo", "Banner"})
      if (p->name.find(word) != std::string::npos) return true;
  return false;
}

// The buttons a player could tap now: shown, interactable, and on top at their centre.
std::vector<Button*> TappableButtons() {
  std::vector<Button*> out;
  EventSystem* events = EventSystem::Current();
  if (!events) return out;
  std::vector<Button*> all;
  for (Scene* s : Engine::Get().Scenes().LoadedScenes())
    for (auto& root : s->Roots()) root->GetComponentsInChildren(all);
  for (Button* b : all) {
    if (!b->IsInteractable() || Skipped(b->object())) continue;
    Rect2D r = FrameOf(b->object()).rect;
    Vec2 centre{r.x + r.width / 2, r.y + r.height / 2};
    if (events->TargetAt(centre) == b) out.push_back(b);
  }
  return out;
}

bool AdOnScreen() {
  for (svcui::AdOverlay* o : engine::LiveOf<svcui::AdOverlay>())
    if (o->IsShowing()) return true;
  return false;
}

// The kind and world of the level being played, from its controller and its scene's name (the
// world's number ends it), for a level scene played on its own; false when none is live.
bool LevelPlayedAlone(int& kind, int& world) {
  const Component* levels[] = {LineAutoplay::FindLevel(),   SignAutoplay::FindLevel(),     LeafAutoplay::FindLevel(),
                               RollerAutoplay::FindLevel(), GraffitiAutoplay::FindLevel(), ColouringAutoplay::FindLevel()};
  for (kind = 0; kind < static_cast<int>(std::size(levels)); ++kind) {
    const Scene* scene = levels[kind] ? levels[kind]->object()->GetScene() : nullptr;
    if (!scene || scene->Name().empty() || !std::isdigit(static_cast<unsigned char>(scene->Name().back()))) continue;
    world = scene->Name().back() - '1';
    return true;
  }
  return false;
}

int IntValue(AssetRegistry& assets, const char* id) {
  auto* v = assets.Find<IntVariableObject>(id);
  return v ? v->value : 0;
}

}  // namespace

Autoplay::Autoplay(Engine& engine, AssetRegistry& assets, AutoplaySettings settings)
    : engine_(engine), assets_(assets), settings_(settings), line_(settings.lineErrorRate, settings.seed),
      sign_(settings.signErrorRate, settings.seed + 1), graffiti_(settings.graffitiErrorRate),
      roller_(settings.rollerErrorRate, settings.seed), leaf_(settings.leafErrorRate, settings.seed + 1),
      colouring_(settings.colouringErrorRate, settings.seed),
      random_(settings.seed * 2654435761u + 1) {
  engine_.AddSystem(this);
  // Listeners on the survivors' scene hear every level's channels.
  listeners_ = engine_.Scenes().Survivors().CreateObject("Autoplay");
  auto listen = [&](const char* channel, std::function<void(const Payload*)> fn) {
    if (auto* e = assets_.Find<EventObject>(channel)) {
      auto* l = listeners_->AddComponent<EventListener>(e);
      l->SetEnabled(false);
      l->Response.Add(std::move(fn));
      l->SetEnabled(true);
    }
  };
  listen("OnLevelLoad", [this](const Payload* o) { OnLevelLoad(PayloadInt(o, 0)); });
  listen("OnLevelStart", [this](const Payload*) {
    levelStarted_ = true;
    current_.startedAt = engine_.TimeSinceStart();
  });
  listen("OnLevelComplete", [this](const Payload*) { OnLevelEnd("complete"); });
  listen("OnLevelFailed", [this](const Payload*) { OnLevelEnd("failed"); });
  listen("OnUnlockDecor", [](const Payload* o) { Log::Info("BOT: decor reward " + std::to_string(PayloadInt(o, 0))); });
}

Autoplay::~Autoplay() {
  Report();
  listeners_->SetActive(false);  // its responses point at this bot
  Engine::Destroy(listeners_);
  engine_.RemoveSystem(this);
}

float Autoplay::NextUnit() {
  random_ = random_ * 6364136223846793005ull + 1442695040888963407ull;
  return static_cast<float>((random_ >> 40) & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

void Autoplay::Press(Vec2 p) {
  engine_.GetInput().QueuePointerDown(p);
  held_ = true;
  heldAt_ = p;
}

void Autoplay::Release() {
  engine_.GetInput().QueuePointerUp(heldAt_);
  held_ = false;
  levelTouch_ = false;
}

void Autoplay::OnFrameEnd() {
  Vec2 screen = UiScreenSize();
  if (!level_touch::Covered() && PlayLevels(screen)) return;  // a window over the level is tapped away first
  if (held_) {  // a tap lasts one frame
    Release();
    waitLeft_ = 0.35f + 0.5f * NextUnit();
    return;
  }
  if (shop_.Busy()) return VisitShop();
  if (LeavesTheAdAlone()) return;
  waitLeft_ -= engine_.DeltaTime();
  if (waitLeft_ <= 0) TapSomething(screen);
}

// True while one of the levels takes this frame's pointer.
bool Autoplay::PlayLevels(Vec2 screen) {
  if (PlayWalkLevel(screen)) return true;
  LinePaintController* level = LineAutoplay::FindLevel();
  ColoringObjectsController* c = ColouringAutoplay::FindLevel();
  bool lining = level && level->Started() && !level->Ended();
  if (lining || (c && c->Started() && !c->Completed())) {
    if (held_ && !levelTouch_) {  // a tap of the screens before is still down (it would spray): lift it first
      Release();
      return true;
    }
    if (lining)
      PlayLevel(*level, screen);
    else
      Send(colouring_.Decide(*c, screen, engine_.DeltaTime()));
    return true;
  }
  return PlaySprayLevel(screen);
}

void Autoplay::VisitShop() {
  waitLeft_ -= engine_.DeltaTime();
  if (waitLeft_ > 0) return;
  const float pause = 0.3f;
  waitLeft_ = pause;
  if (std::optional<Vec2> at = shop_.NextTap(pause)) Press(*at);
  std::string report = shop_.TakeReport();
  if (!report.empty()) Log::Info(report);
}

// At each ad's start the bot decides (from its seed) whether it watches to the end; the overlay
// closes by itself after the video, so a watched ad needs no tap.
bool Autoplay::LeavesTheAdAlone() {
  bool shown = AdOnScreen();
  if (shown && !adShown_) {
    watchingAd_ = NextUnit() < settings_.watchAdShare;
    if (watchingAd_) Log::Info("BOT: watching the ad to the end");
  }
  adShown_ = shown;
  return shown && watchingAd_;
}

void Autoplay::PlayLevel(LinePaintController& level, Vec2 screen) { Send(line_.Decide(level, screen, engine_.DeltaTime())); }

void Autoplay::Send(const PointerCommand& c) {
  if (c.kind == PointerCommand::Kind::Press && !held_) {
    Press(c.position);
    levelTouch_ = true;
  }
  if (c.kind == PointerCommand::Kind::Move && held_) {
    engine_.GetInput().QueuePointerMove(c.position);
    heldAt_ = c.position;
  }
  if (c.kind == PointerCommand::Kind::Release && held_) Release();
}

bool Autoplay::PlaySprayLevel(Vec2 screen) {
  if (SignPaintController* sign = SignAutoplay::FindLevel(); sign && SignAutoplay::Playing(*sign)) {
    Send(sign_.Decide(*sign, screen, held_));
    return true;
  }
  if (GraffitiController* wall = GraffitiAutoplay::FindLevel(); wall && GraffitiAutoplay::Playing(*wall)) {
    Send(graffiti_.Decide(*wall, screen, held_));
    return true;
  }
  return false;
}

bool Autoplay::PlayWalkLevel(Vec2 screen) {
  float dt = engine_.DeltaTime();
  PointerCommand c;
  RollPaintController* roller = RollerAutoplay::FindLevel();
  LeafBlowerController* leaf = LeafAutoplay::FindLevel();
  bool alone = !engine_.Scenes().GetScene("Main");  // a level scene played on its own
  if (roller && !roller->Cleared() && (levelStarted_ || alone || roller->Started())) {
    if (walking_) c = roller_.Decide(*roller, Game::Get().Levels().Get<RollerContent>(), roller->world, screen, dt);
  } else if (leaf && !leaf->Cleared() && (levelStarted_ || alone || leaf->Started())) {
    if (walking_) c = leaf_.Decide(*leaf, Game::Get().Levels().Get<LeafContent>(), leaf->world, screen, dt);
  } else {
    walking_ = false;
    return false;
  }
  if (!walking_ && held_) {  // a tap of the HUD still down: lift it before steering
    Release();
    return true;
  }
  walking_ = true;
  Send(c);
  return true;
}

void Autoplay::TapSomething(Vec2 screen) {
  std::vector<Button*> buttons = TappableButtons();
  Vec2 at{screen.x * 0.5f, screen.y * 0.45f};
  if (!buttons.empty()) {
    Button* b = buttons[static_cast<size_t>(NextUnit() * buttons.size()) % buttons.size()];
    Rect2D r = FrameOf(b->object()).rect;
    at = {r.x + r.width / 2, r.y + r.height / 2};
  }
  Press(at);
}

void Autoplay::OnLevelLoad(int kind) {
  Report();
  shop_.OnLevelLoad(levelsPlayed_);
  current_ = {IntValue(assets_, "intWorld"), IntValue(assets_, "intLevel"), kind, ""};
  levelStarted_ = false;
  reported_ = false;
}

void Autoplay::OnLevelEnd(const char* result) {
  // A level scene played on its own has no world to announce it: its end is reported at once.
  bool alone = reported_ && !engine_.Scenes().GetScene("Main");
  if (alone) {
    current_ = {};
    current_.level = IntValue(assets_, "intLevel");
    if (!LevelPlayedAlone(current_.kind, current_.world)) current_.kind = -1, current_.world = -1;
    reported_ = false;
  }
  if (current_.result.empty()) current_.result = result;
  if (current_.layout < 0) current_.layout = LayoutPlayed();
  if (current_.seconds < 0 && current_.startedAt >= 0) current_.seconds = engine_.TimeSinceStart() - current_.startedAt;
  if (LinePaintController* level = LineAutoplay::FindLevel(); level && level->skinController) {
    const SkinController& skins = *level->skinController;
    for (size_t m = 0; m < skins.machineList.size(); ++m)
      if (skins.machineList[m].obj && skins.machineList[m].obj->ActiveSelf()) current_.machine = static_cast<int>(m);
    for (size_t k = 0; k < skins.skinList.size(); ++k)
      if (skins.skinList[k] && skins.skinList[k]->ActiveSelf()) current_.skin = static_cast<int>(k);
  }
  if (alone) Report();
}

// One level scene is loaded at a time.
int Autoplay::LayoutPlayed() {
  if (auto* l = LineAutoplay::FindLevel()) return l->LevelIndex();
  if (auto* l = SignAutoplay::FindLevel()) return l->LevelIndex();
  if (auto* l = GraffitiAutoplay::FindLevel()) return l->LevelIndex();
  if (auto* l = ColouringAutoplay::FindLevel()) return l->LevelIndex();
  if (auto* l = RollerAutoplay::FindLevel()) return l->LevelIndex();
  if (auto* l = LeafAutoplay::FindLevel()) return l->LevelIndex();
  return -1;
}

// Printed when the next level starts loading (or at the end), so the cash includes the rewards.
void Autoplay::Report() {
  if (reported_) return;
  reported_ = true;
  ++levelsPlayed_;
  int stars = current_.result == "complete" ? IntValue(assets_, "intStars") : 0;
  char line[240];
  std::snprintf(line, sizeof line, "BOT: world %d level %d kind %d result %s stars %d cash %d machine %d skin %d layout %d seconds %.1f",
                current_.world + 1, current_.level + 1, current_.kind,
                current_.result.empty() ? "unfinished" : current_.result.c_str(), stars, IntValue(assets_, "intCash"),
                current_.machine, current_.skin, current_.layout, current_.seconds);
  Log::Info(line);
}

}  // namespace game
