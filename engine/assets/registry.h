// The asset registry: every data asset of the game, loaded once per run from assets/*.json.
// A file holds {"assets": [{"type": "IntVariableObject", "id": "intLevel", ...fields}, ...]}.
// Loading stops at a broken file with its name, the line (and column for broken syntax), the
// asset and field, and what is wrong; references between assets are resolved after every file
// is read.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/data_asset.h"
#include "engine/core/log.h"

namespace engine {

struct DataValue;

class AssetRegistry {
 public:
  // Reads every *.json file of the folder in name order. False, with the reason, on any error.
  bool LoadFolder(const std::string& folder, std::string& error);
  // Reads one file's text (fileName is only used in messages).
  bool LoadText(const std::string& fileName, const std::string& text, std::string& error);
  // Resolves references and enables every asset, in the order they were read.
  bool Finish(std::string& error);

  template <class T>
  T* Find(const std::string& id) const {
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : dynamic_cast<T*>(it->second);
  }
  // Like Find, but a missing asset or one of another type is a content error, recorded with where
  // it was asked for (scene, object, field) and the file and line of the asset probably meant (the
  // closest id), so the content check can fail on it.
  template <class T>
  T* Require(const std::string& id, const std::string& where) {
    T* t = Find<T>(id);
    if (!t) ReportMissing(id, where);
    return t;
  }
  // Adds an asset made in code (tests, tools).
  template <class T>
  T* Add(const std::string& id) {
    auto a = std::make_unique<T>();
    a->id = id;
    T* raw = a.get();
    Insert(std::move(a));
    return raw;
  }

  const std::vector<std::string>& ContentErrors() const { return contentErrors_; }
  size_t Count() const { return assets_.size(); }
  const std::vector<std::unique_ptr<DataAsset>>& All() const { return assets_; }

 private:
  bool LoadAsset(const std::string& fileName, const DataValue& asset, size_t index, std::string& error);
  void Insert(std::unique_ptr<DataAsset> asset);
  void ReportMissing(const std::string& id, const std::string& where);
  const DataAsset* Closest(const std::string& id) const;
  std::vector<std::unique_ptr<DataAsset>> assets_;
  std::string folder_;  // the folder read last
  std::map<std::string, DataAsset*> byId_;
  std::vector<std::string> contentErrors_;
};

}  // namespace engine
