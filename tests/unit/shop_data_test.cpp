// The shop's price list: every mistake is one line with file, line and field; the game's own file
// reads clean.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/assets/data_file.h"
#include "game/core/level_files.h"
#include "game/shop/shop_data.h"
#include "tests/unit/test_support.h"

namespace {

// Where the lines break matters: expected messages name the line, with machines on 2, skins on 3
// and 4, decor on 5 and rewards on 6. The cases below also edit this text by searching it, so a
// changed value here can leave a case without its match.
const char* kGood = R"({"comment": "why", "videoCash": 50,
  "machines": [{"name": "Classic", "unlock": "m0", "price": 0}, {"name": "Pro", "unlock": "m1", "price": 150}],
  "skins": [{"name": "Classic", "unlock": "s0", "price": 0, "outfit": "#ff7a1a", "trousers": "#2f3e63", "accent": "#ffd23f", "skin": "#f1c7a5"},
            {"name": "Sunset", "unlock": "s1", "rv": true, "outfit": "#ffd23f", "trousers": "#6b4226", "accent": "#e63946", "skin": "#f6d5b8"}],
  "decor": [{"price": 80}, {"progress": true}],
  "rewards": [{"skin": 1}, {"decor": 1}]
})";

TEST(ShopData, ReadsThePriceList) {
  std::vector<std::string> errors;
  game::ShopContent shop;
  // The callback fills the shop while the text is being read. The first error is streamed only if
  // the assertion fails, so the empty list of a good read is not indexed.
  ASSERT_TRUE(engine::ReadDataText("levels/shop.json", kGood, errors, [&](engine::FieldReader& r) {
    game::ReadShopContent(r, shop);
  })) << errors[0];
  ASSERT_EQ(shop.machines.size(), 2u);
  EXPECT_EQ(shop.machines[1].price, 150);
  EXPECT_TRUE(shop.skins[1].rv);
  EXPECT_TRUE(shop.decor[1].progress);
  EXPECT_EQ(shop.skins[1].name, "Sunset");
  EXPECT_EQ(shop.skins[1].look.name, "Sunset");
  // The accent is #e63946, whose middle byte 0x39 is 57, so green is 57 / 255, about 0.224.
  EXPECT_NEAR(shop.skins[1].look.accent.g, 0x39 / 255.0f, 1e-6);
  // The place of the field is kept with the item, so a later check can still point to the file,
  // line and field.
  EXPECT_EQ(shop.skins[1].unlockAt, "levels/shop.json:4: skins[1].unlock");
  ASSERT_EQ(shop.rewards.size(), 2u);
  // A reward is a flag for the list it belongs to and a position in it, counted from 0. Index 1
  // therefore means the second skin in one reward and the second decor in the other.
  EXPECT_FALSE(shop.rewards[0].decor);
  EXPECT_EQ(shop.rewards[0].index, 1);
  EXPECT_TRUE(shop.rewards[1].decor);
  EXPECT_EQ(shop.rewards[1].index, 1);
}

TEST(ShopData, EachMistakeIsOneLine) {
  // Each row swaps one piece of the good text for another. Emptying the skins moves the old
  // entries to a field named "x", which keeps the JSON well formed but brings further errors, as
  // the rewards then point at skins that are gone.
  const struct {
    const char* name;
    std::string from, to, expected;
  } cases[] = {
      {"cash item without a price", R"(, "price": 150)", "", "levels/shop.json:2: machines[1].price: missing (expected a whole number)"},
      {"negative price", "150", "-5", "levels/shop.json:2: machines[1].price: must be from 0 to 999999 (is -5)"},
      {"shared unlock variable", R"("unlock": "m1")", R"("unlock": "m0")",
       "levels/shop.json:2: machines: items 0 and 1 share the unlock variable 'm0'"},
      {"typo", R"("rv": true)", R"("video": true)", "levels/shop.json:4: skins[1].video: unknown field (a typo?)"},
      {"no items", R"([{"price": 80}, {"progress": true}])", "[]", "levels/shop.json:5: decor: needs at least 1 entries (has 0)"},
      {"skin without its colours", R"(, "accent": "#e63946")", "",
       "levels/shop.json:4: skins[1].accent: missing (expected a colour \"#rrggbb\")"},
      {"no skins", R"("skins": [{)", R"("skins": [], "x": [{)", "levels/shop.json:3: skins: needs at least 1 entries (has 0)"},
      {"reward past the skins", R"({"skin": 1})", R"({"skin": 2})", "levels/shop.json:6: rewards[0].skin: must be from 0 to 1 (is 2)"},
      {"reward past the decor", R"({"decor": 1})", R"({"decor": 2})", "levels/shop.json:6: rewards[1].decor: must be from 0 to 1 (is 2)"},
      {"reward of two items", R"({"skin": 1})", R"({"skin": 1, "decor": 0})",
       "levels/shop.json:6: rewards[0].decor: a reward is one item: a \"skin\" or a \"decor\", not both"},
      {"reward of no item", R"({"skin": 1})", "{}", "levels/shop.json:6: rewards[0].skin: missing (expected a whole number)"},
  };
  for (auto& c : cases) {
    std::string text = kGood;
    size_t at = text.find(c.from);
    // If the text is not found, replace would throw on npos, so the test stops here and names the
    // row to update.
    ASSERT_NE(at, std::string::npos) << c.name;
    text.replace(at, c.from.size(), c.to);
    std::vector<std::string> errors;
    game::ShopContent shop;
    engine::ReadDataText("levels/shop.json", text, errors, [&](engine::FieldReader& r) { game::ReadShopContent(r, shop); });
    // The whole message must match, but it may stand anywhere in the list, because one edit can
    // cause more than one error.
    EXPECT_NE(std::find(errors.begin(), errors.end(), c.expected), errors.end())
        << c.name << ": " << (errors.empty() ? "no error" : errors[0]);
  }
}

// The counts are fixed here on purpose: adding or removing an item or reward in the shipped list
// means changing this test too. The first machine has to stay free.
TEST(ShopData, TheGamesPriceListReadsClean) {
  game::LevelFiles files;
  EXPECT_TRUE(testing_support::LoadShippedLevels(files));
  const game::ShopContent& shop = files.Get<game::ShopContent>();
  EXPECT_EQ(shop.machines.size(), 3u);
  EXPECT_EQ(shop.skins.size(), 6u);
  EXPECT_EQ(shop.decor.size(), 3u);
  EXPECT_EQ(shop.machines[0].price, 0);
  EXPECT_EQ(shop.rewards.size(), 8u);
}

}  // namespace
