/*
 * Loads assets from JSON text and stops at the first problem it meets. A folder's files go one by
 * one through LoadText to LoadAsset, which makes an object for the named type, lets it read its
 * own fields through a ValueReader and hands it to Insert. Finish belongs after the last load,
 * because assets may refer to others in later files; it resolves them all and then enables them.
 * The registry owns the assets in assets_, and byId_ points into them. Failed lookups gather in
 * contentErrors_, which Finish watches for growth.
 */
#include "engine/assets/registry.h"

#include <dirent.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/assets/data_file.h"
#include "engine/assets/event_channel.h"
#include "engine/assets/variables.h"
#include "engine/core/file_text.h"

namespace engine {
namespace {

// Gives null for a type not in the table, which LoadAsset reports as unknown. A new asset type
// needs an entry here before a data file can name it; the match is exact, case included.
std::unique_ptr<DataAsset> MakeAsset(const std::string& type) {
  static const std::map<std::string, std::function<std::unique_ptr<DataAsset>()>> factories = {
      {"IntVariableObject", [] { return std::make_unique<IntVariableObject>(); }},
      {"IntListObject", [] { return std::make_unique<IntListObject>(); }},
      {"StringVariable", [] { return std::make_unique<StringVariable>(); }},
      {"SODateTimeObject", [] { return std::make_unique<SODateTimeObject>(); }},
      {"Unlockable", [] { return std::make_unique<Unlockable>(); }},
      {"SOAuxResetAll", [] { return std::make_unique<SOAuxResetAll>(); }},
      {"ListObject", [] { return std::make_unique<ListObject>(); }},
      {"Vector3Object", [] { return std::make_unique<Vector3Object>(); }},
      {"Vector3ListObject", [] { return std::make_unique<Vector3ListObject>(); }},
      {"EventObject", [] { return std::make_unique<EventObject>(); }},
  };
  auto it = factories.find(type);
  return it == factories.end() ? nullptr : it->second();
}

// Reads fields from one asset's object and remembers which ones were used, so unknown
// (misspelt) fields are reported too. The first problem is kept, with its line.
class ValueReader : public AssetReader {
 public:
  ValueReader(const DataValue& asset, std::string file, std::string assetName)
      : asset_(asset), file_(std::move(file)), name_(std::move(assetName)) {}
  // Stays empty while all is well. The read methods return nothing, so LoadAsset checks this once
  // Read is done.
  std::string error;
  // LoadAsset reads these two itself, not through Get, so without them here every asset would fail
  // the unknown field check.
  std::vector<std::string> used{"type", "id"};

  // An absent field is no error: out keeps the value it had. The same holds for the other reads.
  void Int(const char* f, int& out) override {
    if (const DataValue* v = Get(f)) {
      if (IsInt32(*v))
        out = static_cast<int>(v->number);
      else
        Fail(*v, f, "a 32-bit integer");
    }
  }
  void Float(const char* f, float& out) override {
    if (const DataValue* v = Get(f)) {
      if (IsFloat(*v))
        out = static_cast<float>(v->number);
      else
        Fail(*v, f, "a number");
    }
  }
  void Bool(const char* f, bool& out) override {
    if (const DataValue* v = Get(f)) {
      if (v->kind == DataValue::Kind::Flag)
        out = v->flag;
      else if (IsInt32(*v) && (v->number == 0 || v->number == 1))
        out = v->number == 1;
      else
        Fail(*v, f, "true, false, 0 or 1");
    }
  }
  void Text(const char* f, std::string& out) override {
    if (const DataValue* v = Get(f)) {
      if (v->kind == DataValue::Kind::Text)
        out = v->text;
      else
        Fail(*v, f, "a text");
    }
  }
  void Ints(const char* f, std::vector<int>& out) override {
    Items(f, out, "an array of 32-bit integers", [](const DataValue& e, int& i) {
      if (!IsInt32(e)) return false;
      i = static_cast<int>(e.number);
      return true;
    });
  }
  void Vector(const char* f, Vec3& out) override {
    if (const DataValue* v = Get(f))
      if (!ToVec(*v, out)) Fail(*v, f, "[x, y, z]");
  }
  void Vectors(const char* f, std::vector<Vec3>& out) override {
    Items(f, out, "an array of [x, y, z]", ToVec);
  }
  void Texts(const char* f, std::vector<std::string>& out) override {
    Items(f, out, "an array of texts", [](const DataValue& e, std::string& t) {
      if (e.kind != DataValue::Kind::Text) return false;
      t = e.text;
      return true;
    });
  }

