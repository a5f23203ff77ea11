// The persistent key-value store: integers and texts under text keys. A missing integer reads 0,
// a missing text reads "". Writes go to memory at once; Commit(), called by the engine at the end
// of every frame, makes the frame's writes last (file: atomic replace; web: localStorage).
#pragma once

#include <map>
#include <string>
#include <variant>

namespace engine {

class Store {
 public:
  using Value = std::variant<int, std::string>;
  virtual ~Store() = default;

  int GetInt(const std::string& key) const;
  std::string GetText(const std::string& key) const;
  bool HasKey(const std::string& key) const { return values_.count(key) > 0; }
  void SetInt(const std::string& key, int value);
  void SetText(const std::string& key, const std::string& value);
  void DeleteKey(const std::string& key);
  void DeleteAll();

  bool Dirty() const { return dirty_; }
  // Persists the writes since the last commit; true when nothing was pending or it succeeded.
  bool Commit();
  const std::map<std::string, Value>& Values() const { return values_; }

 protected:
  virtual bool Persist() { return true; }
  std::map<std::string, Value> values_;

 private:
  void Set(const std::string& key, Value v);
  bool dirty_ = false;
};

// Memory only: for tests.
class MemoryStore : public Store {};

}  // namespace engine
