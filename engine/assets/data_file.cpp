/*
 * Turns data text into typed, checked values and collects the problems as messages that name the
 * file. ReadDataFile loads the text; ReadDataText parses it and gives a callback a FieldReader on
 * the root object. The typed reads go through Take, which records the name and checks presence and
 * kind, then apply their own range, colour or box checks; a read that fails leaves the caller's
 * value as it was. Nested objects get readers of their own that add to the same error list. Finish
 * has to run after the reads, because it reports the fields none of them asked for.
 */
#include "engine/assets/data_file.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/file_text.h"
#include "engine/core/short_text.h"

namespace engine {
namespace {

// The shortest text that reads back as the same number, so a message never shows a value and a
// bound that look equal or a whole number with a fraction.
std::string Shown(double v) {
  // Large enough for both forms: below 1e15 a whole number has at most 15 digits and a sign, and
  // 17 significant digits with sign, point and exponent take at most 24 characters.
  char text[32];
  if (std::floor(v) == v && std::fabs(v) < 1e15) {
    std::snprintf(text, sizeof text, "%.0f", v);  // 20, not 2e+01
    return text;
  }
  // Adds one significant digit at a time until the text parses back to v: 0.1 stops at one digit,
  // 0.25 at two. Seventeen are enough for a finite double.
  for (int digits = 1; digits <= 17; ++digits) {
    std::snprintf(text, sizeof text, "%.*g", digits, v);
    if (std::strtod(text, nullptr) == v) break;
  }
  return text;
}
std::string Shown(float v) {
  if (std::floor(v) == v && std::fabs(v) < 1e15f) return Shown(static_cast<double>(v));
  char text[32];
  // Compared as a float, since 0.1f widened to double would need 0.10000000149011612 to read back,
  // while here "0.1" already matches. Nine digits are enough for a finite float.
  for (int digits = 1; digits <= 9; ++digits) {
    std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(v));
    if (std::strtof(text, nullptr) == v) break;
  }
  return text;
}
// An infinity passes this test too; the range check that follows in the integer reads turns it
// away.
bool Whole(double v) { return std::floor(v) == v; }

const char* KindName(DataValue::Kind k) {
  switch (k) {
    case DataValue::Kind::Null: return "null";
    case DataValue::Kind::Flag: return "true or false";
    case DataValue::Kind::Number: return "a number";
    case DataValue::Kind::Text: return "a text";
    case DataValue::Kind::List: return "a list";
    case DataValue::Kind::Object: return "an object";
  }
  return "?";
}

bool ParseHexColour(const std::string& text, Color& out) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
  // strtoul would accept a sign or leading space, so each digit is checked first. The cast matters
  // because isxdigit is undefined for negative char values.
  for (size_t i = 1; i < text.size(); ++i)
    if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
  // "#ff8000" gives 255/255 = 1, 128/255 = about 0.5 and 0, with alpha 1 because there is no
  // fourth pair.
  auto byte = [&](size_t at) { return std::strtoul(text.substr(at, 2).c_str(), nullptr, 16) / 255.0f; };
  out = Color(byte(1), byte(3), byte(5), text.size() == 9 ? byte(7) : 1.0f);
  return true;
}

std::string Shown(int v) { return std::to_string(v); }

// "from 0 to 20", "0 or more", "20 or less". A bound the caller left open is named only when the
// value breaks it, so the message never contradicts itself.
template <class T>
std::string RangeText(T min, T max, T lowest, T highest, bool below, bool above) {
  // With min 0 and max left open, -3 gives "0 or more". The callers pass below or above as true,
  // so at least one of lo and hi holds and the last line can take a false lo to mean hi.
  bool lo = min > lowest || below, hi = max < highest || above;
  if (lo && hi) return "from " + Shown(min) + " to " + Shown(max);
  return lo ? Shown(min) + " or more" : Shown(max) + " or less";
}

