/*
 * Builds a sign from its content in two forms: a playable level with a paintable board and a
 * stencil per section, and a finished sign that is just a textured board. Both take their mount
 * from BoardRoot and their letter shapes from SectionMask, so the finished words sit where the
 * cuts were. In the playable form one mask per section drives the see-through part of the sheet,
 * the counted area and the paint that survives cleaning. SignBoard keeps those masks in section
 * order, and the animation that lifts a sheet calls back into it to clean the board.
 */
#include "game/minigames/sign/sign_board.h"

#include <cmath>
#include <map>
#include <string>

#include "engine/anim/animator.h"
#include "engine/camera/virtual_camera.h"
#include "engine/render/scene_render.h"
#include "game/minigames/spray/stencil_glyphs.h"
#include "game/core/look_key.h"
#include "game/core/scene_kit.h"

namespace game::sign {

using namespace engine;

namespace {

constexpr Color kKraft = Color::Hex(0xc8ab78), kKraftEdge = Color::Hex(0x8d7448);
constexpr float kStencilGap = 0.012f;  // the sheet hangs just in front of the board

Color Darker(Color c) { return {c.r * 0.8f, c.g * 0.8f, c.b * 0.8f, c.a}; }

// Rounds here so that the callers' casts to int lose nothing: 1.5 m at 101 texels per metre is
// 151.5 and becomes 152, where a bare cast would give 151.
Vec2 TexSize(const SignLevelContent& l, int texelsPerMetre) {
  return {std::round(l.width * texelsPerMetre), std::round(l.height * texelsPerMetre)};
}

// Board texture: the board colour with a faint brushed grain and a darker rim.
std::shared_ptr<Texture> BoardTexture(const SignLevelContent& l, int w, int h) {
  auto t = std::make_shared<Texture>(w, h, l.boardColor);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // The brightness swings between 0.94 and 1.0. It changes quickly with y and only slowly with
      // x, which makes near-horizontal streaks with a slight wave.
      float grain = 0.97f + 0.03f * std::sin(static_cast<float>(y) * 1.7f + std::sin(static_cast<float>(x) * 0.05f) * 3);
      bool rim = x < 2 || y < 2 || x >= w - 2 || y >= h - 2;
      float k = rim ? 0.82f : grain;
      t->SetPixel(x, y, Color(l.boardColor.r * k, l.boardColor.g * k, l.boardColor.b * k));
    }
  return t;
}

// The stencil sheet: kraft card with the cut see-through and its edges darkened.
std::shared_ptr<Texture> StencilTexture(const PaintMask& cut) {
  int w = cut.Width(), h = cut.Height();
  auto t = std::make_shared<Texture>(w, h, kKraft);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (cut.At(x, y)) {
        // Zero alpha opens the hole, which works together with the transparent flag that
        // BuildStencil sets on the material.
        t->SetPixel(x, y, Color(0, 0, 0, 0));
        continue;
      }
      // Darkens card texels that touch the cut on one of four sides; a diagonal touch does not
      // count. The line is drawn on the card, so the opening keeps the exact shape of the mask.
      // The range tests come first to keep the lookups inside the mask.
      bool edge = (x > 0 && cut.At(x - 1, y)) || (x + 1 < w && cut.At(x + 1, y)) || (y > 0 && cut.At(x, y - 1)) ||
                  (y + 1 < h && cut.At(x, y + 1));
      if (edge) t->SetPixel(x, y, kKraftEdge);
    }
  return t;
}

