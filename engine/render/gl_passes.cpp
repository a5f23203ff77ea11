// The passes of one frame, in order: sky, opaque, blob shadows, lines, transparent
// (back to front), billboards, 2D quads.
#include "engine/render/gl_state.h"
#include "engine/render/transform_util.h"

namespace engine {
namespace {

// Colours are stored as display values, so they are raised to 2.2 to match ToLinear in the mesh
// shader. The scale comes after the power, which keeps intensity linear: 0.5 at scale 2 gives
// about 0.218 * 2 = 0.435.
Vec3 Linear(Color c, float scale = 1) {
  return {std::pow(c.r, 2.2f) * scale, std::pow(c.g, 2.2f) * scale, std::pow(c.b, 2.2f) * scale};
}

void Uniform(GLint at, Vec3 v) { glUniform3f(at, v.x, v.y, v.z); }
void Uniform(GLint at, Color c) { glUniform4f(at, c.r, c.g, c.b, c.a); }

void SetDepthAndBlend(bool depthWrite, bool blend, bool additive = false) {
  glDepthMask(depthWrite ? GL_TRUE : GL_FALSE);
  if (!blend) {
    glDisable(GL_BLEND);
    return;
  }
  glEnable(GL_BLEND);
  // Colour and alpha have separate factors. Additive blending adds light and leaves the target's
  // alpha as it was; normal blending accumulates coverage, so 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 =
  // 0.75.
  if (additive) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
  else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace

// Flattens a material into the plain values DrawMesh uploads, with the base colour as the fallback
// for top and side. The texture pointer is borrowed from the material, so the result must not
// outlive it.
Surface SurfaceOf(const Material& m) {
  Surface s;
  s.shading = m.shading;
  s.base = m.BaseColor();
  s.top = m.GetColor(Material::kTopColor, s.base);
  s.side = m.GetColor(Material::kSideColor, s.base);
  s.emission = m.GetColor(Material::kEmissionColor, Color::Black());
  s.texture = m.mainTexture.get();
  s.uvScale = m.mainTextureScale;
  s.uvOffset = m.mainTextureOffset;
  s.doubleSided = m.doubleSided;
  s.specular = m.specular;
  // The shader raises a value that can be 0 to this power, and GLSL leaves pow(0, y) undefined for
  // y <= 0.
  s.glossiness = std::max(m.glossiness, 1.0f);
  return s;
}

void GlRenderer::State::Render(const RenderFrame& frame) {
  stats = {};
  target.BindForDrawing();
  Vec2 size{float(target.Width()), float(target.Height())};
  Mat4 viewProj = frame.camera.ViewProjection(size);
  Color clear = frame.camera.clearColor;
  glClearColor(clear.r, clear.g, clear.b, 1);
  // glClear obeys the depth mask, and the later passes of the previous frame leave depth writes
  // off. Without this line the old depth values would survive the clear.
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // The world is left-handed and the view flips it, so fronts wind clockwise on screen.
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  if (frame.camera.clear == CameraClear::Sky) DrawSky(frame, viewProj);
  // DrawSky and the previous frame's DrawUi both leave the depth test off.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // DrawMesh sets uniforms without choosing a program, so this one has to stay current from here
  // until DrawBillboards is done. DrawUi switches to its own program and therefore comes last.
  glUseProgram(meshProgram);
  SetFrameUniforms(frame, viewProj);
  DrawOpaque(frame);
  DrawShadows(frame);
  DrawLines(frame);
  DrawTransparent(frame);
  DrawBillboards(frame);
  DrawUi(frame);
  glBindVertexArray(0);
  target.Resolve();
  // Reading the error flag waits for the GPU (in a browser, a round trip): release builds look
  // only at the first frame after the target was made.
#ifdef NDEBUG
  if (!errorsChecked) CheckErrors();
  errorsChecked = true;
#else
  CheckErrors();
#endif
}

void GlRenderer::State::SetFrameUniforms(const RenderFrame& frame, const Mat4& viewProj) {
  const Lighting& l = frame.lighting;
  glUniformMatrix4fv(mesh.viewProj, 1, GL_FALSE, viewProj.m);
  Uniform(mesh.toLight, (-l.lightDirection).Normalized());
  Uniform(mesh.lightColor, Linear(l.lightColor, std::max(l.lightIntensity, 0.0f)));
  Uniform(mesh.ambientSky, Linear(l.ambientSky, std::max(l.ambientIntensity, 0.0f)));
  Uniform(mesh.ambientGround, Linear(l.ambientGround, std::max(l.ambientIntensity, 0.0f)));
  Uniform(mesh.cameraPosition, frame.camera.position);
  glUniform1f(mesh.rim, l.rimStrength);
  // Fog stays in display values, unlike the lights, because the shader mixes it in after
  // converting back. The Vec3 picks the glUniform3f overload; a Color would go through
  // glUniform4f, which GL rejects for a vec3 uniform.
  Uniform(mesh.fogColor, Vec3{l.fogColor.r, l.fogColor.g, l.fogColor.b});
  float range = l.fogEnd - l.fogStart;
  // The shader multiplies by this scale instead of dividing. With start 20 and end 60 it is 0.025,
  // so at distance 40 fog is (40 - 20) * 0.025 = 0.5, squared to 0.25. A scale of 0 turns fog off
  // and also covers an empty or reversed range.
  glUniform2f(mesh.fogRange, l.fogStart, l.fog && range > 1e-3f ? 1 / range : 0);
  glUniform1i(mesh.texture, 0);
}

void GlRenderer::State::DrawSky(const RenderFrame& frame, const Mat4& viewProj) {
  const Camera& c = frame.camera;
  glDisable(GL_DEPTH_TEST);
  // The sky writes no depth, so the buffer keeps its cleared value and whatever is drawn
  // afterwards covers the sky.
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glUseProgram(skyProgram);
  glUniformMatrix4fv(skyInverse, 1, GL_FALSE, viewProj.Inverse().m);
  Uniform(skyCamera, c.position);
  Uniform(skyTop, Vec3{c.skyTop.r, c.skyTop.g, c.skyTop.b});
  Uniform(skyHorizon, Vec3{c.skyHorizon.r, c.skyHorizon.g, c.skyHorizon.b});
  Uniform(skyToLight, (-frame.lighting.lightDirection).Normalized());
  glUniform1i(skyOrtho, c.orthographic ? 1 : 0);
  glBindVertexArray(emptyVao);
  // The vertex shader makes the three corners from gl_VertexID, so the bound vertex array needs no
  // attributes or buffers.
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++stats.drawCalls;
}

// Draws with the depth and blend state the calling pass has set, but sets culling itself. A mesh
// that PrepareMesh turns down is skipped and not counted in the stats.
void GlRenderer::State::DrawMesh(const Mesh& m, const Surface& s, const Mat4& world) {
  gl::GlMesh* gpu = gl::PrepareMesh(m);
  if (!gpu) return;
  glUniformMatrix4fv(mesh.model, 1, GL_FALSE, world.m);
  Mat4 n = NormalMatrix(world);
  // The matrices are column-major, so the upper 3x3 is three runs of three values, stepping over
  // m[3] and m[7].
  const float normal3[9] = {n.m[0], n.m[1], n.m[2], n.m[4], n.m[5], n.m[6], n.m[8], n.m[9], n.m[10]};
  glUniformMatrix3fv(mesh.normalMatrix, 1, GL_FALSE, normal3);
  glUniform4f(mesh.uvTransform, s.uvScale.x, s.uvScale.y, s.uvOffset.x, s.uvOffset.y);
  // These numbers must match the uShading cases in the mesh shader.
  glUniform1i(mesh.shading, s.shading == Shading::Lit ? 0 : s.shading == Shading::TopSide ? 1 : 2);
  Uniform(mesh.base, s.base);
  Uniform(mesh.top, s.top);
  Uniform(mesh.side, s.side);
  Uniform(mesh.emission, Vec3{s.emission.r, s.emission.g, s.emission.b});
  glUniform1f(mesh.specular, s.specular);
  glUniform1f(mesh.gloss, s.glossiness);
  // The shader multiplies by a texture sample for every surface, so one has to be bound even when
  // the surface has none.
  gl::BindTexture(s.texture ? *s.texture : white, &stats.textureUploads);
  if (s.doubleSided) {
    glDisable(GL_CULL_FACE);
  } else {
    glEnable(GL_CULL_FACE);
    // A mirroring transform turns the winding around.
    glFrontFace(Determinant3(world) < 0 ? GL_CCW : GL_CW);
  }
  glBindVertexArray(gpu->vao);
  glDrawElements(GL_TRIANGLES, gpu->indexCount, GL_UNSIGNED_INT, nullptr);
  ++stats.drawCalls;
  stats.triangles += gpu->indexCount / 3;
}

void GlRenderer::State::DrawOpaque(const RenderFrame& frame) {
  SetDepthAndBlend(true, false);
  // Filled here with pointers to this frame's items and read by DrawTransparent, so the opaque
  // pass must run first.
  transparent.clear();
  for (const DrawItem& item : frame.Items()) {
    if (!item.mesh) continue;
    ++stats.items;
    const Material& m = item.material ? *item.material : defaultMaterial;
    if (m.transparent) transparent.push_back(&item);
    else DrawMesh(*item.mesh, SurfaceOf(m), item.world);
  }
  // DrawMesh sets the winding just for single-sided surfaces, so a mirrored item drawn last would
  // leave it turned around for the passes that follow.
  glFrontFace(GL_CW);
}

void GlRenderer::State::DrawShadows(const RenderFrame& frame) {
  SetDepthAndBlend(false, true);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-1, -4);  // lies on the ground without fighting it
  // Every blob in one draw: the colour and fade ride in the vertices.
  ClearMesh(&shadowBatch);
  Color c = frame.lighting.shadowColor;
  for (const DrawItem& item : frame.Items()) {
    BlobShadow blobShadow;
    if (!item.castBlobShadow || !PlaceBlobShadow(item, frame.lighting, &blobShadow)) continue;
    AppendToBatch(&shadowBatch, unitPlane, &blobShadow.transform, {c.r, c.g, c.b, blobShadow.alpha});
    ++stats.shadows;
  }
  // Render() reset the stats, so this counts the blobs batched just above.
  if (stats.shadows > 0) {
    // PrepareMesh compares versions to decide on an upload; without this the GPU would keep
    // drawing the blobs of an earlier frame.
    shadowBatch.MarkChanged();
    Surface s;
    s.texture = &blob;
    DrawMesh(shadowBatch, s, Mat4::Identity());
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
}

void GlRenderer::State::DrawLines(const RenderFrame& frame) {
  const auto& lines = frame.Lines();
  if (lines.empty()) return;
  SetDepthAndBlend(false, true);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-1, -8);  // ground lines sit above the ground and its shadows
  // Lines in a row with the same material go in one draw; each has its own pooled batch mesh
  // so a batch uploaded this frame is not overwritten before the GPU has read it.
  size_t batches = 0;
  // Only neighbours are merged, which keeps the submitted order: materials A A B A make three
  // batches of 2, 1 and 1 lines. The first line of a run matches itself, so end moves past first
  // and the loop advances.
  for (size_t first = 0; first < lines.size();) {
    const Material* material = lines[first].material;
    if (linePool.size() <= batches) linePool.resize(batches + 1);
    Mesh& batch = linePool[batches++];
    ClearMesh(&batch);
    size_t end = first;
    for (; end < lines.size() && lines[end].material == material; ++end) {
      // Ribbons are built from the camera position and the lines' own points, so they go in
      // without a transform and are drawn with the identity matrix.
      BuildLineRibbon(lines[end], frame.camera.position, &lineScratch);
      AppendToBatch(&batch, lineScratch, nullptr);
      ++stats.lines;
    }
    batch.MarkChanged();
    // Lines are unlit whatever the material: a flat ribbon has no useful normal. The line's
    // colour is in the vertices and multiplies the material's.
    Surface s = material ? SurfaceOf(*material) : Surface{};
    s.shading = Shading::Unlit;
    s.doubleSided = true;
    DrawMesh(batch, s, Mat4::Identity());
    first = end;
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
}

void GlRenderer::State::DrawTransparent(const RenderFrame& frame) {
  if (transparent.empty()) return;
  // Depth is tested but not written: opaque surfaces hide transparent ones, while transparent ones
  // do not cut holes in each other. That makes the draw order decide how they blend, hence the
  // sort below.
  SetDepthAndBlend(false, true);
  for (size_t index : BackToFront(transparent, frame.camera)) {
    const DrawItem& item = *transparent[index];
    DrawMesh(*item.mesh, SurfaceOf(item.material ? *item.material : defaultMaterial), item.world);
  }
  glFrontFace(GL_CW);
}

void GlRenderer::State::DrawBillboards(const RenderFrame& frame) {
  const auto& batches = frame.BillboardBatches();
  if (batches.empty()) return;
  if (billboardPool.size() < batches.size()) billboardPool.resize(batches.size());
  for (size_t i = 0; i < batches.size(); ++i) {
    // Set again for every batch, as additive and normal batches can follow one another.
    SetDepthAndBlend(false, true, batches[i].additive);
    BuildBillboards(batches[i], frame.camera, &billboardPool[i]);
    Surface s;
    s.texture = batches[i].texture ? batches[i].texture : &blob;
    s.doubleSided = true;
    DrawMesh(billboardPool[i], s, Mat4::Identity());
  }
}

void GlRenderer::State::DrawUi(const RenderFrame& frame) {
  if (frame.Quads2D().empty()) return;
  BuildBatches2D(frame.Quads2D(), &uiVertices, &uiIndices, &uiBatches);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  SetDepthAndBlend(false, true);
  glUseProgram(uiProgram);
  glUniform2f(uiScreen, float(target.Width()), float(target.Height()));
  glUniform1i(uiTexture, 0);
  glBindVertexArray(uiVao);
  // A vertex array does not remember the GL_ARRAY_BUFFER binding, so the upload below needs it set
  // here. The index buffer comes with uiVao.
  glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(uiVertices.size() * sizeof(Vertex2D)), uiVertices.data(), GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(uiIndices.size() * sizeof(uint32_t)), uiIndices.data(), GL_STREAM_DRAW);
  for (const Batch2D& b : uiBatches) {
    gl::BindTexture(b.texture ? *b.texture : white, &stats.textureUploads);
    // With an element buffer bound, the last argument is a byte offset and not a pointer:
    // firstIndex 6 starts at byte 24.
    glDrawElements(GL_TRIANGLES, GLsizei(b.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(size_t(b.firstIndex) * sizeof(uint32_t)));
    ++stats.drawCalls;
  }
  stats.quads2D = int(frame.Quads2D().size());
}

}  // namespace engine
