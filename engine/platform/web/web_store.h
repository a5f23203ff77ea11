// The store in the browser: the whole save as one localStorage entry, in the same checksummed
// text as the native file. localStorage writes are atomic per entry, so a closed tab leaves the
// old or the new save. A damaged entry is kept under another key, logged, and the game starts fresh.
#pragma once

#include <string>

#include "engine/store/store.h"

namespace engine {

class WebStore : public Store {
 public:
  explicit WebStore(std::string key = "freshcoat-store");
  const std::string& LoadProblem() const { return loadProblem_; }

 protected:
  bool Persist() override;

 private:
  std::string key_, loadProblem_;
  bool warned_ = false;
};

}  // namespace engine
