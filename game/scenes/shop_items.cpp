// What the shop's tabs hold: the line machines, the painter skins and the current world's decor,
// with the prices and unlock variables of the shop file (the decor's from the flow file).
#include <cctype>

#include "engine/core/log.h"
#include "game/flow/world_content.h"
#include "game/hud/hud_art.h"
#include "game/core/flow_kit.h"
#include "game/core/flow_places.h"
#include "game/core/line_machine_model.h"
#include "game/scenes/shop_parts.h"
#include "game/shop/shop_art.h"

namespace game::shop_ui {
namespace {

using engine::Object;
using engine::Scene;

// Shared by the three tab builders. The unlock variable comes in separately because its source
// differs: machines and skins look it up from data.unlock, while decor brings its own from the
// world's content.
ItemSquare Square(const ShopItemData& data, engine::IntVariableObject* unlock) {
  ItemSquare s;
  s.intVarUnlockData = unlock;
  s.price = data.price;
  s.rv = data.rv;
  s.progress = data.progress;
  s.name = data.name;
  return s;
}

// "umbrellaTable" is shown as "Umbrella Table".
std::string DisplayName(const std::string& model) {
  // Only a capital letter opens a new word, so "lamp2" gives "Lamp2", while each capital in a run
  // stands apart: "TVStand" gives "T V Stand".
  std::string out;
  for (char ch : model) {
    // The empty check keeps a name that already starts with a capital from gaining a leading
    // space. The cast matters because isupper and toupper are undefined for negative char values.
    if (std::isupper(static_cast<unsigned char>(ch)) && !out.empty()) out += ' ';
    out += out.empty() ? static_cast<char>(std::toupper(static_cast<unsigned char>(ch))) : ch;
  }
  return out;
}

// Both lists are walked together; a length that differs is reported and the shorter one wins.
size_t Paired(size_t shop, size_t game, const std::string& what, const std::string& where) {
  // Taking the smaller count keeps every index below it valid in both lists: with 6 prices and 5
  // machines, index 5 is logged about but never read.
  if (shop != game)
    engine::Log::Error(where + ": the price list has " + std::to_string(shop) + " " + what + ", the game " +
                       std::to_string(game));
  return shop < game ? shop : game;
}

// Builds one item per machine, matched by position: row i of the price list belongs to machine
// number i, so reordering that list moves prices to other machines.
TabContent Machines(engine::AssetRegistry& assets, const ShopContent& shop, const std::string& where) {
  TabContent tab{"Machines", nullptr, false, assets.Require<engine::EventObject>("OnSelectMachine", where + "OnSelect"),
              assets.Require<engine::IntVariableObject>("intMachine", where + "intSelected"), {}};
  size_t n = Paired(shop.machines.size(), static_cast<size_t>(kMachineCount), "machines", where);
  for (size_t i = 0; i < n; ++i) {
    const ShopItemData& data = shop.machines[i];
    LineMachineFacts facts = LineMachine(static_cast<int>(i));
    // A tank takes precedence when a machine has both. The picture and the outline below get the
    // same extra, so their shapes agree.
    auto extra = facts.tank ? shop_art::MachineExtra::Tank
                            : facts.engine ? shop_art::MachineExtra::Engine : shop_art::MachineExtra::None;
    int index = static_cast<int>(i);
    // The model function runs later, when BuildPreviews calls it, so it holds its own copy of the
    // index instead of a reference to a loop variable that is gone by then.
    tab.items.push_back({Square(data, UnlockVariable(assets, data.unlock)), shop_art::MachinePicture(facts.body, extra),
                         shop_art::MachineOutline(extra),
                         [index](Scene& s, Object* parent) { return BuildLineMachineModel(s, parent, index); }});
  }
  // The tab borrows its first item's picture as icon; a tab without items keeps a null icon.
  if (!tab.items.empty()) tab.icon = tab.items[0].picture;
  return tab;
}

// Needs no pairing, unlike the other two tabs: each row carries its own look, so there are as many
// items as rows.
TabContent Skins(engine::AssetRegistry& assets, const ShopContent& shop, const std::string& where) {
  TabContent tab{"Skins", nullptr, false, assets.Require<engine::EventObject>("OnSelectSkin", where + "OnSelect"),
              assets.Require<engine::IntVariableObject>("intSkin", where + "intSelected"), {}};
  for (const ShopSkinData& data : shop.skins) {
    // Copied so that the model function can keep the look after this loop has ended; the picture
    // and the waving 3D figure are both made from it.
    FigureLook look = data.look;
    tab.items.push_back({Square(data, UnlockVariable(assets, data.unlock)),
                         hud_art::PainterPicture({look.outfit, look.trousers, look.accent, look.skin}),
                         hud_art::PainterOutline(), [look](Scene& s, Object* parent) {
                           return flowkit::Prop(s, look.name, flowkit::PainterMesh(look, flowkit::Pose::Waving),
                                                engine::Color::White(), {}, {1, 1, 1}, 0, parent);
                         }});
  }
  if (!tab.items.empty()) tab.icon = tab.items[0].picture;
  return tab;
}

TabContent Decor(engine::AssetRegistry& assets, const ShopContent& shop, const FlowContent& flow, int world,
              const std::string& where) {
  // The decor tab has no select event, so code that raises onSelect must allow for null here.
  TabContent tab{"Decor", nullptr, true, nullptr,
              assets.Require<engine::IntVariableObject>("intDecorSelected", where + "intSelected"), {}};
  // This content is local and ends with the function, which is why the model function below
  // captures the model's name by value and not the decor item.
  WorldContent content = LoadWorldContent(assets, flow, world, where);
  size_t n = Paired(shop.decor.size(), content.decor.size(), "decor items", where);
  for (size_t i = 0; i < n; ++i) {
    // A copy, because the name is replaced by one derived from the model, and the shop's own data
    // is const.
    ShopItemData data = shop.decor[i];
    const DecorItem& item = content.decor[i];
    data.name = DisplayName(item.model);
    std::string model = item.model;
    tab.items.push_back({Square(data, item.intVar), hud_art::DecorPicture(model), hud_art::DecorOutline(model),
                         [model](Scene& s, Object* parent) {
                           places::Builder b{s, parent};
                           return places::BuildDecor(b, model, parent);
                         }});
  }
  if (!tab.items.empty()) tab.icon = tab.items[0].picture;
  return tab;
}

}  // namespace

// The order of the tabs matters: BuildPreviews matches them by index with the controller's
// itemContainerList.
std::vector<TabContent> ShopTabs(engine::AssetRegistry& assets, const ShopContent& shop, const FlowContent& flow, int world,
                                 const std::string& where) {
  return {Machines(assets, shop, where), Skins(assets, shop, where), Decor(assets, shop, flow, world, where)};
}

}  // namespace game::shop_ui
