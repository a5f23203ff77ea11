// Persistent variable assets and their store keys.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/assets/variables.h"
#include "engine/core/saturating.h"
#include "engine/core/random.h"
#include "test_support.h"

using namespace engine;
using testing_support::EngineFixture;

// Each row pairs one flag combination with the value expected in memory and the one expected in
// the store after OnAssetEnable. startValueOn wins over autoLoad: with both set, a stored 7 gives
// way to the start value 0, which is also written back. With neither flag, the object keeps 3 and
// the stored 7 is left alone.
TEST(IntVariable, EnableFlagsDecideTheStartingValue) {
  struct Case {
    const char* name;
    bool autoLoad, startValueOn;
    int stored, fileValue, startValue;
    int expectedValue, expectedStored;
  } cases[] = {
      {"both flags: always the start value, saved", true, true, 7, 3, 0, 0, 0},
      {"auto load alone resumes", true, false, 7, 3, 0, 7, 7},
      {"start value alone", false, true, 7, 3, 5, 5, 5},
      {"neither: the file's value", false, false, 7, 3, 5, 3, 7},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Built inside the loop so that a value written by one row is not carried into the next.
    EngineFixture f;
    f.store.SetInt("v", c.stored);
    IntVariableObject v;
    v.name = "v";
    v.autoLoad = c.autoLoad;
    v.startValueOn = c.startValueOn;
    v.value = c.fileValue;
    v.startValue = c.startValue;
    v.OnAssetEnable();
    EXPECT_EQ(v.value, c.expectedValue);
    EXPECT_EQ(f.store.GetInt("v"), c.expectedStored);
  }
}

TEST(IntVariable, EmptyNameLogsAndStoresNothing) {
  EngineFixture f;
  LogCapture log;
  IntVariableObject v;
  v.value = 4;
  v.Save();
  v.Load();
  EXPECT_EQ(v.value, 4);
  // One error from Save and one from Load. Both give up before touching anything, so value stays 4
  // and the store stays empty.
  EXPECT_EQ(log.Count("name not set intvar"), 2);
  EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
  EXPECT_TRUE(f.store.Values().empty());
}

TEST(IntVariable, MissingKeysReadAsZeroAndEmpty) {
  EngineFixture f;
  IntVariableObject v;
  v.name = "never";
  v.value = 9;
  // A missing key is not a no-op: the load overwrites the 9 with 0.
  v.Load();
  EXPECT_EQ(v.value, 0);
  StringVariable s;
  s.name = "never-text";
  s.value = "x";
  s.Load();
  EXPECT_EQ(s.value, "");
}

TEST(IntList, KeysAreNameAndIndex) {
  EngineFixture f;
  IntListObject l;
  l.name = "L";
  l.list = {4, 1, 2};
  l.SaveList();
  EXPECT_EQ(f.store.GetInt("L0"), 4);
  EXPECT_EQ(f.store.GetInt("L1"), 1);
  EXPECT_EQ(f.store.GetInt("L2"), 2);
  EXPECT_FALSE(f.store.HasKey("L"));
  // LoadList reads as many entries as the list already holds. With two slots it fetches L0 and L1,
  // and the stored L2 is ignored.
  l.list = {0, 0};
  l.LoadList();
  EXPECT_EQ(l.list, (std::vector<int>{4, 1}));
}

TEST(IntList, EmptyNameWarnsAndUsesBareIndexKeys) {
  EngineFixture f;
  LogCapture log;
  IntListObject l;
  l.loadonawake = true;
  l.list = {0, 0};
  // With an empty name the key is just the index, so "1" feeds slot 1 while slot 0 has no key and
  // reads as 0.
  f.store.SetInt("1", 6);
  l.OnAssetEnable();
  EXPECT_EQ(log.Count("Name not set"), 1);
  EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
  EXPECT_EQ(l.list, (std::vector<int>{0, 6}));
}

