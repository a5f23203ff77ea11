// The game's widget kit: how pictures fill their boxes and where each button look puts its text,
// which the screens' code, the bot and the scene tests look up by name.
#include <gtest/gtest.h>

#include <string>

#include "game/core/ui_kit.h"
#include "tests/unit/test_support.h"

namespace {

using namespace engine;
namespace ui = game::ui;

TEST(UiKit, PicturesSliceBorderedSpritesAndKeepOthersInShapeUnlessAsked) {
  const struct {
    BuiltinSprite sprite;
    ui::PictureOptions options;
    ImageType type;
    bool keepsShape, takesTaps;
  } cases[] = {
      {BuiltinSprite::Panel, {}, ImageType::Sliced, false, false},
      {BuiltinSprite::Pill, {.takesTaps = true, .keepAspect = true}, ImageType::Sliced, false, true},
      {BuiltinSprite::Coin, {}, ImageType::Simple, true, false},
      {BuiltinSprite::Ring, {.takesTaps = true, .keepAspect = false}, ImageType::Simple, false, true},
  };
  testing_support::EngineFixture f;
  f.Load("Kit", [&](Scene& s) {
    Object* canvas = ui::AddCanvas(s, "Canvas");
    for (const auto& c : cases) {
      SCOPED_TRACE(BuiltinSpriteName(c.sprite));
      Image* img = ui::Picture(canvas, "P", ui::Builtin(c.sprite), ui::kCenter, {}, {300, 100}, Color::White(), c.options);
      EXPECT_EQ(img->type, c.type);
      EXPECT_EQ(img->preserveAspect, c.keepsShape);
      EXPECT_EQ(img->raycastTarget, c.takesTaps);
    }
    // A pill's ends are half circles at any length: its slices scale to half its thickness.
    Image* pill = ui::Pill(canvas, "Pill", ui::kCenter, {}, {300, 40}, Color::White());
    EXPECT_FLOAT_EQ(pill->sliceScale * 2 * pill->sprite->border.x, 40);
  });
}

TEST(UiKit, EachButtonLayoutPutsItsTextWhereTheScreensReadIt) {
  const struct {
    ui::ButtonLayout layout;
    Color textColor;
    const char* label;  // the button's child holding the text
    const char* text;  // its child holding the text, or null: the label holds it
    bool outline, shrinks, wraps;
  } cases[] = {
      {ui::ButtonLayout::IconAtLeft, Color::White(), "Label", nullptr, true, true, true},
      {ui::ButtonLayout::Centred, game::palette::kInk, "Label", "Text", false, true, false},
      {ui::ButtonLayout::Centred, Color::White(), "Label", "Text", true, true, false},
      {ui::ButtonLayout::FullFace, Color::White(), "Text", nullptr, true, false, true},
  };
  testing_support::EngineFixture f;
  f.Load("Kit", [&](Scene& s) {
    Object* canvas = ui::AddCanvas(s, "Canvas");
    for (const auto& c : cases) {
      SCOPED_TRACE(static_cast<int>(c.layout));
      int clicks = 0;
      ui::ButtonLook look{.text = "GO", .layout = c.layout, .textColor = c.textColor};
      Button* b = ui::MakeButton(canvas, "Btn", ui::kCenter, {}, {400, 150}, look, [&clicks] { ++clicks; });
      Object* o = b->object()->FindChild(c.label);
      if (o && c.text) o = o->FindChild(c.text);
      ASSERT_NE(o, nullptr);
      const Text* t = o->GetComponent<Text>();
      ASSERT_NE(t, nullptr);
      EXPECT_EQ(t->text, "GO");
      EXPECT_EQ(t->outline, c.outline);
      EXPECT_EQ(t->bestFit, c.shrinks);
      EXPECT_EQ(t->wordWrap, c.wraps);
      EXPECT_FALSE(t->raycastTarget);  // the face takes the tap
      EXPECT_TRUE(b->object()->GetComponent<Image>()->raycastTarget);
      b->onClick.Invoke(nullptr);
      EXPECT_EQ(clicks, 1);
    }
  });
}

}  // namespace
