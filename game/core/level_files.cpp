#include "game/core/level_files.h"

#include "engine/assets/problem_lines.h"

namespace game {

const LevelFiles::File* LevelFiles::Find(const std::string& name) const {
  for (auto& f : files_)
    if (f.name == name) return &f;
  return nullptr;
}

// Reads into a scratch copy first, so a broken file never replaces good content.
// Messages name the file read, wherever the asset folder is; a mistake repeated in many places
// is one line with a count.
bool LevelFiles::Read(const File& file, const std::string* text, std::vector<std::string>& errors) {
  std::string path = PathOf(file.name);
  std::vector<std::string> found;
  bool ok = text ? engine::ReadDataText(path, *text, found, file.read) : engine::ReadDataFile(path, path, found, file.read);
  for (std::string& line : engine::CollapseRepeats(found)) errors.push_back(std::move(line));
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
