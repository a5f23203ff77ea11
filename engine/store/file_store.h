// The store as one file in the data folder. Every commit writes a temporary file, flushes it to
// disk and renames it over the old one, so a crash at any moment leaves the old or the new file,
// never a mix. The file ends with a checksum; a damaged or unreadable file is moved aside (kept
// for inspection), logged once, and the game starts from defaults.
//
// Format (text, one entry per line, keys and texts escaped):
//   freshcoat-store 1
//   i <key> <integer>
//   t <key> <text>
//   end <entry count> <crc32 of everything above this line>
#pragma once

#include <string>

#include "engine/store/store.h"

namespace engine {

class FileStore : public Store {
 public:
  // Creates the folder if needed and loads the file if there is one.
  explicit FileStore(std::string folder, std::string fileName = "store.txt");
  const std::string& Path() const { return path_; }
  // What happened at load: "" (loaded or no file), or the reason the file was set aside.
  const std::string& LoadProblem() const { return loadProblem_; }

  // Parsing and writing, exposed for tests and the fuzzer.
  static bool Parse(const std::string& text, std::map<std::string, Value>& out, std::string& error);
  static std::string Serialise(const std::map<std::string, Value>& values);
  // Creates a folder and its parents; false when it cannot.
  static bool EnsureFolder(const std::string& folder);

 protected:
  bool Persist() override;

 private:
  void Load();
  std::string folder_, path_, loadProblem_;
  bool warnedWrite_ = false;
};

}  // namespace engine
