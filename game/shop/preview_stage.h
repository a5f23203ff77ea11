// The shop's turntable: a stand in the 3D view, kept in front of the camera where the shop panel
// leaves the screen open, shown while the panel is, with one page of models per tab (shown while
// that tab's page of items is). The shop controller shows and hides the models themselves.
#pragma once

#include <vector>

#include "engine/core/object.h"

namespace game {

class PreviewStage : public engine::Component {
 public:
  struct Page {
    engine::Ref<engine::Object> area;   // the tab's page of items
    engine::Ref<engine::Object> group;  // the tab's models
  };
  engine::Ref<engine::Object> panel;
  engine::Ref<engine::Object> stand;  // the turntable and the pages
  std::vector<Page> pages;
  engine::Vec2 screenPoint{0.5f, 0.73f};  // share of the screen's width and height
  float distance = 8;

  void OnLateUpdate() override;

 private:
  void FaceCamera();
};

// Scales a model so its largest side is `size` metres and stands it on its parent's origin.
void FitModel(engine::Object* model, float size);

}  // namespace game
