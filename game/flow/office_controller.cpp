#include "game/flow/office_controller.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/flow/customer_figure.h"
#include "game/flow/typed_text.h"

namespace game {

void OfficeController::OnCreate() {
  engine::Engine::Get().SetTargetFrameRate(60);
  if (intJobAccepted->value == 1) {
    engine::Log::Info("Load Main Scene");
    LoadMainScene();  // the rest still runs until the load takes effect
  }
  Invoke(&OfficeController::StartText, 1.0f);
  if (engine::Object* button = btnAccept.Get()) button->SetActive(false);
  ShowCustomerFigure(bossParent.Get(), intCustomer->value);
}

// A tap while the dialogue types (or before it opens) shows all of it; the button then comes, and
// a next tap works it.
void OfficeController::OnUpdate() {
  if (!engine::GetInput().PointerPressed() || intJobAccepted->value == 1) return;
  int world = intWorld->value;
  engine::Text* label = world >= 0 && world < static_cast<int>(txtDialog.size()) ? txtDialog[world].Get() : nullptr;
  if (!label) return;
  if (!label->object()->ActiveSelf()) {
    CancelInvoke(&OfficeController::StartText);
    StartText();
  }
  if (auto* typed = label->object()->GetComponent<TypedText>()) typed->Finish();
}

void OfficeController::StartText() {
  int world = intWorld->value;
  engine::Text* label = world >= 0 && world < static_cast<int>(txtDialog.size()) ? txtDialog[world].Get() : nullptr;
  if (!label) {
    engine::Log::Warning("Office: no dialogue for world " + std::to_string(world));
    ShowButton();  // the job can still be taken
    return;
  }
  label->object()->SetActive(true);
}

void OfficeController::ShowButton() {
  if (engine::Object* button = btnAccept.Get()) button->SetActive(true);
}

void OfficeController::LoadMainScene() {
  engine::Engine::Get().Scenes().LoadScene(kMainSceneName, engine::LoadMode::Single);
  intJobAccepted->value = 1;
  intJobAccepted->Save();
}

}  // namespace game
