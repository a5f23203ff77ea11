#include "game/hud/hud_ui_kit.h"

#include <memory>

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

// PoseOnShow goes on last because its OnEnable looks up the Animator and steps it, so the animator
// and its default state must already be there.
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

engine::Object* Node(engine::Object* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size) {
  engine::Object* o = parent->CreateChild(name);
  o->AddComponent<engine::RectTransform>()->Place(anchor, pos, size);
  return o;
}

engine::Object* FullScreen(engine::Object* parent, const std::string& name) {
  engine::Object* o = parent->CreateChild(name);
  o->AddComponent<engine::RectTransform>()->Stretch();
  return o;
}

engine::Image* Picture(engine::Object* parent, const std::string& name, const engine::Sprite* sprite, Vec2 anchor,
                       Vec2 pos, Vec2 size, Color color) {
  auto* img = Node(parent, name, anchor, pos, size)->AddComponent<engine::Image>();
  img->sprite = sprite;
  img->color = color;
  // Keeps art undistorted in a box of another shape; Panel turns this off again.
  img->preserveAspect = true;
  img->raycastTarget = false;
  return img;
}

engine::Image* Panel(engine::Object* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size, Color color,
                     bool shadow) {
  if (shadow) {
    // Created before the panel so that it lies behind it. A panel of 600 by 400 gets a shadow of
    // 660 by 460, set 12 units lower.
    auto* s = Picture(parent, name + "Shadow", Builtin(engine::BuiltinSprite::PanelShadow), anchor,
                      {pos.x, pos.y - 12}, {size.x + 60, size.y + 60}, Color::Hex(0x000000, 0.35f));
    s->type = engine::ImageType::Sliced;
    s->preserveAspect = false;
  }
  auto* img = Picture(parent, name, Builtin(engine::BuiltinSprite::Panel), anchor, pos, size, color);
  img->type = engine::ImageType::Sliced;
  // A sliced sprite has to fill the whole size given, whatever its own proportions.
  img->preserveAspect = false;
  return img;
}

engine::Text* Label(engine::Object* parent, const std::string& name, const std::string& text, Vec2 anchor, Vec2 pos,
                    Vec2 size, float fontSize, Color color, bool outline) {
  auto* t = Node(parent, name, anchor, pos, size)->AddComponent<engine::Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->color = color;
  t->outline = outline;
  t->shadow = outline;
  t->bestFit = true;
  // Text too long for its box may shrink, but not below half the asked size: 84 stops at 42.
  t->minFontSize = fontSize * 0.5f;
  t->raycastTarget = false;
  return t;
}

engine::Button* MakeButton(engine::Object* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size,
                           const ButtonLook& look, std::function<void()> onClick) {
  engine::Object* o = Node(parent, name, anchor, pos, size);
  // The face keeps its default raycast setting, unlike the icon and label, because it is the part
  // that receives the tap.
  auto* face = o->AddComponent<engine::Image>();
  face->sprite = Builtin(engine::BuiltinSprite::Button);
  face->type = engine::ImageType::Sliced;
  face->color = look.face;
  auto* button = o->AddComponent<engine::Button>();
  AddCall(button->onClick, std::move(onClick));
  float iconSize = size.y * 0.55f;
  // With an icon the label moves right by textX and loses twice that in width, so its right edge
  // stays 30 units inside the face. Without one it is centred.
  float textX = look.icon ? iconSize * 0.55f : 0;
  if (look.icon) Picture(o, "Icon", look.icon, kCenter, {-size.x / 2 + iconSize * 0.5f + 40, 6}, {iconSize, iconSize});
  if (!look.text.empty())
    Label(o, "Label", look.text, kCenter, {textX, 6}, {size.x - 60 - textX * 2, size.y * 0.8f}, look.fontSize);
  return button;
}

// Relies on the child name "Icon" that MakeButton gives; a button without an icon is left as it
// is. A size of 100 sits 8 units above the middle.
void CenterIcon(engine::Object* button, float size) {
  if (engine::Object* icon = button->FindChild("Icon")) {
    auto* rt = icon->GetComponent<engine::RectTransform>();
    rt->anchoredPosition = {0, size * 0.08f};
    rt->sizeDelta = {size, size};
  }
}

engine::Button* TapCatcher(engine::Object* parent, const std::string& name, std::function<void()> onClick) {
  engine::Object* o = FullScreen(parent, name);
  auto* hit = o->AddComponent<engine::Image>();
  hit->color = Color(1, 1, 1, 0);  // hit anywhere, drawn nowhere
  auto* button = o->AddComponent<engine::Button>();
  // Keeps the full-screen rect from changing size under a press.
  button->pressScale = 1;
  AddCall(button->onClick, std::move(onClick));
  return button;
}

engine::Button* PressCatcher(engine::Object* parent, const std::string& name, std::function<void()> onPress) {
  engine::Button* catcher = TapCatcher(parent, name, std::move(onPress));
  catcher->clickOnPress = true;
  return catcher;
}

// Only a visual: the label takes no taps, so the tap itself has to be handled elsewhere, for
// instance by a TapCatcher.
engine::Object* TapPrompt(engine::Object* parent, const std::string& name, const std::string& text, float y) {
  engine::Object* o = Node(parent, name, kBottom, {0, y}, {900, 140});
  Label(o, "Text", text, kCenter, {0, 0}, {900, 140}, 84);
  AddPulse(o, 0.07f, 0.9f);
  return o;
}

// With delay 0.5 and from 0.2 the keys are 0 at 0 s, 0.2 at 0.5 s, 1.12 at 0.72 s and 1 at 0.9 s.
// Without a delay the clip starts straight at from.
engine::Animator* AddPop(engine::Object* o, float delay, float from, std::function<void()> onShown) {
  auto clip = std::make_shared<engine::AnimationClip>("appear", delay + 0.4f, false);
  clip->Scale("", 0, Size(delay > 0 ? 0 : from));
  if (delay > 0) clip->Scale("", delay, Size(from));
  clip->Scale("", delay + 0.22f, Size(1.12f)).Scale("", delay + 0.4f, Size(1));
  // Sits on the last key, so onShown runs once the object has settled at full size.
  if (onShown) clip->AddEvent(delay + 0.4f, "shown", std::move(onShown));
  return AnimatorWith(o, "appear", clip);
}

engine::Animator* AddPulse(engine::Object* o, float amount, float period) {
  auto clip = std::make_shared<engine::AnimationClip>("pulse", period, true);
  // The first and last keys are equal, so the loop has no jump. Amount 0.07 over 0.9 seconds peaks
  // at 1.07 after 0.45.
  clip->Scale("", 0, Size(1)).Scale("", period / 2, Size(1 + amount)).Scale("", period, Size(1));
  return AnimatorWith(o, "pulse", clip);
}

}  // namespace game::ui
