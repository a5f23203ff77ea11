/*
 * Holds object trees by scene and turns queued load and unload requests into changes at one point
 * of the frame. LoadScene and UnloadScene only append to queue_; ProcessLoads takes the whole
 * queue and works through it in order. Build runs the registered builder on an empty scene, then
 * sets its loaded flag, and only after that refreshes the live state of its roots. Survivors sit
 * in a scene kept outside scenes_, so a single load passes them by.
 */
#include "engine/core/scene.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

Scene::~Scene() {
  // The roots are freed after this body, so every one is marked while all the other trees still
  // exist.
  for (auto& r : roots_) r->MarkDestroyed();
}

Object* Scene::CreateObject(const std::string& name, Object* parent) {
  // A child is owned by its parent's tree, so this scene's root list stays as it is.
  if (parent) return parent->CreateChild(name);
  auto o = std::make_unique<Object>(name);
  Object* raw = o.get();
  raw->scene_ = this;
  roots_.push_back(std::move(o));
  return raw;
}

namespace {
// Tests the object before its children, so with duplicate names an ancestor wins over its
// descendants.
Object* FindIn(Object* o, const std::string& name) {
  if (o->name == name) return o;
  for (auto& c : o->Children())
    if (Object* f = FindIn(c.get(), name)) return f;
  return nullptr;
}
}  // namespace

Object* Scene::Find(const std::string& name) const {
  for (auto& r : roots_)
    if (Object* f = FindIn(r.get(), name)) return f;
  return nullptr;
}

SceneManager::SceneManager() : survivors_(std::make_unique<Scene>("Survivors")) { survivors_->loaded_ = true; }

SceneManager::~SceneManager() { UnloadAll(); }

void SceneManager::Register(const std::string& name, SceneBuilder builder) { builders_[name] = std::move(builder); }

std::vector<std::string> SceneManager::RegisteredNames() const {
  std::vector<std::string> names;
  for (auto& [n, b] : builders_) names.push_back(n);
  return names;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadScene(const std::string& name, LoadMode mode) {
  auto op = std::make_shared<AsyncOperation>();
  op->sceneName = name;
  // Caller and queue share the operation: Build sets its flags through this copy, and the caller
  // can poll them.
  queue_.push_back({name, mode, false, op});
  return op;
}

// An unload carries no operation, so ProcessLoads must branch off before Build, which writes
// through op unchecked.
void SceneManager::UnloadScene(const std::string& name) { queue_.push_back({name, LoadMode::Additive, true, nullptr}); }

void SceneManager::ProcessLoads() {
  // Loads requested while these are processed wait for the next frame.
  std::vector<Request> requests;
  // The swap also keeps the loop below valid: a builder that calls LoadScene grows queue_, not the
  // vector being walked.
  requests.swap(queue_);
  for (auto& r : requests) {
    if (r.unload) {
      // Removes one scene per request, the earliest loaded. With "A" loaded twice additively, one
      // unload leaves the second; an unknown name changes nothing.
      for (size_t i = 0; i < scenes_.size(); ++i)
        if (scenes_[i]->Name() == r.name) {
          DestroyScene(*scenes_[i]);
          scenes_.erase(scenes_.begin() + static_cast<long>(i));
          break;
        }
      continue;
    }
    Build(r);
  }
}

bool SceneManager::BuildDetached(const std::string& name, Scene& into) const {
  auto it = builders_.find(name);
  if (it == builders_.end()) return false;
  it->second(into);
  return true;
}

void SceneManager::Build(const Request& r) {
  auto it = builders_.find(r.name);
  // Looked up before anything is torn down, so a wrong name leaves the loaded scenes standing even
  // for a single load. isDone is set along with failed, so a caller polling isDone stops waiting.
  if (it == builders_.end()) {
    Log::Error("Scene '" + r.name + "' cannot be loaded: no scene of that name");
    r.op->failed = r.op->isDone = true;
    return;
  }
  if (r.mode == LoadMode::Single) {
    for (auto& s : scenes_) DestroyScene(*s);
    scenes_.clear();
  }
  // Listed before its builder runs, because MarkSurviveLoads ignores objects whose scene is not in
  // scenes_.
  scenes_.push_back(std::make_unique<Scene>(r.name));
  Scene* scene = scenes_.back().get();
  it->second(*scene);
  scene->loaded_ = true;
  // Roots may be added or moved to the survivors while components are created.
  std::vector<Object*> roots;
  for (auto& o : scene->roots_) roots.push_back(o.get());
  // A root moved to the survivors keeps its address, as only its unique_ptr changes hands, so
  // these pointers still hold.
  for (Object* o : roots) o->RefreshLiveState();
  r.op->progress = 1.0f;
  r.op->isDone = true;
}

void SceneManager::DestroyScene(Scene& scene) {
  for (auto& o : scene.roots_) o->MarkDestroyed();
  scene.roots_.clear();
  scene.loaded_ = false;
}

Scene* SceneManager::GetScene(const std::string& name) const {
  for (auto& s : scenes_)
    if (s->Name() == name) return s.get();
  return nullptr;
}

std::vector<Scene*> SceneManager::LoadedScenes() const {
  std::vector<Scene*> out{survivors_.get()};
  for (auto& s : scenes_) out.push_back(s.get());
  return out;
}

void SceneManager::MarkSurviveLoads(Object* object) {
  if (!object) return;
  while (object->Parent()) object = object->Parent();  // the whole tree survives
  Scene* from = object->GetScene();
  // Marking an object that already survives is harmless.
  if (!from || from == survivors_.get()) return;
  // A scene built detached (the start-up content check builds every scene so) is not this
  // manager's: what its builder marks must not come to life in the running game.
  if (std::none_of(scenes_.begin(), scenes_.end(), [from](const auto& s) { return s.get() == from; })) return;
  for (size_t i = 0; i < from->roots_.size(); ++i)
    if (from->roots_[i].get() == object) {
      std::unique_ptr<Object> moved = std::move(from->roots_[i]);
      from->roots_.erase(from->roots_.begin() + static_cast<long>(i));
      moved->SetSceneRecursive(survivors_.get());
      live_index::TreeChanged();
      survivors_->roots_.push_back(std::move(moved));
      // The survivors' scene is always loaded: an object moved there from a scene still being
      // built comes to life now rather than never.
      survivors_->roots_.back()->RefreshLiveState();
      return;
    }
}

void SceneManager::UnloadAll() {
  for (auto& s : scenes_) DestroyScene(*s);
  scenes_.clear();
  if (survivors_) DestroyScene(*survivors_);
  // Cleared last, so a load requested while the objects above are destroyed is dropped as well.
  queue_.clear();
}

}  // namespace engine
