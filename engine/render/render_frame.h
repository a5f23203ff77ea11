// Everything one frame draws, collected by the engine and handed to a Renderer: the camera,
// the light, 3D draw items, line ribbons, billboards and the 2D UI quads. The frame only
// points at meshes, materials and textures; they must outlive the Render call.
// Draw order: sky, opaque items, blob shadows, lines, transparent items (back to front),
// billboards, then the 2D quads in submission order (batched by texture, no scissor).
#pragma once

#include <vector>

#include "engine/math/math.h"

namespace engine {

class Mesh;
class Material;
class Texture;

enum class CameraClear { Color, Sky };

struct Camera {
  Vec3 position{0, 1, -10};
  Quat rotation;
  bool orthographic = false;
  float fieldOfView = 60;        // vertical, degrees
  // Above 0: on a screen narrower than this (width / height) the vertical field of view widens so
  // the view stays as wide as it is at this shape; wider screens see more at the sides.
  float fitAspect = 0;
  float orthographicSize = 5;    // half the view height, world units
  float nearClip = 0.3f, farClip = 1000;
  CameraClear clear = CameraClear::Sky;
  Color clearColor = Color::Hex(0x9fd8f5);
  Color skyTop = Color::Hex(0x5fb4ec), skyHorizon = Color::Hex(0xd9f1ff);

  Mat4 ViewMatrix() const { return Mat4::View(position, rotation); }
  Mat4 ProjectionMatrix(float aspect) const;
  Mat4 ViewProjection(Vec2 screenSize) const;
  // Screen pixels (origin bottom-left) and the distance in front of the camera.
  Vec3 WorldToScreenPoint(Vec3 world, Vec2 screenSize) const;
  // The ray through a screen pixel, from the near plane; direction is unit length.
  void ScreenPointToRay(Vec2 pixel, Vec2 screenSize, Vec3* origin, Vec3* direction) const;
};

struct Lighting {
  Vec3 lightDirection = Vec3{0.35f, -1.0f, 0.55f}.Normalized();  // the way the light travels
  Color lightColor = Color::Hex(0xfff4e0);
  float lightIntensity = 0.8f;
  Color ambientSky = Color::Hex(0xc4dcf4);  // hemisphere ambient, from above
  Color ambientGround = Color::Hex(0xb3a99e);
  float ambientIntensity = 0.6f;
  float rimStrength = 0.25f;
  bool fog = true;
  Color fogColor = Color::Hex(0xd9f1ff);
  float fogStart = 25, fogEnd = 90;
  float shadowGroundY = 0;                    // blob shadows lie on this plane
  Color shadowColor = Color::Hex(0x1d2b4a, 0.38f);
  float shadowFadeHeight = 4;                 // above this height a blob has faded out

  // A light rotated like a scene object: it shines along its forward axis.
  void SetLightRotation(Quat rotation) { lightDirection = (rotation * Vec3::Forward()).Normalized(); }
};

struct DrawItem {
  const Mesh* mesh = nullptr;
  const Material* material = nullptr;
  Mat4 world;
  bool castBlobShadow = false;
};

enum class LineFacing {
  Camera,  // a ribbon turned towards the camera
  Ground,  // a flat ribbon lying on the XZ plane (paths, guides)
};

struct LineItem {
  std::vector<Vec3> points;
  float width = 0.1f;
  Color color = Color::White();
  LineFacing facing = LineFacing::Camera;
  bool loop = false;
  // Optional: its texture runs once along the whole line (u) and across it (v), under the
  // material's offset and scale; its base colour multiplies color.
  const Material* material = nullptr;

  // Whether a line of this many points and this width draws anything.
  static bool Shows(size_t pointCount, float width) { return pointCount >= 2 && width > 0; }
};

struct Billboard {
  Vec3 position;
  float size = 1;      // full width in world units
  float rotation = 0;  // degrees, about the view axis
  Color color = Color::White();
};

struct BillboardBatch {
  const Texture* texture = nullptr;  // null: a soft round dot
  bool additive = false;
  std::vector<Billboard> billboards;
};

// Pixel rectangle, origin bottom-left; also used for uv rectangles (0..1).
struct Rect2D {
  float x = 0, y = 0, width = 0, height = 0;
  bool operator==(const Rect2D&) const = default;
};

struct Quad2D {
  Vec2 corners[4];  // bottom-left, top-left, top-right, bottom-right for an upright quad
  Vec2 uvs[4];
  const Texture* texture = nullptr;  // null: plain white
  Color color = Color::White();
};

class RenderFrame {
 public:
  Camera camera;
  Lighting lighting;

  // Drops the lists, keeps camera and lighting (and the point lists' memory for the next frame).
  void Clear();

  void Draw(const Mesh& mesh, const Material& material, const Mat4& world, bool castBlobShadow = false);
  void DrawLine(LineItem line);
  void DrawBillboards(BillboardBatch batch);
  // An empty batch to fill and draw, holding memory an earlier frame's used.
  BillboardBatch NewBillboards();
  // An empty line already in the frame, to fill in place, holding memory an earlier frame's used;
  // for callers that know it shows (LineItem::Shows; DrawLine drops the others).
  LineItem& AddLine();
  // An upright sprite; with clip, the quad (and its uvs) are cut to the clip rectangle.
  void DrawQuad2D(Rect2D rect, Rect2D uvRect, const Texture* texture, Color color,
                  const Rect2D* clip = nullptr);
  // Any four corners (rotated images, fills).
  void DrawQuad2D(const Quad2D& quad);
  void DrawQuads2D(const std::vector<Quad2D>& quads) { quads_.insert(quads_.end(), quads.begin(), quads.end()); }
  // The 2D list itself, for a pass that appends many quads at once and would otherwise copy them twice.
  std::vector<Quad2D>& Quads2DToAppend() { return quads_; }

  const std::vector<DrawItem>& Items() const { return items_; }
  const std::vector<LineItem>& Lines() const { return lines_; }
  const std::vector<BillboardBatch>& BillboardBatches() const { return billboards_; }
  const std::vector<Quad2D>& Quads2D() const { return quads_; }

 private:
  std::vector<DrawItem> items_;
  std::vector<LineItem> lines_;
  std::vector<BillboardBatch> billboards_;
  std::vector<Quad2D> quads_;
  std::vector<std::vector<Vec3>> sparePoints_;
  std::vector<std::vector<Billboard>> spareBillboards_;
};

}  // namespace engine
