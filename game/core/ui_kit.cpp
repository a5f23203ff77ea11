/*
 * Builds widgets as objects with components attached, with small builders feeding larger ones:
 * Node and Fill place a rect, AddPicture and AddText put a graphic on it, and Panel, Card and
 * ButtonFace combine these. No state is kept between calls; callers get plain pointers into the
 * object tree. Child names matter, because CenterIcon later finds the icon by the name the button
 * layouts gave it. AddPop and AddPulse write a scale clip in code and attach it through
 * AnimatorWith.
 */
#include "game/core/ui_kit.h"

#include <algorithm>
#include <memory>

#include "engine/ui/canvas.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/rect_transform.h"

namespace game::ui {

namespace {

// Writes the first pose of the animation as soon as the object is shown, so a pop never
// flashes at full size for the frame before the animator's first update.
class PoseOnShow : public engine::Component {
 public:
  void OnEnable() override {
    if (auto* a = object()->GetComponent<engine::Animator>()) a->Step(0);
  }
};

// Each call adds another Animator, and both AddPop and AddPulse drive the object's own scale, so
// give one object a pop or a pulse, not both. To combine them, put one on a parent.
engine::Animator* AnimatorWith(engine::Object* o, const std::string& state, std::shared_ptr<engine::AnimationClip> clip) {
  auto* anim = o->AddComponent<engine::Animator>();
  anim->AddState(state, std::move(clip));
  anim->SetDefaultState(state);
  o->AddComponent<PoseOnShow>();
  return anim;
}

engine::Vec3 Size(float s) { return {s, s, 1}; }

}  // namespace

const engine::Sprite* Builtin(engine::BuiltinSprite which) { return engine::GetBuiltinSprite(which); }

namespace {

engine::Object* MakeCanvas(engine::Object* o, int sortOrder) {
  o->AddComponent<engine::Canvas>()->sortOrder = sortOrder;
  o->AddComponent<engine::GraphicRaycaster>();
  return o;
}

}  // namespace

engine::Object* AddCanvas(engine::Object* parent, const std::string& name, int sortOrder) {
  return MakeCanvas(parent->CreateChild(name), sortOrder);
}

engine::Object* AddCanvas(engine::Scene& scene, const std::string& name, int sortOrder) {
  return MakeCanvas(scene.CreateObject(name), sortOrder);
}

engine::Object* Node(engine::Object* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size) {
  engine::Object* o = parent->CreateChild(name);
  o->AddComponent<engine::RectTransform>()->Place(anchor, pos, size);
  return o;
}

engine::Object* Fill(engine::Object* parent, const std::string& name, float inset) {
  engine::Object* o = parent->CreateChild(name);
  o->AddComponent<engine::RectTransform>()->Stretch(inset);
  return o;
}

engine::Object* HSpan(engine::Object* parent, const std::string& name, float left, float right, float y, float height) {
  engine::Object* o = parent->CreateChild(name);
  auto* rt = o->AddComponent<engine::RectTransform>();
  rt->anchorMin = {0, 0.5f};
  rt->anchorMax = {1, 0.5f};
  // Unequal insets shift the centre by half their difference. In a parent 1000 wide, left 100 and
  // right 40 give a width of 860 centred 30 to the right, so the rect spans 100 to 960.
  rt->anchoredPosition = {(left - right) / 2, y};
  rt->sizeDelta = {-(left + right), height};
  return o;
}

engine::Image* AddPicture(engine::Object* o, const engine::Sprite* sprite, Color color, PictureOptions options) {
  auto* img = o->AddComponent<engine::Image>();
  img->sprite = sprite;
  img->color = color;
  img->raycastTarget = options.takesTaps;
  // Only border.x decides whether the picture is sliced. A sliced picture is meant to stretch to
  // its box, so keepAspect has no effect on it.
  if (sprite && sprite->border.x > 0)
    img->type = engine::ImageType::Sliced;
  else
    img->preserveAspect = options.keepAspect;
  return img;
}

engine::Image* Picture(engine::Object* parent, const std::string& name, const engine::Sprite* sprite, Vec2 anchor,
                       Vec2 pos, Vec2 size, Color color, PictureOptions options) {
  return AddPicture(Node(parent, name, anchor, pos, size), sprite, color, options);
}

engine::Image* Pill(engine::Object* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size, Color color) {
  engine::Image* img = Picture(parent, name, Builtin(engine::BuiltinSprite::Pill), anchor, pos, size, color);
  // The shorter side is the thickness, so an upright pill gets round ends too.
  RoundEnds(*img, size.y < size.x ? size.y : size.x);
  return img;
}

void RoundEnds(engine::Image& pill, float thickness) {
  // The scaled border becomes half the thickness: a border of 50 on a bar 60 thick gives 0.6, so
  // 30 units at each end. The test on the border also prevents division by zero. Call this again
  // if the bar's thickness changes.
  if (pill.sprite && pill.sprite->border.x > 0) pill.sliceScale = thickness / (2 * pill.sprite->border.x);
}

engine::Image* Panel(engine::Object* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size, Color color,
                     bool shadow) {
  // The shadow is created first so that it lies behind the panel. It is a sibling, so moving or
  // hiding the returned panel later leaves the shadow where it was; use Card when they must go
  // together. With a kCenter anchor it reaches 18 units above the panel and 42 below.
  if (shadow)
    Picture(parent, name + "Shadow", Builtin(engine::BuiltinSprite::PanelShadow), anchor, {pos.x, pos.y - 12},
            {size.x + 60, size.y + 60}, Color::Hex(0x000000, 0.35f));
  return Picture(parent, name, Builtin(engine::BuiltinSprite::Panel), anchor, pos, size, color);
}

engine::Object* Card(engine::Object* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size, Color color,
                     bool takesTaps) {
  engine::Object* holder = Node(parent, name, anchor, pos, size);
  // A negative inset grows the rect: the shadow reaches 30 units past the holder on each side,
  // then moves down 16, leaving 14 showing above and 46 below.
  engine::Object* shadow = Fill(holder, "Shadow", -30);
  shadow->GetComponent<engine::RectTransform>()->anchoredPosition = {0, -16};
  AddPicture(shadow, Builtin(engine::BuiltinSprite::PanelShadow), Color(0, 0, 0, 0.3f));
  // Taps land on the face, not on the holder, which has no graphic of its own.
  AddPicture(Fill(holder, "Face"), Builtin(engine::BuiltinSprite::Panel), color, {.takesTaps = takesTaps});
  return holder;
}

PillBar AddPillBar(engine::Object* parent, Vec2 pos, Vec2 size, Vec2 fillSize, Color back, Color fill) {
  PillBar bar;
  bar.back = Picture(parent, "Back", Builtin(engine::BuiltinSprite::Pill), kCenter, pos, size, back);
  // The fill stretches over this inner box rather than the track, so a full bar measures fillSize
  // and the rim of the track stays visible around it. The returned fill is the rect to hand to
  // FillSlider.
  engine::Object* area = Node(bar.back->object(), "FillArea", kCenter, {0, 0}, fillSize);
  engine::Image* image = AddPicture(Fill(area, "Fill"), Builtin(engine::BuiltinSprite::Pill), fill);
  bar.fill = image->object()->GetComponent<engine::RectTransform>();
  return bar;
}

engine::Slider* FillSlider(engine::Object* o, engine::RectTransform* fill) {
  auto* slider = o->AddComponent<engine::Slider>();
  slider->interactable = false;
  slider->fillRect = fill;
  return slider;
}

namespace {

engine::Text* AddText(engine::Object* o, const std::string& text, float fontSize, Color color, bool outline,
                      TextFit fit) {
  auto* t = o->AddComponent<engine::Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->color = color;
  t->outline = outline;
  t->shadow = outline;
  // A label of size 84 may shrink to 42 and no further.
  if (fit == TextFit::Shrink) {
    t->bestFit = true;
    t->minFontSize = fontSize * 0.5f;
  }
  // Text lets taps through, so a label on a button does not take the press from the face under it.
  t->raycastTarget = false;
  return t;
}

}  // namespace

engine::Text* Label(engine::Object* parent, const std::string& name, const std::string& text, Vec2 anchor, Vec2 pos,
                    Vec2 size, float fontSize, Color color, bool outline, TextFit fit) {
  return AddText(Node(parent, name, anchor, pos, size), text, fontSize, color, outline, fit);
}

engine::Text* Label(engine::Object* parent, const std::string& name, const std::string& text, float fontSize,
                    Color color, bool outline, TextFit fit) {
  return AddText(Fill(parent, name), text, fontSize, color, outline, fit);
}

namespace {

// The icon at the face's left end, the text centred in the rest.
void IconAtLeft(engine::Object* o, Vec2 size, const ButtonLook& look, bool outline) {
  // On a 600x160 face the icon is 88 wide and starts 40 units in from the left. The text box is
  // centred at about 48 and runs from about -173, where the icon ends, to 270, 30 short of the
  // right edge. Without an icon textX is 0 and the text is centred on the face.
  float iconSize = size.y * 0.55f;
  float textX = look.icon ? iconSize * 0.55f : 0;
  if (look.icon)
    Picture(o, "Icon", look.icon, kCenter, {-size.x / 2 + iconSize * 0.5f + 40, 6}, {iconSize, iconSize}, look.textColor);
  if (!look.text.empty())
    Label(o, "Label", look.text, kCenter, {textX, 6}, {size.x - 60 - textX * 2, size.y * 0.8f}, look.fontSize,
          look.textColor, outline);
}

// The icon and the text centred as one group; the text's width is a guess from its length.
void Centred(engine::Object* o, Vec2 size, const ButtonLook& look, bool outline) {
  bool icon = look.icon != nullptr;
  bool text = !look.text.empty();
  float iconSize = icon ? size.y * 0.62f : 0;
  float gap = icon && text ? 24 : 0;
  float textWidth = text ? size.x - iconSize - gap - 40 : 0;
  // Next to an icon the text box must hug the text, or the pair would look off centre; text alone
  // keeps the full room and needs no guess. On a 600x160 face with "PLAY" at size 64, the room is
  // about 437 but the guess is 169. With the 99 wide icon and the gap of 24 the group is about 292
  // wide, so it starts at -146.
  if (icon && text) textWidth = std::min(textWidth, look.fontSize * 0.66f * static_cast<float>(look.text.size()));
  float left = -(iconSize + gap + textWidth) / 2;
  if (icon) Picture(o, "Icon", look.icon, kCenter, {left + iconSize / 2, 4}, {iconSize, iconSize}, look.textColor);
  if (text) {
    // Raised a little: the face sits above the button's lip.
    engine::Object* box = Node(o, "Label", kCenter, {left + iconSize + gap + textWidth / 2, 5}, {textWidth, size.y - 28});
    // The box width is only an estimate, so wrapping is off to keep a slightly wider text from
    // breaking onto a second line.
    Label(box, "Text", look.text, look.fontSize, look.textColor, outline)->wordWrap = false;
  }
}

}  // namespace

engine::Object* ButtonFace(engine::Object* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size,
                           const ButtonLook& look) {
  engine::Object* o = Node(parent, name, anchor, pos, size);
  // The face is the part that takes taps, and MakeButton adds its button component to this same
  // object.
  AddPicture(o, Builtin(look.shape), look.face, {.takesTaps = true});
  // Only exact white counts; a slightly tinted white gets neither outline nor shadow.
  bool outline = look.textColor == Color::White();
  switch (look.layout) {
    case ButtonLayout::IconAtLeft: IconAtLeft(o, size, look, outline); break;
    case ButtonLayout::Centred: Centred(o, size, look, outline); break;
    // This layout shows no icon, even when the look has one.
    case ButtonLayout::FullFace:
      AddText(Fill(o, "Text", 12), look.text, look.fontSize, look.textColor, outline, TextFit::Keep);
      break;
  }
  return o;
}

void CenterIcon(engine::Object* button, float size) {
  // Overrides the place and size the layout chose, so call it after the button is built. A button
  // without an "Icon" child is left as it is. Size 100 puts the icon 8 units above the middle.
  if (engine::Object* icon = button->FindChild("Icon")) {
    auto* rt = icon->GetComponent<engine::RectTransform>();
    rt->anchoredPosition = {0, size * 0.08f};
    rt->sizeDelta = {size, size};
  }
}

engine::Button* TapCatcher(engine::Object* parent, const std::string& name, std::function<void()> onClick) {
  engine::Object* o = Fill(parent, name);
  auto* hit = o->AddComponent<engine::Image>();
  hit->color = Color(1, 1, 1, 0);  // hit anywhere, drawn nowhere
  auto* button = o->AddComponent<engine::Button>();
  // At a press scale of 1 the catcher keeps its full size while held, and so does anything placed
  // under it.
  button->pressScale = 1;
  AddCall(button->onClick, std::move(onClick));
  return button;
}

engine::Button* PressCatcher(engine::Object* parent, const std::string& name, std::function<void()> onPress) {
  // Only the moment of the call differs from TapCatcher: onPress still goes into the button's
  // onClick list.
  engine::Button* catcher = TapCatcher(parent, name, std::move(onPress));
  catcher->clickOnPress = true;
  return catcher;
}

engine::Object* TapPrompt(engine::Object* parent, const std::string& name, const std::string& text, float y) {
  engine::Object* o = Node(parent, name, kBottom, {0, y}, {900, 140});
  Label(o, "Text", text, kCenter, {0, 0}, {900, 140}, 84);
  // The pulse sits on the holder, so the label inside grows and shrinks with it.
  AddPulse(o, 0.07f, 0.9f);
  return o;
}

engine::Animator* AddPop(engine::Object* o, float delay, float from, std::function<void()> onShown) {
  // The pop itself takes 0.4 seconds after the delay. With a delay of 0.5 and from at 0.2 the keys
  // are 0 at 0, 0.2 at 0.5, 1.12 at 0.72 and 1 at 0.9.
  auto clip = std::make_shared<engine::AnimationClip>("appear", delay + 0.4f, false);
  clip->Scale("", 0, Size(delay > 0 ? 0 : from));
  // Without a delay the key at time 0 already holds the starting size, and a second key at the
  // same time is not needed.
  if (delay > 0) clip->Scale("", delay, Size(from));
  clip->Scale("", delay + 0.22f, Size(1.12f)).Scale("", delay + 0.4f, Size(1));
  // The event sits on the clip's last instant, so onShown runs once the object is at full size,
  // and again after each later showing.
  if (onShown) clip->AddEvent(delay + 0.4f, "shown", std::move(onShown));
  return AnimatorWith(o, "appear", clip);
}

engine::Animator* AddPulse(engine::Object* o, float amount, float period) {
  auto clip = std::make_shared<engine::AnimationClip>("pulse", period, true);
  // The first and last keys are equal so that the loop closes without a jump. An amount of 0.07
  // peaks at 1.07 halfway through the period.
  clip->Scale("", 0, Size(1)).Scale("", period / 2, Size(1 + amount)).Scale("", period, Size(1));
  return AnimatorWith(o, "pulse", clip);
}

}  // namespace game::ui