// "must be from 0 to 20 (is -2.4)" for a whole number out of an int field's range; "" when in range.
std::string RangeProblem(double v, int min, int max) {
  // Compared as doubles, before a cast, so a number too large for int is rejected rather than
  // converted.
  if (v >= min && v <= max) return "";
  return "must be " + RangeText(min, max, INT_MIN, INT_MAX, v < min, v > max) + " (is " + Shown(v) + ")";
}
// The same for a float field, compared as the float the game will use (0.1 is not below 0.1f).
std::string RangeProblem(double v, float min, float max) {
  // Converting a double beyond the float range is undefined, so such a value is not cast; its sign
  // alone tells which bound it breaks. 1e39 counts as above even when max is open.
  bool fits = std::fabs(v) <= FLT_MAX;
  float f = fits ? static_cast<float>(v) : 0.0f;
  bool below = fits ? f < min : v < 0, above = fits ? f > max : v > 0;
  if (!below && !above) return "";
  return "must be " + RangeText(min, max, -FLT_MAX, FLT_MAX, below, above) + " (is " + (fits ? Shown(f) : Shown(v)) + ")";
}

}  // namespace

FieldReader::FieldReader(std::string file, const DataValue& object, std::string path, std::vector<std::string>& errors)
    : file_(std::move(file)), object_(object), path_(std::move(path)), errors_(errors) {}

// Builds paths such as "waves[2].count"; at the root, where path_ is empty, the name stands alone.
std::string FieldReader::FieldPath(const char* name) const { return path_.empty() ? name : path_ + "." + name; }

void FieldReader::Report(int line, const std::string& field, const std::string& message) {
  errors_.push_back(file_ + ":" + std::to_string(line) + ": " + field + ": " + message);
}

// Points at the field's own line, or at the enclosing object's line when the field is absent. It
// does not mark the field as read.
void FieldReader::Fail(const char* name, const std::string& message) {
  const DataValue* v = object_.Field(name);
  Report(v ? v->line : object_.line, FieldPath(name), message);
}

std::string FieldReader::Where(const char* name) const {
  const DataValue* v = object_.Field(name);
  return file_ + ":" + std::to_string(v ? v->line : object_.line) + ": " + FieldPath(name);
}

// The field, when present and of the kind asked for; otherwise reports why not.
const DataValue* FieldReader::Take(const char* name, DataValue::Kind kind, const char* expected) {
  // The optional mark covers one read: it is copied and cleared before the first return, so it
  // cannot carry over to the next field.
  bool optional = optional_;
  optional_ = false;
  // Recorded before the checks, so a field of the wrong kind is not reported a second time by
  // Finish as unknown.
  read_.push_back(name);
  const DataValue* v = object_.Field(name);
  if (!v) {
    // Being optional excuses only absence; a field that is present with the wrong kind is still an
    // error.
    if (!optional) Report(object_.line, FieldPath(name), std::string("missing (expected ") + expected + ")");
    return nullptr;
  }
  if (v->kind != kind) {
    Report(v->line, FieldPath(name), std::string("expected ") + expected + ", found " + KindName(v->kind));
    return nullptr;
  }
  return v;
}

void FieldReader::Number(const char* name, float& out, float min, float max) {
  const DataValue* v = Take(name, DataValue::Kind::Number, "a number");
  if (!v) return;
  if (std::string why = RangeProblem(v->number, min, max); !why.empty()) return Report(v->line, FieldPath(name), why);
  out = static_cast<float>(v->number);
}

void FieldReader::Int(const char* name, int& out, int min, int max) {
  const DataValue* v = Take(name, DataValue::Kind::Number, "a whole number");
  if (!v) return;
  // Tested before the range, so 2.5 in a field from 0 to 2 is reported as not whole. The cast
  // below relies on both checks having passed.
  if (!Whole(v->number)) return Report(v->line, FieldPath(name), "expected a whole number (is " + Shown(v->number) + ")");
  if (std::string why = RangeProblem(v->number, min, max); !why.empty()) return Report(v->line, FieldPath(name), why);
  out = static_cast<int>(v->number);
}

