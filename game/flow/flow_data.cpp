/*
 * Maps the named fields of the flow file onto FlowContent, with a small reader for each kind of
 * nested entry, then checks the length of the lists that hold one entry per world.
 */
#include "game/flow/flow_data.h"

#include "game/flow/flow_names.h"

namespace game {

namespace {

void ReadLook(engine::FieldReader& r, FigureLook& look) {
  r.Text("name", look.name);
  r.Colour("outfit", look.outfit);
  r.Colour("trousers", look.trousers);
  // The file's "capOrHair" is the struct's `accent`.
  r.Colour("capOrHair", look.accent);
  r.Colour("skin", look.skin);
}

// Exactly one per world: the game indexes these by the world number.
template <class T>
void OnePerWorld(engine::FieldReader& root, const char* name, const std::vector<T>& list) {
  // An absent or empty list passes here; a filled one of another length fails, such as 3 entries
  // for 4 worlds.
  if (root.Has(name) && !list.empty() && static_cast<int>(list.size()) != kWorldCount)
    root.Fail(name, "needs " + std::to_string(kWorldCount) + " entries, one per world (has " + std::to_string(list.size()) + ")");
}

}  // namespace

void ReadFlowContent(engine::FieldReader& root, FlowContent& out) {
  root.List("customers", out.customers, ReadLook);
  root.Texts("dialogues", out.dialogues);
  OnePerWorld(root, "dialogues", out.dialogues);
  // The van is an object of its own in the file but has no struct, so its reader gets the whole
  // FlowContent.
  root.Object("van", out, [](engine::FieldReader& r, FlowContent& c) {
    r.Colour("body", c.vanBody);
    r.Colour("stripe", c.vanStripe);
  });
  root.List("shakeHands", out.shakeHands, [](engine::FieldReader& r, ShakeHandsPlace& p) {
    r.Vec("position", p.position);
    r.Vec("rotation", p.rotation);
  });
  OnePerWorld(root, "shakeHands", out.shakeHands);
}

}  // namespace game
