// Every screen of the game, on phones from 9:21 to 3:4 with their notches and home bars: the
// buttons a player can reach stay inside the safe area, clear of the banner and of each other,
// nothing but an open window's own buttons sits over it, and the labels the HUD shows together
// stay readable. The screens are reached as a player reaches them, in one run of the real game.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

#include "engine/camera/camera_brain.h"
#include "engine/render/scene_render.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "tests/scenes/game_run.h"

namespace {

using namespace engine;
using testing_support::GameRun;

struct Phone {
  const char* name;
  Vec2 size;
  ScreenInsets insets;  // top, bottom, left, right
};

const Phone kPhones[] = {
    {"9:21", {1080, 2520}, {132, 90, 0, 0}},
    {"9:19.5", {1170, 2535}, {141, 102, 0, 0}},
    {"9:16", {1080, 1920}, {}},
    {"3:4", {1536, 2048}, {48, 40, 0, 0}},
};

float Area(const Rect2D& r) { return std::max(0.0f, r.width) * std::max(0.0f, r.height); }

float OverlapArea(const Rect2D& a, const Rect2D& b) {
  float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
  float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
  return w > 0 && h > 0 ? w * h : 0;
}

bool Inside(const Rect2D& r, const Rect2D& area) {
  const float e = 0.5f;
  return r.x >= area.x - e && r.y >= area.y - e && r.x + r.width <= area.x + area.width + e &&
         r.y + r.height <= area.y + area.height + e;
}

Vec2 Centre(const Rect2D& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }

bool IsUnder(const Object* o, const Object* root) {
  for (; o; o = o->Parent())
    if (o == root) return true;
  return false;
}

bool HasSelectable(const Object* o) {
  for (; o; o = o->Parent())
    if (o->GetComponent<Selectable>()) return true;
  return false;
}

std::string NameOf(const Object* o) { return o ? o->name : "?"; }

class LayoutCheck {
 public:
  LayoutCheck(GameRun& run, const Phone& phone) : run_(run), phone_(phone) {
    run.ui.SetScreenSize(phone.size);
    run.ui.SetSafeInsets(phone.insets);
    const ScreenInsets& in = phone.insets;
    screen_ = {0, 0, phone.size.x, phone.size.y};
    safe_ = {in.left, in.bottom, phone.size.x - in.left - in.right, phone.size.y - in.top - in.bottom};
  }
  ~LayoutCheck() {
    run_.ui.SetScreenSize({540, 960});
    run_.ui.SetSafeInsets({});
  }

  // What a player would find wrong on this screen, one line each.
  std::vector<std::string> Faults() {
    std::vector<std::string> faults;
    auto say = [&](const std::string& what) { faults.push_back(std::string(phone_.name) + ": " + what); };
    Object* strip = run_.Find("Strip");
    Rect2D banner = strip ? FrameOf(strip).rect : Rect2D{};
    if (!strip) say("no banner strip");
    Object* modal = FrontWindow();
    std::vector<std::pair<Object*, Rect2D>> reachable;
    for (Selectable* s : ShownSelectables()) {
      Rect2D r = FrameOf(s->object()).rect;
      if (Area(r) >= 0.6f * Area(screen_)) continue;  // a tap anywhere, not a button
      const std::string n = NameOf(s->object());
      if (modal && !IsUnder(s->object(), modal)) {
        if (Reaches(s, r)) say(n + " draws over the open " + NameOf(modal));
        continue;  // else it is behind the window, out of play
      }
      if (!Inside(r, safe_)) say(n + " leaves the safe area");
      if (OverlapArea(r, banner) > 0) say(n + " is under the banner");
      reachable.push_back({s->object(), r});
    }
    for (Text* t : ShownLabels())
      for (auto& [b, rb] : reachable)
        if ((!modal || IsUnder(t->object(), modal)) && !IsUnder(t->object(), b) &&  // else behind the window
            OverlapArea(DrawnRect(*t), rb) > 0)
          say("\"" + t->text + "\" lies over " + NameOf(b));
    for (size_t i = 0; i < reachable.size(); ++i)
      for (size_t j = i + 1; j < reachable.size(); ++j) {
        auto& [a, ra] = reachable[i];
        auto& [b, rb] = reachable[j];
        if (IsUnder(a, b) || IsUnder(b, a)) continue;
        if (OverlapArea(ra, rb) > 0) say(NameOf(a) + " overlaps " + NameOf(b));
      }
    return faults;
  }

