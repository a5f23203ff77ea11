// The shop's turntable in the 3D view: a stand, and per tab a page holding each item's model and
// its locked preview (the same model, dimmed), each fitted to the stand.
#include "engine/render/scene_render.h"
#include "game/core/props.h"
#include "game/core/scene_kit.h"
#include "game/scenes/shop_parts.h"
#include "game/shop/preview_stage.h"

namespace game::shop_ui {
namespace {

using engine::Object;

// Fitted applies this to full models and locked previews alike, so both versions of an item have
// the same size.
constexpr float kModelSize = 1.3f;  // metres, the largest side of every model on the stand
const engine::Color kLockedShade(0.5f, 0.55f, 0.68f, 1);

// Wraps the model in a slot of its own and returns the slot, so callers switch and dim the slot
// without knowing how the model is built. The slot starts inactive.
Object* Fitted(engine::Scene& scene, Object* page, const ItemContent& item, const std::string& name) {
  Object* slot = scene.CreateObject(name, page);
  Object* model = item.model ? item.model(scene, slot) : nullptr;
  FitModel(model, kModelSize);
  slot->SetActive(false);
  return slot;
}

// Multiplies each renderer's base colour by the locked shade: a red of 0.8 becomes 0.4, and alpha
// stays as it was. A second call on the same model would darken it again.
void Dim(Object* model) {
  std::vector<engine::MeshRenderer*> renderers;
  model->GetComponentsInChildren(renderers, true);
  for (engine::MeshRenderer* r : renderers) {
    engine::Material& m = r->OwnMaterial();
    engine::Color c = m.BaseColor();
    m.SetBaseColor({c.r * kLockedShade.r, c.g * kLockedShade.g, c.b * kLockedShade.b, c.a});
  }
}

// With a cylinder mesh one unit high and centred, the base ends at height 0 and the white top at
// 0.005, just above it, so the two faces don't coincide.
Object* Stand(engine::Scene& scene, Object* root) {
  Object* stand = scene.CreateObject("Stand", root);
  kit::Prop(scene, "Base", kit::Cylinder(), engine::Color::Hex(0x3c8dff), {0, -0.08f, 0}, {1.9f, 0.16f, 1.9f}, stand, false);
  kit::Prop(scene, "Top", kit::Cylinder(), engine::Color::White(), {0, -0.02f, 0}, {1.7f, 0.05f, 1.7f}, stand, false);
  return stand;
}

}  // namespace

// Expects the controller's item containers to exist already. It appends to their model lists, so a
// second call would add every model again.
void BuildPreviews(engine::Scene& scene, CustomizeController& c, const std::vector<TabContent>& tabs) {
  Object* root = scene.CreateObject("ShopStage");
  auto* stage = root->AddComponent<PreviewStage>();
  stage->panel = c.customizePanel;
  if (Object* panel = c.customizePanel.Get()) stage->sheet = panel->FindDescendant("Sheet");
  if (c.txtItemName) stage->label = c.txtItemName->object();
  Object* stand = Stand(scene, root);
  stage->stand = stand;
  // Sits beside the base and top under the stand, so the pages turn while the stand itself stays
  // still.
  Object* turntable = scene.CreateObject("Turntable", stand);
  auto* spin = turntable->AddComponent<Rotate>();
  spin->vector = {0, 40, 0};
  // Tabs and containers are matched by index; whichever list is longer has its surplus left
  // without a page.
  for (size_t t = 0; t < tabs.size() && t < c.itemContainerList.size(); ++t) {
    ItemContainer& tab = c.itemContainerList[t];
    Object* page = scene.CreateObject("Page" + tabs[t].name, turntable);
    for (size_t i = 0; i < tabs[t].items.size(); ++i) {
      std::string n = tabs[t].name + std::to_string(i);
      tab.model3DList.push_back(Fitted(scene, page, tabs[t].items[i], "Model" + n));
      // The item is built a second time because dimming changes materials, and the full-colour
      // model must keep its own. Both lists grow together, so index i means the same item in each.
      Object* preview = Fitted(scene, page, tabs[t].items[i], "Preview" + n);
      Dim(preview);
      tab.model3DListPreview.push_back(preview);
    }
    page->SetActive(false);
    stage->pages.push_back({tab.area, page});
  }
  // Slot, page and stand all start inactive, so showing a model takes switching on all three
  // levels.
  stand->SetActive(false);
}

}  // namespace game::shop_ui