void FieldReader::Flag(const char* name, bool& out) {
  if (const DataValue* v = Take(name, DataValue::Kind::Flag, "true or false")) out = v->flag;
}

void FieldReader::Text(const char* name, std::string& out, bool allowEmpty) {
  const DataValue* v = Take(name, DataValue::Kind::Text, "a text");
  if (!v) return;
  if (v->text.empty() && !allowEmpty) return Report(v->line, FieldPath(name), "must not be empty");
  out = v->text;
}

void FieldReader::Colour(const char* name, Color& out) {
  const DataValue* v = Take(name, DataValue::Kind::Text, "a colour \"#rrggbb\"");
  if (v && !ParseHexColour(v->text, out))
    Report(v->line, FieldPath(name), "\"" + Shortened(v->text) + "\" is not a colour (expected \"#rrggbb\" or \"#rrggbbaa\")");
}

// Accepts a list of exactly count numbers that fit a float. On failure the first slots of out may
// already be written, which is why callers pass a local buffer.
static bool NumbersOf(const DataValue& v, size_t count, float* out) {
  if (v.kind != DataValue::Kind::List || v.items.size() != count) return false;
  for (size_t i = 0; i < count; ++i) {
    if (v.items[i].kind != DataValue::Kind::Number || std::fabs(v.items[i].number) > FLT_MAX) return false;
    out[i] = static_cast<float>(v.items[i].number);
  }
  return true;
}

void FieldReader::Vec(const char* name, Vec3& out) {
  const DataValue* v = Take(name, DataValue::Kind::List, "[x, y, z]");
  float xyz[3];
  if (!v) return;
  if (!NumbersOf(*v, 3, xyz)) return Report(v->line, FieldPath(name), "expected [x, y, z]");
  out = Vec3(xyz[0], xyz[1], xyz[2]);
}

// "" when p is inside the box, else why not.
static std::string OutsideBox(const Vec3& p, const DataBox& box, int axes = 3) {
  // Bounds are inclusive. With axes 2 the z value is left out of both the test and the text, so a
  // flat point reads "[1, 5]" and not "[1, 5, 0]".
  const float v[3] = {p.x, p.y, p.z}, lo[3] = {box.min.x, box.min.y, box.min.z}, hi[3] = {box.max.x, box.max.y, box.max.z};
  bool inside = true;
  std::string shownValue, shownLo, shownHi;
  for (int i = 0; i < axes; ++i) {
    inside = inside && v[i] >= lo[i] && v[i] <= hi[i];
    const char* gap = i ? ", " : "";
    shownValue += gap + Shown(v[i]);
    shownLo += gap + Shown(lo[i]);
    shownHi += gap + Shown(hi[i]);
  }
  if (inside) return "";
  return "must be within [" + shownLo + "] to [" + shownHi + "] (is [" + shownValue + "])";
}

void FieldReader::Vec(const char* name, Vec3& out, const DataBox& within) {
  // Read into a copy, so a point outside the box does not reach out.
  Vec3 v = out;
  size_t before = errors_.size();
  Vec(name, v);
  // The inner Vec returns nothing, so a grown error list is the sign that it failed. A missing
  // optional field adds no error; the Has test stops that case before the default is held against
  // the box.
  if (errors_.size() != before || !Has(name)) return;
  std::string problem = OutsideBox(v, within);
  if (!problem.empty()) return Fail(name, problem);
  out = v;
}

// The type is written engine::Vec2 because inside the class the plain name means this method.
void FieldReader::Vec2(const char* name, engine::Vec2& out, engine::Vec2 min, engine::Vec2 max) {
  float x = out.x, y = out.y;
  size_t before = errors_.size();
  Vec2(name, x, y);
  if (errors_.size() != before || !Has(name)) return;
  std::string problem = OutsideBox({x, y, 0}, {{min.x, min.y, 0}, {max.x, max.y, 0}}, 2);
  if (!problem.empty()) return Fail(name, problem);
  out = {x, y};
}

