/*
 * Builds a graffiti wall in two forms from the same measurements. The playable level has a
 * paintable face, whose unpainted picture is the artwork, and two cameras; GraffitiWall::OnCreate
 * then lays the bricks over that picture. The finished form puts the artwork straight on a plain
 * mesh, with nothing to paint. Both share WallRoot for the body and SizeOf for the texture size,
 * so the picture comes out alike in play and in the world.
 */
#include "game/minigames/graffiti/graffiti_wall.h"

#include <cmath>

#include "engine/camera/virtual_camera.h"
#include "engine/render/scene_render.h"
#include "game/minigames/graffiti/graffiti_art.h"
#include "game/core/scene_kit.h"

namespace game::graffiti {

using namespace engine;

namespace {

constexpr float kFov = 60;

struct TexSize {
  int w, h;
};
// Rounds to whole texels: the default 2.6 by 3 m wall at 64 texels per metre gives 166.4 by 192,
// so 166 by 192.
TexSize SizeOf(const GraffitiWorldContent& w, int texelsPerMetre) {
  return {static_cast<int>(std::round(w.width * texelsPerMetre)), static_cast<int>(std::round(w.height * texelsPerMetre))};
}

// The wall's body: a block behind the painted face, with a concrete cap.
Object* WallRoot(Scene& scene, Object* parent, const GraffitiWorldContent& w, Color bricks, const char* name) {
  Object* root = scene.CreateObject(name, parent);
  // The root sits at the wall's centre, so children measure from there. WallCentre is a world
  // position set here as a local one, so in a level the parents must stay at the origin, unturned,
  // for the wall to line up with cameras placed in world space.
  root->transform.SetLocalPosition(WallCentre(w));
  root->transform.SetLocalRotation(Quat::Euler({0, w.yaw, 0}));
  Color body{bricks.r * 0.85f, bricks.g * 0.85f, bricks.b * 0.85f, 1};
  // Local +Z points away from the viewer. The block is 0.3 deep around 0.16, so its front lies at
  // 0.01, just behind the face at 0, and the two do not share a plane.
  kit::Prop(scene, "Block", kit::Box(), body, {0, 0, 0.16f}, {w.width + 0.2f, w.height, 0.3f}, root);
  // The cap is 0.12 high and centred 0.06 above the top edge, so it rests on the block. Its front
  // reaches 0.16 - 0.21 = -0.05, overhanging the face by 5 cm.
  kit::Prop(scene, "Cap", kit::Box(), Color::Hex(0xb9bcc2), {0, w.height / 2 + 0.06f, 0.16f}, {w.width + 0.36f, 0.12f, 0.42f}, root);
  return root;
}

Object* Camera(Scene& scene, Object* parent, const char* name, Vec3 eye, Vec3 at, bool shown) {
  Object* cam = scene.CreateObject(name, parent);
  cam->transform.SetPosition(eye);
  cam->transform.SetRotation(LookRotation(at - eye));
  cam->AddComponent<VirtualCamera>()->fieldOfView = kFov;
  cam->SetActive(shown);
  return cam;
}

}  // namespace

Vec3 WallCentre(const GraffitiWorldContent& w) { return w.position + Vec3{0, w.height / 2, 0}; }
Vec3 WallFacing(const GraffitiWorldContent& w) { return Quat::Euler({0, w.yaw, 0}) * Vec3{0, 0, -1}; }

// Needs surface and bricks to be set beforehand; without either, or with sizes that differ, it
// leaves the paint texture as it is. BuildGraffitiLevel makes both from one TexSize, so they match
// there.
void GraffitiWall::OnCreate() {
  PaintableSurface* s = surface.Get();
  if (!s || !bricks) return;
  PaintTexture& tex = *s->PaintTex();
  if (tex.Width() != bricks->Width() || tex.Height() != bricks->Height()) return;
  const uint8_t* px = bricks->Pixels();
  for (int y = 0; y < tex.Height(); ++y) {
    Texel* row = tex.Row(y);
    // px runs on from row to row without a reset, so the bricks must be packed as four bytes per
    // texel with no padding, in the same row order as the paint texture.
    for (int x = 0; x < tex.Width(); ++x, px += 4) row[x] = {px[0], px[1], px[2], px[3]};
  }
  // The rows were written directly, so the whole texture is reported as changed.
  tex.MarkChanged(tex.Bounds());
}

float GraffitiWall::Revealed() const {
  PaintableSurface* s = surface.Get();
  return s ? RestoredShare(*s) : 0;
}

GraffitiLevelSettings* BuildGraffitiLevel(Scene& scene, Object* parent, const GraffitiWorldContent& w,
                                          const GraffitiLevelContent& l, int texelsPerMetre, int index) {
  Object* levelObj = scene.CreateObject("GraffitiLevel" + std::to_string(index), parent);
  auto* settings = levelObj->AddComponent<GraffitiLevelSettings>();
  settings->levelObj = levelObj;
  settings->sprayColor = l.sprayColor;
  Object* root = WallRoot(scene, levelObj, w, l.wallColor, "Wall");
  TexSize size = SizeOf(w, texelsPerMetre);
  Object* face = scene.CreateObject("Face", root);
  face->AddComponent<MeshRenderer>();
  auto* surface = face->AddComponent<PaintableSurface>();
  surface->kind = SurfaceKind::Quad;
  surface->size = {w.width, w.height, 1};
  surface->textureWidth = size.w;
  surface->textureHeight = size.h;
  surface->baseTexture = ArtTexture(l.art, size.w, size.h);
  auto* wall = face->AddComponent<GraffitiWall>();
  wall->surface = surface;
  settings->wall = surface;
  wall->bricks = BrickTexture(l.wallColor, size.w, size.h, texelsPerMetre);
  Vec3 centre = WallCentre(w), toViewer = WallFacing(w);
  // The sight check finds this camera by the name PlayCam, so the two must be renamed together.
  Camera(scene, levelObj, "PlayCam", centre + toViewer * w.viewDistance + Vec3{0, 0.1f, 0}, centre, true);
  // Starts inactive. At viewDistance 3.6 it stands 3.6 * 2.4 = 8.64 m out and 1.2 m above the
  // centre, for a wider view of the wall.
  settings->finalCamera =
      Camera(scene, levelObj, "FinalCam", centre + toViewer * (w.viewDistance * 2.4f) + Vec3{0, 1.2f, 0}, centre, false);
  return settings;
}

void BuildFinishedWall(Scene& scene, Object* parent, const GraffitiWorldContent& w, const GraffitiLevelContent& l,
                       int texelsPerMetre) {
  Object* root = WallRoot(scene, parent, w, l.wallColor, "FinishedWall");
  TexSize size = SizeOf(w, texelsPerMetre);
  auto material = std::make_shared<Material>(Color::White(), Shading::Lit);
  material->mainTexture = ArtTexture(l.art, size.w, size.h);
  auto mesh = std::make_shared<Mesh>(PaintSurfaceMesh(SurfaceKind::Quad, {w.width, w.height, 1}));
  scene.CreateObject("Face", root)->AddComponent<MeshRenderer>(mesh, material, false);
}

}  // namespace game::graffiti
