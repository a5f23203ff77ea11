// Data assets: objects loaded once per run from the asset files and shared by every scene that
// refers to them. Each type reads its fields through an AssetReader, so the file format stays in
// the registry, and resolves references to other assets after every file is read.
#pragma once

#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/math/math.h"

namespace engine {

class AssetRegistry;
class Store;

// Reads one asset's fields. A missing field keeps the asset's default; a field of the wrong type
// is reported with the file, the asset and the field.
class AssetReader {
 public:
  virtual ~AssetReader() = default;
  virtual void Int(const char* field, int& out) = 0;
  virtual void Float(const char* field, float& out) = 0;
  virtual void Bool(const char* field, bool& out) = 0;  // also accepts 0 and 1
  virtual void Text(const char* field, std::string& out) = 0;
  virtual void Ints(const char* field, std::vector<int>& out) = 0;
  virtual void Vector(const char* field, Vec3& out) = 0;  // [x, y, z]
  virtual void Vectors(const char* field, std::vector<Vec3>& out) = 0;
  virtual void Texts(const char* field, std::vector<std::string>& out) = 0;  // also asset references
};

class DataAsset : public Tracked {
 public:
  ~DataAsset() override = default;
  std::string id;  // how scenes and other assets refer to it
  std::string origin;  // "<file>:<line>" it was read from; empty when made in code
  virtual const char* TypeName() const = 0;
  virtual void Read(AssetReader& reader) {}
  virtual void Resolve(AssetRegistry& registry) {}
  // Runs once when the asset is loaded, before any scene uses it.
  virtual void OnAssetEnable() {}

 protected:
  static Store* GetStore();  // the running engine's store, or null (logged once)
};

}  // namespace engine
