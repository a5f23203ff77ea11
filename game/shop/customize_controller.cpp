// CustomizeController: set-up, opening and closing, tabs and the selection of items.
#include "game/shop/customize_controller.h"

#include "engine/core/log.h"
#include "game/core/dollar_string.h"
#include "game/hud/main_controller.h"

namespace game {

using engine::Payload;

namespace {

// A channel or reference left unset in the scene is skipped without a word here and in the four
// helpers below, so a shop with fewer widgets still runs.
void RaiseInt(engine::EventObject* channel, int value) {
  if (channel) channel->Raise(Payload{value});
}

void Tint(const engine::Ref<engine::Image>& image, engine::Color color) {
  if (engine::Image* i = image.Get()) i->color = color;
}

void SetSprite(const engine::Ref<engine::Image>& image, const engine::Sprite* sprite) {
  if (engine::Image* i = image.Get()) i->sprite = sprite;
}

void SetInteractable(const engine::Ref<engine::Button>& button, bool on) {
  if (engine::Button* b = button.Get()) b->interactable = on;
}

void ShowButton(const engine::Ref<engine::Button>& button, bool shown) {
  if (engine::Button* b = button.Get()) b->object()->SetActive(shown);
}

}  // namespace

// The decor tab stays hidden unless intDecorActive exists and holds exactly 1.
void CustomizeController::OnCreate() {
  SetShown(decorTab, false);
  if (intDecorActive && intDecorActive->value == 1) SetShown(decorTab, true);
  for (ItemContainer& tab : itemContainerList)
    for (ItemSquare& item : tab.itemSquareList)
      if (item.progress) {
        // SelectItem looks only at rv to choose between the video and the cash button, so progress
        // items must be turned into video items before OnStart makes the first selection.
        item.rv = true;
        item.progress = false;
      }
}

// Saved choices are restored before ChangeTab(0), because ChangeTab selects the tab's auxSelected.
// With a saved choice of 3 and auxSelected still at its initial 0, an unlocked item 0 would be
// selected and saved over the 3.
void CustomizeController::OnStart() {
  for (ItemContainer& tab : itemContainerList)
    if (!tab.decor) RestoreChoice(tab);
  if (!itemContainerList.empty()) ChangeTab(0);
  for (ItemContainer& tab : itemContainerList)
    for (ItemSquare& item : tab.itemSquareList) {
      SetSprite(item.imgSprite, item.Locked() ? item.spriteLocked : item.spriteUnlocked);
      // Badges and price tags are only switched off here; those of locked items keep the state the
      // scene gave them.
      if (!item.Locked()) {
        SetShown(item.rvObj, false);
        SetShown(item.priceTag, false);
      }
    }
  InvokeRepeating(&CustomizeController::CheckRVState, 0.0f, 1.0f);
}

// A saved choice that is no unlocked item of its tab (a store edited by hand, or an item taken
// out of the game) falls back to the tab's default, so the levels never show a locked item.
void CustomizeController::RestoreChoice(ItemContainer& tab) {
  if (!tab.intSelected) return;
  int s = tab.intSelected->value;
  // Has comes first so that a bad index is never used: a saved 7 in a tab of five items stops
  // there, before itemSquareList[7] is read.
  if (!tab.Has(s) || tab.itemSquareList[s].Locked()) {
    engine::Log::Warning("Shop: saved choice " + std::to_string(s) + " of '" + tab.intSelected->id +
                         "' is not an unlocked item; back to item 0");
    s = 0;
    tab.intSelected->value = 0;
    tab.intSelected->Save();
  }
  tab.auxSelected = s;
  for (auto& m : tab.model3DList) SetShown(m, false);
  for (auto& m : tab.model3DListPreview) SetShown(m, false);
  // The model list may be shorter than the item list; an index past its end leaves no model shown.
  if (s < static_cast<int>(tab.model3DList.size())) SetShown(tab.model3DList[s], true);
  for (ItemSquare& item : tab.itemSquareList)
    if (item.intVarUnlockData && item.intVarUnlockData->value == 1) SetSprite(item.imgRect, spriteSlot);
  // Done after the loop, which has just given the chosen item the plain slot frame. In an empty
  // tab even index 0 fails Has.
  if (tab.Has(s)) SetSprite(tab.itemSquareList[s].imgRect, spriteHighlight);
}

// Shows the panel without touching the current tab or selection, and switches off effects still
// active from earlier unlocks. The 0 sent on the cross-promo channel is answered by the 1 that
// CloseShop sends.
void CustomizeController::OpenShop() {
  SetShown(customizePanel, true);
  for (auto& o : objsToHide) SetShown(o, false);
  RaiseInt(OnCrossPromoSetActive, 0);
  for (ItemContainer& tab : itemContainerList) {
    if (tab.decor) continue;
    SetShown(tab.poofFx, false);
    for (ItemSquare& item : tab.itemSquareList) SetShown(item.poof, false);
  }
}

void CustomizeController::CloseShop() {
  RaiseInt(OnCrossPromoSetActive, 1);
  SetShown(customizePanel, false);
  for (auto& o : objsToHide) SetShown(o, true);
}

void CustomizeController::OpenCustomizeScreen() {
  for (auto& o : activeScreenObjectsToHide) SetShown(o, false);
  SetShown(customizePanel, true);
  SetShown(notification, false);
  // Drops whatever was only being looked at: auxSelected returns to the saved choice, or to 0 for
  // decor and for an index outside the tab. It must precede ChangeTab, which selects auxSelected.
  // A tab without intSelected keeps its last value.
  for (ItemContainer& tab : itemContainerList)
    if (tab.intSelected) tab.auxSelected = tab.decor || !tab.Has(tab.intSelected->value) ? 0 : tab.intSelected->value;
  if (!itemContainerList.empty()) ChangeTab(0);
  CheckCoins();
}

void CustomizeController::CloseCustomizeScreen() {
  for (auto& o : activeScreenObjectsToHide) SetShown(o, true);
  SetShown(customizePanel, false);
}

// Asks the whole hierarchy, so a panel that is itself active under an inactive parent counts as
// closed.
bool CustomizeController::IsOpen() const {
  const engine::Object* panel = customizePanel.Get();
  return panel && panel->ActiveInHierarchy();
}

// Null when currentTab is out of range, which covers an empty list too. The pointer leads into
// itemContainerList, so don't keep it across a change to that vector.
ItemContainer* CustomizeController::CurrentTab() {
  if (currentTab < 0 || currentTab >= static_cast<int>(itemContainerList.size())) return nullptr;
  return &itemContainerList[currentTab];
}

void CustomizeController::ShowCoins(int value) { SetLabel(txtCoins, DollarString::Get(value)); }

// A bad index is logged and leaves the current tab and its display as they were.
void CustomizeController::ChangeTab(int index) {
  if (index < 0 || index >= static_cast<int>(itemContainerList.size())) {
    engine::Log::Warning("Shop: no tab " + std::to_string(index));
    return;
  }
  currentTab = index;
  ItemContainer& tab = itemContainerList[index];
  int shown = tab.decor || !tab.intSelected ? 0 : tab.intSelected->value;
  // This is the price of the saved choice, or of item 0 for decor. SelectItem below replaces it
  // when the item being looked at is a locked cash item.
  if (tab.Has(shown)) cost = tab.itemSquareList[shown].price;
  SetLabel(txtCost, DollarString::Get(cost));
  ShowCoins(intCurrentCoins->value);
  // Every tab is hidden and darkened first, then the chosen one is shown, so one page remains
  // whichever tab was open before.
  for (ItemContainer& t : itemContainerList) {
    SetShown(t.area, false);
    Tint(t.imgTab, darkTabColor);
    for (ItemSquare& item : t.itemSquareList) SetShown(item.poof, false);
  }
  SetShown(tab.area, true);
  Tint(tab.imgTab, brightTabColor);
  CheckCoins();
  // SelectItem finds its tab through currentTab, so this has to follow the assignment above.
  SelectItem(tab.auxSelected);
}

// Looking at an item and choosing it share this path. The buttons, frames and model follow any
// valid index, but only an unlocked item can become the saved choice.
void CustomizeController::SelectItem(int index) {
  ItemContainer* tab = CurrentTab();
  if (!tab || !tab->Has(index)) {
    engine::Log::Warning("Shop: no item " + std::to_string(index) + " in tab " + std::to_string(currentTab));
    return;
  }
  ItemSquare& item = tab->itemSquareList[index];
  tab->auxSelected = index;
  // All three unlock widgets are hidden first; a locked item then brings back the one button that
  // applies, and an unlocked item none.
  ShowButton(btnUnlockRv, false);
  if (engine::Text* t = txtUnlockAt.Get()) t->object()->SetActive(false);
  ShowButton(btnUnlock, false);
  SetLabel(txtItemName, item.name);
  bool locked = item.Locked();
  if (locked && item.rv) {
    ShowButton(btnUnlockRv, true);
  } else if (locked) {
    ShowButton(btnUnlock, true);
    cost = item.price;
    SetLabel(txtCost, DollarString::Get(cost));
    CheckCoins();
  }
  SetFrames(*tab, index);
  ShowModel(*tab, index, locked);
  if (locked) {
    // Unlock and RVUnlock act on this index. A locked item stops here, so it is previewed but
    // neither saved nor announced.
    previewSelection = index;
    return;
  }
  // ChangeTab selects the saved item again each time its tab opens; without the last test every
  // visit would save, play the effect and raise OnSelect again.
  if (tab->decor || !tab->intSelected || index == tab->intSelected->value) return;
  // With 2 saved, picking unlocked item 4 stores 4, saves it and then raises OnSelect with 4, so a
  // listener that reads intSelected already finds the new value.
  tab->intSelected->value = index;
  tab->intSelected->Save();
  Restart(tab->poofFx);
  RaiseInt(tab->OnSelect, index);
}

// Resets every frame and then overrides the selected one. The index is used unchecked; SelectItem
// has tested it with Has.
void CustomizeController::SetFrames(ItemContainer& tab, int selected) {
  for (ItemSquare& item : tab.itemSquareList) SetSprite(item.imgRect, item.Locked() ? spriteLocked : spriteSlot);
  ItemSquare& item = tab.itemSquareList[selected];
  bool one = item.intVarUnlockData && item.intVarUnlockData->value == 1;
  SetSprite(item.imgRect, one ? spriteHighlight : lockedSelection);
}

// A locked item shows its model from the preview list, an unlocked one from the normal list. The
// previous model is hidden first, so an item without a model leaves the stage empty.
void CustomizeController::ShowModel(ItemContainer& tab, int index, bool preview) {
  for (size_t i = 0; i < tab.model3DList.size(); ++i) {
    SetShown(tab.model3DList[i], false);
    if (i < tab.model3DListPreview.size()) SetShown(tab.model3DListPreview[i], false);
  }
  auto& list = preview ? tab.model3DListPreview : tab.model3DList;
  if (index < static_cast<int>(list.size())) SetShown(list[index], true);
}

// Exact cash is enough: at a cost of 200 the button works with 200 and not with 199. UnlockItem
// compares the cash with the item's own price again, so the button is not the only guard.
void CustomizeController::CheckCoins() { SetInteractable(btnUnlock, intCurrentCoins->value >= cost); }

void CustomizeController::CheckRVState() {
  SetInteractable(btnRV, true);
  SetInteractable(btnUnlockRv, true);
  if (engine::Animator* a = plu50Anim.Get()) a->SetEnabled(true);
}

}  // namespace game