void FieldReader::Vec2(const char* name, float& x, float& y) {
  const DataValue* v = Take(name, DataValue::Kind::List, "[x, y]");
  float xy[2];
  if (!v) return;
  if (!NumbersOf(*v, 2, xy)) return Report(v->line, FieldPath(name), "expected [x, y]");
  x = xy[0];
  y = xy[1];
}

// Each entry of a list field through item(entry, index, out), with the count checked.
template <class T, class Item>
void FieldReader::Values(const char* name, std::vector<T>& out, size_t minCount, Item&& item) {
  // Must be copied before Take, which clears the flag.
  bool optional = optional_;
  const DataValue* v = Take(name, DataValue::Kind::List, "a list");
  if (!v) return;
  // An optional list may be empty despite the minimum: with minCount 2, [] is accepted and empties
  // out, while a single entry is an error.
  if (v->items.size() < minCount && !(optional && v->items.empty()))
    return Report(v->line, FieldPath(name), "needs at least " + std::to_string(minCount) + " entries (has " +
                                                 std::to_string(v->items.size()) + ")");
  // Filled on the side and moved over at the end, so one bad entry leaves out untouched. Reading
  // stops at the first bad entry, reported under a path such as "points[3]".
  std::vector<T> values;
  for (size_t i = 0; i < v->items.size(); ++i) {
    T t{};
    std::string problem = item(v->items[i], t);
    if (!problem.empty()) return Report(v->items[i].line, FieldPath(name) + "[" + std::to_string(i) + "]", problem);
    values.push_back(t);
  }
  out = std::move(values);
}

void FieldReader::Vecs(const char* name, std::vector<Vec3>& out, size_t minCount) {
  Values(name, out, minCount, [](const DataValue& e, Vec3& p) -> std::string {
    float xyz[3];
    if (!NumbersOf(e, 3, xyz)) return "expected [x, y, z]";
    p = Vec3(xyz[0], xyz[1], xyz[2]);
    return "";
  });
}

void FieldReader::Vecs(const char* name, std::vector<Vec3>& out, const DataBox& within, size_t minCount, size_t maxCount) {
  // The length is checked first, so an overlong list gives one message and its entries are not
  // examined. Take runs once on either route, here or inside Values.
  const DataValue* v = object_.Field(name);
  if (v && v->kind == DataValue::Kind::List && v->items.size() > maxCount) {
    Take(name, DataValue::Kind::List, "a list");  // read, so not reported as unknown
    return Report(v->line, FieldPath(name), "has " + std::to_string(v->items.size()) + " entries (at most " +
                                                std::to_string(maxCount) + ")");
  }
  Values(name, out, minCount, [&](const DataValue& e, Vec3& p) -> std::string {
    float xyz[3];
    if (!NumbersOf(e, 3, xyz)) return "expected [x, y, z]";
    p = Vec3(xyz[0], xyz[1], xyz[2]);
    return OutsideBox(p, within);
  });
}

void FieldReader::Numbers(const char* name, std::vector<float>& out, float min, float max, size_t minCount) {
  Values(name, out, minCount, [&](const DataValue& e, float& f) -> std::string {
    if (e.kind != DataValue::Kind::Number) return std::string("expected a number, found ") + KindName(e.kind);
    if (std::string why = RangeProblem(e.number, min, max); !why.empty()) return why;
    f = static_cast<float>(e.number);
    return "";
  });
}

void FieldReader::Ints(const char* name, std::vector<int>& out, int min, int max, size_t minCount) {
  Values(name, out, minCount, [&](const DataValue& e, int& n) -> std::string {
    // Wholeness and range are both settled before the cast to int.
    if (e.kind != DataValue::Kind::Number || !Whole(e.number)) return "expected a whole number";
    if (std::string why = RangeProblem(e.number, min, max); !why.empty()) return why;
    n = static_cast<int>(e.number);
    return "";
  });
}

