/*
 * Fills the typed level structs from disk or from a given text. Loading, reloading and reading
 * from text all end in Read, which parses into a scratch copy and commits it only on success.
 * LoadAll also sets the directory that a later Reload reads from.
 */
#include "game/core/level_files.h"

namespace game {

const LevelFiles::File* LevelFiles::Find(const std::string& name) const {
  for (auto& f : files_)
    if (f.name == name) return &f;
  return nullptr;
}

// Reads into a scratch copy first, so a broken file never replaces good content.
bool LevelFiles::Read(const File& file, const std::string* text, std::vector<std::string>& errors) {
  std::string shown = "assets/levels/" + file.name + ".json";
  // Both sources report under the same shown path, whatever directory the file really came from.
  bool ok = text ? engine::ReadDataText(shown, *text, errors, file.read)
                 : engine::ReadDataFile(PathOf(file.name), shown, errors, file.read);
  if (ok) file.commit();
  return ok;
}

bool LevelFiles::LoadAll(const std::string& assetDir, std::vector<std::string>& errors) {
  dir_ = assetDir;
  bool ok = true;
  // Read stands left of &&, so one failing file does not keep the later ones from being read and
  // reported.
  for (auto& f : files_) ok = Read(f, nullptr, errors) && ok;
  return ok;
}

bool LevelFiles::Reload(const std::string& name, std::vector<std::string>& errors) {
  const File* f = Find(name);
  if (!f) {
    errors.push_back("no level file named '" + name + "'");
    return false;
  }
  return Read(*f, nullptr, errors);
}

bool LevelFiles::LoadText(const std::string& name, const std::string& text, std::vector<std::string>& errors) {
  const File* f = Find(name);
  if (!f) {
    errors.push_back("no level file named '" + name + "'");
    return false;
  }
  return Read(*f, &text, errors);
}

std::vector<std::string> LevelFiles::Names() const {
  std::vector<std::string> out;
  for (auto& f : files_) out.push_back(f.name);
  return out;
}

}  // namespace game
