// The JSON under the data files: strict JSON and UTF-8, full-precision numbers, a line for every
// value, and one clear reason with its line and column for everything it refuses.
#include <gtest/gtest.h>

#include <cfloat>
#include <string>

#include "engine/assets/data_file.h"

namespace {

using Kind = engine::DataValue::Kind;

// The length is given because a string built from a bare pointer would end at the first NUL, and
// some cases carry one inside.
std::string S(const char* bytes, size_t n) { return std::string(bytes, n); }

// What a one-entry list [X] reads as: the text's bytes or the number, or the error.
struct Outcome {
  // An empty error means the parse succeeded; only then do text and number hold what was read.
  std::string error, text;
  double number = 0;
};
Outcome ParseOne(const std::string& json) {
  engine::DataValue v;
  Outcome o;
  if (!engine::ParseData(json, v, o.error)) return o;
  // A wrong shape is reported through error as well, so the comparison in the test fails with a
  // message and items[0] is not touched on an empty list.
  if (v.kind != Kind::List || v.items.size() != 1) return {"not one entry", "", 0};
  o.text = v.items[0].text;
  o.number = v.items[0].number;
  return o;
}

TEST(DataParse, TextsAreStrictJsonAndUtf8) {
  struct Case {
    const char* name;
    // The column depends on the mistake. A bad escape, or a high surrogate without its partner, is
    // placed at the backslash (column 3 in these lists), a lone low surrogate at the opening quote
    // of its text or name, and bytes that are not UTF-8 where the bad sequence starts.
    std::string json, text, error;  // the text read, or the error
  } cases[] = {
      {"surrogate pair", R"(["\ud83d\ude00"])", "\xf0\x9f\x98\x80", ""},
      {"upper-case hex", R"(["\uD83D\uDE00"])", "\xf0\x9f\x98\x80", ""},
      {"lone high surrogate", R"(["\ud800"])", "",
       R"(line 1, column 3: bad \u escape: a surrogate \ud800 to \udbff must be followed by \udc00 to \udfff)"},
      {"high surrogate then a letter", R"(["\ud800\u0041"])", "",
       R"(line 1, column 3: bad \u escape: a surrogate \ud800 to \udbff must be followed by \udc00 to \udfff)"},
      {"lone low surrogate", R"(["\udc00"])", "",
       R"(line 1, column 2: a \u escape of a lone surrogate (\ud800 to \udfff) in a text)"},
      {"lone surrogate in a name", R"([{"\udfff": 1}])", "",
       R"(line 1, column 3: a \u escape of a lone surrogate (\ud800 to \udfff) in a name)"},
      {"blank in \\u", R"(["\u 41a"])", "", R"(line 1, column 3: bad \u escape (expected four hex digits))"},
      {"sign in \\u", R"(["\u+041"])", "", R"(line 1, column 3: bad \u escape (expected four hex digits))"},
      {"0x in \\u", R"(["\u0x41"])", "", R"(line 1, column 3: bad \u escape (expected four hex digits))"},
      {"minus in \\u", R"(["\u-001"])", "", R"(line 1, column 3: bad \u escape (expected four hex digits))"},
      {"short \\u", R"(["\u12"])", "", R"(line 1, column 3: bad \u escape (expected four hex digits))"},
      {"1-byte top", R"(["\u007f"])", "\x7f", ""},
      {"2-byte bottom", R"(["\u0080"])", "\xc2\x80", ""},
      {"2-byte", R"(["\u00e9"])", "\xc3\xa9", ""},
      {"2-byte top", R"(["\u07ff"])", "\xdf\xbf", ""},
      {"3-byte bottom", R"(["\u0800"])", "\xe0\xa0\x80", ""},
      {"3-byte top", R"(["\uffff"])", "\xef\xbf\xbf", ""},
      {"4-byte top", R"(["\udbff\udfff"])", "\xf4\x8f\xbf\xbf", ""},
      {"escaped NUL", R"(["a\u0000b"])", S("a\0b", 3), ""},
      {"every short escape", R"(["\"\\\/\b\f\n\r\t"])", "\"\\/\b\f\n\r\t", ""},
      {"unknown escape", R"(["\q"])", "", R"(line 1, column 3: unknown escape '\q')"},
      {"raw UTF-8", "[\"\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80\"]", "\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80", ""},
      {"raw control character", "[\"a\x01z\"]", "", "line 1, column 4: byte 0x01 (a control character) inside a text: write it as a \\u escape"},
      {"raw tab", "[\"a\tz\"]", "", "line 1, column 4: byte 0x09 (a control character) inside a text: write it as a \\u escape"},
      {"raw line break", "[\"a\nz\"]", "", "line 1, column 4: line break inside a text"},
      {"raw NUL in a text", S("[\"a\0z\"]", 6), "", "line 1, column 4: unexpected NUL byte"},
      {"NUL after the end", S("[\"a\"]\0x", 7), "", "line 1, column 6: unexpected NUL byte"},
      {"invalid byte", "[\"\xff\"]", "", "line 1, column 3: a text that is not UTF-8"},
      {"overlong encoding", "[\"\xc0\xaf\"]", "", "line 1, column 3: a text that is not UTF-8"},
      {"encoded surrogate", "[\"\xed\xa0\x80\"]", "", "line 1, column 3: a text that is not UTF-8"},
      {"beyond U+10FFFF", "[\"\xf4\x90\x80\x80\"]", "", "line 1, column 3: a text that is not UTF-8"},
      {"cut sequence", "[\"\xe2\x82\"]", "", "line 1, column 3: a text that is not UTF-8"},
      {"stray continuation byte", "[\"a\x80\"]", "", "line 1, column 4: a text that is not UTF-8"},
      {"byte-order mark", "\xef\xbb\xbf[\"a\"]", "", "line 1, column 1: unexpected character byte 0xef"},
      {"no closing quote", R"(["abc)", "", "line 1, column 6: text without its closing quote"},
  };
  for (auto& c : cases) {
    Outcome o = ParseOne(c.json);
    EXPECT_EQ(o.error, c.error) << c.name;
    // After a refusal the text carries no meaning, so only the message is compared.
    if (c.error.empty()) {
      EXPECT_EQ(o.text, c.text) << c.name;
    }
  }
}

