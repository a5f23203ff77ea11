/*
 * Provides the building blocks for the services' screens, plus small helpers to show, hide and
 * scale them. Node, HSpan and Fill create placed child objects, Picture and Label put graphics on
 * them, and Card and ButtonFace combine these into larger widgets. Nothing is remembered between
 * calls: new objects hang in the parent's tree, and callers keep the pointers they need. Pictures
 * ignore taps unless asked to take them, so decoration does not block the button beneath it.
 */
#include "game/services/ui/services_ui_kit.h"

#include <algorithm>

#include "engine/ui/canvas.h"
#include "engine/ui/graphic_raycaster.h"

namespace game::svcui {

using namespace engine;

Object* AddCanvas(Object* parent, const std::string& name, int sortOrder) {
  Object* o = parent->CreateChild(name);
  o->AddComponent<Canvas>()->sortOrder = sortOrder;
  o->AddComponent<GraphicRaycaster>();
  return o;
}

Object* Node(Object* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size) {
  Object* o = parent->CreateChild(name);
  o->AddComponent<RectTransform>()->Place(anchor, pos, size);
  return o;
}

Object* HSpan(Object* parent, const std::string& name, float left, float right, float y, float height) {
  Object* o = parent->CreateChild(name);
  auto* rt = o->AddComponent<RectTransform>();
  // The anchors sit on the parent's left and right edges, so sizeDelta is relative to the parent's
  // width. With left 40 and right 100 in a parent 1080 wide, the span is 940 wide and its centre
  // moves 30 to the left.
  rt->anchorMin = {0, 0.5f};
  rt->anchorMax = {1, 0.5f};
  rt->anchoredPosition = {(left - right) / 2, y};
  rt->sizeDelta = {-(left + right), height};
  return o;
}

Object* Fill(Object* parent, const std::string& name, float inset) {
  Object* o = parent->CreateChild(name);
  o->AddComponent<RectTransform>()->Stretch(inset);
  return o;
}

Image* Picture(Object* o, BuiltinSprite sprite, Color color, bool takesTaps) {
  auto* img = o->AddComponent<Image>();
  img->sprite = GetBuiltinSprite(sprite);
  img->color = color;
  img->raycastTarget = takesTaps;
  // A sprite with a border is stretched in slices, which keeps its corners intact. White is the
  // plain fill and has to take the shape of its box.
  if (img->sprite && img->sprite->border.x > 0)
    img->type = ImageType::Sliced;
  else
    img->preserveAspect = sprite != BuiltinSprite::White;  // icons keep their shape in any box
  return img;
}

Image* Picture(Object* parent, const std::string& name, BuiltinSprite sprite, Vec2 anchor, Vec2 pos, Vec2 size,
               Color color) {
  Image* img = Picture(Node(parent, name, anchor, pos, size), sprite, color);
  if (sprite == BuiltinSprite::Pill) RoundEnds(*img, size.y < size.x ? size.y : size.x);
  return img;
}

void RoundEnds(Image& pill, float thickness) {
  // The scale makes the drawn border half the thickness: a border of 32 on a bar 16 thick gives
  // 0.25, so each end is 8. The check also avoids dividing by a zero border.
  if (pill.sprite && pill.sprite->border.x > 0) pill.sliceScale = thickness / (2 * pill.sprite->border.x);
}

Object* Card(Object* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size, Color color, bool takesTaps) {
  Object* holder = Node(parent, name, anchor, pos, size);
  // The negative inset lets the shadow reach 30 past the holder on every side, and the offset then
  // drops it by 16. It is created before the face so that it lies beneath it.
  Object* shadow = Fill(holder, "Shadow", -30);
  shadow->GetComponent<RectTransform>()->anchoredPosition = {0, -16};
  Picture(shadow, BuiltinSprite::PanelShadow, Color(0, 0, 0, 0.3f));
  Picture(Fill(holder, "Face"), BuiltinSprite::Panel, color, takesTaps);
  return holder;
}

Text* Label(Object* parent, const std::string& name, const std::string& text, float fontSize, Color color,
            bool outline) {
  auto* t = Fill(parent, name)->AddComponent<Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->color = color;
  t->outline = t->shadow = outline;
  t->bestFit = true;  // long texts shrink rather than spill out of their box
  t->minFontSize = fontSize * 0.5f;
  t->raycastTarget = false;
  return t;
}

Text* Label(Object* parent, const std::string& name, const std::string& text, Vec2 anchor, Vec2 pos, Vec2 size,
            float fontSize, Color color, bool outline) {
  // The returned Text sits on a child called "Text"; the object with the given name is only its
  // box.
  return Label(Node(parent, name, anchor, pos, size), "Text", text, fontSize, color, outline);
}

Object* ButtonFace(Object* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size, const ButtonLook& look) {
  Object* o = Node(parent, name, anchor, pos, size);
  // The face goes on the returned object itself, where MakeButton adds the button component, and
  // it is the only part that takes taps.
  Picture(o, look.shape, look.face, true);
  bool icon = look.icon != BuiltinSprite::Count;
  bool text = !look.text.empty();
  // The icon and the text are centred as one group; the text's width is a guess from its length.
  float iconSize = icon ? size.y * 0.62f : 0;
  float gap = icon && text ? 24 : 0;
  // The text gets the width left beside the icon, less 40 for margins. Next to an icon it is also
  // capped by the estimate, so a short word does not push the icon to the edge.
  float textWidth = text ? size.x - iconSize - gap - 40 : 0;
  if (icon && text) textWidth = std::min(textWidth, look.fontSize * 0.66f * static_cast<float>(look.text.size()));
  // For "PLAY" at size 84 on a 640 by 190 button, the icon is about 118, the gap 24 and the text
  // 222. The group is then about 364 wide and starts at -182.
  float left = -(iconSize + gap + textWidth) / 2;
  if (icon) Picture(o, "Icon", look.icon, kCenter, {left + iconSize / 2, 4}, {iconSize, iconSize}, look.textColor);
  if (text) {
    // Raised a little: the face sits above the button's lip.
    Object* box = Node(o, "Label", kCenter, {left + iconSize + gap + textWidth / 2, 5}, {textWidth, size.y - 28});
    // White text gets an outline and shadow; text in another colour is drawn without them.
    Label(box, "Text", look.text, look.fontSize, look.textColor, look.textColor == Color::White())->wordWrap = false;
  }
  return o;
}

void SetShown(const Ref<Object>& o, bool shown) {
  if (Object* obj = o.Get()) obj->SetActive(shown);
}

float PopIn(double t, double duration) {
  // A duration of zero or less gives the full size at once and avoids the division.
  float x = duration > 0 ? Clamp01(static_cast<float>(t / duration)) : 1.0f;
  const float overshoot = 1.7f;
  // u runs from -1 to 0. The curve starts at 1 - 2.7 + 1.7 = 0, peaks near 1.1 at about 58% of the
  // duration and settles at exactly 1.
  float u = x - 1;
  return 1 + (overshoot + 1) * u * u * u + overshoot * u * u;
}

}  // namespace game::svcui
