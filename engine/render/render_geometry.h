// CPU geometry the renderers share, kept apart from GL so it can be tested without a GPU:
// line ribbons, billboards, blob-shadow placement, transparent ordering and 2D batches.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/mesh.h"
#include "engine/render/render_frame.h"

namespace engine {

// Replaces out with the ribbon of a line: a left/right vertex pair per point with mitred
// joins (limited so they do not spike; very sharp turns get a pair per segment so nothing
// twists), u along the length 0..1, v across 0..1.
// Repeated points are dropped; fewer than two distinct points give an empty mesh.
void BuildLineRibbon(const LineItem& line, Vec3 cameraPosition, Mesh* out);

// Appends part moved by transform (winding kept facing out under a mirroring transform), its
// vertex colours times tint, without new bounds: a batch calls MarkChanged once at its end.
void AppendToBatch(Mesh* out, const Mesh& part, const Mat4* transform, Color tint = Color::White());  // null: as it is
// Empties a mesh, keeping its memory.
void ClearMesh(Mesh* out);
// Replaces out with camera-facing quads, one per billboard, vertex colours from the batch.
void BuildBillboards(const BillboardBatch& batch, const Camera& camera, Mesh* out);

// Where the soft disc under an item lies: transform of a unit plane (1 x 1, facing up) and
// its opacity. False when the item casts none (no mesh, under the ground, faded out).
struct BlobShadow {
  Mat4 transform;
  float alpha = 0;
};
bool PlaceBlobShadow(const DrawItem& item, const Lighting& lighting, BlobShadow* out);

// Indices of items, farthest from the camera first (by the centre of their world bounds).
std::vector<size_t> BackToFront(const std::vector<const DrawItem*>& items, const Camera& camera);

struct Vertex2D {
  float x, y, u, v;
  uint8_t rgba[4];
};
struct Batch2D {
  const Texture* texture;
  uint32_t firstIndex, indexCount;
};
// All quads in order; a new batch starts only where the texture changes.
void BuildBatches2D(const std::vector<Quad2D>& quads, std::vector<Vertex2D>* vertices,
                    std::vector<uint32_t>* indices, std::vector<Batch2D>* batches);

}  // namespace engine
