// The shop's turntable: a stand in the 3D view, kept in front of the camera where the shop panel
// leaves the screen open, shown while the panel is, with one page of models per tab (shown while
// that tab's page of items is). The shop controller shows and hides the models themselves. What
// stands on it is framed by its bounds: from the stand to its top it fills `fill` of the open band
// between the panel's sheet and the item's name, and no more than `widthFill` of the screen's
// width, whatever the screen's shape.
#pragma once

#include <vector>

#include "engine/core/object.h"
#include "engine/render/mesh.h"

namespace game {

class PreviewStage : public engine::Component {
 public:
  struct Page {
    engine::Ref<engine::Object> area;   // the tab's page of items
    engine::Ref<engine::Object> group;  // the tab's models
  };
  engine::Ref<engine::Object> panel;
  engine::Ref<engine::Object> stand;  // the turntable and the pages
  engine::Ref<engine::Object> sheet;  // the panel's part over the 3D view, below the band
  engine::Ref<engine::Object> label;  // the item's name, above the band (none: the screen's top)
  std::vector<Page> pages;
  float fill = 0.5f;                       // share of the band's height the shown model spans
  float widthFill = 0.7f;                  // share of the screen's width the stand may span at most
  float minDistance = 3, maxDistance = 14;  // metres from the camera

  void OnLateUpdate() override;

 private:
  void FaceCamera();
  engine::MeshBounds ShownBounds() const;
};

// Scales a model so its largest side is `size` metres and stands it on its parent's origin.
void FitModel(engine::Object* model, float size);

}  // namespace game
