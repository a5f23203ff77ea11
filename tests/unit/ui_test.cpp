// UI: layout at several screen sizes, hit tests, clicks, sliders, image fills and text layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unistd.h>
#include <functional>
#include <fstream>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/ui/art_cache.h"
#include "engine/ui/builtin_sprites.h"
#include "engine/ui/sprite_painter.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "tests/unit/test_support.h"

namespace {

using namespace engine;

// Adds the UI system to the shared engine fixture. The base class is built first, so the engine
// exists when the system is added. On the way out this destructor runs before the ui member and
// the base engine are destroyed, so the engine never holds a pointer to a dead system.
struct UiFixture : testing_support::EngineFixture {
  UiSystem ui;
  UiFixture() { engine.AddSystem(&ui); }
  ~UiFixture() { engine.RemoveSystem(&ui); }
  // Neither the scene nor the object found is checked for null here, and Get dereferences what
  // Find gives, so both names must belong to something already loaded.
  Object* Find(const std::string& scene, const std::string& name) {
    return engine.Scenes().GetScene(scene)->Find(name);
  }
  template <class T>
  T* Get(const std::string& scene, const std::string& name) {
    return Find(scene, name)->GetComponent<T>();
  }
  // Press and release are queued a frame apart, so the UI sees a held pointer for one frame. A tap
  // inside a single frame has to be queued by hand, as the click test does.
  void Tap(Vec2 press, Vec2 release) {
    engine.GetInput().QueuePointerDown(press);
    Step();
    engine.GetInput().QueuePointerUp(release);
    Step();
  }
};

// The position runs from the anchor point to the pivot, and the size is added to the span between
// the anchors. With equal anchors the size is therefore the element's own size; with anchors {0,0}
// to {1,1} a size of {-20,-20} gives a rect 20 units smaller than its parent in both directions.
Object* Rect(Object* parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 pos, Vec2 size) {
  Object* o = parent->CreateChild(name);
  auto* rt = o->AddComponent<RectTransform>();
  rt->anchorMin = anchorMin, rt->anchorMax = anchorMax, rt->pivot = pivot;
  rt->anchoredPosition = pos, rt->sizeDelta = size;
  return o;
}

// A centred element of a fixed size, drawn as a plain image.
Image* Box(Object* parent, const std::string& name, Vec2 pos, Vec2 size, Color color = Color::White()) {
  Image* img = Rect(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size)->AddComponent<Image>();
  img->color = color;
  return img;
}

// A root object that both draws and takes hits: the canvas places the graphics under it, and the
// ray caster beside it is what the hit tests below question.
Object* MakeCanvas(Scene& s, const std::string& name, int sortOrder) {
  Object* o = s.CreateObject(name);
  o->AddComponent<Canvas>()->sortOrder = sortOrder;
  o->AddComponent<GraphicRaycaster>();
  return o;
}

// The tolerance is a thousandth of a pixel, enough for float rounding in the anchor and scale
// arithmetic but not for a misplaced pixel.
void ExpectRect(const Rect2D& actual, const Rect2D& expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
  EXPECT_NEAR(actual.width, expected.width, 1e-3f) << what;
  EXPECT_NEAR(actual.height, expected.height, 1e-3f) << what;
}

// ---- Layout ----

TEST(UiLayout, CanvasScaleBlendsWidthAndHeight) {
  // The blend is a geometric mean weighted by match. A 2160x1920 screen is 2 times the reference
  // width and 1 times its height, so match 0.5 gives the square root of 2, match 0 the width's 2
  // and match 1 the height's 1. Landscape 1920x1080 gives 1.778 and 0.5625, whose product is 1, so
  // its scale is 1 too. An empty or NaN size falls back to 1.
  const struct {
    Vec2 screen;
    float match, scale;
  } cases[] = {
      {{1080, 1920}, 0.5f, 1}, {{540, 960}, 0.5f, 0.5f}, {{2160, 1920}, 0.5f, std::sqrt(2.0f)},
      {{2160, 1920}, 0.0f, 2}, {{2160, 1920}, 1.0f, 1},  {{1920, 1080}, 0.5f, 1},
      {{0, 0}, 0.5f, 1},       {{NAN, 960}, 0.5f, 1},
  };
  for (auto& c : cases)
    EXPECT_NEAR(CanvasScale(c.screen, {1080, 1920}, c.match), c.scale, 1e-4f)
        << c.screen.x << "x" << c.screen.y << " match " << c.match;
}

TEST(UiLayout, RectsFollowAnchorsPivotsAndParentsAtEveryScreenSize) {
  UiFixture f;
  f.Load("Layout", [](Scene& s) {
    Object* c = s.CreateObject("Canvas");
    c->AddComponent<Canvas>()->fitReference = false;  // the blend of width and height
    Rect(c, "Centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {200, 100});
    // Anchor and pivot are both the top-right corner, and y grows upwards. At 1080x1920 the rect's
    // top right is (1080-40, 1920-50) = (1040, 1870), and taking off 300x100 puts its origin at
    // (740, 1770). The child then starts 10 further in, at (750, 1780).
    Object* corner = Rect(c, "Corner", {1, 1}, {1, 1}, {1, 1}, {-40, -50}, {300, 100});
    Rect(corner, "CornerChild", {0, 0}, {0, 0}, {0, 0}, {10, 10}, {50, 50});
    // Stretched over the canvas with 10 units left free on each side. Its child spans half its
    // width, so at 1080x1920 the bar is 1060 / 2 = 530 wide, and in landscape 1900 / 2 = 950.
    Object* inset = Rect(c, "Inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20});
    Rect(inset, "HalfBar", {0, 0}, {0.5f, 0}, {0, 0}, {0, 0}, {0, 80});
    // A local scale grows the rect about its pivot and also scales the offsets of its children.
    // The 100x100 box becomes 200x200 around (540, 960); the child's offset of 5 becomes 10 and
    // its size 20x20, so it starts at (550-10, 960-10) = (540, 950).
    Object* scaled = Rect(c, "Scaled", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
    scaled->transform.SetLocalScale({2, 2, 1});
    Rect(scaled, "ScaledChild", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {5, 0}, {10, 10});
  });
  const struct {
    Vec2 screen;
    const char* object;
    Rect2D rect;
  } cases[] = {
      {{1080, 1920}, "Centre", {540, 960, 200, 100}},
      {{1080, 1920}, "Corner", {740, 1770, 300, 100}},
      {{1080, 1920}, "CornerChild", {750, 1780, 50, 50}},
      {{1080, 1920}, "Inset", {10, 10, 1060, 1900}},
      {{1080, 1920}, "HalfBar", {10, 10, 530, 80}},
      {{1080, 1920}, "Scaled", {440, 860, 200, 200}},
      {{1080, 1920}, "ScaledChild", {540, 950, 20, 20}},
      // Half the reference: everything halves.
      {{540, 960}, "Centre", {270, 480, 100, 50}},
      {{540, 960}, "Corner", {370, 885, 150, 50}},
      {{540, 960}, "CornerChild", {375, 890, 25, 25}},
      {{540, 960}, "HalfBar", {5, 5, 265, 40}},
      {{540, 960}, "ScaledChild", {270, 475, 10, 10}},
      // Rotated to landscape (scale 1 at match 0.5): anchors keep corners and stretches right.
      {{1920, 1080}, "Centre", {960, 540, 200, 100}},
      {{1920, 1080}, "CornerChild", {1590, 940, 50, 50}},
      {{1920, 1080}, "HalfBar", {10, 10, 950, 80}},
  };
  for (auto& c : cases) {
    // No frame runs between the new size and the reading of the rect, so ScreenRect must answer
    // for the size just set and not for the last frame's layout.
    f.ui.SetScreenSize(c.screen);
    ExpectRect(
        f.Get<RectTransform>("Layout", c.object)->ScreenRect(), c.rect,
        std::string(c.object) + " at " + std::to_string(int(c.screen.x)) + "x" + std::to_string(int(c.screen.y)));
  }
}

// The default scale fits the whole reference on screen; a safe-area rect keeps clear of a notch
// and a home bar whatever its parent.
TEST(UiLayout, FittedCanvasAndSafeAreaRects) {
  UiFixture f;
  f.Load("Layout", [](Scene& s) {
    Object* c = s.CreateObject("Canvas");
    c->AddComponent<Canvas>();
    // A tiny parent on purpose: if the safe-area rect were laid out inside it, Safe would come out
    // at most 10 units wide instead of filling the screen.
    Object* small = Rect(c, "Small", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
    Object* safe = Rect(small, "Safe", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    safe->GetComponent<RectTransform>()->inSafeArea = true;
    Rect(safe, "TopBar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 100});
  });
  // The insets are top, bottom, left, right. With {132, 90, 0, 0} on a 2520 tall screen the safe
  // rect starts at y 90 and is 2520-132-90 = 2298 high, so the 100 high bar hangs from 2388 down
  // to 2288. The fitted scale is the smaller of the two ratios: 1536x2048 gives 1.422 and 1.0667,
  // so the bar is 106.6667 high.
  const struct {
    Vec2 screen;
    ScreenInsets insets;
    const char* object;
    Rect2D rect;
  } cases[] = {
      {{1080, 1920}, {}, "Safe", {0, 0, 1080, 1920}},
      {{1080, 2520}, {}, "TopBar", {0, 2420, 1080, 100}},          // tall: the width decides
      {{1536, 2048}, {}, "TopBar", {0, 2048 - 106.6667f, 1536, 106.6667f}},  // wide: the height decides
      {{1080, 2520}, {132, 90, 0, 0}, "Safe", {0, 90, 1080, 2298}},
      {{1080, 2520}, {132, 90, 0, 0}, "TopBar", {0, 2288, 1080, 100}},
      {{1920, 1080}, {0, 0, 100, 60}, "Safe", {100, 0, 1760, 1080}},
      {{1080, 1920}, {NAN, -5, 0, 0}, "Safe", {0, 0, 1080, 1920}},  // bad insets count as none
  };
  for (auto& c : cases) {
    // One fixture serves all the cases, so both the size and the insets are set each time;
    // otherwise a case would inherit the notch of the one before it.
    f.ui.SetScreenSize(c.screen);
    f.ui.SetSafeInsets(c.insets);
    ExpectRect(f.Get<RectTransform>("Layout", c.object)->ScreenRect(), c.rect,
               std::string(c.object) + " at " + std::to_string(int(c.screen.x)) + "x" + std::to_string(int(c.screen.y)));
  }
}

TEST(UiLayout, EmptyScreenSizeKeepsTheLastLayoutWithOneWarning) {
  UiFixture f;
  // Capturing starts before the bad sizes arrive. The zero size and the NaN size share a single
  // warning, and neither replaces the 540x960 set first.
  LogCapture log;
  f.ui.SetScreenSize({540, 960});
  f.ui.SetScreenSize({0, 0});
  f.ui.SetScreenSize({NAN, 100});
  EXPECT_EQ(f.ui.ScreenSize(), (Vec2{540, 960}));
  EXPECT_EQ(log.Lines().size(), 1u);
}

// ---- Hit tests and draw order ----

// Canvas "Back" (order 0): a full-screen background, a panel with a button and its label, an
// image that is not a ray-cast target and a hidden one. Canvas "Front" (order 5): a popup.
void BuildHitScene(Scene& s) {
  Object* back = MakeCanvas(s, "Back", 0);
  // The blue channel of each image's colour is its number, 1 to 6, which the draw order test reads
  // back from the quads. Changing these colours changes what that test sees.
  Rect(back, "Background", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {})->AddComponent<Image>()->color = Color::Hex(0x000001);
  // At the reference size the panel covers x 240 to 840 and y 660 to 1260, and the button x 390 to
  // 690 and y 910 to 1010. The points in the tests below are chosen against these edges.
  Image* panel = Box(back, "Panel", {0, 0}, {600, 600}, Color::Hex(0x000002));
  Image* button = Box(panel->object(), "Button", {0, 0}, {300, 100}, Color::Hex(0x000003));
  button->object()->AddComponent<Button>();
  Text* label = Rect(button->object(), "Label", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {})->AddComponent<Text>();
  label->text = "Go";
  // Offsets are from the centre (540, 960), so this box sits around (150, 150) and the hidden one
  // around (150, 350), both clear of the panel. A hit there can then be told apart from the
  // background alone.
  Image* decor = Box(back, "Decor", {-390, -810}, {100, 100}, Color::Hex(0x000004));
  decor->raycastTarget = false;
  Box(back, "Hidden", {-390, -610}, {100, 100}, Color::Hex(0x000005))->object()->SetActive(false);
  Object* front = MakeCanvas(s, "Front", 5);
  // Hung from the middle of the top edge, it covers x 340 to 740 and y 1720 to 1920, well above
  // the panel, so a point at (540, 1800) finds the popup and the background and nothing between.
  Rect(front, "Popup", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {}, {400, 200})->AddComponent<Image>()->color =
      Color::Hex(0x000006);
  s.CreateObject("Events")->AddComponent<EventSystem>();
}

// Keeps the order of the hits, since the order is what the tests compare.
std::vector<std::string> Names(const std::vector<RaycastResult>& hits) {
  std::vector<std::string> names;
  for (auto& h : hits) names.push_back(h.object->name);
  return names;
}

TEST(UiRaycast, HitsFrontToBackAndSkipsWhatCannotBeHit) {
  UiFixture f;
  f.Load("Hits", BuildHitScene);
  EventSystem* events = f.Get<EventSystem>("Hits", "Events");
  using Names_ = std::vector<std::string>;
  // The screen counts as half open: its left and bottom edges at 0 are hit, while x = 1080 is
  // already outside and 1079.9 still inside. A NaN point hits nothing at all.
  const struct {
    const char* what;
    Vec2 point;
    Names_ hits;
  } cases[] = {
      {"button over panel", {540, 960}, {"Label", "Button", "Panel", "Background"}},
      {"popup canvas in front", {540, 1800}, {"Popup", "Background"}},
      {"not a ray-cast target", {150, 150}, {"Background"}},
      {"hidden", {150, 350}, {"Background"}},
      {"bottom-left corner", {0, 0}, {"Background"}},
      {"just inside the top-right", {1079.9f, 1919.9f}, {"Background"}},
      {"right edge", {1080, 500}, {}},
      {"below the screen", {500, -0.1f}, {}},
      {"far away", {-5000, 99999}, {}},
      {"not a number", {NAN, NAN}, {}},
  };
  for (auto& c : cases) {
    // The event data is made afresh for each point, so no state from an earlier pointer can affect
    // the result.
    PointerEventData e(events);
    e.position = c.point;
    std::vector<RaycastResult> hits;
    events->RaycastAll(e, hits);
    EXPECT_EQ(Names(hits), c.hits) << c.what;
  }
}

TEST(UiRaycast, ListedRayCastersShareOneResultListAndInactiveCanvasesAreSkipped) {
  UiFixture f;
  f.Load("Hits", BuildHitScene);
  GraphicRaycaster* back = f.Get<GraphicRaycaster>("Hits", "Back");
  GraphicRaycaster* front = f.Get<GraphicRaycaster>("Hits", "Front");
  PointerEventData e(f.Get<EventSystem>("Hits", "Events"));
  e.position = {540, 1800};
  std::vector<RaycastResult> hits;
  // Raycast appends to the list and does not sort across canvases: called back then front, it
  // yields the background before the popup. That is the reverse of RaycastAll, which gives the
  // front canvas first.
  for (GraphicRaycaster* r : {back, front}) r->Raycast(e, hits);
  EXPECT_EQ(Names(hits), (std::vector<std::string>{"Background", "Popup"}));

  f.Find("Hits", "Front")->SetActive(false);
  // Needed because Raycast adds to what the list already holds; without it the earlier hits would
  // be counted again.
  hits.clear();
  for (GraphicRaycaster* r : {back, front}) r->Raycast(e, hits);
  EXPECT_EQ(Names(hits), (std::vector<std::string>{"Background"}));
  // Here the component is switched off while its object stays active; the case above switches off
  // the whole object. Both must yield no hits.
  back->SetEnabled(false);
  hits.clear();
  back->Raycast(e, hits);
  EXPECT_TRUE(hits.empty());
}

TEST(UiDraw, QuadsAreBackToFrontByCanvasOrderThenHierarchy) {
  UiFixture f;
  f.Load("Hits", BuildHitScene);
  // Reads the draw order as the list of image numbers. The images here have no sprite and thus no
  // texture, so quads with a texture are the label's glyphs and are left out. A blue of 3/255
  // times 255 rounds back to 3.
  auto order = [&f] {
    std::vector<uint32_t> ids;  // the images' colours; glyph quads carry the font texture
    std::vector<Quad2D> quads;
    f.ui.CollectQuads(quads);
    for (auto& q : quads)
      if (!q.texture) ids.push_back(uint32_t(std::lround(q.color.b * 255)));
    return ids;
  };
  // Number 5 is missing because its object is inactive. Number 4 is there: not being a ray-cast
  // target stops hits but not drawing.
  EXPECT_EQ(order(), (std::vector<uint32_t>{1, 2, 3, 4, 6}));
  f.Get<Canvas>("Hits", "Front")->sortOrder = -1;
  EXPECT_EQ(order(), (std::vector<uint32_t>{6, 1, 2, 3, 4}));
  f.Get<Canvas>("Hits", "Front")->sortOrder = 0;  // equal orders: the one shown first is behind
  EXPECT_EQ(order(), (std::vector<uint32_t>{1, 2, 3, 4, 6}));
  f.Find("Hits", "Back")->SetActive(false);
  EXPECT_EQ(order(), (std::vector<uint32_t>{6}));
}

// ---- Kept quads ----

// A sliced panel in the safe area holding a radial bar and a label with a shadow and an outline.
struct KeptTree {
  // Pointers into a loaded scene, for the changes to act on. They are good for as long as that
  // scene stays loaded.
  Canvas* canvas;
  RectTransform* panelRect;
  Image* panel;
  Image* bar;
  Text* label;
};

// The panel keeps a pointer to the sprite, so the caller's sprite must outlive the scene. The test
// relies on this to edit a sprite in place and expect the panel to follow.
KeptTree BuildKeptTree(Scene& s, const Sprite& sprite) {
  KeptTree t;
  Object* root = MakeCanvas(s, "Canvas", 0);
  t.canvas = root->GetComponent<Canvas>();
  t.panel = Box(root, "Panel", {0, 300}, {700, 300});
  t.panel->sprite = &sprite;
  t.panel->type = ImageType::Sliced;
  t.panelRect = t.panel->object()->GetComponent<RectTransform>();
  t.panelRect->inSafeArea = true;
  t.bar = Box(t.panel->object(), "Bar", {-250, 0}, {120, 120});
  t.bar->type = ImageType::Filled;
  t.bar->fillAmount = 0.3f;
  t.label = Rect(t.panel->object(), "Label", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {})->AddComponent<Text>();
  t.label->text = "Coat 1";
  t.label->shadow = t.label->outline = true;
  return t;
}

// What a canvas draws now, made the way a frame makes it.
std::vector<Quad2D> CanvasQuads(const Canvas& canvas) {
  std::vector<PlacedGraphic> placed;
  canvas.PlaceGraphics(placed);
  std::vector<Quad2D> quads;
  // Populate appends, so the quads of all graphics end up in one list in the order they were
  // placed, and a change of order shows up in the comparison as well.
  for (const PlacedGraphic& p : placed) p.graphic->Populate(p.frame, quads);
  return quads;
}

bool SameBits(const std::vector<Quad2D>& a, const std::vector<Quad2D>& b) {
  // Compares without tolerance, so even a rounding difference between kept and fresh quads counts.
  // The check for empty comes first because data() of an empty vector may be null, which memcmp
  // must not be given.
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(Quad2D)) == 0);
}

// Graphics keep the quads they made while nothing they are made from changes: after every change
// the kept tree must draw, to the bit, what the same tree made afresh with the same changes draws.
TEST(UiDraw, KeptQuadsFollowEveryChange) {
  UiFixture f;
  Texture texture(100, 100);
  Sprite sprite, other;
  sprite.texture = other.texture = &texture;
  sprite.size = other.size = {100, 100};
  sprite.border = {20, 20, 20, 20};
  // Shares the texture with the first sprite but shows a quarter of it, so swapping the two
  // changes the uvs even though the texture pointer stays the same.
  other.uv = {0, 0, 0.5f, 0.5f};
  // The order of this list matters, as the changes add up. The shadow is moved before it is turned
  // off, and the second sprite is edited after the panel has been given it; the other way round,
  // neither the move nor the edit would show. The edit leaves the panel's sprite pointer as it
  // was, so keeping quads by pointer alone would miss it.
  const struct {
    const char* what;
    std::function<void(KeptTree&)> change;  // sets absolute values: it is made again on a fresh tree
  } changes[] = {
      {"text", [](KeptTree& t) { t.label->text = "Coat 2"; }},
      {"font size", [](KeptTree& t) { t.label->fontSize = 40; }},
      {"alignment", [](KeptTree& t) { t.label->horizontalAlign = HAlign::Left; }},
      {"text colour", [](KeptTree& t) { t.label->color = Color::Hex(0xffd23f); }},
      {"text fade", [](KeptTree& t) { t.label->color.a = 0.5f; }},
      {"outline colour", [](KeptTree& t) { t.label->outlineColor = Color::Hex(0x402010); }},
      {"shadow offset", [](KeptTree& t) { t.label->shadowOffset = {3, -8}; }},
      {"shadow off", [](KeptTree& t) { t.label->shadow = false; }},
      {"pressed tint", [](KeptTree& t) { t.label->SetTint(Color(0.8f, 0.8f, 0.8f)); }},
      {"panel fade", [](KeptTree& t) { t.panel->color.a = 0.25f; }},
      {"panel tint", [](KeptTree& t) { t.panel->SetTint(Color(0.5f, 0.5f, 0.5f)); }},
      {"panel moved", [](KeptTree& t) { t.panelRect->anchoredPosition = {10, 320}; }},
      {"panel resized", [](KeptTree& t) { t.panelRect->sizeDelta = {640, 260}; }},
      {"panel scaled", [](KeptTree& t) { t.panel->transform().SetLocalScale({1.2f, 1.1f, 1}); }},
      {"label pressed smaller", [](KeptTree& t) { t.label->object()->GetComponent<RectTransform>()->visualScale = 0.9f; }},
      {"bar filled", [](KeptTree& t) { t.bar->fillAmount = 0.65f; }},
      {"bar fills the other way", [](KeptTree& t) { t.bar->fillClockwise = false; }},
      {"slice scale", [](KeptTree& t) { t.panel->sliceScale = 2; }},
      {"sprite swapped", [&other](KeptTree& t) { t.panel->sprite = &other; }},
      {"sprite edited in place", [&other](KeptTree&) { other.border = {10, 10, 30, 30}; }},
      {"canvas scale", [](KeptTree& t) { t.canvas->referenceResolution = {720, 1280}; }},
      {"screen size", [&f](KeptTree&) { f.ui.SetScreenSize({720, 1600}); }},
      {"safe area", [&f](KeptTree&) { f.ui.SetSafeInsets({90, 30, 0, 0}); }},
  };
  KeptTree kept;
  f.Load("Kept", [&](Scene& s) { kept = BuildKeptTree(s, sprite); });
  std::vector<Quad2D> before = CanvasQuads(*kept.canvas);
  for (size_t k = 0; k < std::size(changes); ++k) {
    changes[k].change(kept);
    f.Step();
    std::vector<Quad2D> now = CanvasQuads(*kept.canvas);
    // Proves that the change can be seen at all. Without it, a change with no effect would pass
    // the comparison with the fresh tree and test nothing.
    EXPECT_FALSE(SameBits(now, before)) << changes[k].what << " shows";
    // Asking a second time with nothing changed must give the same bits, whether the quads are
    // kept or made again.
    EXPECT_TRUE(SameBits(now, CanvasQuads(*kept.canvas))) << changes[k].what << " drawn again";
    KeptTree fresh;
    std::string name = "Fresh" + std::to_string(k);
    f.Load(
        name,
        [&](Scene& s) {
          fresh = BuildKeptTree(s, sprite);
          // Replays all the changes so far, since the kept tree carries them all. At k = 2 the
          // fresh tree gets the text, the font size and the alignment.
          for (size_t j = 0; j <= k; ++j) changes[j].change(fresh);
        },
        LoadMode::Additive);
    EXPECT_TRUE(SameBits(now, CanvasQuads(*fresh.canvas))) << changes[k].what;
    // The fresh tree is dropped before the next round, so the trees do not pile up over the list
    // of changes.
    f.engine.Scenes().UnloadScene(name);
    f.Step();
    before = now;
  }
}

// Which objects a canvas visits is kept between frames: every change to the tree must still show
// in the next hit test, including ones that make or unmake no live component.
TEST(UiRaycast, HitsFollowTheTreeAsItChanges) {
  UiFixture f;
  f.Load("Hits", BuildHitScene);
  EventSystem* events = f.Get<EventSystem>("Hits", "Events");
  // A full cast through the event system, front to back, with new event data and a new list, so
  // that two calls share nothing but the scene.
  auto hitsAt = [&](Vec2 point) {
    PointerEventData e(events);
    e.position = point;
    std::vector<RaycastResult> hits;
    events->RaycastAll(e, hits);
    return Names(hits);
  };
  using Names_ = std::vector<std::string>;
  Object* panel = f.Find("Hits", "Panel");
  // The steps build on one another, so their order matters. Moved up by 500 the panel covers y
  // 1160 to 1760 and no longer reaches (540, 960). With the button's image off, its label is still
  // hit, for a disabled graphic does not hide its children. The added cover is the panel's last
  // child and so comes in front of the label.
  const struct {
    const char* what;
    std::function<void()> change;
    Vec2 point;
    Names_ hits;
  } steps[] = {
      {"panel moved by a field", [&] { panel->GetComponent<RectTransform>()->anchoredPosition = {0, 500}; },
       {540, 960}, {"Background"}},
      {"moved back", [&] { panel->GetComponent<RectTransform>()->anchoredPosition = {}; }, {540, 960},
       {"Label", "Button", "Panel", "Background"}},
      {"hidden object shown", [&] { f.Find("Hits", "Hidden")->SetActive(true); }, {150, 350}, {"Hidden", "Background"}},
      {"button's image disabled", [&] { f.Get<Image>("Hits", "Button")->SetEnabled(false); }, {540, 960},
       {"Label", "Panel", "Background"}},
      {"image added", [&] { panel->CreateChild("Cover")->AddComponent<Image>(); }, {540, 960},
       {"Cover", "Label", "Panel", "Background"}},
      {"panel under the front canvas", [&] { panel->SetParent(f.Find("Hits", "Front")); }, {540, 960},
       {"Cover", "Label", "Panel", "Background"}},
      {"a disabled rect transform removed: the panel fills its canvas",
       [&] {
         // The transform is disabled a frame before it is destroyed, so that the removal is a
         // separate change from the switching off. Afterwards (100, 100), which lay left of the
         // panel's edge at 240, is inside it, and the button keeps its own centred rect and is not
         // hit there.
         RectTransform* rt = panel->GetComponent<RectTransform>();
         rt->SetEnabled(false);
         f.Step();
         Engine::Destroy(rt);
       },
       {100, 100}, {"Cover", "Panel", "Background"}},
  };
  for (auto& step : steps) {
    step.change();
    f.Step();
    EXPECT_EQ(hitsAt(step.point), step.hits) << step.what;
  }
}

// ---- Clicks ----

// A press on a button that is shown but not interactable is refused: onRefused tells the game.
TEST(UiEvents, ClickNeedsPressAndReleaseOnTheSameInteractableButton) {
  // The button covers x 390 to 690 and y 910 to 1010, and the cover x 650 to 710 and y 930 to 990.
  // So (680, 960) lies on both, and the cover, added later, takes the press.
  const Vec2 centre{540, 960}, away{100, 100}, covered{680, 960}, offScreen{-50, 5000};
  // A refusal is decided at the press: a button that stops being interactable while held gives
  // neither a click nor a refusal. With clickOnPress the release does not matter, so dragging off
  // still counts one click, but a press elsewhere counts none.
  const struct {
    const char* what;
    Vec2 press;
    std::vector<Vec2> moves;
    Vec2 release;
    bool interactable = true;
    bool disableWhileHeld = false;
    bool sameFrame = false;
    int clicks;
    int refused = 0;
    bool clickOnPress = false;
  } cases[] = {
      {"press and release on it", centre, {}, centre, true, false, false, 1},
      {"tap within one frame", centre, {}, centre, true, false, true, 1},
      {"on its label", {600, 980}, {}, {600, 980}, true, false, false, 1},
      {"leaves and comes back", centre, {away, centre}, centre, true, false, false, 1},
      {"released elsewhere", centre, {}, away, true, false, false, 0},
      {"pressed elsewhere", away, {}, centre, true, false, false, 0},
      {"under a covering image", covered, {}, covered, true, false, false, 0},
      {"not interactable", centre, {}, centre, false, false, false, 0, 1},
      {"a press catcher, dragged off and released elsewhere", centre, {away}, away, true, false, false, 1, 0, true},
      {"a press catcher, pressed elsewhere", away, {}, centre, true, false, false, 0, 0, true},
      {"made not interactable while held", centre, {}, centre, true, true, false, 0},
      {"off the screen", offScreen, {}, offScreen, true, false, false, 0},
      {"not a number", {NAN, NAN}, {}, {NAN, NAN}, true, false, false, 0},
  };
  for (auto& c : cases) {
    // A new engine for each case, so that no held pointer or pressed button is carried into the
    // next.
    UiFixture f;
    int clicks = 0, refused = 0;
    f.Load("Click", [&](Scene& s) {
      Object* canvas = MakeCanvas(s, "Canvas", 0);
      Image* img = Box(canvas, "Button", {}, {300, 100});
      Button* b = img->object()->AddComponent<Button>();
      b->interactable = c.interactable;
      b->clickOnPress = c.clickOnPress;
      b->onClick.Add([&clicks](const Payload*) { ++clicks; });
      b->onRefused.Add([&refused](const Payload*) { ++refused; });
      // Covers the whole button and takes the ray cast itself, yet has no Button. The clicks
      // therefore have to reach the button through its parent.
      Rect(img->object(), "Label", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {})->AddComponent<Image>();
      Box(canvas, "Cover", {140, 0}, {60, 60});
      s.CreateObject("Events")->AddComponent<EventSystem>();
    });
    Input& in = f.engine.GetInput();
    in.QueuePointerDown(c.press);
    // Without this frame the press and the release are handled together in the one frame below,
    // which is the case of a tap within one frame.
    if (!c.sameFrame) f.Step();
    for (Vec2 m : c.moves) {
      in.QueuePointerMove(m);
      f.Step();
    }
    // Falls after the press has been handled and before the release is queued, so the button is
    // turned off while it is held.
    if (c.disableWhileHeld) f.Get<Button>("Click", "Button")->interactable = false;
    in.QueuePointerUp(c.release);
    f.Step();
    EXPECT_EQ(clicks, c.clicks) << c.what;
    EXPECT_EQ(refused, c.refused) << c.what;
  }
}

TEST(UiEvents, PressedButtonShowsItsPressedTintAndDisabledTint) {
  UiFixture f;
  f.Load("Tint", [](Scene& s) {
    // With no fade the tint jumps to its colour, so exact equality can be checked after a frame or
    // two instead of waiting for a blend.
    Box(MakeCanvas(s, "Canvas", 0), "Button", {}, {300, 100})->object()->AddComponent<Button>()->fadeDuration = 0;
    s.CreateObject("Events")->AddComponent<EventSystem>();
  });
  Button* b = f.Get<Button>("Tint", "Button");
  Image* img = f.Get<Image>("Tint", "Button");
  f.engine.GetInput().QueuePointerDown({540, 960});
  f.Step(2);
  EXPECT_EQ(img->Tint(), b->pressedColor);
  f.engine.GetInput().QueuePointerUp({540, 960});
  // Set before the frame that handles the release, so that one frame both ends the press and turns
  // the button off; the disabled tint must win over the normal one.
  b->interactable = false;
  f.Step();
  EXPECT_EQ(img->Tint(), b->disabledColor);
}

// ---- Slider ----

TEST(UiSlider, ValueIsClampedAndChangesAreAnnounced) {
  UiFixture f;
  f.Load("Slider", [](Scene& s) {
    Object* bar = Box(MakeCanvas(s, "Canvas", 0), "Bar", {}, {400, 50})->object();
    Object* fill = Rect(bar, "Fill", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    fill->AddComponent<Image>();
    // The slider shows its value by moving the right anchor of this rect, so anchorMax.x equals
    // the value: at 0.25 the fill covers 100 of the bar's 400 units.
    bar->AddComponent<Slider>()->fillRect = fill->GetComponent<RectTransform>();
    s.CreateObject("Events")->AddComponent<EventSystem>();
  });
  Slider* slider = f.Get<Slider>("Slider", "Bar");
  std::vector<float> announced;
  slider->onValueChanged.Add([&](const Payload* o) { announced.push_back(PayloadFloat(o, 0)); });
  LogCapture log;
  // In turn: a plain value, one clamped down to 1, a repeat of that 1, one clamped up to 0, NaN
  // twice, which leaves the 0 in place, and a plain value. That makes four real changes and so
  // four announcements, and the two NaNs share one log line.
  const struct {
    float set, value;
  } cases[] = {{0.25f, 0.25f}, {1.7f, 1}, {1, 1}, {-0.5f, 0}, {NAN, 0}, {NAN, 0}, {0.5f, 0.5f}};
  for (auto& c : cases) {
    slider->SetValue(c.set);
    EXPECT_EQ(slider->Value(), c.value) << c.set;
    EXPECT_EQ(f.Get<RectTransform>("Slider", "Fill")->anchorMax.x, c.value) << c.set;
  }
  EXPECT_EQ(announced, (std::vector<float>{0.25f, 1, 0, 0.5f}));  // not the repeat, not NaN
  EXPECT_EQ(log.Count("Slider: value is not a number, ignored"), 1);
}

TEST(UiSlider, DraggingSetsTheValueFromThePointerUntilReleased) {
  UiFixture f;
  f.Load("Slider", [](Scene& s) {
    Object* bar = Box(MakeCanvas(s, "Canvas", 0), "Bar", {}, {400, 50})->object();  // x 340..740
    Object* fill = Rect(bar, "Fill", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    bar->AddComponent<Slider>()->fillRect = fill->GetComponent<RectTransform>();
    s.CreateObject("Events")->AddComponent<EventSystem>();
  });
  Slider* slider = f.Get<Slider>("Slider", "Bar");
  Input& in = f.engine.GetInput();
  // The bar starts at x 340 and is 400 wide, so the press alone gives (440-340) / 400 = 0.25,
  // before any move.
  in.QueuePointerDown({440, 960});
  f.Step();
  EXPECT_FLOAT_EQ(slider->Value(), 0.25f);
  in.QueuePointerMove({2000, 100});  // off the slider: still dragging it
  f.Step();
  EXPECT_FLOAT_EQ(slider->Value(), 1);
  // Released left of the bar, where the pointer's position would give 0. The value staying at 1
  // shows that the release does not set it.
  in.QueuePointerUp({300, 960});
  f.Step();
  in.QueuePointerMove({540, 960});  // released: moves change nothing
  f.Step();
  EXPECT_FLOAT_EQ(slider->Value(), 1);
  // A tap at x 540 would give 0.5, so an unchanged 1 shows that the slider ignored it.
  slider->interactable = false;
  f.Tap({540, 960}, {540, 960});
  EXPECT_FLOAT_EQ(slider->Value(), 1);
}

// ---- Image geometry ----

float Area(const Quad2D& q) {
  float a = 0;
  for (int i = 0; i < 4; ++i) {
    Vec2 p = q.corners[i], n = q.corners[(i + 1) % 4];
    a += p.x * n.y - n.x * p.y;
  }
  return std::fabs(a) * 0.5f;
}

TEST(UiImage, FilledImagesCoverTheFillAmountFromTheirOrigin) {
  // Clockwise from the bottom goes through the left half first. An eighth of a turn is the
  // triangle (50,50), (50,0), (0,0): 1250 of 10000, within the lower left quarter. Half a turn is
  // the whole left half, or the right half when it runs the other way.
  const struct {
    FillMethod method;
    FillOrigin origin;
    bool clockwise;
    float amount;
    float area;  // fraction of the rect
    Rect2D bounds;  // of all corners, in the 100x100 rect
  } cases[] = {
      {FillMethod::Horizontal, FillOrigin::Left, true, 0, 0, {}},
      {FillMethod::Horizontal, FillOrigin::Left, true, 0.5f, 0.5f, {0, 0, 50, 100}},
      {FillMethod::Horizontal, FillOrigin::Right, true, 0.5f, 0.5f, {50, 0, 50, 100}},
      {FillMethod::Horizontal, FillOrigin::Left, true, 1, 1, {0, 0, 100, 100}},
      {FillMethod::Vertical, FillOrigin::Bottom, true, 0.5f, 0.5f, {0, 0, 100, 50}},
      {FillMethod::Vertical, FillOrigin::Top, true, 0.5f, 0.5f, {0, 50, 100, 50}},
      {FillMethod::Radial360, FillOrigin::Bottom, true, 0, 0, {}},
      {FillMethod::Radial360, FillOrigin::Bottom, true, 0.125f, 0.125f, {0, 0, 50, 50}},
      {FillMethod::Radial360, FillOrigin::Bottom, true, 0.5f, 0.5f, {0, 0, 50, 100}},
      {FillMethod::Radial360, FillOrigin::Bottom, false, 0.5f, 0.5f, {50, 0, 50, 100}},
      {FillMethod::Radial360, FillOrigin::Top, true, 0.5f, 0.5f, {50, 0, 50, 100}},
      {FillMethod::Radial360, FillOrigin::Bottom, true, 1, 1, {0, 0, 100, 100}},
      {FillMethod::Radial360, FillOrigin::Left, true, 1.5f, 1, {0, 0, 100, 100}},  // clamped
  };
  for (auto& c : cases) {
    Image img;
    img.type = ImageType::Filled;
    img.fillMethod = c.method, img.fillOrigin = c.origin, img.fillClockwise = c.clockwise, img.fillAmount = c.amount;
    std::vector<Quad2D> quads;
    // The image stands alone, without canvas or engine: all that Populate is given is a rect and a
    // scale.
    img.Populate({{0, 0, 100, 100}, {1, 1}}, quads);
    std::string what = std::to_string(int(c.method)) + "/" + std::to_string(int(c.origin)) + " at " +
                       std::to_string(c.amount) + (c.clockwise ? " cw" : " ccw");
    float area = 0;
    // The bounds start inside out, so the first corner replaces all four of them.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (auto& q : quads) {
      area += Area(q);
      for (int k = 0; k < 4; ++k) {
        Vec2 p = q.corners[k];
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        EXPECT_NEAR(q.uvs[k].x, p.x / 100, 1e-5f) << what;  // the picture is cut, never squeezed
        EXPECT_NEAR(q.uvs[k].y, p.y / 100, 1e-5f) << what;
      }
    }
    // The area is summed over the quads, so overlapping pieces would push it above the expected
    // share even where the bounds look right.
    EXPECT_NEAR(area / 10000, c.area, 1e-4f) << what;
    // With no quads the bounds still hold their starting values and mean nothing, so the case ends
    // here once an area of 0 is confirmed as the expected one.
    if (quads.empty()) {
      EXPECT_EQ(c.area, 0) << what;
      continue;
    }
    ExpectRect({x0, y0, x1 - x0, y1 - y0}, c.bounds, what);
  }
}

TEST(UiImage, SlicedCornersKeepTheirSizeAndShrinkOnlyWhenTheRectIsTooSmall) {
  Texture texture(100, 100);
  Sprite sprite;
  sprite.texture = &texture;
  sprite.size = {100, 100};
  sprite.border = {20, 20, 20, 20};
  // The border is 20 of the sprite's 100 pixels, so its uv ends at 0.2 whatever its size on
  // screen. At scale 0.5 it is 10 wide. In a rect 30 wide the two borders would need 40, so both
  // shrink by 30/40 to 15; the middle column is then empty and 2 columns by 3 rows leave 6 quads.
  const struct {
    Rect2D rect;
    float unit, left, uvLeft;  // the first column's width, and where its uv ends
    size_t quads;  // an empty middle column draws nothing
  } cases[] = {
      {{0, 0, 300, 200}, 1, 20, 0.2f, 9}, {{0, 0, 300, 200}, 0.5f, 10, 0.2f, 9}, {{0, 0, 30, 200}, 1, 15, 0.2f, 6}};
  for (auto& c : cases) {
    Image img;
    img.sprite = &sprite;
    img.type = ImageType::Sliced;
    std::vector<Quad2D> quads;
    img.Populate({c.rect, {c.unit, c.unit}}, quads);
    ASSERT_EQ(quads.size(), c.quads);
    // Corner 2 lies on the right side of its quad: for the first quad that is where the left
    // column ends, and for the last one the right edge of the whole rect.
    EXPECT_NEAR(quads[0].corners[2].x, c.left, 1e-4f);
    EXPECT_NEAR(quads[0].uvs[2].x, c.uvLeft, 1e-4f);
    EXPECT_NEAR(quads.back().corners[2].x, c.rect.width, 1e-4f);
    EXPECT_NEAR(quads.back().uvs[2].x, 1, 1e-4f);
  }
}

TEST(UiImage, EveryBuiltInSpriteIsInTheOneAtlas) {
  const Texture* atlas = BuiltinSpriteAtlas().GetTexture();
  // Stops the test here, since with a null atlas the sprites would compare equal to it by having
  // no texture either.
  ASSERT_NE(atlas, nullptr);
  for (int i = 0; i < int(BuiltinSprite::Count); ++i) {
    const Sprite* s = GetBuiltinSprite(BuiltinSprite(i));
    ASSERT_NE(s, nullptr) << i;
    EXPECT_EQ(s->texture, atlas) << s->name;
    EXPECT_GE(s->uv.x, 0) << s->name;
    EXPECT_GE(s->uv.y, 0) << s->name;
    EXPECT_LE(s->uv.x + s->uv.width, 1) << s->name;
    EXPECT_LE(s->uv.y + s->uv.height, 1) << s->name;
    EXPECT_LE(s->border.x + s->border.z, s->size.x) << s->name;  // the pill has no straight middle
    EXPECT_LE(s->border.y + s->border.w, s->size.y) << s->name;
    EXPECT_EQ(s->name, BuiltinSpriteName(BuiltinSprite(i)));
  }
  // Count is one past the last sprite, and asking for it gives null instead of reading beyond the
  // table.
  EXPECT_EQ(GetBuiltinSprite(BuiltinSprite::Count), nullptr);
}

// ---- Text ----

float TextWidth(const Font& font, const char* text, float size) {
  return LayoutText(font, DecodeUtf8(text), {1e6f, 1e6f}, {size}).width;
}

TEST(UiText, LinesWrapAtSpacesAndBreakOnlyTooLongWords) {
  Font* font = Font::Default();
  ASSERT_TRUE(font->IsValid()) << "font missing: " << Font::DefaultPath();
  const float size = 40, wide = 2000;
  // One pixel of slack, so that rounding cannot push the second word off the line it is meant to
  // fit on.
  const float twoWords = TextWidth(*font, "one two", size) + 1;
  const float longWord = TextWidth(*font, "abcdefghijkl", size);
  // The long word gets 0.45 of its width per line: two lines hold at most 0.9 of it, so it takes a
  // third. An empty line between two newlines counts, which makes "a, b, nothing, c" four lines. A
  // rect narrower than a letter still places one letter on each line and reports that it does not
  // fit.
  const struct {
    const char* what;
    const char* text;
    Vec2 rect;
    bool wrap;
    int lines;
    bool fits;
  } cases[] = {
      {"one line", "one two three", {wide, 200}, true, 1, true},
      {"wraps at the space that fits", "one two three", {twoWords, 400}, true, 2, true},
      {"newlines", "a\nb\n\nc", {wide, 400}, true, 4, true},
      {"no wrap overflows", "one two three", {twoWords, 400}, false, 1, false},
      {"too tall", "one two three", {twoWords, size}, true, 2, false},
      {"a word too long is cut", "abcdefghijkl", {longWord * 0.45f, 400}, true, 3, true},
      {"narrower than a letter", "abc", {10, 400}, true, 3, false},
      {"empty", "", {wide, 200}, true, 0, true},
  };
  for (auto& c : cases) {
    TextLayout layout = LayoutText(*font, DecodeUtf8(c.text), c.rect, {size, HAlign::Left, VAlign::Top, c.wrap, 1});
    EXPECT_EQ(layout.lines, c.lines) << c.what;
    EXPECT_EQ(layout.fits, c.fits) << c.what;
    // Without wrapping, or when the text does not fit, glyphs may run past the edge, so the check
    // below would not hold.
    if (!c.wrap || !c.fits) continue;
    // The advance is a fraction of the font size, so it is multiplied by the size to get pixels.
    for (auto& g : layout.glyphs) EXPECT_LE(g.pen.x + g.glyph->advance * size, c.rect.x + 0.5f) << c.what;
  }
}

TEST(UiText, LinesAlignInTheirRect) {
  Font* font = Font::Default();
  ASSERT_TRUE(font->IsValid()) << "font missing: " << Font::DefaultPath();
  const float size = 40, w = 600, h = 300;
  const float ascent = font->Ascent() * size, descent = font->Descent() * size;
  const float lineHeight = font->LineHeight() * size;
  const std::u32string text = DecodeUtf8("Hi\nHello");
  TextLayout left = LayoutText(*font, text, {w, h}, {size, HAlign::Left, VAlign::Top, true, 1});
  ASSERT_EQ(left.lines, 2);
  const float firstWidth = LayoutText(*font, DecodeUtf8("Hi"), {w, h}, {size}).width;
  const float secondWidth = LayoutText(*font, DecodeUtf8("Hello"), {w, h}, {size}).width;
  // From the top of the first line to the bottom of the second: one line's ascent and descent plus
  // one step between baselines. The descent is negative, being below the baseline, so it is
  // subtracted.
  const float blockHeight = ascent - descent + lineHeight;
  // y grows upwards, so the first baseline is the top of the block less the ascent. That top is h
  // for Top, blockHeight for Bottom and (h + blockHeight) / 2 for Middle: a block 100 high in a
  // rect of 300 would have its top at 200.
  const struct {
    HAlign h;
    VAlign v;
    float firstX, secondX, firstBaseline;
  } cases[] = {
      {HAlign::Left, VAlign::Top, 0, 0, h - ascent},
      {HAlign::Center, VAlign::Middle, (w - firstWidth) / 2, (w - secondWidth) / 2, (h + blockHeight) / 2 - ascent},
      {HAlign::Right, VAlign::Bottom, w - firstWidth, w - secondWidth, blockHeight - ascent},
  };
  for (auto& c : cases) {
    TextLayout layout = LayoutText(*font, text, {w, h}, {size, c.h, c.v, true, 1});
    // Two glyphs for "Hi" and five for "Hello"; the newline makes none. Glyph 2 is therefore the
    // first of the second line, and the checks below rely on that index.
    ASSERT_EQ(layout.glyphs.size(), 7u);
    EXPECT_NEAR(layout.glyphs[0].pen.x, c.firstX, 1e-3f) << int(c.h);
    EXPECT_NEAR(layout.glyphs[2].pen.x, c.secondX, 1e-3f) << int(c.h);
    EXPECT_NEAR(layout.glyphs[0].pen.y, c.firstBaseline, 1e-3f) << int(c.v);
    EXPECT_NEAR(layout.glyphs[2].pen.y, c.firstBaseline - lineHeight, 1e-3f) << int(c.v);
  }
}

TEST(UiText, BestFitShrinksUntilTheTextFits) {
  ASSERT_TRUE(Font::Default()->IsValid());
  Text text;
  text.text = "A rather long label that cannot fit";
  text.fontSize = 80;
  text.minFontSize = 10;
  text.bestFit = true;
  const UiFrame frame{{0, 0, 300, 100}, {1, 1}};
  float used = 0;
  const TextLayout& layout = text.Layout(frame, &used);
  EXPECT_TRUE(layout.fits);
  // The size really used must be below the 80 asked for, or nothing was shrunk, and not below the
  // minimum of 10.
  EXPECT_LT(used, 80);
  EXPECT_GE(used, 10);
  std::vector<Quad2D> quads;
  text.outline = true;
  text.Populate(frame, quads);
  EXPECT_EQ(quads.size(), layout.glyphs.size() * 2);  // outline under each glyph
}

}  // namespace

// The tiled fill skips and fills whole tiles by the distance at their centre; every built-in
// picture must come out as a fill of every pixel would paint it.
TEST(SpritePainter, TiledFillsPaintTheBuiltinArtAsEveryPixelWould) {
  for (int i = 0; i < int(BuiltinSprite::Count); ++i) {
    auto which = BuiltinSprite(i);
    int w = 0, h = 0, w2 = 0, h2 = 0;
    std::vector<uint8_t> tiled = PaintBuiltinSprite(which, false, &w, &h);
    std::vector<uint8_t> exact = PaintBuiltinSprite(which, true, &w2, &h2);
    ASSERT_EQ(tiled.size(), exact.size()) << BuiltinSpriteName(which);
    int worst = 0;
    for (size_t k = 0; k < tiled.size(); ++k) worst = std::max(worst, std::abs(int(tiled[k]) - int(exact[k])));
    // The bytes are compared channel by channel, and one step out of 255 is allowed for rounding.
    EXPECT_LE(worst, 1) << BuiltinSpriteName(which);
  }
}

// Cached pictures come back as painted; a damaged, short or foreign file is painted again, and
// a folder that cannot be written costs only the cache.
TEST(ArtCache, PicturesAreReadBackAndBadFilesArePaintedAgain) {
  // The process id is in the name so that test runs going on at the same time do not share a
  // cache, and anything left under that name is removed first.
  std::string folder = ::testing::TempDir() + "art_cache_test_" + std::to_string(::getpid());
  std::filesystem::remove_all(folder);
  art_cache::SetFolder(folder);
  int painted = 0;
  // Makes a new atlas on each call, so nothing in memory is reused and a second picture can come
  // from the file alone. The counter inside the painter tells whether it was painted or read.
  auto build = [&painted] {
    SpriteAtlas atlas;
    atlas.Add("dot", 16, 16, [&painted] {
      ++painted;
      SpritePainter p(16, 16);
      p.Fill([](Vec2 q) { return sdf::Circle(q, {0.5f, 0.5f}, 0.4f); }, Color::Hex(0xff0000));
      return p.Rgba();
    });
    atlas.Build(64, "dot");
    const Texture* t = atlas.GetTexture();
    // Copies the pixels, four bytes each, because the atlas and its texture are gone when the
    // function returns.
    return std::vector<uint8_t>(t->Pixels(), t->Pixels() + size_t(t->Width()) * t->Height() * 4);
  };
  std::vector<uint8_t> first = build();
  EXPECT_EQ(build(), first);
  EXPECT_EQ(painted, 1) << "the second atlas is read back";
  const std::string file = folder + "/dot.art";
  const struct {
    const char* what;
    std::function<void()> damage;
  } cases[] = {
      {"cut short", [&] { std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2); }},
      {"longer", [&] { std::ofstream(file, std::ios::app) << "x"; }},
      {"another version", [&] {
         // Opened for reading and writing so that one byte is changed in place; opening for
         // writing alone would empty the file. The length stays right, so the damage has to be
         // noticed from the contents.
         std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
         f.seekp(10);
         f.put('#');
       }},
      {"not ours", [&] { std::ofstream(file) << "hello"; }},
  };
  for (auto& c : cases) {
    // Starts from a good file each time, because the round before ended with the picture painted
    // and saved again.
    c.damage();
    int before = painted;
    EXPECT_EQ(build(), first) << c.what;
    // Exactly one painting for the damaged file. The second build below must add none, which shows
    // that the bad file was replaced and not merely passed over.
    EXPECT_EQ(painted, before + 1) << c.what;
    EXPECT_EQ(build(), first) << c.what << ": the fresh picture is kept again";
    EXPECT_EQ(painted, before + 1) << c.what;
  }
  std::filesystem::remove_all(folder);
  // A plain file takes the folder's place, so the folder cannot be made whatever rights the tests
  // run with. Both builds must still give the right picture, with one warning between them.
  std::ofstream(folder) << "a file where the folder should be";
  LogCapture log;
  EXPECT_EQ(build(), first);
  EXPECT_EQ(build(), first);
  int warnings = 0;
  for (const std::string& line : log.Texts()) warnings += line.find("Art cache: cannot write") != std::string::npos;
  EXPECT_EQ(warnings, 1);
  // The folder setting outlives this test, so it must not go on naming the path that is deleted
  // next.
  art_cache::SetFolder("");
  std::filesystem::remove(folder);
}