TEST(IntList, GenerateRandomList) {
  struct Case {
    const char* name;
    bool unique;
    int min, max, length;
  } cases[] = {
      {"unique permutation", true, 0, 5, 5},
      {"repeats allowed, never the bound", false, 0, 3, 200},
      {"empty range gives the minimum", false, 4, 4, 3},
      {"unique from too small a range finishes", true, 0, 2, 5},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    EngineFixture f;
    LogCapture log;
    // A fixed seed makes a failure repeatable. The checks below test properties of the list, not
    // particular draws.
    Random::Seed(42);
    IntListObject l;
    l.name = "R";
    l.unique = c.unique;
    l.randomMin = c.min;
    l.randomMax = c.max;
    l.listLength = c.length;
    l.GenerateRandomList();
    // ASSERT rather than EXPECT, because the loop indexes the list up to c.length and must not run
    // on a shorter one.
    ASSERT_EQ(l.Length(), c.length);
    for (int i = 0; i < c.length; ++i) {
      EXPECT_EQ(f.store.GetInt("R" + std::to_string(i)), l.list[i]);
      EXPECT_GE(l.list[i], c.min);
      if (c.max > c.min) {
        EXPECT_LT(l.list[i], c.max);
      }
    }
    std::vector<int> sorted = l.list;
    std::sort(sorted.begin(), sorted.end());
    // When the range has enough values, sorting exposes duplicates and gaps: five unique draws
    // from 0 up to but excluding 5 must sort to 0, 1, 2, 3, 4.
    if (c.unique && c.length <= c.max - c.min) {
      for (int i = 0; i < c.length; ++i) EXPECT_EQ(sorted[i], c.min + i);
    }
    if (c.max == c.min) {
      EXPECT_EQ(sorted, std::vector<int>(c.length, c.min));
    }
    // Five unique values cannot come from 0 and 1 alone. The list must still reach full length,
    // with exactly one line logged.
    if (c.unique && c.length > c.max - c.min) {
      EXPECT_EQ(log.Lines().size(), 1u);
    }
  }
}

TEST(IntList, ClearAndReset) {
  EngineFixture f;
  IntListObject l;
  l.name = "L";
  l.listLength = 4;
  // ClearList takes its size from listLength, not from the current list, and saves the -1 entries
  // as well.
  l.ClearList();
  EXPECT_EQ(l.list, std::vector<int>(4, -1));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(f.store.GetInt("L" + std::to_string(i)), -1);
  l.list = {5, 6, 7};
  l.SaveList();
  // Reset works from the list's current three entries: it zeroes them without shrinking the list
  // and deletes their keys. L3 survives from the earlier four-entry ClearList.
  l.Reset();
  EXPECT_EQ(l.list, std::vector<int>(3, 0));
  EXPECT_EQ(l.listLength, 0);
  for (const char* k : {"L0", "L1", "L2"}) EXPECT_FALSE(f.store.HasKey(k));
  EXPECT_TRUE(f.store.HasKey("L3"));  // beyond the array: untouched
}

TEST(OtherAssets, TextsDatesUnlocksAndResetAll) {
  EngineFixture f;
  StringVariable s;
  s.name = "S";
  s.prefix = "a";
  s.sufix = "c";
  // SetValue joins prefix, text and sufix in memory only; the key appears after Save.
  s.SetValue("b");
  EXPECT_EQ(s.value, "abc");
  EXPECT_FALSE(f.store.HasKey("S"));
  s.Save();
  EXPECT_EQ(f.store.GetText("S"), "abc");
  s.Destroy();
  EXPECT_FALSE(f.store.HasKey("S"));
  EXPECT_EQ(s.value, "");

  SODateTimeObject d;
  d.name = "D";
  d.Save("2026-12-23");
  // Blanking the field first proves that Load returns the stored text, not what was left in
  // memory.
  d.date = "";
  EXPECT_EQ(d.Load(), "2026-12-23");

  // Only a stored 1 counts as unlocked; 2 does not, so this is not a nonzero test.
  for (int stored : {0, 1, 2}) {
    f.store.SetInt("U", stored);
    Unlockable u;
    u.name = "U";
    u.autoLoad = true;
    u.OnAssetEnable();
    EXPECT_EQ(u.unlocked, stored == 1) << stored;
  }

  IntVariableObject a, b;
  a.name = "A";
  b.name = "B";
  a.value = 3;
  b.value = 4;
  SOAuxResetAll all;
  all.intList = {&a, &b};
  all.ResetAll();
  EXPECT_EQ(a.value + b.value, 0);
  // Neither object was saved earlier, so the keys exist only because ResetAll writes the zeros to
  // the store.
  EXPECT_TRUE(f.store.HasKey("A") && f.store.HasKey("B"));
}

TEST(SaturatingAdd, StopsAtTheEndsOfAnIntInsteadOfWrapping) {
  constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
  // Sums past either end stick there, so kMax - 5 plus 30 gives kMax. Opposite signs cannot
  // overflow and stay exact: kMin plus kMax is -1.
  struct Case {
    int a, b, sum;
  } cases[] = {{1, 2, 3},          {-5, 3, -2},     {kMax, 1, kMax},   {kMax - 5, 30, kMax},
               {kMax, kMax, kMax}, {kMin, -1, kMin}, {kMin, kMax, -1}, {kMax, -1, kMax - 1}};
  for (const Case& c : cases) EXPECT_EQ(engine::SaturatingAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;
}
