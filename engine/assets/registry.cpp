/*
 * Builds typed data assets from JSON files and keeps them findable by id. LoadFolder feeds each
 * file to LoadText, which creates an asset by its type name, lets it read its fields through a
 * JsonReader and inserts it once every check has passed. Finish comes after all loading: it has
 * every asset resolve its references, then enables them if no new content error appeared. Loading
 * stops at the first error, but assets inserted before it stay in the registry.
 */
#include "engine/assets/registry.h"

#include <dirent.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/assets/event_channel.h"
#include "engine/assets/variables.h"
#include "engine/core/json_text.h"

namespace engine {
namespace {

using Json = nlohmann::json;

std::unique_ptr<DataAsset> MakeAsset(const std::string& type) {
  // Built once, on the first call. A new asset type needs an entry here whose key is the "type"
  // text used in the files; a name not listed gives null, which LoadText reports.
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

// Reads fields from one JSON object and remembers which ones were used, so unknown (misspelt)
// fields are reported too.
class JsonReader : public AssetReader {
 public:
  // Keeps a reference to the JSON object, which must outlive the reader.
  JsonReader(const Json& j, std::string where) : j_(j), where_(std::move(where)) {}
  std::string error;
  // LoadText reads these two itself, so they count as known from the start.
  std::vector<std::string> used{"type", "id"};

  void Int(const char* f, int& out) override {
    // An absent field leaves out at its default, and the other readers do the same. A field
    // present as null is not absent and fails the type check.
    if (const Json* v = Get(f)) {
      if (IsInt32(*v))
        out = v->get<int>();
      else
        Fail(f, "a 32-bit integer");
    }
  }
  void Float(const char* f, float& out) override {
    if (const Json* v = Get(f)) {
      // A number too large for a float, such as 1e39, turns infinite in the conversion and is
      // refused.
      if (v->is_number() && std::isfinite(v->get<float>()))
        out = v->get<float>();
      else
        Fail(f, "a number");
    }
  }
  void Bool(const char* f, bool& out) override {
    if (const Json* v = Get(f)) {
      if (v->is_boolean())
        out = v->get<bool>();
      else if (v->is_number_integer() && (*v == 0 || *v == 1))
        out = *v == 1;
      else
        Fail(f, "true, false, 0 or 1");
    }
  }
  void Text(const char* f, std::string& out) override {
    if (const Json* v = Get(f)) {
      if (v->is_string())
        out = v->get<std::string>();
      else
        Fail(f, "a text");
    }
  }
  void Ints(const char* f, std::vector<int>& out) override {
    if (const Json* v = Get(f)) {
      // A present field replaces the default list instead of adding to it. A bad entry can leave
      // the list partly filled, but the error it sets makes LoadText drop the whole asset.
      out.clear();
      if (!v->is_array()) return Fail(f, "an array of 32-bit integers");
      for (auto& e : *v) {
        if (!IsInt32(e)) return Fail(f, "an array of 32-bit integers");
        out.push_back(e.get<int>());
      }
    }
  }
  void Vector(const char* f, Vec3& out) override {
    if (const Json* v = Get(f))
      if (!ToVec(*v, out)) Fail(f, "[x, y, z]");
  }
  void Vectors(const char* f, std::vector<Vec3>& out) override {
    if (const Json* v = Get(f)) {
      out.clear();
      if (!v->is_array()) return Fail(f, "an array of [x, y, z]");
      for (auto& e : *v) {
        Vec3 p;
        if (!ToVec(e, p)) return Fail(f, "an array of [x, y, z]");
        out.push_back(p);
      }
    }
  }
  void Texts(const char* f, std::vector<std::string>& out) override {
    if (const Json* v = Get(f)) {
      out.clear();
      if (!v->is_array()) return Fail(f, "an array of texts");
      for (auto& e : *v) {
        if (!e.is_string()) return Fail(f, "an array of texts");
        out.push_back(e.get<std::string>());
      }
    }
  }

 private:
  const Json* Get(const char* f) {
    // Noted even if the field is absent, so used ends up holding every name the asset asked for.
    used.push_back(f);
    auto it = j_.find(f);
    return it == j_.end() ? nullptr : &*it;
  }
  void Fail(const char* f, const char* expected) {
    // Keeps the first error only; reading goes on, and LoadText looks at the result after Read
    // returns.
    if (error.empty()) error = where_ + ": field '" + f + "' must be " + expected;
  }
  static bool IsInt32(const Json& v) {
    // Unsigned values are tested first because a huge one would wrap when read as int64_t:
    // 18446744073709551615 would become -1 and pass.
    if (v.is_number_unsigned()) return v.get<uint64_t>() <= uint64_t{INT32_MAX};
    return v.is_number_integer() && v.get<int64_t>() >= INT32_MIN && v.get<int64_t>() <= INT32_MAX;
  }
  static bool ToVec(const Json& v, Vec3& out) {
    if (!v.is_array() || v.size() != 3) return false;
    // All three numbers are checked before out is written, so a failure leaves it as it was.
    for (auto& e : v)
      if (!e.is_number() || !std::isfinite(e.get<float>())) return false;
    out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
    return true;
  }
  const Json& j_;
  std::string where_;
};

}  // namespace

bool AssetRegistry::LoadFolder(const std::string& folder, std::string& error) {
  DIR* dir = opendir(folder.c_str());
  if (!dir) {
    error = "cannot open the asset folder " + folder;
    return false;
  }
  std::vector<std::string> names;
  while (dirent* e = readdir(dir)) {
    std::string n = e->d_name;
    // The size test leaves out a file named just ".json". Subfolders are not searched.
    if (n.size() > 5 && n.compare(n.size() - 5, 5, ".json") == 0) names.push_back(n);
  }
  closedir(dir);
  if (names.empty()) {
    error = "the asset folder " + folder + " holds no .json data file";
    return false;
  }
  // readdir promises no order; sorting fixes the load order, and with it which error is reported
  // first.
  std::sort(names.begin(), names.end());
  for (auto& n : names) {
    std::ifstream in(folder + "/" + n, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    if (!in && !in.eof()) {
      error = folder + "/" + n + ": cannot be read";
      return false;
    }
    if (!LoadText(folder + "/" + n, ss.str(), error)) return false;
  }
  return true;
}

bool AssetRegistry::LoadText(const std::string& fileName, const std::string& text, std::string& error) {
  Json doc;
  if (!ParseJsonText(text, doc, error)) {
    error = fileName + ": " + error;
    return false;
  }
  if (!doc.is_object() || !doc.contains("assets") || !doc["assets"].is_array()) {
    error = fileName + ": expected an object with an \"assets\" array";
    return false;
  }
  int index = 0;
  for (const Json& a : doc["assets"]) {
    // Counts from 0 and serves only until the id is known; later messages name the asset by id.
    std::string where = fileName + ": asset " + std::to_string(index++);
    if (!a.is_object() || !a.contains("type") || !a["type"].is_string() || !a.contains("id") || !a["id"].is_string()) {
      error = where + ": needs a text \"type\" and a text \"id\"";
      return false;
    }
    std::string id = a["id"].get<std::string>(), type = a["type"].get<std::string>();
    where = fileName + ": asset '" + id + "'";
    auto asset = MakeAsset(type);
    if (!asset) {
      error = where + ": unknown type '" + type + "'";
      return false;
    }
    // byId_ spans every file loaded so far, so an id repeated in another file is refused too.
    if (id.empty() || byId_.count(id)) {
      error = where + (id.empty() ? ": empty id" : ": id used twice");
      return false;
    }
    // Insert uses this as the lookup key.
    asset->id = id;
    JsonReader reader(a, where);
    asset->Read(reader);
    if (!reader.error.empty()) {
      error = reader.error;
      return false;
    }
    // Must follow Read, which fills reader.used. A misspelt field would otherwise quietly leave
    // its default in place.
    for (auto it = a.begin(); it != a.end(); ++it)
      if (std::find(reader.used.begin(), reader.used.end(), it.key()) == reader.used.end()) {
        error = where + ": unknown field '" + it.key() + "' for " + type;
        return false;
      }
    Insert(std::move(asset));
  }
  return true;
}

bool AssetRegistry::Finish(std::string& error) {
  // Only errors added from here on make this call fail; the first of them is returned and the rest
  // stay in contentErrors_.
  size_t before = contentErrors_.size();
  for (auto& a : assets_) a->Resolve(*this);
  if (contentErrors_.size() > before) {
    error = contentErrors_[before];
    return false;
  }
  // A separate pass, so no asset is enabled until all have resolved without an error.
  for (auto& a : assets_) a->OnAssetEnable();
  return true;
}

void AssetRegistry::Insert(std::unique_ptr<DataAsset> asset) {
  // The map holds a plain pointer while assets_ owns the asset. It has to be stored before the
  // move, which leaves asset empty. An id already present would be overwritten, so LoadText checks
  // first.
  byId_[asset->id] = asset.get();
  assets_.push_back(std::move(asset));
}

// Tells an unknown id from one that exists with another type. It only records and logs; the
// failure surfaces when Finish sees that contentErrors_ has grown.
void AssetRegistry::ReportMissing(const std::string& id, const std::string& where) {
  auto it = byId_.find(id);
  std::string msg = where + ": " +
                    (it == byId_.end() ? "no asset '" + id + "'"
                                       : "asset '" + id + "' is a " + it->second->TypeName() + ", not the type wanted");
  contentErrors_.push_back(msg);
  Log::Error("Content error: " + msg);
}

}  // namespace engine
