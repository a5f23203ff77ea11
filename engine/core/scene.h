// Named scenes and their loading. A scene is registered with a builder function that creates its
// objects; loads are queued and take effect, in request order, when the engine next processes
// loads (the first stage of a frame). A single load disables and destroys every loaded scene's
// objects, except those marked to survive loads, before the new scene is built.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class Scene {
 public:
  explicit Scene(std::string name) : name_(std::move(name)) {}
  ~Scene();
  const std::string& Name() const { return name_; }
  bool IsLoaded() const { return loaded_; }

  Object* CreateObject(const std::string& name, Object* parent = nullptr);
  int RootCount() const { return static_cast<int>(roots_.size()); }
  Object* GetRoot(int index) const { return roots_.at(index).get(); }
  const std::vector<std::unique_ptr<Object>>& Roots() const { return roots_; }
  Object* Find(const std::string& name) const;  // first object of that name, depth first

 private:
  friend class Object;
  friend class SceneManager;
  friend class Engine;
  std::string name_;
  bool loaded_ = false;
  std::vector<std::unique_ptr<Object>> roots_;
};

enum class LoadMode { Single, Additive, AdditiveBackground };

struct AsyncOperation {
  std::string sceneName;
  bool isDone = false;
  bool failed = false;
  float progress = 0.0f;
};

using SceneBuilder = std::function<void(Scene&)>;

class SceneManager {
 public:
  SceneManager();
  ~SceneManager();
  void Register(const std::string& name, SceneBuilder builder);
  bool IsRegistered(const std::string& name) const { return builders_.count(name) > 0; }
  // Forgets a scene's builder (a test of a build without that scene).
  void Unregister(const std::string& name) { builders_.erase(name); }
  std::vector<std::string> RegisteredNames() const;
  // Runs a scene's builder into a scene that is never loaded, so none of its components is
  // created: what the start-up check uses to see every asset each scene asks for.
  bool BuildDetached(const std::string& name, Scene& into) const;

  std::shared_ptr<AsyncOperation> LoadScene(const std::string& name, LoadMode mode = LoadMode::Single);
  void UnloadScene(const std::string& name);
  bool HasPendingLoads() const { return !queue_.empty(); }
  void ProcessLoads();

  Scene* GetScene(const std::string& name) const;
  std::vector<Scene*> LoadedScenes() const;  // the survivors' scene first, then in load order
  Scene& Survivors() { return *survivors_; }
  // Moves a root object of a loaded scene to the survivors' scene (one built detached keeps it).
  void MarkSurviveLoads(Object* object);
  void UnloadAll();

 private:
  struct Request {
    std::string name;
    LoadMode mode;
    bool unload;
    std::shared_ptr<AsyncOperation> op;
  };
  void Build(const Request& r);
  void DestroyScene(Scene& scene);

  std::map<std::string, SceneBuilder> builders_;
  std::vector<Request> queue_;
  std::unique_ptr<Scene> survivors_;
  std::vector<std::unique_ptr<Scene>> scenes_;
};

}  // namespace engine
