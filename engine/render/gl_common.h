// Internal to the GL renderer (only gl_*.cpp include this): GPU copies of meshes and
// textures, shader programs and the offscreen target frames are drawn into.
#pragma once

#include <GLES3/gl3.h>

#include <string>

#include "engine/render/bitmap.h"
#include "engine/render/gpu_slot.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace engine::gl {

// Each GL renderer bumps this; GPU copies made under an older one are stale, and copies
// outliving every renderer must not call GL at all.
extern unsigned currentContext;

class GlMesh : public GpuResource {
 public:
  ~GlMesh() override;
  GLuint vao = 0, vbo = 0, ibo = 0;
  uint32_t version = 0;         // of the mesh data last uploaded
  uint32_t invalidVersion = 0;  // of mesh data found invalid (not retried until it changes)
  unsigned context = 0;
  GLsizei indexCount = 0;
};

class GlTexture : public GpuResource {
 public:
  ~GlTexture() override;
  GLuint id = 0;
  unsigned context = 0;
  GLint wrap = 0, minFilter = 0, magFilter = 0;  // as last set, so binds skip unchanged state
};

// Binds a mesh, uploading it first if it is new or changed. Null if it has nothing to draw.
GlMesh* PrepareMesh(const Mesh& mesh);
// Binds a texture to unit 0, uploading its dirty rectangle. Counts uploads in *uploads.
void BindTexture(const Texture& texture, int* uploads);

struct ProgramSource {
  const char* vertex;
  const char* fragment;
};
// Compiles and links; on failure returns 0 and fills error with the driver's log.
GLuint BuildProgram(const ProgramSource& source, std::string* error);

extern const ProgramSource kMeshProgram;
extern const ProgramSource kSkyProgram;
extern const ProgramSource kUiProgram;

// Where frames are drawn: multisampled when possible, resolved into a plain colour buffer
// that stays readable for screenshots and is copied to the window each frame.
class RenderTarget {
 public:
  ~RenderTarget();
  bool Resize(int width, int height, int samples, std::string* error);
  void BindForDrawing() const;
  void Resolve() const;          // multisample to plain
  void Present() const;          // plain to the window's framebuffer
  // At (x, y) of a larger window framebuffer, the rest filled with bars.
  void Present(int x, int y, int windowWidth, int windowHeight, Color bars) const;
  bool Read(Bitmap* out) const;  // plain colour, top row first
  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  void Release();
  int width_ = 0, height_ = 0, samples_ = 0;
  GLuint msaaFbo_ = 0, msaaColor_ = 0, depth_ = 0;
  GLuint fbo_ = 0, color_ = 0;
};

}  // namespace engine::gl
