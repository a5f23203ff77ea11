/*
 * Moves asset values between their fields, the JSON they are authored in and the key-value store.
 * Read fills the fields, Resolve turns ids into pointers, and OnAssetEnable may then replace an
 * authored value with the stored one. The store is fetched anew in each method that needs it; when
 * there is none, the store access is skipped and the assets work in memory alone.
 */
#include "engine/assets/variables.h"

#include <set>

#include "engine/assets/registry.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/store/store.h"

namespace engine {

// ---- IntVariableObject ----

void IntVariableObject::Read(AssetReader& r) {
  r.Text("name", name);
  r.Int("value", value);
  r.Bool("autoLoad", autoLoad);
  r.Bool("startValueOn", startValueOn);
  r.Int("startValue", startValue);
}

// The start value wins over a loaded one and is written back: with both flags on, a stored 7 and a
// startValue of 3 end as 3 in memory and store.
void IntVariableObject::OnAssetEnable() {
  if (autoLoad) Load();
  if (startValueOn) {
    value = startValue;
    Save();
  }
}

void IntVariableObject::Load() {
  if (name.empty()) {
    Log::Error("name not set intvar");
    return;
  }
  if (Store* s = GetStore()) value = s->GetInt(name);
}

void IntVariableObject::Save() {
  if (name.empty()) {
    Log::Error("name not set intvar");
    return;
  }
  if (Store* s = GetStore()) s->SetInt(name, value);
}

void IntVariableObject::Reset() {
  value = 0;
  Save();
}

void IntVariableObject::SetStartValue() {
  value = startValue;
  Save();
}

// ---- IntListObject ----

void IntListObject::Read(AssetReader& r) {
  r.Text("name", name);
  r.Int("randomMin", randomMin);
  r.Int("randomMax", randomMax);
  r.Int("listLength", listLength);
  r.Bool("unique", unique);
  r.Bool("loadonawake", loadonawake);
  r.Ints("list", list);
}

void IntListObject::OnAssetEnable() {
  if (name.empty()) Log::Warning("Name not set");
  if (loadonawake) LoadList();
}

// Goes by the present size of list, not by listLength: three elements read indices 0 to 2, and an
// empty list reads nothing.
void IntListObject::LoadList() {
  Store* s = GetStore();
  if (!s) return;
  for (int i = 0; i < Length(); ++i) list[i] = s->GetInt(KeyOf(i));
}

void IntListObject::SaveList() {
  Store* s = GetStore();
  if (!s) return;
  for (int i = 0; i < Length(); ++i) s->SetInt(KeyOf(i), list[i]);
}

void IntListObject::GenerateRandomList() {
  Store* s = GetStore();
  int length = std::max(0, listLength);
  list.assign(length, 0);
  std::set<int> drawn;
  // Widened before subtracting, since the distance between two ints can overflow int. It counts
  // distinct values with randomMax left out: 2 to 5 gives 3.
  long long span = static_cast<long long>(randomMax) - randomMin;
  bool exhausted = false;
  for (int i = 0; i < length; ++i) {
    int v = Random::Range(randomMin, randomMax);
    if (unique && !exhausted) {
      // A range smaller than the list can never give enough distinct values: repeat the rest
      // rather than draw forever.
      if (static_cast<long long>(drawn.size()) >= std::max(1LL, span)) {
        // With a span of 3 and a length of 5, indices 0 to 2 are distinct and index 3 lands here;
        // later draws are kept as they come.
        exhausted = true;
        Log::Warning("GenerateRandomList '" + id + "': " + std::to_string(length) + " unique values wanted from a range of " +
                     std::to_string(std::max(0LL, span)) + "; the rest may repeat");
      } else {
        while (drawn.count(v)) v = Random::Range(randomMin, randomMax);
      }
    }
    list[i] = v;
    drawn.insert(v);
    if (s) s->SetInt(KeyOf(i), v);
  }
}

void IntListObject::ClearList() {
  Store* s = GetStore();
  int length = std::max(0, listLength);
  list.assign(length, -1);
  for (int i = 0; i < length; ++i)
    if (s) s->SetInt(KeyOf(i), -1);
}

// Deletes the keys of the current elements but keeps the list's size, filled with 0. The loop goes
// by Length(), so zeroing listLength first does not shorten it.
void IntListObject::Reset() {
  randomMin = randomMax = listLength = 0;
  Store* s = GetStore();
  for (int i = 0; i < Length(); ++i) {
    list[i] = 0;
    if (s) s->DeleteKey(KeyOf(i));
  }
}

// ---- StringVariable ----

void StringVariable::Read(AssetReader& r) {
  r.Text("name", name);
  r.Text("value", value);
  r.Text("prefix", prefix);
  r.Text("sufix", sufix);
  r.Bool("loadOnAwake", loadOnAwake);
}

void StringVariable::OnAssetEnable() {
  if (loadOnAwake) Load();
}

void StringVariable::Load() {
  if (Store* s = GetStore()) value = s->GetText(name);
}

// Changes memory only, so Save must follow to persist. The affixes become part of value; passing
// value back in adds them again.
void StringVariable::SetValue(const std::string& str) { value = prefix + str + sufix; }

void StringVariable::Save() {
  if (Store* s = GetStore()) s->SetText(name, value);
}

void StringVariable::Destroy() {
  if (Store* s = GetStore()) s->DeleteKey(name);
  value.clear();
}

// ---- SODateTimeObject ----

void SODateTimeObject::Read(AssetReader& r) {
  r.Text("name", name);
  r.Text("date", date);
}

void SODateTimeObject::Save(const std::string& d) {
  if (Store* s = GetStore()) s->SetText(name, d);
  date = d;
}

std::string SODateTimeObject::Load() {
  Store* s = GetStore();
  date = s ? s->GetText(name) : "";
  return date;
}

// ---- Unlockable ----

void Unlockable::Read(AssetReader& r) {
  r.Text("name", name);
  r.Text("icon", icon);
  r.Bool("unlocked", unlocked);
  r.Bool("autoLoad", autoLoad);
}

void Unlockable::OnAssetEnable() {
  if (autoLoad) Load();
}

// Anything but a stored 1 reads as locked, and so does a missing store; the authored flag does not
// survive a load.
void Unlockable::Load() {
  Store* s = GetStore();
  unlocked = s && s->GetInt(name) == 1;
}

void Unlockable::Save() {
  if (Store* s = GetStore()) s->SetInt(name, unlocked ? 1 : 0);
}

// ---- SOAuxResetAll ----

void SOAuxResetAll::Read(AssetReader& r) { r.Texts("intList", intListIds_); }

// Clears first so that a repeated call does not double the list. An id that Require cannot find
// leaves a null entry, which ResetAll skips.
void SOAuxResetAll::Resolve(AssetRegistry& registry) {
  intList.clear();
  for (auto& ref : intListIds_) intList.push_back(registry.Require<IntVariableObject>(ref, id + ".intList"));
}

void SOAuxResetAll::ResetAll() {
  for (IntVariableObject* v : intList) {
    if (!v) continue;
    v->value = 0;
    v->Save();
  }
}

// ---- ListObject ----

void ListObject::Read(AssetReader& r) {
  r.Int("index", index);
  r.Texts("objs", objIds_);
}

// Entries that were not found stay as null, so positions in objs match those in the id list.
void ListObject::Resolve(AssetRegistry& registry) {
  objs.clear();
  for (auto& ref : objIds_) objs.push_back(registry.Require<DataAsset>(ref, id + ".objs"));
}

}  // namespace engine
