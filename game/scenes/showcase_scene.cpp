// "Showcase": every primitive, the lighting, a ground texture painted as the scene runs, lines and
// the UI widgets. Used to check the look on each platform.
#include <cmath>

#include "engine/render/texture.h"
#include "game/core/scene_kit.h"
#include "game/scenes/scenes.h"

namespace game {
namespace {

using namespace engine;

// Paints a wavy stripe into the ground texture, a few texels a frame, as a roller would.
class GroundStriper : public Component {
 public:
  // Must be set before the first update, which uses it unchecked; BuildShowcase does so as soon as
  // it adds the component.
  std::shared_ptr<Texture> texture;
  void OnUpdate() override {
    const int w = texture->Width(), h = texture->Height();
    // Three columns a frame, so a texture 256 wide is crossed in about 86 frames; then the modulo
    // starts again at column 0.
    for (int k = 0; k < 3; ++k) {
      int x = step_ % w;
      // For a height of 256 the centre swings 51 texels around 128, from 77 to 179. A wave takes
      // about 126 steps, which doesn't divide 256, so the next pass is shifted: column 0 has its
      // centre at 128 on step 0 and at 139 on step 256. Earlier paint stays, so the stripes pile
      // up.
      int cy = h / 2 + static_cast<int>(std::sin(step_ * 0.05f) * h * 0.2f);
      for (int y = cy - 10; y <= cy + 10; ++y)
        if (y >= 0 && y < h) texture->SetPixel(x, y, Color::Hex(0xff6fa8));
      // Sends just the painted column, 21 texels from cy - 10 to cy + 10, instead of the whole
      // texture.
      texture->UpdateSubRect(x, std::max(0, cy - 10), 1, 21);
      ++step_;
    }
  }

 private:
  int step_ = 0;
};

void BuildShowcase(Scene& scene) {
  kit::Camera(scene, {0, 9, -13}, {0, 0.5f, 2.5f}, 50);
  kit::Sun(scene);

  auto groundTexture = std::make_shared<Texture>(256, 256, Color::Hex(0x8fd694));
  Object* ground = kit::Prop(scene, "Ground", kit::Plane(), Color::White(), {0, 0, 10}, {40, 1, 60}, nullptr, false);
  // The material and the striper hold the same texture, which is what makes the painting appear on
  // the ground. Giving either its own copy would leave the ground plain.
  ground->GetComponent<MeshRenderer>()->OwnMaterial().mainTexture = groundTexture;
  ground->AddComponent<GroundStriper>()->texture = groundTexture;

  kit::Prop(scene, "Box", kit::Box(), Color::Hex(0xf2545b), {-3, 0.5f, 0});
  kit::Prop(scene, "Sphere", kit::Sphere(), Color::Hex(0x3c8dff), {-1.5f, 0.5f, -1.5f});
  kit::Prop(scene, "Cylinder", kit::Cylinder(), Color::Hex(0xffd23f), {0, 0.5f, 0});
  kit::Prop(scene, "Cone", kit::Cone(), Color::Hex(0xff9f1c), {1.6f, 0.5f, -1.2f});
  kit::Prop(scene, "Capsule", kit::Capsule(), Color::Hex(0x9b5de5), {3, 1.0f, 0}, {0.6f, 0.6f, 0.6f});
  Object* glass = kit::Prop(scene, "Glass", kit::Box(), Color::Hex(0x7ee0c3, 0.55f), {0.5f, 0.75f, 2.5f}, {1.5f, 1.5f, 1.5f});
  glass->GetComponent<MeshRenderer>()->OwnMaterial().transparent = true;
  Object* sign = kit::Prop(scene, "Sign", kit::Quad(), Color::Hex(0xffffff), {-2.5f, 1.5f, 5}, {3, 2, 1}, nullptr, false);
  sign->GetComponent<MeshRenderer>()->OwnMaterial().doubleSided = true;
  kit::Prop(scene, "Van", kit::VanMesh(Color::White(), Color::Hex(0x3c8dff)), Color::White(), {3.5f, 0, 4},
            {1, 1, 1})->transform.SetLocalRotation(Quat::Euler(0, -35, 0));
  for (float x : {-6.0f, 6.5f}) kit::Prop(scene, "Tree", kit::TreeMesh(), Color::White(), {x, 0, 7});

  Object* marking = scene.CreateObject("Marking");
  auto* line = marking->AddComponent<LineRenderer>();
  line->facing = LineFacing::Ground;
  line->width = 0.25f;
  line->worldSpace = true;
  // Makes 21 points with x from -7 to 7 and z within half a unit of -3. The height of 0.02 keeps
  // the line just above the ground plane at 0, so the two surfaces don't flicker through each
  // other.
  for (int i = 0; i <= 20; ++i) line->points.push_back({-7.0f + i * 0.7f, 0.02f, -3.0f + std::sin(i * 0.4f) * 0.5f});

  AddShowcaseUi(scene);
}

}  // namespace

// The builder is local to this file, so other code reaches it by the registered name.
void RegisterShowcaseScene(SceneManager& scenes) { scenes.Register("Showcase", BuildShowcase); }

}  // namespace game