  // Where a problem of this asset is: "file:line: asset 'id'".
  std::string At(int line) const { return file_ + ":" + std::to_string(line) + ": " + name_; }

 private:
  const DataValue* Get(const char* f) {
    used.push_back(f);
    return asset_.Field(f);
  }
  // A list field whose every entry converts with item(entry, out); any other entry is the error.
  template <class T, class Item>
  void Items(const char* f, std::vector<T>& out, const char* expected, Item&& item) {
    // The clear comes after the test for absence, so an absent list keeps its defaults while a
    // present one, even empty, replaces them. A bad entry leaves out partly filled, but error is
    // then set and LoadAsset drops the asset.
    const DataValue* v = Get(f);
    if (!v) return;
    out.clear();
    if (v->kind != DataValue::Kind::List) return Fail(*v, f, expected);
    for (const DataValue& e : v->items) {
      out.emplace_back();
      if (!item(e, out.back())) return Fail(e, f, expected);
    }
  }
  void Fail(const DataValue& v, const char* f, const char* expected) {
    if (error.empty()) error = At(v.line) + ": field '" + f + "' must be " + expected;
  }
  static bool IsInt32(const DataValue& v) {
    // 2.0 passes and 2.5 does not. The range test must come before the callers' cast, since
    // casting a double outside int's range is undefined.
    return v.kind == DataValue::Kind::Number && std::floor(v.number) == v.number && v.number >= INT32_MIN && v.number <= INT32_MAX;
  }
  static bool IsFloat(const DataValue& v) {
    // 1e39 fits a double but becomes infinite as a float, so it is refused.
    return v.kind == DataValue::Kind::Number && std::isfinite(static_cast<float>(v.number));
  }
  static bool ToVec(const DataValue& v, Vec3& out) {
    if (v.kind != DataValue::Kind::List || v.items.size() != 3) return false;
    // All three entries are checked before out is written, so a refused value leaves it unchanged.
    for (auto& e : v.items)
      if (!IsFloat(e)) return false;
    out = {static_cast<float>(v.items[0].number), static_cast<float>(v.items[1].number),
           static_cast<float>(v.items[2].number)};
    return true;
  }
  const DataValue& asset_;
  std::string file_, name_;
};

// Levenshtein distance, one row at a time.
size_t EditDistance(const std::string& a, const std::string& b) {
  // After round i, row[j] is the distance from the first i bytes of a to the first j bytes of b.
  // Round 0 is j insertions.
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      // Saved before it is overwritten: the old row[j] is the diagonal of the next column.
      size_t up = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])});
      diagonal = up;
    }
  }
  return row[b.size()];
}

// Null both for an absent field and for one of another kind, so "id": 5 gets the same message as
// no id.
const DataValue* TextField(const DataValue& object, const char* name) {
  const DataValue* v = object.Field(name);
  return v && v->kind == DataValue::Kind::Text ? v : nullptr;
}

}  // namespace

bool AssetRegistry::LoadFolder(const std::string& folder, std::string& error) {
  folder_ = folder;
  DIR* dir = opendir(folder.c_str());
  if (!dir) {
    error = "cannot open the asset folder " + folder;
    return false;
  }
  std::vector<std::string> names;
  while (dirent* e = readdir(dir)) {
    std::string n = e->d_name;
    // The size test keeps compare in range and skips a file named just ".json".
    if (n.size() > 5 && n.compare(n.size() - 5, 5, ".json") == 0) names.push_back(n);
  }
  closedir(dir);
  if (names.empty()) {
    error = "the asset folder " + folder + " holds no .json data file";
    return false;
  }
  // readdir promises no order. Sorting fixes the order of assets_ and which problem is reported
  // first.
  std::sort(names.begin(), names.end());
  for (auto& n : names) {
    std::string text;
    if (std::string why = ReadFileLimited(folder + "/" + n, text, kMaxDataBytes); !why.empty()) {
      error = folder + "/" + n + ": " + why;
      return false;
    }
    if (!LoadText(folder + "/" + n, text, error)) return false;
  }
  return true;
}

