// Data files a designer edits: JSON read with the line of every value kept, and a field reader
// that checks each named field's type and range. Every problem becomes one line
//   "<file>:<line>: <field path>: <what is wrong>"
// and reading goes on, so one run lists every mistake of a file. Unknown fields (typos) are
// problems too.
#pragma once

#include <cfloat>
#include <climits>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/math.h"

namespace engine {

struct DataField;

struct DataValue {
  enum class Kind { Null, Flag, Number, Text, List, Object };
  Kind kind = Kind::Null;
  bool flag = false;
  double number = 0;
  std::string text;
  std::vector<DataValue> items;                           // a list's entries
  std::vector<DataField> fields;                          // an object's fields, in file order
  int line = 0;

  const DataValue* Field(const std::string& name) const;
};

// A named field of an object (a struct, not a pair: a pair of a type still being defined does not
// build with clang and libstdc++).
struct DataField {
  DataField(std::string name, DataValue value) : first(std::move(name)), second(std::move(value)) {}
  std::string first;
  DataValue second;
};

// The largest data file read: the game's own are a few KB.
constexpr size_t kMaxDataBytes = size_t{4} << 20;

// Parses strict JSON (UTF-8). False with "line L, column C: reason"; a field named twice, a number
// beyond a double's range or one that would read as 0 is an error, and so is a text over kMaxDataBytes.
bool ParseData(const std::string& text, DataValue& out, std::string& error);

// The corners of the box a position must stay in, each axis from min to max.
struct DataBox {
  Vec3 min, max;
};

// Reads the fields of one object. Reads are required unless preceded by Optional(), which keeps
// the caller's value when the field is absent.
class FieldReader {
 public:
  FieldReader(std::string file, const DataValue& object, std::string path, std::vector<std::string>& errors);

  FieldReader& Optional() {
    optional_ = true;
    return *this;
  }
  bool Has(const char* name) const { return object_.Field(name) != nullptr; }

  void Number(const char* name, float& out, float min = -FLT_MAX, float max = FLT_MAX);
  void Int(const char* name, int& out, int min = INT_MIN, int max = INT_MAX);
  void Flag(const char* name, bool& out);
  void Text(const char* name, std::string& out, bool allowEmpty = false);
  void Colour(const char* name, Color& out);  // "#rrggbb" or "#rrggbbaa"
  void Vec(const char* name, Vec3& out);      // [x, y, z]
  void Vec(const char* name, Vec3& out, const DataBox& within);
  void Vec2(const char* name, float& x, float& y);  // [x, y]
  void Vec2(const char* name, engine::Vec2& out, engine::Vec2 min, engine::Vec2 max);
  void Vecs(const char* name, std::vector<Vec3>& out, size_t minCount = 1);
  void Vecs(const char* name, std::vector<Vec3>& out, const DataBox& within, size_t minCount, size_t maxCount);
  void Numbers(const char* name, std::vector<float>& out, float min, float max, size_t minCount = 1);
  void Ints(const char* name, std::vector<int>& out, int min, int max, size_t minCount = 1);
  void Texts(const char* name, std::vector<std::string>& out, size_t minCount = 1);

  // A list of objects, each read by read(FieldReader&, T&) into a default T.
  template <class T, class F>
  void List(const char* name, std::vector<T>& out, F&& read, size_t minCount = 1) {
    out.clear();
    EachItem(name, minCount, [&](FieldReader& item) {
      out.emplace_back();
      read(item, out.back());
    });
  }
  // One nested object, read by read(FieldReader&, T&).
  template <class T, class F>
  void Object(const char* name, T& out, F&& read) {
    OneObject(name, [&](FieldReader& inner) { read(inner, out); });
  }

  // A problem only the caller can see (a strip beyond its path), reported at the field's line.
  void Fail(const char* name, const std::string& message);
  // "<file>:<line>: <field path>" of a field (the object's line when it is absent), for a check
  // made after reading, such as an asset id that must exist.
  std::string Where(const char* name) const;
  // Reports fields nobody read. List and Object call it for their entries.
  void Finish();

  const std::string& File() const { return file_; }
  const std::string& Path() const { return path_; }
  int Line() const { return object_.line; }

 private:
  const DataValue* Take(const char* name, DataValue::Kind kind, const char* expected);
  void Report(int line, const std::string& field, const std::string& message);
  std::string FieldPath(const char* name) const;
  void EachItem(const char* name, size_t minCount, const std::function<void(FieldReader&)>& each);
  void OneObject(const char* name, const std::function<void(FieldReader&)>& read);
  template <class T, class Item>
  void Values(const char* name, std::vector<T>& out, size_t minCount, Item&& item);

  std::string file_;
  const DataValue& object_;
  std::string path_;
  std::vector<std::string>& errors_;
  std::vector<std::string> read_;
  bool optional_ = false;
};

// Parses a whole file's text and reads its top object with read(FieldReader&); false when any
// problem was found (each appended to errors).
bool ReadDataText(const std::string& file, const std::string& text, std::vector<std::string>& errors,
                  const std::function<void(FieldReader&)>& read);
// The same from a file on disk; a missing file is one problem.
bool ReadDataFile(const std::string& path, const std::string& shownName, std::vector<std::string>& errors,
                  const std::function<void(FieldReader&)>& read);

}  // namespace engine
