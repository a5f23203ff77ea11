// Money text and the asset files.
#include <gtest/gtest.h>

#include "engine/assets/event_channel.h"
#include "engine/assets/registry.h"
#include "engine/assets/variables.h"
#include "game/core/dollar_string.h"
#include "test_support.h"

using namespace engine;

// Commas go into amounts from 1000 up, while a negative amount keeps its sign after the dollar and
// gets no commas at any size: 12345 gives "$12,345" but -123456 gives "$-123456".
TEST(DollarString, Amounts) {
  struct Case {
    int value;
    const char* text;
  } cases[] = {{0, "$0"},         {950, "$950"},         {-5, "$-5"},           {-1000, "$-1000"},
               {-123456, "$-123456"}, {999, "$999"},     {1000, "$1,000"},      {12345, "$12,345"},
               {999999, "$999,999"}, {1000000, "$1,000,000"}};
  for (auto& c : cases) EXPECT_EQ(game::DollarString::Get(c.value), c.text) << c.value;
}

// Loading takes two steps. LoadText reads the entries, and Finish must succeed before the pointers
// behind "intList" and "objs" are used, because an id that names nothing is reported there and not
// by LoadText.
TEST(Registry, ReadsEveryTypeAndResolvesReferences) {
  testing_support::EngineFixture f;
  // The entry for intLevel has no "value" field, so the 4 expected below can come from nowhere but
  // this stored number. It has to be in the store before the assets load.
  f.store.SetInt("lvl", 4);
  AssetRegistry r;
  std::string error;
  // One entry for each of ten types, which is what the count of 10 checks. "autoLoad" is written
  // once as true and once as 1, since both spellings are accepted.
  const char* text = R"({"assets": [
    {"type": "IntVariableObject", "id": "intLevel", "name": "lvl", "autoLoad": true},
    {"type": "IntListObject", "id": "w1", "name": "w1_", "list": [0, 3, 1]},
    {"type": "StringVariable", "id": "s", "name": "s", "prefix": "p"},
    {"type": "SODateTimeObject", "id": "d", "name": "d"},
    {"type": "Unlockable", "id": "u", "name": "u", "icon": "star", "autoLoad": 1},
    {"type": "SOAuxResetAll", "id": "reset", "intList": ["intLevel"]},
    {"type": "ListObject", "id": "lists", "objs": ["w1", "intLevel"]},
    {"type": "Vector3Object", "id": "v", "vector": [1, 2, 3]},
    {"type": "Vector3ListObject", "id": "vl", "list": [[1, 2, 3], [4, 5, 6]]},
    {"type": "EventObject", "id": "OnLevelComplete"}
  ]})";
  ASSERT_TRUE(r.LoadText("test.json", text, error)) << error;
  ASSERT_TRUE(r.Finish(error)) << error;
  EXPECT_EQ(r.Count(), 10u);
  EXPECT_EQ(r.Find<IntVariableObject>("intLevel")->value, 4);  // enabled: auto-loaded
  EXPECT_EQ(r.Find<IntListObject>("w1")->list, (std::vector<int>{0, 3, 1}));
  // Pointers are compared, so the list must hold the very object found under that id and not a
  // copy. Index 1 also shows that the order in the file is kept.
  EXPECT_EQ(r.Find<ListObject>("lists")->objs[1], r.Find<DataAsset>("intLevel"));
  EXPECT_EQ(r.Find<SOAuxResetAll>("reset")->intList[0], r.Find<IntVariableObject>("intLevel"));
  EXPECT_EQ(r.Find<Vector3ListObject>("vl")->list[1].y, 5.0f);
  EXPECT_NE(r.Find<EventObject>("OnLevelComplete"), nullptr);
  EXPECT_EQ(r.Find<EventObject>("intLevel"), nullptr);  // wrong type
}

