// The UI half of the showcase: a panel with every widget on the 1080x1920 canvas.
#include <string>

#include "engine/ui/builtin_sprites.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/core/ui_kit.h"
#include "game/scenes/scenes.h"

namespace game {
namespace {

using namespace engine;

const Color kDark = Color::Hex(0x1d2b4a, 0.55f);

// The showcase's widgets scale about their centres (the button's pop) and take taps, as bare
// engine widgets do.
void Centre(Object* o) { o->GetComponent<RectTransform>()->pivot = {0.5f, 0.5f}; }

// Positions are those of the picture's centre, because the pivot is moved there. A pill 330 wide
// at x 205 from the left edge therefore begins at 40.
Image* Picture(Object* parent, const char* name, BuiltinSprite s, Vec2 anchor, Vec2 pos, Vec2 size,
               Color c = Color::White()) {
  Image* img = ui::Picture(parent, name, ui::Builtin(s), anchor, pos, size, c, {.takesTaps = true, .keepAspect = false});
  Centre(img->object());
  return img;
}

// Every label made here is named "Label", so keep the returned pointer, as the tap button does,
// instead of searching by name.
Text* Label(Object* parent, const std::string& text, float size, Vec2 anchor, Vec2 pos, Vec2 box,
            Color c = Color::White()) {
  Text* t = ui::Label(parent, "Label", text, anchor, pos, box, size, c, true, ui::TextFit::Keep);
  t->raycastTarget = true;
  Centre(t->object());
  return t;
}

// Counts its clicks on its own label, so a tap shows at once.
class TapCounter : public Component {
 public:
  Text* label = nullptr;
  // Counts before it writes, so the first tap reads "TAPPED 1". The label must be set before a
  // click can arrive.
  void Tapped() { label->text = "TAPPED " + std::to_string(++taps_); }

 private:
  int taps_ = 0;
};

// Both pills keep a margin of 40 from their side of the screen: 205 - 165 on the left and 210 -
// 170 on the right. Their texts are fixed samples.
void AddTopBar(Object* root) {
  Image* level = Picture(root, "Level", BuiltinSprite::Pill, {0, 1}, {205, -100}, {330, 100}, kDark);
  Label(level->object(), "SHOWCASE", 46, {0.5f, 0.5f}, {}, {320, 90});
  Image* cash = Picture(root, "Cash", BuiltinSprite::Pill, {1, 1}, {-210, -100}, {340, 100}, kDark);
  // The coin hangs over the pill's left end, from -40 to 80, and stands out 10 above and below.
  // The amount's box is shifted right by 40 so that it starts at 90, clear of the coin.
  Picture(cash->object(), "Coin", BuiltinSprite::Coin, {0, 0.5f}, {20, 0}, {120, 120});
  Label(cash->object(), "$12,345", 50, {0.5f, 0.5f}, {40, 0}, {240, 90});
}

void AddWidgetPanel(Object* root) {
  // Anchored to the bottom edge, it reaches from 170 to 870 above it and leaves 70 free on each
  // side of a canvas 1080 wide.
  Object* panel = Picture(root, "Panel", BuiltinSprite::Panel, {0.5f, 0}, {0, 520}, {940, 700},
                          Color::Hex(0xfff8ec, 0.94f))->object();
  Label(panel, "EVERY WIDGET", 64, {0.5f, 1}, {0, -70}, {800, 90}, Color::Hex(0xff5d73));
  const BuiltinSprite icons[] = {BuiltinSprite::Star, BuiltinSprite::Coin, BuiltinSprite::Pin,
                                 BuiltinSprite::FaceGreat, BuiltinSprite::FaceHappy, BuiltinSprite::FaceSad,
                                 BuiltinSprite::IconVideo, BuiltinSprite::IconShop};
  // The bound must match the icon list. A step of 110 with icons 96 wide leaves gaps of 14, and
  // the row runs evenly from -385 to 385. The last two, video and shop, are tinted blue.
  for (int i = 0; i < 8; ++i)
    Picture(panel, "Icon", icons[i], {0.5f, 1}, {-385.0f + i * 110.0f, -180}, {96, 96},
            i >= 6 ? Color::Hex(0x3c8dff) : Color::White());

  // A slider over a horizontal fill, and a radial fill beside it.
  Object* bar = Picture(panel, "Slider", BuiltinSprite::Pill, {0.5f, 0.5f}, {-90, 20}, {560, 56}, kDark)->object();
  Image* fill = Picture(bar, "Fill", BuiltinSprite::Pill, {0.5f, 0.5f}, {}, {}, Color::Hex(0x52d86a));
  // The fill was created with an empty size because its extent comes from here: the bar's own
  // rectangle with a margin of 8.
  fill->object()->GetComponent<RectTransform>()->Stretch(8);
  auto* slider = bar->AddComponent<Slider>();
  // Assigned before SetValue, so the slider already has its fill when the value arrives.
  slider->fillRect = fill->object()->GetComponent<RectTransform>();
  slider->SetValue(0.62f);
  Picture(panel, "RingBack", BuiltinSprite::Ring, {0.5f, 0.5f}, {330, 20}, {170, 170}, kDark);
  // Same place and size as the dark ring made just before it, which shows through as the unfilled
  // remainder.
  Image* ring = Picture(panel, "Ring", BuiltinSprite::Ring, {0.5f, 0.5f}, {330, 20}, {170, 170}, Color::Hex(0xffc933));
  ring->type = ImageType::Filled;
  ring->fillMethod = FillMethod::Radial360;
  ring->fillOrigin = FillOrigin::Top;
  // The text below is typed by hand and not derived from this amount, so change 0.65 and "65%"
  // together.
  ring->fillAmount = 0.65f;
  Label(ring->object(), "65%", 44, {0.5f, 0.5f}, {}, {150, 80});

  // A button that counts taps.
  Image* face = Picture(panel, "Button", BuiltinSprite::Button, {0.5f, 0}, {0, 150}, {620, 170}, Color::Hex(0x46c95b));
  auto* button = face->object()->AddComponent<Button>();
  auto* counter = face->object()->AddComponent<TapCounter>();
  // The label is stored before the click is connected, so Tapped has something to write to from
  // the first tap.
  counter->label = Label(face->object(), "TAP ME", 64, {0.5f, 0.5f}, {0, 6}, {560, 120});
  button->onClick.Add(counter, &TapCounter::Tapped);
}

}  // namespace

// The canvas comes first because both groups of widgets hang under its root. The event system is
// what delivers taps to the button; without it the widgets would be drawn but not respond.
void AddShowcaseUi(Scene& scene) {
  Object* root = ui::AddCanvas(scene, "Canvas");
  scene.CreateObject("EventSystem")->AddComponent<EventSystem>();
  AddTopBar(root);
  AddWidgetPanel(root);
}

}  // namespace game
