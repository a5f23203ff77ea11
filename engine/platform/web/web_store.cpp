/*
 * Loads the store's values from one localStorage entry on construction and writes the full set
 * back in Persist(), going through two small JavaScript functions that turn an exception into 0.
 * Text that does not parse is copied to a second key first, because the next successful Persist()
 * overwrites the main one.
 */
#include "engine/platform/web/web_store.h"

#include <emscripten.h>

#include <cstdlib>
#include <ctime>

#include "engine/core/log.h"
#include "engine/store/file_store.h"

namespace {

// Returns a malloc'd copy of the entry, or null when there is none.
EM_JS(char*, StoreRead, (const char* key), {
  try {
    var v = window.localStorage.getItem(UTF8ToString(key));
    if (v === null) return 0;
    // lengthBytesUTF8 leaves out the terminating zero, hence the + 1: "é" is 2 bytes of text and
    // needs 3.
    var n = lengthBytesUTF8(v) + 1;
    var p = _malloc(n);
    stringToUTF8(v, p, n);
    return p;
  } catch (e) {
    return 0;
  }
});

EM_JS(int, StoreWrite, (const char* key, const char* value), {
  try {
    window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
    return 1;
  } catch (e) {
    return 0;
  }
});

}  // namespace

namespace engine {

WebStore::WebStore(std::string key) : key_(std::move(key)) {
  char* raw = StoreRead(key_.c_str());
  if (!raw) return;  // a first visit
  std::string text(raw);
  std::free(raw);
  std::string error;
  if (FileStore::Parse(text, values_, error)) return;
  values_.clear();
  loadProblem_ = error;
  std::string aside = key_ + ".damaged-" + std::to_string(static_cast<long long>(std::time(nullptr)));
  StoreWrite(aside.c_str(), text.c_str());
  Log::Error("Store: the saved game in the browser is damaged (" + error + "); kept as " + aside +
             "; starting from defaults");
}

bool WebStore::Persist() {
  if (StoreWrite(key_.c_str(), FileStore::Serialise(values_).c_str())) {
    warned_ = false;
    return true;
  }
  if (!warned_) Log::Error("Store: the browser refused to save (storage full or blocked); will retry");
  // Limits the log to one error per run of failures; the next successful save resets it.
  warned_ = true;
  return false;
}

}  // namespace engine