// A number that is not zero but would round to 0 is refused, as 1e-400 is, while 0e-400 really is
// zero and 5e-324, the smallest subnormal double, is kept. Size is judged by the value and not by
// the exponent alone: 10e308 is 1e309 and too large, though 1.7976931348623157e308 fits.
TEST(DataParse, NumbersAreStrictAndFullPrecision) {
  // 400 sevens are about 7.8e399, beyond the largest double of about 1.8e308; 300 sevens are about
  // 7.8e299 and fit. The first also shows that a message quotes only the first 24 characters of a
  // long number.
  std::string digits400(400, '7'), digits300(300, '7');
  struct Case {
    const char* name;
    std::string json;
    // Compared exactly, without a tolerance, so the last bit of the rounding counts.
    // 9007199254740993 lies halfway between two doubles and must go to the even one, ending in
    // 992. Minus zero equals 0 here, so its sign is not tested.
    double number;
    std::string error;
  } cases[] = {
      {"zero", "[0]", 0, ""},
      {"minus zero", "[-0]", 0, ""},
      {"fraction", "[0.1]", 0.1, ""},
      {"leading zero", "[0123]", 0, "line 1, column 2: a number must not start with 0"},
      {"minus leading zero", "[-012]", 0, "line 1, column 2: a number must not start with 0"},
      {"leading zero in a field", R"({"n": 00})", 0, "line 1, column 7: a number must not start with 0 in field 'n'"},
      {"plus sign", "[+1]", 0, "line 1, column 2: unexpected character '+'"},
      {"no integer part", "[.5]", 0, "line 1, column 2: unexpected character '.'"},
      {"no fraction digits", "[1.]", 0, "line 1, column 4: expected a digit after '.'"},
      {"no exponent digits", "[1e]", 0, "line 1, column 4: expected a digit in the exponent"},
      {"NaN", "[NaN]", 0, "line 1, column 2: unexpected character 'N'"},
      {"Infinity", "[Infinity]", 0, "line 1, column 2: unexpected character 'I'"},
      {"hex", "[0x10]", 0, "line 1, column 3: expected ',' or ']'"},
      {"too small to tell from 0", "[1e-400]", 0, "line 1, column 2: number 1e-400 is too small (it would read as 0)"},
      {"zero with a small exponent", "[0e-400]", 0, ""},
      {"subnormal", "[5e-324]", 5e-324, ""},
      {"too large", "[1e400]", 0, "line 1, column 2: number 1e400 is too large"},
      {"too large after the fraction", "[10e308]", 0, "line 1, column 2: number 10e308 is too large"},
      {"400 digits, cut in the message", "[" + digits400 + "]", 0,
       "line 1, column 2: number " + digits400.substr(0, 24) + "... (400 bytes) is too large"},
      {"300 digits", "[" + digits300 + "]", std::stod(digits300), ""},
      {"largest double", "[1.7976931348623157e308]", DBL_MAX, ""},
      {"2^53 + 1 rounds to even", "[9007199254740993]", 9007199254740992.0, ""},
      {"correctly rounded", "[2.2250738585072011e-308]", 2.2250738585072011e-308, ""},
      {"many digits", "[0.1000000000000000055511151231257827]", 0.1, ""},
      {"beyond 64 bits", "[123456789012345678901234567890]", 1.2345678901234568e29, ""},
  };
  for (auto& c : cases) {
    Outcome o = ParseOne(c.json);
    EXPECT_EQ(o.error, c.error) << c.name;
    if (c.error.empty()) {
      EXPECT_EQ(o.number, c.number) << c.name;
    }
  }
}

