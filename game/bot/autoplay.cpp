#include "game/bot/autoplay.h"

#include <cctype>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/event_channel.h"
#include "engine/assets/variables.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_system.h"
#include "game/bot/on_screen.h"
#include "game/core/level_kind.h"
#include "game/core/level_touch.h"

namespace game {
namespace {

using namespace engine;

// Buttons a bot playing through the levels leaves alone: they open side screens.
bool Skipped(const Object* o) {
  // The words are looked for in the button's own name and in those of its ancestors, so a plainly
  // named button inside a settings panel is skipped too.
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
    std::optional<Vec2> centre = on_screen::Centre(b->object());
    if (centre && events->TargetAt(*centre) == b) out.push_back(b);
  }
  return out;
}

bool AdOnScreen() { return on_screen::Shown("AdScreen"); }

// A missing variable reads as 0, so callers need no check of their own.
int IntValue(AssetRegistry& assets, const char* id) {
  auto* v = assets.Find<IntVariableObject>(id);
  return v ? v->value : 0;
}

}  // namespace

Autoplay::Autoplay(Engine& engine, AssetRegistry& assets, const LevelFiles& levels, AutoplaySettings settings)
    : engine_(engine), assets_(assets), levels_(levels), settings_(settings), random_(engine::RandomStream::Lcg(settings.seed * 2654435761u + 1)) {
  for (const LevelKind& row : LevelKinds().Rows())
    if (row.makeStrategy) players_.push_back({row.id, row.makeStrategy(settings.ErrorRateOf(row.botName), settings.seed)});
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
  // Logs the level in progress while the assets it reads are still at hand; it prints nothing if
  // that level was already reported.
  Report();
  listeners_->SetActive(false);  // its responses point at this bot
  Engine::Destroy(listeners_);
  engine_.RemoveSystem(this);
}

void Autoplay::Press(Vec2 p) {
  engine_.GetInput().QueuePointerDown(p);
  held_ = true;
  heldAt_ = p;
}

void Autoplay::Release() {
  // The finger goes up where it was last pressed or moved to, so a drag ends at its latest point.
  engine_.GetInput().QueuePointerUp(heldAt_);
  held_ = false;
  levelTouch_ = false;
}

void Autoplay::OnFrameEnd() {
  Vec2 screen = UiScreenSize();
  if (!level_touch::Covered() && PlayLevels(screen)) return;  // a window over the level is tapped away first
  if (held_) {  // a tap lasts one frame
    Release();
    waitLeft_ = 0.35f + 0.5f * random_.NextUnit();
    return;
  }
  if (shop_.Busy()) return VisitShop();
  if (LeavesTheAdAlone()) return;
  waitLeft_ -= engine_.DeltaTime();
  if (waitLeft_ <= 0) TapSomething(screen);
}

// True while one of the levels takes this frame's pointer. Every strategy is asked, as each keeps
// track of whether its level was played the frame before.
bool Autoplay::PlayLevels(Vec2 screen) {
  LevelView view{screen, engine_.DeltaTime(), held_, levelTouch_, levelStarted_, !engine_.Scenes().GetScene("Main"),
                 &levels_};
  LevelStrategy* playing = nullptr;
  for (Player& p : players_)
    if (p.strategy->Playing(view) && !playing) playing = p.strategy.get();
  if (playing) Send(playing->Decide(view));
  return playing;
}

void Autoplay::VisitShop() {
  waitLeft_ -= engine_.DeltaTime();
  if (waitLeft_ > 0) return;
  const float pause = 0.3f;
  waitLeft_ = pause;
  if (std::optional<Vec2> at = shop_.NextTap(pause, IntValue(assets_, "intCash"))) Press(*at);
  std::string report = shop_.TakeReport();
  if (!report.empty()) Log::Info(report);
}

// At each ad's start the bot decides (from its seed) whether it watches to the end; the overlay
// closes by itself after the video, so a watched ad needs no tap.
bool Autoplay::LeavesTheAdAlone() {
  bool shown = AdOnScreen();
  if (shown && !adShown_) {
    watchingAd_ = random_.NextUnit() < settings_.watchAdShare;
    if (watchingAd_) Log::Info("BOT: watching the ad to the end");
  }
  adShown_ = shown;
  return shown && watchingAd_;
}

// Drops commands that do not match the finger's state: a press while it is down, or a move or
// release while it is up. This keeps the queued events in press, move, release order whatever a
// strategy asks for.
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

void Autoplay::TapSomething(Vec2 screen) {
  std::vector<Button*> buttons = TappableButtons();
  Vec2 at{screen.x * 0.5f, screen.y * 0.45f};
  if (!buttons.empty()) {
    Button* b = buttons[static_cast<size_t>(random_.NextUnit() * buttons.size()) % buttons.size()];
    at = on_screen::Centre(b->object()).value_or(at);
  }
  Press(at);
}

void Autoplay::OnLevelLoad(int kind) {
  // The order matters: Report logs the previous level from current_ and raises levelsPlayed_, the
  // shop then gets the new count, and only after that is current_ overwritten. On the first load
  // reported_ is still true, so nothing is logged and the count stays 0.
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
  for (const Player& p : players_) {
    if (!p.strategy->Level()) continue;
    LevelLooks looks = p.strategy->Looks();
    if (looks.machine >= 0) current_.machine = looks.machine;
    if (looks.skin >= 0) current_.skin = looks.skin;
  }
  if (alone) Report();
}

// The kind and world of the level being played, from its strategy and its scene's name (the
// world's number ends it), for a level scene played on its own; false when none is live.
bool Autoplay::LevelPlayedAlone(int& kind, int& world) const {
  for (const Player& p : players_) {
    const Component* level = p.strategy->Level();
    const Scene* scene = level ? level->object()->GetScene() : nullptr;
    if (!scene || scene->Name().empty() || !std::isdigit(static_cast<unsigned char>(scene->Name().back()))) continue;
    kind = p.kind;
    world = scene->Name().back() - '1';
    return true;
  }
  return false;
}

// One level scene is loaded at a time.
int Autoplay::LayoutPlayed() const {
  for (const Player& p : players_)
    if (p.strategy->Level()) return p.strategy->LayoutPlayed();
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