bool AssetRegistry::LoadText(const std::string& fileName, const std::string& text, std::string& error) {
  DataValue doc;
  if (!ParseData(text, doc, error)) {
    error = fileName + ": " + error;
    return false;
  }
  // A top value that is not an object has no fields, so it ends in this error too.
  const DataValue* list = doc.Field("assets");
  if (!list || list->kind != DataValue::Kind::List) {
    error = fileName + ":" + std::to_string(doc.line) + ": expected an object with an \"assets\" array";
    return false;
  }
  for (size_t i = 0; i < list->items.size(); ++i)
    if (!LoadAsset(fileName, list->items[i], i, error)) return false;
  return true;
}

bool AssetRegistry::LoadAsset(const std::string& fileName, const DataValue& a, size_t index, std::string& error) {
  const DataValue* idValue = TextField(a, "id");
  const DataValue* typeValue = TextField(a, "type");
  if (!idValue || !typeValue) {
    error = fileName + ":" + std::to_string(a.line) + ": asset " + std::to_string(index) +
            ": needs a text \"type\" and a text \"id\"";
    return false;
  }
  const std::string &id = idValue->text, &type = typeValue->text;
  ValueReader reader(a, fileName, "asset '" + id + "'");
  auto asset = MakeAsset(type);
  if (!asset) {
    error = reader.At(typeValue->line) + ": unknown type '" + type + "'";
    return false;
  }
  // byId_ covers every file loaded so far, so an id repeated in another file is refused as well.
  // Insert does not check: it would repoint the id at the newer asset.
  if (id.empty() || byId_.count(id)) {
    error = reader.At(idValue->line) + (id.empty() ? ": empty id" : ": id used twice");
    return false;
  }
  asset->id = id;
  asset->origin = fileName + ":" + std::to_string(a.line);
  asset->Read(reader);
  if (!reader.error.empty()) {
    error = reader.error;
    return false;
  }
  // Runs after Read, because used is filled by the reads themselves.
  for (auto& [name, value] : a.fields)
    if (std::find(reader.used.begin(), reader.used.end(), name) == reader.used.end()) {
      error = reader.At(value.line) + ": unknown field '" + name + "' for " + type;
      return false;
    }
  Insert(std::move(asset));
  return true;
}

bool AssetRegistry::Finish(std::string& error) {
  // Only problems added by this call count. The loop goes on past a failure, so each one is
  // recorded, while error gets just the first.
  size_t before = contentErrors_.size();
  for (auto& a : assets_) a->Resolve(*this);
  if (contentErrors_.size() > before) {
    error = contentErrors_[before];
    return false;
  }
  // A separate pass: no asset is enabled until all have resolved, and none is if one failed.
  for (auto& a : assets_) a->OnAssetEnable();
  return true;
}

void AssetRegistry::Insert(std::unique_ptr<DataAsset> asset) {
  // Must come before the move, which empties asset. The raw pointer stays valid when assets_
  // grows, because only the unique_ptrs move.
  byId_[asset->id] = asset.get();
  assets_.push_back(std::move(asset));
}

// The asset whose id is within a few edits of id, or holds it whole (a typo or a rename), or null.
const DataAsset* AssetRegistry::Closest(const std::string& id) const {
  const DataAsset* best = nullptr;
  // One more than the largest distance accepted: an id of 12 bytes allows 4 edits, one of 3 bytes
  // allows 2. The strict comparison below lets the earliest asset win a tie.
  size_t bestDistance = std::max<size_t>(2, id.size() / 3) + 1;
  for (auto& a : assets_) {
    bool holds = a->id.find(id) != std::string::npos || id.find(a->id) != std::string::npos;
    size_t d = holds ? 1 : EditDistance(id, a->id);
    // An asset with no origin is passed over, as the message built from the result names its file
    // and line.
    if (d < bestDistance && !a->origin.empty()) {
      bestDistance = d;
      best = a.get();
    }
  }
  return best;
}

void AssetRegistry::ReportMissing(const std::string& id, const std::string& where) {
  auto it = byId_.find(id);
  std::string msg = where + ": ";
  // The id exists, so the lookup failed on the type; otherwise the message suggests a near id.
  if (it != byId_.end()) {
    msg += "asset '" + id + "' is a " + it->second->TypeName() + ", not the type wanted";
    if (!it->second->origin.empty()) msg += " (" + it->second->origin + ")";
  } else {
    msg += "no asset '" + id + "' in " + (folder_.empty() ? std::string("the asset files") : folder_ + "/*.json");
    if (const DataAsset* near = Closest(id)) msg += " (" + near->origin + " has '" + near->id + "')";
  }
  contentErrors_.push_back(msg);
  Log::Error("Content error: " + msg);
}

}  // namespace engine