// The place is where reading could not go on: in [1,] that is the bracket after the comma, and in
// a text that ends too early it is one past the last character. A repeated field points at its
// second name. Nesting may be 64 deep, so in a row of opening brackets the 65th is refused. The
// size cap concerns the whole text, so its message has no line or column.
TEST(DataParse, SyntaxMistakesAreOneLineWithThePlace) {
  struct Case {
    const char* name;
    std::string json, error;
  } cases[] = {
      {"empty", "", "line 1, column 1: syntax error: the text is empty"},
      {"blank", " \n ", "line 2, column 2: syntax error: the text is empty"},
      {"trailing comma in a list", "[1,]", "line 1, column 4: unexpected character ']'"},
      {"trailing comma in an object", R"({"a": 1,})", "line 1, column 9: expected a field name in quotes"},
      {"comment", "[1 /* one */]", "line 1, column 4: expected ',' or ']'"},
      {"single quotes", "['a']", "line 1, column 2: unexpected character '''"},
      {"name without quotes", "{a: 1}", "line 1, column 2: expected a field name in quotes"},
      {"no colon", R"({"speed" 1})", R"(line 1, column 10: expected ':' after "speed")"},
      {"field named twice", R"({"a": 1, "b": 2, "a": 3})", R"(line 1, column 18: field "a" appears twice)"},
      {"same name in two objects", R"([{"a": 1}, {"a": 2}])", ""},
      {"two documents", "{} {}", "line 1, column 4: unexpected text after the end"},
      {"cut off", "{\"a\": [1,\n", "line 2, column 1: unexpected end of file"},
      {"word cut short", "[tru]", "line 1, column 2: unexpected word 'tru' (true, false and null are the words)"},
      {"unknown word", "[yes]", "line 1, column 2: unexpected character 'y'"},
      {"line of a mistake", "{\n\"a\": 1,\n\"b\" 2}", R"(line 3, column 5: expected ':' after "b")"},
      {"deep", std::string(100000, '['), "line 1, column 65: nested too deeply"},
      {"64 deep", std::string(64, '[') + std::string(64, ']'), ""},
      {"larger than the cap", "[" + std::string(engine::kMaxDataBytes, ' ') + "]", "the text is larger than 4 MB"},
  };
  for (auto& c : cases) {
    engine::DataValue v;
    std::string error;
    // The return value is not looked at: an empty error stands for success, as in the "64 deep"
    // case.
    engine::ParseData(c.json, v, error);
    EXPECT_EQ(error, c.error) << c.name;
  }
}

TEST(DataParse, EveryValueKnowsItsLine) {
  engine::DataValue v;
  std::string error;
  ASSERT_TRUE(engine::ParseData("{\n\"a\": [1,\n\n 2, {\"b\":\n true}],\n\"c\": null}", v, error)) << error;
  const engine::DataValue* a = v.Field("a");
  // Checked before the lines below follow a and index its items, since a null pointer or a shorter
  // list would be read out of bounds there.
  ASSERT_TRUE(a && a->items.size() == 3);
  EXPECT_EQ(v.line, 1);
  EXPECT_EQ(a->line, 2);
  EXPECT_EQ(a->items[0].line, 2);
  EXPECT_EQ(a->items[1].line, 4);
  EXPECT_EQ(a->items[2].Field("b")->line, 5);
  EXPECT_EQ(a->items[2].Field("b")->kind, Kind::Flag);
  EXPECT_EQ(v.Field("c")->line, 6);
  // A field written as null is still present, with a kind and a line of its own.
  EXPECT_EQ(v.Field("c")->kind, Kind::Null);
}

}  // namespace