TEST(Registry, BrokenFilesSayWhereAndWhat) {
  struct Case {
    const char* name;
    const char* text;
    const char* expected;  // part of the error
  } cases[] = {
      {"syntax", "{\"assets\": [\n  {\"type\": \"IntVariableObject\",, }\n]}", "bad.json: line 2, column"},
      {"not an asset list", "[1, 2]", "bad.json:1: expected an object with an \"assets\" array"},
      {"unknown type", "{\"assets\": [\n  {\"id\": \"x\",\n   \"type\": \"Nope\"}]}", "bad.json:3: asset 'x': unknown type 'Nope'"},
      {"duplicate id", "{\"assets\": [{\"type\": \"EventObject\", \"id\": \"x\"},\n  {\"type\": \"EventObject\", \"id\": \"x\"}]}",
       "bad.json:2: asset 'x': id used twice"},
      {"wrong field type", "{\"assets\": [\n  {\"type\": \"IntVariableObject\", \"id\": \"x\",\n   \"value\": \"7\"}]}",
       "bad.json:3: asset 'x': field 'value' must be a 32-bit integer"},
      {"out of range", R"({"assets": [{"type": "IntVariableObject", "id": "x", "value": 4294967296}]})",
       "field 'value'"},
      {"number too large for a double",
       "{\"assets\": [\n  {\"type\": \"Vector3ListObject\", \"id\": \"v\", \"list\": [[1e400, 0, 0]]}\n]}",
       "bad.json: line 2, column 54: number 1e400 is too large in field 'list'"},
      {"list value outside 32 bits",
       "{\"assets\": [{\"type\": \"IntListObject\", \"id\": \"l\", \"list\": [1,\n  4294967296]}]}",
       "bad.json:2: asset 'l': field 'list' must be an array of 32-bit integers"},
      {"negative list value outside 32 bits",
       R"({"assets": [{"type": "IntListObject", "id": "l", "list": [-2147483649]}]})",
       "field 'list' must be an array of 32-bit integers"},
      {"misspelt field", "{\"assets\": [{\"type\": \"IntVariableObject\", \"id\": \"x\",\n  \"autoload\": true}]}",
       "bad.json:2: asset 'x': unknown field 'autoload' for IntVariableObject"},
      {"missing id", "{\"assets\": [\n  {\"type\": \"EventObject\"}]}", "bad.json:2: asset 0: needs a text \"type\" and a text \"id\""},
      {"a vector of two", R"({"assets": [{"type": "Vector3Object", "id": "v", "vector": [1, 2]}]})",
       "bad.json:1: asset 'v': field 'vector' must be [x, y, z]"},
      {"a flag neither 0 nor 1", R"({"assets": [{"type": "IntVariableObject", "id": "x", "autoLoad": 2}]})",
       "bad.json:1: asset 'x': field 'autoLoad' must be true, false, 0 or 1"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The ids x, l and v come back in several cases, so each case has its own registry and cannot
    // collide with assets from the one before.
    AssetRegistry r;
    std::string error;
    EXPECT_FALSE(r.LoadText("bad.json", c.text, error));
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
  }
}

// The text is well formed, so LoadText succeeds and the unknown id comes out in Finish. The
// message names the owner and field, "l.objs", and the same problem is also kept in ContentErrors.
TEST(Registry, MissingReferenceIsAContentError) {
  testing_support::EngineFixture f;
  AssetRegistry r;
  std::string error;
  ASSERT_TRUE(r.LoadText("a.json", R"({"assets": [{"type": "ListObject", "id": "l", "objs": ["ghost"]}]})", error));
  EXPECT_FALSE(r.Finish(error));
  EXPECT_NE(error.find("l.objs: no asset 'ghost'"), std::string::npos) << error;
  EXPECT_EQ(r.ContentErrors().size(), 1u);
}

TEST(Registry, TheGamesOwnAssetFilesLoad) {
  // Declared before the registry, so it is destroyed after it.
  testing_support::EngineFixture f;
  AssetRegistry r;
  EXPECT_TRUE(testing_support::LoadShippedAssets(r));
}