// Lifts the sheet off the board (a peel upwards, then away); at its start the overspray goes.
Animator* StencilAnimator(Object* sheet, SignBoard* board, int section, float height) {
  auto idle = std::make_shared<AnimationClip>("idle", 0.1f, false);
  idle->Position("", 0, {0, 0, -kStencilGap});
  auto lift = std::make_shared<AnimationClip>("removeArrowStencil", 0.8f, false);
  // Starts from the same offset as the idle clip, so the sheet does not jump when the lift begins.
  // The empty path means the sheet's own object.
  lift->Position("", 0, {0, 0, -kStencilGap}).Position("", 0.3f, {0, height * 0.15f, -0.25f});
  lift->Position("", 0.8f, {0.4f, height * 1.6f, -0.9f});
  lift->Euler("", 0, {0, 0, 0}).Euler("", 0.3f, {-25, 0, 4}).Euler("", 0.8f, {-70, 0, 12});
  // Hides the sheet on the clip's last key, after it has been visible through the whole move.
  lift->Active("", 0.79f, true).Active("", 0.8f, false);
  // The clip holds a handle instead of a raw pointer, so an event that fires after the board is
  // gone finds null and does nothing.
  Ref<SignBoard> b = board;
  lift->AddEvent(0, "wipe", [b, section] {
    if (SignBoard* live = b.Get()) live->WipeOverspray(section);
  });
  auto* anim = sheet->AddComponent<Animator>();
  anim->AddState("idle", idle);
  anim->AddState("removeArrowStencil", lift);
  anim->SetDefaultState("idle");
  return anim;
}

Object* BuildStencil(Scene& scene, Object* parent, const SignLevelContent& l, const PaintMask& cut) {
  Object* sheet = scene.CreateObject("Stencil", parent);
  sheet->transform.SetLocalPosition({0, 0, -kStencilGap});
  auto look = std::make_shared<Material>(Color::White(), Shading::Unlit);
  look->mainTexture = StencilTexture(cut);
  look->transparent = true;
  auto mesh = std::make_shared<Mesh>(PaintSurfaceMesh(SurfaceKind::Quad, {l.width, l.height, 1}));
  sheet->AddComponent<MeshRenderer>(mesh, look, false);
  return sheet;
}

// Local z above 0 is behind the board, so the frame and plate do not cover the paint. A mount
// other than "wall" gets two posts: with the board's middle 2 m up they are 2 m long and centred 1
// m below it.
void BuildMount(Scene& scene, Object* parent, const SignLevelContent& l, float groundDepth) {
  kit::Prop(scene, "Frame", kit::Box(), l.frameColor, {0, 0, 0.045f}, {l.width + 0.16f, l.height + 0.16f, 0.08f}, parent);
  if (l.mount == "wall") {
    kit::Prop(scene, "WallPlate", kit::Box(), Darker(l.frameColor), {0, 0, 0.16f}, {l.width + 0.7f, l.height + 0.7f, 0.14f}, parent);
    return;
  }
  for (float side : {-1.0f, 1.0f})  // from the ground up to the board's middle
    kit::Prop(scene, "Post", kit::Cylinder(), l.frameColor, {side * l.width * 0.36f, -groundDepth / 2, 0.1f},
              {0.1f, groundDepth, 0.1f}, parent);
}

Object* SectionCamera(Scene& scene, Object* parent, const BoardFrame& f, Vec3 localAim) {
  Object* cam = scene.CreateObject("SectionCam", parent);
  Vec3 aim = f.centre + f.rotation * localAim;
  Vec3 toViewer = f.rotation * Vec3{0, 0, -1};
  // The eye stands in front of the board on its -z side, raised 0.6 m, and goes a quarter of the
  // way sideways with the aim: a section 0.8 m to the side moves it 0.2 m. The frame's centre is
  // set as a world position here but as a local one in BoardRoot, so the two agree only under a
  // parent with no offset or turn of its own.
  Vec3 eye = f.centre + toViewer * f.viewDistance + Vec3{0, 0.6f, 0} + f.rotation * Vec3{localAim.x * 0.25f, 0, 0};
  cam->transform.SetPosition(eye);
  cam->transform.SetRotation(LookRotation(aim - eye));
  cam->AddComponent<VirtualCamera>()->fieldOfView = 20;  // from afar, so the spray's line is nearly the view's
  cam->SetActive(false);
  return cam;
}

