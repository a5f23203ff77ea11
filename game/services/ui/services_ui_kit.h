// Widgets of the services' screens (ads, rating, debug room, cross promotion) on the 1080x1920
// portrait canvas: placed rects, pictures (9-sliced when the sprite has a border), outlined
// labels and chunky buttons. Decoration never takes taps; buttons and backdrops do.
#pragma once

#include <string>

#include "engine/core/object.h"
#include "engine/ui/builtin_sprites.h"
#include "game/core/palette.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game::svcui {

using engine::Color;
using engine::Vec2;

// Above the game and the HUD; a full-screen ad covers everything, the banner only its strip.
inline constexpr int kCrossPromoSortOrder = 20;
inline constexpr int kBannerSortOrder = 500;
inline constexpr int kRatingSortOrder = 900;
inline constexpr int kAdSortOrder = 1000;

inline constexpr Vec2 kCenter{0.5f, 0.5f}, kTop{0.5f, 1}, kBottom{0.5f, 0};

namespace palette = ::game::palette;

// A canvas (with its ray caster) under parent.
engine::Object* AddCanvas(engine::Object* parent, const std::string& name, int sortOrder);
// A rect at one anchor point of its parent; position and size in canvas units.
engine::Object* Node(engine::Object* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size);
// A rect across its parent between a left and a right inset, centred at height y.
engine::Object* HSpan(engine::Object* parent, const std::string& name, float left, float right, float y, float height);
// A rect filling its parent, inset on every side.
engine::Object* Fill(engine::Object* parent, const std::string& name, float inset = 0);

engine::Image* Picture(engine::Object* o, engine::BuiltinSprite sprite, Color color, bool takesTaps = false);
// Pills placed this way get fully round ends.
engine::Image* Picture(engine::Object* parent, const std::string& name, engine::BuiltinSprite sprite, Vec2 anchor,
                       Vec2 pos, Vec2 size, Color color);
// Sizes a sliced pill's ends for a bar this thick (canvas units), so they are half circles.
void RoundEnds(engine::Image& pill, float thickness);
// A rounded panel ("Face") with a soft shadow under it; content goes under the returned holder,
// which scales them all together.
engine::Object* Card(engine::Object* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size,
                     Color color = Color::White(), bool takesTaps = false);
// A label filling its parent; outlined labels also get a drop shadow.
engine::Text* Label(engine::Object* parent, const std::string& name, const std::string& text, float fontSize,
                    Color color, bool outline);
engine::Text* Label(engine::Object* parent, const std::string& name, const std::string& text, Vec2 anchor, Vec2 pos,
                    Vec2 size, float fontSize, Color color, bool outline);

struct ButtonLook {
  Color face = palette::kGreen;
  std::string text;
  float fontSize = 60;
  engine::BuiltinSprite shape = engine::BuiltinSprite::Button;
  engine::BuiltinSprite icon = engine::BuiltinSprite::Count;  // Count: none
  Color textColor = Color::White();  // the text's and the icon's
};
// A button of type B (Button or one derived from it) named name, with its face and label.
template <class B = engine::Button>
B* MakeButton(engine::Object* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size,
              const ButtonLook& look);
engine::Object* ButtonFace(engine::Object* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size,
                           const ButtonLook& look);

template <class B>
B* MakeButton(engine::Object* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size,
              const ButtonLook& look) {
  return ButtonFace(parent, name, anchor, pos, size, look)->AddComponent<B>();
}

// The scale of a popping-in element t seconds after it appeared: from 0 with a small overshoot
// to 1 at duration.
float PopIn(double t, double duration);

// Shows or hides an object that may be gone.
void SetShown(const engine::Ref<engine::Object>& o, bool shown);

}  // namespace game::svcui
