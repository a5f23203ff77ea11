// Internal to the GL renderer: what it keeps between frames, and the passes of a frame.
#pragma once

#include <vector>

#include "engine/render/gl_common.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/material.h"
#include "engine/render/render_geometry.h"

namespace engine {

// Uniforms of the mesh program.
struct MeshUniforms {
  GLint model, viewProj, normalMatrix, uvTransform, shading, base, top, side, emission, texture;
  GLint toLight, lightColor, ambientSky, ambientGround, cameraPosition, rim, specular, gloss;
  GLint fogColor, fogRange;
};

// What a draw needs from a material, or made up for shadows, lines and billboards.
struct Surface {
  Shading shading = Shading::Unlit;
  Color base = Color::White(), top = Color::White(), side = Color::White();
  Color emission = Color::Black();
  const Texture* texture = nullptr;
  Vec2 uvScale{1, 1}, uvOffset{0, 0};
  bool doubleSided = false;
  float specular = 0, glossiness = 16;
};

struct GlRenderer::State {
  GLuint meshProgram = 0, skyProgram = 0, uiProgram = 0;
  MeshUniforms mesh{};
  GLint skyInverse = -1, skyCamera = -1, skyTop = -1, skyHorizon = -1, skyToLight = -1, skyOrtho = -1;
  GLint uiScreen = -1, uiTexture = -1;
  GLuint emptyVao = 0, uiVao = 0, uiVbo = 0, uiIbo = 0;
  gl::RenderTarget target;
  int samples = 0;
  Texture white{1, 1};
  Texture blob{64, 64};
  Mesh unitPlane;
  std::vector<Mesh> linePool, billboardPool;  // one mesh per line batch / billboard batch
  Mesh lineScratch, shadowBatch;
  Material defaultMaterial;
  RenderStats stats;
  // Frame scratch, kept to reuse its memory.
  std::vector<const DrawItem*> transparent;
  std::vector<Vertex2D> uiVertices;
  std::vector<uint32_t> uiIndices;
  std::vector<Batch2D> uiBatches;
  bool frameDrawn = false;
  bool finishEachFrame = false;
  int errorsLogged = 0;
  bool errorsChecked = false;

  bool Init(std::string* error);
  void Render(const RenderFrame& frame);

 private:
  void SetFrameUniforms(const RenderFrame& frame, const Mat4& viewProj);
  void DrawSky(const RenderFrame& frame, const Mat4& viewProj);
  void DrawMesh(const Mesh& mesh, const Surface& surface, const Mat4& world);
  void DrawOpaque(const RenderFrame& frame);
  void DrawShadows(const RenderFrame& frame);
  void DrawLines(const RenderFrame& frame);
  void DrawTransparent(const RenderFrame& frame);
  void DrawBillboards(const RenderFrame& frame);
  void DrawUi(const RenderFrame& frame);
  void CheckErrors();
};

Surface SurfaceOf(const Material& material);

}  // namespace engine
