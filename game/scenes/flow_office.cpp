// "Office": the customer behind a desk, a speech bubble that types the world's request, and the
// accept button.
#include "engine/render/scene_render.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "game/flow/flow_data.h"
#include "game/flow/office_controller.h"
#include "game/flow/typed_text.h"
#include "game/game.h"
#include "game/core/flow_kit.h"
#include "game/scenes/flow_scenes.h"
#include "game/core/scene_kit.h"
#include "game/core/screen_areas.h"
#include "game/core/ui_kit.h"

namespace game {
namespace {

using namespace engine;
using flowkit::Prop;
using ui::kBottom;
using ui::kTop;

const Color kInk = Color::Hex(0x1d2b4a), kBlue = Color::Hex(0x3c8dff), kGreen = Color::Hex(0x34c759);
const float kBubbleY = 230;  // the speech bubble's bottom edge, above the accept button

// The camera looks towards +z, so a smaller z is nearer the viewer. The window's frame, sky and
// bar have their front faces at 2.45, 2.42 and 2.40, each a little ahead of the one behind; at
// equal depth they would flicker.
void BuildRoom(Scene& scene) {
  auto cam = kit::Camera(scene, {0, 2.3f, -6.6f}, {0, 0.55f, 0.6f}, 40);
  cam->settings.clearColor = Color::Hex(0xfdf3e1);
  kit::Sun(scene)->object()->transform.SetLocalRotation(Quat::Euler(40, 25, 0));
  Object* room = scene.CreateObject("Room");
  Prop(scene, "Floor", kit::Plane(), Color::Hex(0xe9b872), {0, 0, 0}, {14, 1, 14}, 0, room);
  Prop(scene, "BackWall", kit::Box(), Color::Hex(0xbfe8dd), {0, 2.5f, 2.6f}, {14, 5, 0.2f}, 0, room);
  Prop(scene, "Skirting", kit::Box(), Color::White(), {0, 0.12f, 2.48f}, {14, 0.24f, 0.06f}, 0, room);
  Prop(scene, "WindowFrame", kit::Box(), Color::White(), {-1.9f, 2.35f, 2.48f}, {2.1f, 1.7f, 0.06f}, 0, room);
  Prop(scene, "WindowSky", kit::Box(), Color::Hex(0x8fd3ff), {-1.9f, 2.35f, 2.44f}, {1.9f, 1.5f, 0.04f}, 0, room);
  Prop(scene, "WindowBar", kit::Box(), Color::White(), {-1.9f, 2.35f, 2.42f}, {0.06f, 1.5f, 0.04f}, 0, room);
  const Color frames[] = {Color::Hex(0xff7b39), Color::Hex(0x3c8dff), Color::Hex(0xffd23f), Color::Hex(0x9b5de5)};
  for (int i = 0; i < 4; ++i) {  // the four jobs on the wall
    // Two columns and two rows: the remainder picks the column and the integer division the row,
    // so picture 3 hangs at x 2.0, y 1.95.
    float x = 1.1f + (i % 2) * 0.9f, y = 2.75f - (i / 2) * 0.8f;
    Prop(scene, "Picture", kit::Box(), frames[i], {x, y, 2.47f}, {0.7f, 0.6f, 0.05f}, 0, room);
    Prop(scene, "PictureArt", kit::Box(), Color::Hex(0xfffaf0), {x, y, 2.43f}, {0.56f, 0.46f, 0.04f}, 0, room);
    // Taking the colour two places on keeps the line different from its own frame: picture 3 uses
    // (3 + 2) % 4 = 1, the blue.
    Prop(scene, "PictureLine", kit::Box(), frames[(i + 2) % 4], {x, y - 0.08f, 2.41f}, {0.42f, 0.05f, 0.02f}, 0, room);
    Prop(scene, "PictureSun", kit::Sphere(), Color::Hex(0xffd23f), {x + 0.14f, y + 0.1f, 2.41f}, {0.1f, 0.1f, 0.02f}, 0,
         room);
  }
  Prop(scene, "Plant", kit::TreeMesh(), Color::White(), {2.1f, 0, 2.0f}, {0.75f, 0.75f, 0.75f}, 0, room);
  Prop(scene, "Pot", kit::Cylinder(), Color::Hex(0xff7b39), {2.1f, 0.25f, 2.0f}, {0.6f, 0.5f, 0.6f}, 0, room);
  Prop(scene, "DeskTop", kit::Box(), Color::Hex(0xb07942), {0, 0.82f, -0.55f}, {2.8f, 0.1f, 1.1f}, 0, room);
  Prop(scene, "DeskFront", kit::Box(), Color::Hex(0x8b5a2b), {0, 0.4f, -1.05f}, {2.7f, 0.78f, 0.08f}, 0, room);
  Prop(scene, "Bucket", kit::Cylinder(), Color::Hex(0xf2f4f8), {-0.95f, 1.05f, -0.6f}, {0.34f, 0.36f, 0.34f}, 0, room);
  // The desk's surface is at 0.82 + 0.05 = 0.87, where the bucket stands, and its rim is at 1.23.
  // The paint disc reaches 1.245, so it shows just above the rim.
  Prop(scene, "BucketPaint", kit::Cylinder(), Color::Hex(0x3c8dff), {-0.95f, 1.235f, -0.6f}, {0.3f, 0.02f, 0.3f}, 0,
       room);
  Prop(scene, "Blueprint", kit::Cylinder(), Color::Hex(0x7cc3ee), {0.9f, 0.93f, -0.7f}, {0.14f, 0.7f, 0.14f}, 0, room)
      ->transform.SetLocalRotation(Quat::Euler(0, 70, 90));
  Prop(scene, "Mug", kit::Cylinder(), Color::Hex(0xff6fa8), {0.45f, 0.95f, -0.8f}, {0.14f, 0.16f, 0.14f}, 0, room);
}

// The customer's name sits on the speech bubble, on a canvas of the figure's own.
void AddNameTag(Object* figure, const std::string& name) {
  // Being a child of the figure, the canvas appears and disappears with the customer, so the right
  // name shows without further code.
  Object* canvas = ui::ContentArea(ui::AddCanvas(figure, "NameTag", 2));
  // The bubble's top edge is at 230 + 540 = 770. The pill runs from 722 to 818, so it straddles
  // that edge with 48 units on either side; a change to the bubble's height has to be carried over
  // here by hand.
  Object* pill = ui::Node(canvas, "NamePill", kBottom, {-230, kBubbleY + 492}, {420, 96});
  ui::AddPicture(pill, ui::Builtin(BuiltinSprite::Pill), kBlue);
  ui::Label(pill, "Name", name, 50, Color::White(), true, ui::TextFit::Keep);
}

Object* BuildCustomers(Scene& scene, AssetRegistry& assets) {
  Object* parent = scene.CreateObject("Customers");
  int i = 0;
  for (const FigureLook& look : Game::Get().Levels().Get<FlowContent>().customers) {
    // Children follow the order of the content's customer list, starting at Customer0. They all
    // stand on the same spot, so only one should be active at a time, and the half turn makes them
    // face the camera.
    Object* f = Prop(scene, "Customer" + std::to_string(i++), flowkit::CustomerMesh(look, flowkit::Pose::Waving),
                     Color::White(), {0, 0, 0.15f}, {1, 1, 1}, 180, parent);
    AddNameTag(f, look.name);
    f->SetActive(false);  // the controller shows the current one
  }
  return parent;
}

void BuildUi(Scene& scene, AssetRegistry& assets, OfficeController& office) {
  scene.CreateObject("EventSystem")->AddComponent<EventSystem>();
  Object* canvas = ui::ContentArea(ui::AddCanvas(scene, "Canvas"));
  Object* badge = ui::Node(canvas, "NewJob", kTop, {0, -70}, {480, 110});
  ui::AddPicture(badge, ui::Builtin(BuiltinSprite::Pill), Color::Hex(0xff7b39), {.takesTaps = true});
  ui::Label(badge, "Text", "NEW JOB!", 60, Color::White(), true, ui::TextFit::Keep);

  // Created before the bubble so that it is drawn behind it. It reaches 15 units past the bubble
  // at each side, 12 below and 20 above.
  Object* shadow = ui::Node(canvas, "BubbleShadow", kBottom, {0, kBubbleY - 12}, {990, 572});
  ui::AddPicture(shadow, ui::Builtin(BuiltinSprite::PanelShadow), Color(0, 0, 0, 0.25f), {.takesTaps = true});
  Object* bubble = ui::Node(canvas, "Bubble", kBottom, {0, kBubbleY}, {960, 540});
  ui::AddPicture(bubble, ui::Builtin(BuiltinSprite::Panel), Color::White(), {.takesTaps = true});
  int world = 0;
  for (const std::string& text : Game::Get().Levels().Get<FlowContent>().dialogues) {
    // The counter goes up before it is used, so the names start at Dialog1 while the same text
    // sits at index 0 of txtDialog.
    Text* t = ui::Label(bubble, "Dialog" + std::to_string(++world), text, 50, kInk, false, ui::TextFit::Keep);
    auto* rect = t->object()->GetComponent<RectTransform>();
    // The label stretches with the bubble, and the negative size leaves margins of 60 at the sides
    // and 70 above and below. Moving it down by 30 makes those 100 at the top and 40 at the
    // bottom, which keeps the first line clear of the name pill.
    rect->sizeDelta = {-120, -140};
    rect->anchoredPosition = {0, -30};
    t->horizontalAlign = HAlign::Left;
    t->verticalAlign = VAlign::Top;
    t->lineSpacing = 1.1f;
    // The button comes with the dialogue: a player who knows the job need not wait for the typing.
    t->object()->AddComponent<TypedText>()->onShown.Add(&office, &OfficeController::ShowButton);
    t->object()->SetActive(false);
    office.txtDialog.push_back(t);
  }
  // The button spans 40 to 210 from the bottom, leaving 20 units below the bubble at kBubbleY.
  Button* accept = ui::MakeButton(canvas, "BtnAccept", kBottom, {0, 40}, {660, 170},
                                  {kGreen, "ACCEPT JOB", 66, nullptr, ui::ButtonLayout::FullFace});
  accept->onClick.Add(&office, &OfficeController::LoadMainScene);
  office.btnAccept = accept->object();
}

}  // namespace

// The controller has to exist before BuildUi, which binds its methods to the dialogue and button
// events and fills its txtDialog and btnAccept. The customers come earlier still, because the
// controller takes their parent.
void BuildOfficeScene(Scene& scene) {
  AssetRegistry& assets = Game::Get().Assets();
  const std::string where = "Office scene, object Office, field ";
  BuildRoom(scene);
  Object* customers = BuildCustomers(scene, assets);
  Object* root = scene.CreateObject("Office");
  auto* office = root->AddComponent<OfficeController>();
  office->bossParent = customers;
  office->intJobAccepted = assets.Require<IntVariableObject>("intJobAccepted", where + "intJobAccepted");
  office->intCustomer = assets.Require<IntVariableObject>("intCustomer", where + "intCustomer");
  office->intWorld = assets.Require<IntVariableObject>("intWorld", where + "intWorld");
  // With any of the three variables absent the controller's object is switched off, so its code
  // does not run on null pointers. The room and the UI are built all the same.
  if (!office->intJobAccepted || !office->intCustomer || !office->intWorld) root->SetActive(false);
  BuildUi(scene, assets, *office);
}

}  // namespace game