// The texture must have the size of the section cuts, as the masks are looked up by texel:
// SignAutoplay finds no target when the sizes differ.
PaintableSurface* BuildBoardSurface(Scene& scene, Object* board, const SignLevelContent& l, int w, int h) {
  board->AddComponent<MeshRenderer>();
  auto* s = board->AddComponent<PaintableSurface>();
  s->kind = SurfaceKind::Quad;
  s->size = {l.width, l.height, 1};
  s->textureWidth = w;
  s->textureHeight = h;
  s->baseTexture = BoardTexture(l, w, h);
  return s;
}

// The height of the centre doubles as the length of the posts, so the ground is taken to be at y =
// 0 of the parent.
Object* BoardRoot(Scene& scene, Object* parent, const SignLevelContent& l, const BoardFrame& f, const char* name) {
  Object* root = scene.CreateObject(name, parent);
  root->transform.SetLocalPosition(f.centre);
  root->transform.SetLocalRotation(f.rotation);
  BuildMount(scene, root, l, f.centre.y);
  return root;
}

}  // namespace

// The section's edges are fractions of the board from its lower left corner, so the same content
// gives the same layout at another texture size. The board's aspect goes along because texel
// counts alone are rounded.
PaintMask SectionMask(const SignLevelContent& level, const SignSectionContent& s, int width, int height) {
  PaintMask mask(width, height);
  DrawStencilShape(mask, s.text, s.icon, {{s.left, s.bottom}, {s.right, s.top}}, s.weight, level.width / level.height);
  return mask;
}

// Puts back the unpainted look wherever paint lies outside the cuts up to this section. A missing
// surface or an index out of range leaves the board as it is.
void SignBoard::WipeOverspray(int section) {
  PaintableSurface* s = surface.Get();
  if (!s || section < 0 || section >= static_cast<int>(cuts.size())) return;
  PaintTexture& tex = *s->PaintTex();
  TexelRect changed;
  for (int y = 0; y < tex.Height(); ++y) {
    Texel* row = tex.Row(y);
    const Texel* clean = tex.UnpaintedRow(y);
    for (int x = 0; x < tex.Width(); ++x) {
      // The cheap comparison comes first, so the cuts are searched only for texels that were
      // painted.
      if (row[x] == clean[x]) continue;
      bool cut = false;
      // Cuts of earlier sections count too, or their finished letters would be wiped. With section
      // 1, paint in cuts 0 and 1 stays, while paint that strayed into cut 2 goes.
      for (int k = 0; k <= section && !cut; ++k) cut = cuts[k]->Width() == tex.Width() && cuts[k]->At(x, y);
      if (cut) continue;
      row[x] = clean[x];
      // The upper bounds are exclusive: texel (3, 5) adds {3, 5, 4, 6}. The union lets the whole
      // wipe be reported once, after the loop.
      changed = changed.Union({x, y, x + 1, y + 1});
    }
  }
  tex.MarkChanged(changed);
}