void FieldReader::Texts(const char* name, std::vector<std::string>& out, size_t minCount) {
  Values(name, out, minCount, [](const DataValue& e, std::string& t) -> std::string {
    if (e.kind != DataValue::Kind::Text) return std::string("expected a text, found ") + KindName(e.kind);
    t = e.text;
    return "";
  });
}

void FieldReader::EachItem(const char* name, size_t minCount, const std::function<void(FieldReader&)>& each) {
  bool optional = optional_;
  const DataValue* v = Take(name, DataValue::Kind::List, "a list");
  if (!v) return;
  if (v->items.size() < minCount && !(optional && v->items.empty()))
    return Report(v->line, FieldPath(name), "needs at least " + std::to_string(minCount) + " entries (has " +
                                                 std::to_string(v->items.size()) + ")");
  for (size_t i = 0; i < v->items.size(); ++i) {
    std::string path = FieldPath(name) + "[" + std::to_string(i) + "]";
    const DataValue& e = v->items[i];
    // A bad entry is reported and skipped while the rest are still read, unlike in Values. Results
    // that a callback appends can therefore be fewer than the list's entries, and their indices
    // may not match.
    if (e.kind != DataValue::Kind::Object) {
      Report(e.line, path, std::string("expected an object, found ") + KindName(e.kind));
      continue;
    }
    FieldReader item(file_, e, path, errors_);
    each(item);
    // Runs after the callback, once the names it asked for are recorded; earlier, the entry's
    // fields would be reported as unknown.
    item.Finish();
  }
}

void FieldReader::OneObject(const char* name, const std::function<void(FieldReader&)>& read) {
  const DataValue* v = Take(name, DataValue::Kind::Object, "an object");
  // When the object is absent or of the wrong kind the callback does not run, so what it would
  // have filled keeps its values.
  if (!v) return;
  FieldReader inner(file_, *v, FieldPath(name), errors_);
  read(inner);
  inner.Finish();
}

void FieldReader::Finish() {
  for (auto& [name, value] : object_.fields)
    if (std::find(read_.begin(), read_.end(), name) == read_.end())
      Report(value.line, FieldPath(Shortened(name).c_str()), "unknown field (a typo?)");
  // From here on the object's fields all count as read, so a callback may call Finish itself and
  // the call made after it adds nothing.
  read_.clear();
  for (auto& [name, value] : object_.fields) read_.push_back(name);  // report once
}

bool ReadDataText(const std::string& file, const std::string& text, std::vector<std::string>& errors,
                  const std::function<void(FieldReader&)>& read) {
  // The list may already hold problems from other files, so success means that this text added
  // none. The callback may have filled in some values even when the result is false.
  size_t before = errors.size();
  DataValue root;
  std::string error;
  if (!ParseData(text, root, error)) {
    errors.push_back(file + ": " + error);
    return false;
  }
  if (root.kind != DataValue::Kind::Object) {
    errors.push_back(file + ":" + std::to_string(root.line) + ": expected an object at the top");
    return false;
  }
  FieldReader reader(file, root, "", errors);
  read(reader);
  reader.Finish();
  return errors.size() == before;
}

bool ReadDataFile(const std::string& path, const std::string& shownName, std::vector<std::string>& errors,
                  const std::function<void(FieldReader&)>& read) {
  std::string text;
  if (std::string why = ReadFileLimited(path, text, kMaxDataBytes); !why.empty()) {
    // A starts-with test on the message from ReadFileLimited: if that wording changes, an
    // unopenable file is reported with the raw reason instead of as missing.
    bool missing = why.rfind("cannot be opened", 0) == 0;
    errors.push_back(shownName + (missing ? ": missing (could not open " + path + ")" : ": " + why));
    return false;
  }
  return ReadDataText(shownName, text, errors, read);
}

}  // namespace engine