  // Two shown things that must not cover each other (labels, pictures, the 3D figures).
  bool Covers(const Rect2D& a, const Rect2D& b) { return OverlapArea(a, b) > 0; }

 private:
  // Whether a press anywhere on the rect (a grid of points) reaches the element.
  static bool Reaches(Selectable* s, const Rect2D& r) {
    for (int i = 0; i < 5; ++i)
      for (int j = 0; j < 5; ++j)
        if (EventSystem::Current()->TargetAt({r.x + r.width * (i + 0.5f) / 5, r.y + r.height * (j + 0.5f) / 5}) == s)
          return true;
    return false;
  }
  // Labels on show, with something drawn, that belong to no button.
  static std::vector<Text*> ShownLabels() {
    std::vector<Text*> out;
    for (Canvas* c : Canvas::DrawOrder()) {
      if (!c->IsActiveAndEnabled()) continue;
      std::vector<Text*> found;
      c->object()->GetComponentsInChildren(found);
      for (Text* t : found)
        if (t->IsActiveAndEnabled() && !t->text.empty() && t->color.a > 0.05f && !HasSelectable(t->object())) out.push_back(t);
    }
    return out;
  }
  // Where the glyphs are, not the label's whole box.
  static Rect2D DrawnRect(Text& t) {
    std::vector<Quad2D> quads;
    t.Populate(FrameOf(t.object()), quads);
    if (quads.empty()) return {};
    Vec2 lo = quads[0].corners[0], hi = lo;
    for (const Quad2D& q : quads)
      for (Vec2 c : q.corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
      }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  }
  std::vector<Selectable*> ShownSelectables() {
    std::set<Selectable*> seen;
    std::vector<Selectable*> out;
    for (Canvas* c : Canvas::DrawOrder()) {
      std::vector<Selectable*> found;
      c->object()->GetComponentsInChildren(found);
      for (Selectable* s : found)
        if (s->IsInteractable() && seen.insert(s).second) out.push_back(s);
    }
    return out;
  }
  // The open window: the frontmost full-screen backdrop that takes taps (a dim) with what it holds,
  // or, for a bare backdrop, with the window beside it. Null when none is open.
  Object* FrontWindow() {
    PointerEventData e(EventSystem::Current());
    e.position = Centre(screen_);
    std::vector<RaycastResult> hits;
    EventSystem::Current()->RaycastAll(e, hits);
    for (const RaycastResult& h : hits)
      if (h.graphic && !HasSelectable(h.object) && Area(h.graphic->ScreenRect()) >= 0.9f * Area(screen_))
        return h.object->ChildCount() > 0 || !h.object->Parent() ? h.object : h.object->Parent();
    return nullptr;
  }

  GameRun& run_;
  Phone phone_;
  Rect2D screen_, safe_;
};

// The screens in the order a player meets them; each is checked on every phone.
class Layout : public ::testing::Test {
 protected:
  std::unique_ptr<GameRun> run = std::make_unique<GameRun>();

