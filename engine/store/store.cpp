/*
 * Keeps the values in a map, with a flag that tells Commit whether anything needs persisting. Set
 * and the two deletes raise it only when the map really changes, and only a successful Persist in
 * Commit lowers it.
 */
#include "engine/store/store.h"

namespace engine {

int Store::GetInt(const std::string& key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return 0;
  // Null when the key holds a text, which then reads as 0.
  const int* v = std::get_if<int>(&it->second);
  return v ? *v : 0;
}

std::string Store::GetText(const std::string& key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return "";
  const std::string* v = std::get_if<std::string>(&it->second);
  return v ? *v : "";
}

void Store::Set(const std::string& key, Value v) {
  auto it = values_.find(key);
  // The comparison includes the type, so replacing the text "5" by the integer 5 is a change.
  if (it != values_.end() && it->second == v) return;  // unchanged: no write at frame end
  values_[key] = std::move(v);
  dirty_ = true;
}

void Store::SetInt(const std::string& key, int value) { Set(key, value); }
void Store::SetText(const std::string& key, const std::string& value) { Set(key, value); }

void Store::DeleteKey(const std::string& key) {
  if (values_.erase(key)) dirty_ = true;
}

void Store::DeleteAll() {
  if (!values_.empty()) dirty_ = true;
  values_.clear();
}

bool Store::Commit() {
  if (!dirty_) return true;
  if (!Persist()) return false;  // stays dirty: retried at the next frame's end
  dirty_ = false;
  return true;
}

}  // namespace engine
