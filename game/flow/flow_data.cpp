/*
 * Fills a FlowContent from the flow file through field readers, each of which ties a named field
 * to a struct member, with callbacks for nested lists and objects. Lists that need one entry per
 * world are checked straight after they are read. Decor is also compared between worlds, which can
 * only happen once all of them are in. Problems are reported through the reader, and reading goes
 * on to the next field.
 */
#include "game/flow/flow_data.h"

#include "game/core/decor_art.h"
#include "game/core/per_world.h"
#include "game/core/place_bounds.h"
#include "game/flow/flow_names.h"

namespace game {

namespace {

void ReadDecor(engine::FieldReader& r, DecorPlacement& d) {
  r.Text("model", d.model);
  // An empty model is not looked up here. An unknown one is reported with the list of known names,
  // but stays in d.
  if (!d.model.empty() && !FindDecorModel(d.model))
    r.Fail("model", "no decor model '" + d.model + "' (known: " + DecorModelNames() + ")");
  r.Vec("place", d.place, kInThePlace);
  r.Text("unlock", d.unlock);
  // The unlock id is only text at this point, with no asset registry at hand to check it against,
  // so its place in the file is kept for a later message.
  d.unlockAt = r.Where("unlock");
}

// Every world's decor tab shows its items by index with the shop's prices, and a decor reward
// names an index of every world: so each world has the same number of items.
void ReadWorlds(engine::FieldReader& root, FlowContent& out) {
  root.List("worlds", out.worlds, [](engine::FieldReader& w, FlowWorld& world) { w.List("decor", world.decor, ReadDecor); });
  OnePerWorld(root, "worlds", out.worlds);
  // World 1 is the yardstick, and the loop starts at the second world, so an empty list never
  // touches worlds[0]. Counts of 4, 4 and 3 report world 3 only.
  for (size_t w = 1; w < out.worlds.size(); ++w)
    if (out.worlds[w].decor.size() != out.worlds[0].decor.size())
      root.Fail("worlds", "world " + std::to_string(w + 1) + " has " + std::to_string(out.worlds[w].decor.size()) +
                              " decor items, world 1 " + std::to_string(out.worlds[0].decor.size()) +
                              " (every world has the same number)");
}

}  // namespace

void ReadFigureLook(engine::FieldReader& r, FigureLook& look, const char* accent) {
  r.Text("name", look.name);
  r.Colour("outfit", look.outfit);
  r.Colour("trousers", look.trousers);
  r.Colour(accent, look.accent);
  r.Colour("skin", look.skin);
}

void ReadFlowContent(engine::FieldReader& root, FlowContent& out) {
  root.List("customers", out.customers, [](engine::FieldReader& r, FigureLook& look) { ReadFigureLook(r, look, "capOrHair"); });
  root.Texts("dialogues", out.dialogues);
  OnePerWorld(root, "dialogues", out.dialogues);
  // The van has no struct of its own: out itself is passed as the target, so the nested fields
  // land directly in FlowContent.
  root.Object("van", out, [](engine::FieldReader& r, FlowContent& c) {
    r.Colour("body", c.vanBody);
    r.Colour("stripe", c.vanStripe);
  });
  root.List("shakeHands", out.shakeHands, [](engine::FieldReader& r, ShakeHandsPlace& p) {
    r.Vec("position", p.position, kInThePlace);
    r.Vec("rotation", p.rotation, kYawOnly);
  });
  OnePerWorld(root, "shakeHands", out.shakeHands);
  ReadWorlds(root, out);
}

}  // namespace game