  void Check(const std::string& screen) { Check(*run, screen); }
  void Check(GameRun& r, const std::string& screen) {
    std::vector<std::string> faults;
    for (const Phone& p : kPhones) {
      LayoutCheck check(r, p);
      for (const std::string& f : check.Faults()) faults.push_back(f);
      ReadableTogether(r, check, p.name, faults);
    }
    EXPECT_EQ(faults, std::vector<std::string>{}) << "on the " << screen << " screen";
  }
  // The level label and the cash counter's coin share the top bar.
  void ReadableTogether(GameRun& r, LayoutCheck& check, const std::string& where, std::vector<std::string>& faults) {
    Object* label = r.Find("LevelLabel");
    Object* cash = r.Find("CashObj");
    Object* coin = cash ? cash->FindChild("Coin") : nullptr;
    if (label && coin && label->ActiveInHierarchy() && coin->ActiveInHierarchy() &&
        check.Covers(FrameOf(label).rect, FrameOf(coin).rect))
      faults.push_back(where + ": the cash coin covers the level label");
  }
  void WinTheLevel() {
    run->EndTheLevel("OnLevelComplete");
    ASSERT_TRUE(run->WaitShown("BtnNothanks", 10));
  }
};

TEST_F(Layout, EveryScreenKeepsItsButtonsClearOnEveryPhone) {
  run->Int("intSkinProgress") = 75;  // this level fills the bar: the new item follows
  run->Launch();
  ASSERT_TRUE(run->WaitShown("BtnAccept"));
  ASSERT_TRUE(run->WaitShown("Strip", 5));
  Check("office");
  run->Tap("BtnAccept");
  ASSERT_TRUE(run->WaitFor([&] { return run->Shown("TapToStartUI") && run->Shown("MilestoneObj"); }, 30));
  run->Seconds(1);
  Check("level start prompt and milestone map");
  run->Tap("BtnSettings");
  ASSERT_TRUE(run->Shown("SettingsPanel"));
  run->Seconds(0.5f);  // the card has popped in
  Check("settings");
  run->Tap("BtnCloseSettings");
  run->Tap("BtnShop");
  ASSERT_TRUE(run->Shown("CustomizePanel"));
  Check("shop");
  run->Tap("BtnCloseShop");
  run->TapAt({270, 600});
  WinTheLevel();
  Check("earnings");
  run->Tap("BtnNothanks");
  ASSERT_TRUE(run->WaitShown("BtnSkipSkin", 15));
  Check("new item");
  run->Tap("BtnSkipSkin");
  run->NextLevelStarted();
  run->Seconds(0.5f);
  WinTheLevel();
  ASSERT_TRUE(run->WaitShown("RatingCard", 5));  // after the second level won
  Check("rating dialog");
  run->Tap("RatingNotNow");
  run->Tap("BtnNothanks");
  ASSERT_TRUE(run->WaitShown("BtnNoThanksSkinDouble", 15));
  Check("skin progress");
  run->Tap("BtnNoThanksSkinDouble");
  run->NextLevelStarted();
  run->Seconds(0.5f);
  run->EndTheLevel("OnLevelFailed");
  ASSERT_TRUE(run->WaitShown("TapToContinueFailed", 10));
  Check("failed");
}

// The two figures' feet, waists and heads, on screen as the camera sees them now.
std::vector<Vec2> FiguresOnScreen(GameRun& run, Vec2 screen) {
  std::vector<Vec2> points;
  SceneCamera* main = SceneCamera::Main();
  if (!main) return points;
  Camera view = main->View();
  if (auto* brain = main->object()->GetComponent<CameraBrain>(); brain && brain->ActiveCamera())
    view.fieldOfView = brain->FieldOfView();
  for (const char* who : {"Painter", "Customers"})
    if (Object* o = run.Find(who))
      for (float y : {0.1f, 1.0f, 1.8f}) {
        Vec3 p = view.WorldToScreenPoint(o->transform.TransformPoint({0, y, 0}), screen);
        points.push_back({p.x, p.y});
      }
  return points;
}

TEST_F(Layout, WorldCompleteAndTheHandShakeStayInView) {
  for (int world = 0; world < 4; ++world) {
    SCOPED_TRACE("world " + std::to_string(world + 1));
    run.reset();  // a fresh game per world
    run = std::make_unique<GameRun>();
    GameRun* r = run.get();
    r->Int("intWorld") = world;
    r->Int("intJobAccepted") = 1;
    r->Int("intVanArrived") = 1;
    r->Int("intLevel") = 99;  // past the world's last level: the hand-shake
    r->Launch();
    ASSERT_TRUE(r->WaitShown("ParkComplete", 30));
    Check(*r, "hand-shake");
    ASSERT_TRUE(r->WaitShown("TapToContinueShakeHands", 10));
    Check(*r, "world complete");
    for (const Phone& p : kPhones) {
      LayoutCheck check(*r, p);
      Rect2D card = FrameOf(r->Find("Bonus")).rect;
      std::vector<Vec2> figures = FiguresOnScreen(*r, p.size);
      ASSERT_EQ(figures.size(), 6u);
      for (Vec2 f : figures) EXPECT_FALSE(RectContains(card, f)) << p.name << ": the bonus card covers a figure";
    }
  }
}

// What a level of the kind shows of its own on screen now: shown graphics of its scene's canvases.
std::vector<Object*> LevelUiShown(GameRun& run) {
  std::vector<Object*> out;
  for (Canvas* c : Canvas::DrawOrder()) {
    if (!c->IsActiveAndEnabled()) continue;
    const std::string& scene = c->object()->GetScene() ? c->object()->GetScene()->Name() : "";
    if (scene == "Main" || scene == "Survivors" || scene.rfind("World", 0) == 0) continue;
    std::vector<Graphic*> found;
    c->object()->GetComponentsInChildren(found);
    for (Graphic* g : found)
      if (g->IsActiveAndEnabled() && g->color.a > 0.05f && Area(g->ScreenRect()) > 0) out.push_back(g->object());
  }
  (void)run;
  return out;
}

const char* const kKinds[] = {"line", "sign", "leaf", "roller", "graffiti", "colouring"};

class KindLayout : public Layout, public ::testing::WithParamInterface<int> {
 protected:
  // The level's own UI keeps out of the world-progress panel (start and rewards screens), and the
  // rewards screen shows none of it at all.
  void CheckLevelUi(const std::string& screen, bool rewards) {
    std::vector<std::string> faults;
    for (const Phone& p : kPhones) {
      LayoutCheck check(*run, p);
      Object* map = run->Find("MilestoneObj");
      Rect2D panel = map && map->ActiveInHierarchy() ? FrameOf(map).rect : Rect2D{};
      for (Object* o : LevelUiShown(*run)) {
        if (rewards) faults.push_back(std::string(p.name) + ": " + NameOf(o) + " of the level is on the rewards screen");
        else if (OverlapArea(FrameOf(o).rect, panel) > 0)
          faults.push_back(std::string(p.name) + ": " + NameOf(o) + " sits in the world-progress panel");
      }
    }
    std::sort(faults.begin(), faults.end());
    faults.erase(std::unique(faults.begin(), faults.end()), faults.end());
    EXPECT_EQ(faults, std::vector<std::string>{}) << "on the " << screen << " screen";
  }
};

// Each kind's start, play and rewards screens on every phone.
TEST_P(KindLayout, StartPlayAndRewardsOfEveryKind) {
  run->SaveAtFirstLevelOf(GetParam());
  if (HasFatalFailure()) return;
  run->Launch();
  ASSERT_TRUE(run->WaitFor([&] { return run->StartPromptShown() && run->Shown("BtnShop"); }, 30));
  run->Seconds(1.5f);
  Check("start");
  CheckLevelUi("start", false);
  run->f.engine.GetInput().QueuePointerDown({270, 560});  // the first touch starts and plays it
  run->Seconds(1.0f);
  Check("play");
  run->f.engine.GetInput().QueuePointerUp({270, 560});
  run->f.Step();
  if (GetParam() == 0)
    run->EndTheLevel("OnLevelComplete");
  else
    run->Raise("OnLevelComplete");
  ASSERT_TRUE(run->WaitShown("BtnNothanks", 10));
  Check("rewards");
  CheckLevelUi("rewards", true);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, KindLayout, ::testing::Range(0, 6),
                         [](const ::testing::TestParamInfo<int>& info) { return std::string(kKinds[info.param]); });

TEST_F(Layout, DebugRoom) {
  run->Int("intDebugRoom") = 1;
  run->Launch();
  ASSERT_TRUE(run->WaitShown("DebugRoom", 5));
  Check("debug room");
}

}  // namespace
