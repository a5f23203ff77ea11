/*
 * Finds a graphic's canvas by climbing from its object, and builds the upright quads that graphics
 * draw with. Corners and uvs run in the same order: bottom-left, top-left, top-right,
 * bottom-right.
 */
#include "engine/ui/graphic.h"

#include "engine/ui/canvas.h"

namespace engine {

Canvas* Graphic::GetCanvas() const { return CanvasOf(object()); }

void AddQuad(std::vector<Quad2D>& out, const Rect2D& r, const Rect2D& uv, const Texture* texture, Color color) {
  // Written as a negated test so that NaN sizes are dropped too.
  if (!(r.width > 0) || !(r.height > 0)) return;
  Quad2D q;
  float x1 = r.x + r.width, y1 = r.y + r.height, u1 = uv.x + uv.width, v1 = uv.y + uv.height;
  q.corners[0] = {r.x, r.y}, q.corners[1] = {r.x, y1}, q.corners[2] = {x1, y1}, q.corners[3] = {x1, r.y};
  q.uvs[0] = {uv.x, uv.y}, q.uvs[1] = {uv.x, v1}, q.uvs[2] = {u1, v1}, q.uvs[3] = {u1, uv.y};
  q.texture = texture;
  q.color = color;
  out.push_back(q);
}

}  // namespace engine
