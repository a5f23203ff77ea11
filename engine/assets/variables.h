// The persistent variable assets. A variable's `name` is its store key; a list stores element i
// under `name` followed by i in decimal (L0, L1, ...), never as one key, and not its length.
#pragma once

#include <string>
#include <vector>

#include "engine/assets/data_asset.h"

namespace engine {

// An int that lives in value and is copied to the store on Save. Code may assign value directly,
// but the store does not see that until Save runs.
class IntVariableObject : public DataAsset {
 public:
  std::string name;
  int value = 0;
  bool autoLoad = false;
  // Makes startValue replace both the authored and the loaded value on enable.
  bool startValueOn = false;
  int startValue = 0;

  const char* TypeName() const override { return "IntVariableObject"; }
  void Read(AssetReader& r) override;
  void OnAssetEnable() override;
  void Load();
  void Save();
  void Reset();
  void SetStartValue();
};

// A list with one stored int per element. The size of list governs loading and saving, while
// listLength governs generating and clearing.
class IntListObject : public DataAsset {
 public:
  std::string name;
  int randomMin = 0;
  // Left out when unique values are counted: 0 to 3 counts as three values.
  int randomMax = 0;
  int listLength = 0;
  bool unique = false;
  bool loadonawake = false;
  std::vector<int> list;

  const char* TypeName() const override { return "IntListObject"; }
  void Read(AssetReader& r) override;
  void OnAssetEnable() override;
  // Nothing separates name and index, so names must not run into each other: L with index 12 and
  // L1 with index 2 both give L12.
  std::string KeyOf(int index) const { return name + std::to_string(index); }
  void LoadList();
  void SaveList();
  void GenerateRandomList();
  void ClearList();
  void Reset();
  int Length() const { return static_cast<int>(list.size()); }
};

class StringVariable : public DataAsset {
 public:
  std::string name;
  std::string value;
  // Both affixes are applied by SetValue, not by Load or Save, so text saved after SetValue
  // already contains them.
  std::string prefix;
  std::string sufix;
  bool loadOnAwake = false;

  const char* TypeName() const override { return "StringVariable"; }
  void Read(AssetReader& r) override;
  void OnAssetEnable() override;
  void Load();
  void SetValue(const std::string& str);
  void Save();
  void Destroy();
};

// A date kept as plain text: no format is checked, and the string is stored just as it was given.
class SODateTimeObject : public DataAsset {
 public:
  std::string name;
  std::string date;

  const char* TypeName() const override { return "SODateTimeObject"; }
  void Read(AssetReader& r) override;
  void Save(const std::string& d);
  std::string Load();
};

class Unlockable : public DataAsset {
 public:
  std::string name;
  std::string icon;  // sprite name
  bool unlocked = false;
  bool autoLoad = false;

  const char* TypeName() const override { return "Unlockable"; }
  void Read(AssetReader& r) override;
  void OnAssetEnable() override;
  void Load();
  void Save();
};

// Zeroes and saves a group of ints in one call. It does not own them, and entries may be null.
class SOAuxResetAll : public DataAsset {
 public:
  std::vector<IntVariableObject*> intList;

  const char* TypeName() const override { return "SOAuxResetAll"; }
  void Read(AssetReader& r) override;
  void Resolve(AssetRegistry& registry) override;
  void ResetAll();

 private:
  // The ids as read; they wait here because an asset they name may come from a file read later.
  std::vector<std::string> intListIds_;
};

// Plain holders: no behaviour, nothing stored.
class ListObject : public DataAsset {
 public:
  int index = 0;
  std::vector<DataAsset*> objs;

  const char* TypeName() const override { return "ListObject"; }
  void Read(AssetReader& r) override;
  void Resolve(AssetRegistry& registry) override;

 private:
  std::vector<std::string> objIds_;
};

class Vector3Object : public DataAsset {
 public:
  Vec3 vector;
  const char* TypeName() const override { return "Vector3Object"; }
  void Read(AssetReader& r) override { r.Vector("vector", vector); }
};

class Vector3ListObject : public DataAsset {
 public:
  std::vector<Vec3> list;
  const char* TypeName() const override { return "Vector3ListObject"; }
  void Read(AssetReader& r) override { r.Vectors("list", list); }
};

}  // namespace engine