SignPaintLevelSettings* BuildSignLevel(Scene& scene, Object* parent, const SignLevelContent& l, const BoardFrame& f,
                                       int index) {
  Object* levelObj = scene.CreateObject("SignLevel" + std::to_string(index), parent);
  auto* settings = levelObj->AddComponent<SignPaintLevelSettings>();
  settings->levelObj = levelObj;
  settings->color = l.color;
  settings->targetRatio = l.targetRatio;
  settings->perfectRatio = l.perfectRatio;
  Object* root = BoardRoot(scene, levelObj, l, f, "Sign");
  Vec2 size = TexSize(l, f.texelsPerMetre);
  int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
  Object* boardObj = scene.CreateObject("Board", root);
  PaintableSurface* surface = BuildBoardSurface(scene, boardObj, l, w, h);
  auto* board = boardObj->AddComponent<SignBoard>();
  board->surface = surface;
  for (size_t i = 0; i < l.sections.size(); ++i) {
    const SignSectionContent& s = l.sections[i];
    auto cut = std::make_shared<PaintMask>(SectionMask(l, s, w, h));
    // The position in this list must match the section index, because the wipe event and
    // SignAutoplay both look cuts up by that number.
    board->cuts.push_back(cut);
    LevelSection section;
    Object* part = scene.CreateObject("Section" + std::to_string(i), root);
    auto* counter = part->AddComponent<ChangeCounterComponent>();
    counter->surface = surface;
    // The lambda shares ownership of the cut, so the mask lives as long as the counter needs it.
    // It replaces the whole mask it is given, which must therefore not hold anything worth
    // keeping.
    counter->drawMask = [cut](PaintMask& m) { m = *cut; };
    counter->targetColor = l.color;
    counter->tolerance = f.tolerance;
    part->SetActive(false);  // counts only from its section on
    Object* sheet = BuildStencil(scene, part, l, *cut);
    // Turns the middle of the section from fractions into metres from the board's middle: left 0.5
    // and right 0.9 on a board 3 m wide give (0.7 - 0.5) * 3 = 0.6 m.
    Vec3 aim{((s.left + s.right) / 2 - 0.5f) * l.width, ((s.bottom + s.top) / 2 - 0.5f) * l.height, 0};
    section.obj = part;
    section.stencil = sheet;
    section.stencilAnim = StencilAnimator(sheet, board, static_cast<int>(i), l.height);
    // The camera hangs under the level and not under the section's part, so switching the part on
    // or off does not affect it.
    section.cam = SectionCamera(scene, levelObj, f, aim);
    section.paintCounter = counter;
    section.targetRatio = s.targetRatio;
    section.perfectRatio = s.perfectRatio;
    settings->sections.push_back(section);
  }
  return settings;
}

namespace {

// Has to contain everything the finished picture depends on, or two different signs would share
// one texture. The frame colour and mount are left out because they are separate props and not
// drawn into it.
std::string LookKey(const SignLevelContent& l, int w, int h) {
  std::string key = std::to_string(w) + "x" + std::to_string(h);
  AddToKey(key, {l.width, l.height});
  AddToKey(key, {l.boardColor, l.color});
  for (const SignSectionContent& s : l.sections) {
    key += "|" + s.text + "|" + s.icon;
    AddToKey(key, {s.left, s.bottom, s.right, s.top, s.weight});
  }
  return key;
}

// The board with its words in the level's colour. Painted once per look and kept for the run:
// every world scene shows the signs done so far, and the picture is only drawn.
std::shared_ptr<Texture> FinishedLook(const SignLevelContent& l, int w, int h) {
  static auto* painted = new std::map<std::string, std::shared_ptr<Texture>>();
  // A new key inserts a null pointer, which is how the first request is told from later ones. The
  // reference writes the new texture straight into the map, so it is shared by all signs of that
  // look and must not be changed afterwards.
  std::shared_ptr<Texture>& look = (*painted)[LookKey(l, w, h)];
  if (look) return look;
  look = BoardTexture(l, w, h);
  for (const SignSectionContent& s : l.sections) {
    PaintMask cut = SectionMask(l, s, w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (cut.At(x, y)) look->SetPixel(x, y, l.color);
  }
  return look;
}

}  // namespace

// Needs no paintable surface, counter or SignBoard, as nothing is sprayed here. It must be given
// the same content and frame as the level for the sign to stand in the same place.
void BuildFinishedSign(Scene& scene, Object* parent, const SignLevelContent& l, const BoardFrame& f) {
  Object* root = BoardRoot(scene, parent, l, f, "FinishedSign");
  Vec2 size = TexSize(l, f.texelsPerMetre);
  auto material = std::make_shared<Material>(Color::White(), Shading::Lit);
  material->mainTexture = FinishedLook(l, static_cast<int>(size.x), static_cast<int>(size.y));
  auto mesh = std::make_shared<Mesh>(PaintSurfaceMesh(SurfaceKind::Quad, {l.width, l.height, 1}));
  scene.CreateObject("Board", root)->AddComponent<MeshRenderer>(mesh, material, false);
}

}  // namespace game::sign
