/*
 * Runs the GL renderer's life around its State: Create numbers the context and has Init build
 * programs and buffers, Resize makes the offscreen target, Render draws into it and Present copies
 * it to the window. Until a Resize has given the target a width, Render does nothing. The
 * frameDrawn flag ties the steps together: Render sets it, Resize clears it, and ReadLastFrame
 * gives pixels only while it is set.
 */
#include "engine/render/gl_renderer.h"

#include "engine/core/log.h"
#include "engine/render/gl_state.h"
#include "engine/render/mesh_builder.h"

namespace engine {
namespace {

// Soft round falloff: blob shadows and the default particle dot.
void PaintBlob(Texture& t) {
  for (int y = 0; y < t.Height(); ++y)
    for (int x = 0; x < t.Width(); ++x) {
      float dx = (x + 0.5f) / t.Width() * 2 - 1, dy = (y + 0.5f) / t.Height() * 2 - 1;
      float r = std::sqrt(dx * dx + dy * dy);
      // Solid out to r = 0.15, then a smoothstep down to 0 at r = 1. At r = 0.575 the ramp gives a
      // = 0.5 and an alpha of 0.25 * 2 = 0.5; the corners lie beyond r = 1 and stay clear.
      float a = 1 - Clamp01((r - 0.15f) / 0.85f);
      t.SetPixel(x, y, {1, 1, 1, a * a * (3 - 2 * a)});
    }
}

// Filled by position, so the names must keep the field order of MeshUniforms; every field is a
// GLint, and a swap would still compile.
void LookUp(GLuint program, MeshUniforms* u) {
  auto at = [program](const char* name) { return glGetUniformLocation(program, name); };
  *u = {at("uModel"), at("uViewProj"), at("uNormalMatrix"), at("uUvTransform"), at("uShading"),
        at("uBase"), at("uTop"), at("uSide"), at("uEmission"), at("uTexture"), at("uToLight"),
        at("uLightColor"), at("uAmbientSky"), at("uAmbientGround"), at("uCameraPosition"),
        at("uRim"), at("uSpecular"), at("uGloss"), at("uFogColor"), at("uFogRange")};
}

}  // namespace

bool GlRenderer::State::Init(std::string* error) {
  // Each program is built only if the one before it succeeded, so error keeps the first failure
  // and a nonzero uiProgram proves all three exist.
  meshProgram = gl::BuildProgram(gl::kMeshProgram, error);
  skyProgram = meshProgram ? gl::BuildProgram(gl::kSkyProgram, error) : 0;
  uiProgram = skyProgram ? gl::BuildProgram(gl::kUiProgram, error) : 0;
  if (!uiProgram) return false;
  LookUp(meshProgram, &mesh);
  auto sky = [this](const char* name) { return glGetUniformLocation(skyProgram, name); };
  skyInverse = sky("uInverseViewProj"), skyCamera = sky("uCameraPosition"), skyTop = sky("uTop");
  skyHorizon = sky("uHorizon"), skyToLight = sky("uToLight"), skyOrtho = sky("uOrthographic");
  uiScreen = glGetUniformLocation(uiProgram, "uScreen");
  uiTexture = glGetUniformLocation(uiProgram, "uTexture");
  glGenVertexArrays(1, &emptyVao);
  glGenVertexArrays(1, &uiVao);
  glGenBuffers(1, &uiVbo);
  glGenBuffers(1, &uiIbo);
  // The vertex array records the index buffer binding and the attribute layout, so it is bound
  // first and released last; later index buffer binds then cannot change it.
  glBindVertexArray(uiVao);
  glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIbo);
  const GLsizei stride = sizeof(Vertex2D);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex2D, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex2D, u)));
  glEnableVertexAttribArray(2);
  // Four normalized bytes: 255 reaches the shader as 1.0.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<const void*>(offsetof(Vertex2D, rgba)));
  glBindVertexArray(0);
  PaintBlob(blob);
  unitPlane = MeshBuilder::Plane({1, 1});
  return true;
}

void GlRenderer::State::CheckErrors() {
  // glGetError hands back one recorded error and clears it, so each call here logs at most one.
  GLenum e = glGetError();
  if (e == GL_NO_ERROR || errorsLogged >= 5) return;
  ++errorsLogged;  // a broken driver must not flood the log
  Log::Error("Renderer: GL error " + std::to_string(e));
}

GlRenderer::GlRenderer() : state_(std::make_unique<State>()) {}

std::unique_ptr<GlRenderer> GlRenderer::Create(int samples, std::string* error) {
  // Never reuse a number: meshes and textures kept from an earlier context must see it is gone.
  static unsigned contextsMade = 0;
  // Set before Init, and counted from 1 because 0 means no renderer. If Init fails, r is destroyed
  // on return, which deletes what was built and puts the number back to 0.
  gl::currentContext = ++contextsMade;
  std::unique_ptr<GlRenderer> r(new GlRenderer());
  r->state_->samples = samples;
  if (!r->state_->Init(error)) return nullptr;
  return r;
}

// Needs the context still current. The number is zeroed last because GlMesh and GlTexture skip
// their GL deletes once it no longer matches; copies held by meshes that outlive the renderer then
// make no GL call.
GlRenderer::~GlRenderer() {
  State& s = *state_;
  GLuint programs[3] = {s.meshProgram, s.skyProgram, s.uiProgram};
  for (GLuint p : programs) glDeleteProgram(p);
  GLuint vaos[2] = {s.emptyVao, s.uiVao}, buffers[2] = {s.uiVbo, s.uiIbo};
  glDeleteVertexArrays(2, vaos);
  glDeleteBuffers(2, buffers);
  state_.reset();  // its own meshes and textures free their GL copies while the context lives
  gl::currentContext = 0;
}

void GlRenderer::Resize(int width, int height) {
  std::string error;
  if (!state_->target.Resize(width, height, state_->samples, &error)) Log::Error("Renderer: " + error);
  state_->frameDrawn = false;
  state_->errorsChecked = false;
}

Vec2 GlRenderer::Size() const { return {float(state_->target.Width()), float(state_->target.Height())}; }

RenderStats GlRenderer::LastStats() const { return state_->stats; }

void GlRenderer::Render(const RenderFrame& frame) {
  if (state_->target.Width() == 0) return;
  state_->Render(frame);
  state_->frameDrawn = true;
  if (state_->finishEachFrame) glFinish();
}

void GlRenderer::Present() { state_->target.Present(); }

void GlRenderer::SetFinishEachFrame(bool finish) { state_->finishEachFrame = finish; }

void GlRenderer::Present(int x, int y, int windowWidth, int windowHeight, Color bars) {
  state_->target.Present(x, y, windowWidth, windowHeight, bars);
}

void GlRenderer::SetSamples(int samples) {
  // An unchanged count returns early and keeps the last frame. A new one goes through Resize, so
  // ReadLastFrame fails until the next Render; before the first Resize the count is only stored.
  if (samples == state_->samples) return;
  state_->samples = samples;
  if (state_->target.Width() > 0) Resize(state_->target.Width(), state_->target.Height());
}

int GlRenderer::Samples() const { return state_->samples; }

bool GlRenderer::ReadLastFrame(Bitmap* out) { return state_->frameDrawn && state_->target.Read(out); }

}  // namespace engine
