/*
 * Keeps one record per concrete component class and uses it to feed the typed live lists. Join and
 * Leave update the class's own live vector and its matching lists, while Register fills a list
 * created later from components already live. Each change raises the epoch, which tells cached
 * tree walks to rebuild.
 */
#include "engine/core/component_type.h"

#include <algorithm>
#include <memory>
#include <typeindex>
#include <unordered_map>

#include "engine/core/object.h"

namespace engine {
namespace live_index {
namespace {

struct Index {
  std::unordered_map<std::type_index, std::unique_ptr<ComponentType>> types;
  std::vector<ComponentType*> order;  // in the order first seen, for a deterministic fill
  std::vector<LiveListBase*> lists;
  uint64_t epoch = 1;
  uint64_t nextSeq = 1;
};

Index& Get() {
  static Index* index = new Index();  // outlives every static component list
  return *index;
}

// Tests the lists this class has not been tested against yet, with one of its components.
void CatchUp(ComponentType& type, Component* sample) {
  // listsChecked is a cursor into the append-only lists: with 3 lists and a cursor of 1, only
  // indexes 1 and 2 are tested.
  Index& ix = Get();
  for (; type.listsChecked < ix.lists.size(); ++type.listsChecked)
    if (ix.lists[type.listsChecked]->Accepts(sample)) type.lists.push_back(ix.lists[type.listsChecked]);
}

}  // namespace

ComponentType& TypeOf(const Component* c) {
  if (c->type_) return *c->type_;
  Index& ix = Get();
  // The map owns records through unique_ptr, so the pointers kept in type_ and order survive a
  // rehash.
  auto& slot = ix.types[std::type_index(typeid(*c))];
  if (!slot) {
    slot = std::make_unique<ComponentType>();
    ix.order.push_back(slot.get());
  }
  c->type_ = slot.get();
  return *slot;
}

void Register(LiveListBase* list) {
  Index& ix = Get();
  ix.lists.push_back(list);
  std::vector<Component*> found;
  for (ComponentType* type : ix.order) {
    // No sample exists to test with; Join catches the class up when its next component goes live.
    if (type->live.empty()) continue;
    CatchUp(*type, type->live.front());
    if (std::find(type->lists.begin(), type->lists.end(), list) != type->lists.end())
      found.insert(found.end(), type->live.begin(), type->live.end());
  }
  // Components were gathered class by class, so sorting by sequence number restores the order in
  // which they went live.
  std::sort(found.begin(), found.end(), [](Component* a, Component* b) { return a->liveSeq_ < b->liveSeq_; });
  for (Component* c : found) list->Insert(c);
}

void Join(Component* c) {
  Index& ix = Get();
  ComponentType& type = TypeOf(c);
  CatchUp(type, c);
  c->liveSeq_ = ix.nextSeq++;
  type.live.push_back(c);
  for (LiveListBase* l : type.lists) l->Insert(c);
  ++ix.epoch;
}

void Leave(Component* c) {
  ComponentType& type = TypeOf(c);
  for (LiveListBase* l : type.lists) l->Erase(c);
  auto it = std::find(type.live.begin(), type.live.end(), c);
  if (it != type.live.end()) type.live.erase(it);
  ++Get().epoch;
}

uint64_t Epoch() { return Get().epoch; }

void TreeChanged() { ++Get().epoch; }

}  // namespace live_index
}  // namespace engine
