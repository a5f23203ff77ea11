// The level files of the game (assets/levels/<name>.json), one per kind of level, each read into
// its own typed struct at start-up. A kind adds its file through its row in the table of kinds
// (game/core/level_kind.h) and its scene builder reads the struct with Get<T>().
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/assets/data_file.h"

namespace game {

class LevelFiles {
 public:
  // Registers file <name>.json, read by read(root, content) into a T kept here.
  template <class T>
  void Add(const std::string& name, void (*read)(engine::FieldReader&, T&)) {
    auto content = std::make_shared<T>();
    auto pending = std::make_shared<T>();
    contents_[std::type_index(typeid(T))] = content;
    files_.push_back({name,
                      [pending, read](engine::FieldReader& root) {
                        *pending = T{};
                        read(root, *pending);
                      },
                      [content, pending] { *content = std::move(*pending); }});
  }

  // Reads every registered file from <assetDir>/levels. False when any has a problem; every
  // problem is one line in errors ("<assetDir>/levels/line.json:12: worlds[0].levels[1].speed: ...").
  bool LoadAll(const std::string& assetDir, std::vector<std::string>& errors);
  // Reads one file again (live editing). On a problem the last good content is kept.
  bool Reload(const std::string& name, std::vector<std::string>& errors);
  // Reads one file from text instead of disk (tests).
  bool LoadText(const std::string& name, const std::string& text, std::vector<std::string>& errors);

  template <class T>
  const T& Get() const {
    auto it = contents_.find(std::type_index(typeid(T)));
    if (it == contents_.end()) return Empty<T>();
    return *static_cast<const T*>(it->second.get());
  }
  std::vector<std::string> Names() const;
  std::string PathOf(const std::string& name) const { return dir_ + "/levels/" + name + ".json"; }

 private:
  struct File {
    std::string name;
    std::function<void(engine::FieldReader&)> read;  // into a scratch copy
    std::function<void()> commit;                    // the scratch copy becomes the content
  };
  template <class T>
  static const T& Empty() {
    static const T empty{};
    return empty;
  }
  bool Read(const File& file, const std::string* text, std::vector<std::string>& errors);
  const File* Find(const std::string& name) const;

  std::string dir_ = "assets";
  std::vector<File> files_;
  std::map<std::type_index, std::shared_ptr<void>> contents_;
};

// The flow's, the shop's and the sounds' files, and every kind's from the table of kinds.
void RegisterLevelFiles(LevelFiles& files);

// The layouts the level files hold for a level kind in a world, and the file holding them.
struct KindLayouts {
  int count = 0;
  std::string file;  // shown in messages
};
KindLayouts LayoutsOf(const LevelFiles& files, int kind, int world);

}  // namespace game
