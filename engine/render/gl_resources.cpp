/*
 * Keeps GPU copies of meshes and textures in step with their CPU data, lazily, at the moment they
 * are bound for a draw. PrepareMesh compares version numbers and BindTexture asks for a dirty
 * flag, so unchanged data costs only a bind. Each copy carries the number of the context it was
 * made under; when that differs from currentContext, the copy is replaced and its old GL names are
 * left alone.
 */
#include "engine/render/gl_common.h"

#include <vector>

#include "engine/core/log.h"

namespace engine::gl {

unsigned currentContext = 0;

namespace {

// 36 bytes with offsets 0, 12, 24 and 32; colour as four bytes instead of four floats saves 12
// bytes a vertex.
struct Vertex {
  float position[3];
  float normal[3];
  float uv[2];
  uint8_t color[4];
};

// Writes into the bound vertex array and points at the bound GL_ARRAY_BUFFER, so both must be
// bound before the call.
void SetAttribute(GLuint index, GLint size, GLenum type, GLboolean normalized, size_t offset) {
  glEnableVertexAttribArray(index);
  glVertexAttribPointer(index, size, type, normalized, sizeof(Vertex), reinterpret_cast<const void*>(offset));
}

// Indexes normals, uvs and any colours by position without checks; PrepareMesh has to pass the
// mesh through IsValid first.
std::vector<Vertex> Interleave(const Mesh& mesh) {
  std::vector<Vertex> out(mesh.positions.size());
  for (size_t i = 0; i < out.size(); ++i) {
    Vertex& v = out[i];
    Vec3 p = mesh.positions[i], n = mesh.normals[i];
    Vec2 uv = mesh.uvs[i];
    v = {{p.x, p.y, p.z}, {n.x, n.y, n.z}, {uv.x, uv.y}, {255, 255, 255, 255}};
    if (!mesh.colors.empty()) PackColor(mesh.colors[i], v.color);
  }
  return out;
}

void Upload(const Mesh& mesh, GlMesh* gpu) {
  // Attributes are set up only once: glBufferData refills a buffer under the same name, so the
  // layout in the vertex array still holds.
  bool fresh = gpu->vao == 0;
  if (fresh) {
    glGenVertexArrays(1, &gpu->vao);
    glGenBuffers(1, &gpu->vbo);
    glGenBuffers(1, &gpu->ibo);
  }
  // Bound before the index buffer, since that binding is stored in the vertex array. It stays
  // bound for the caller's draw.
  glBindVertexArray(gpu->vao);
  std::vector<Vertex> vertices = Interleave(mesh);
  // A mesh changed after its first upload is likely to change again (lines, particles).
  GLenum usage = gpu->version == 0 ? GL_STATIC_DRAW : GL_DYNAMIC_DRAW;
  glBindBuffer(GL_ARRAY_BUFFER, gpu->vbo);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(Vertex)), vertices.data(), usage);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu->ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.indices.size() * sizeof(uint32_t)), mesh.indices.data(), usage);
  if (fresh) {
    SetAttribute(0, 3, GL_FLOAT, GL_FALSE, offsetof(Vertex, position));
    SetAttribute(1, 3, GL_FLOAT, GL_FALSE, offsetof(Vertex, normal));
    SetAttribute(2, 2, GL_FLOAT, GL_FALSE, offsetof(Vertex, uv));
    SetAttribute(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(Vertex, color));
  }
  gpu->indexCount = GLsizei(mesh.indices.size());
  gpu->version = mesh.Version();
}

GLint MinFilter(const Texture& t) {
  // A mipmap filter needs a complete chain of levels, or the texture samples as black;
  // UploadWithMips supplies it.
  if (t.filter == TextureFilter::Nearest) return t.mipmaps ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST;
  return t.mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR;
}

void UploadWithMips(const Texture& texture) {
  int w = texture.Width(), h = texture.Height();
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, texture.Pixels());
  std::vector<uint8_t> level;
  const uint8_t* above = texture.Pixels();
  // Goes on until both sides are 1, with HalfSize writing the new size back into w and h. For 8 by
  // 2, GL expects 4 by 1, 2 by 1 and 1 by 1, so i ends at 3.
  for (int i = 1; w > 1 || h > 1; ++i) {
    // The new level is complete before it replaces the old one, which above still points into.
    level = HalfSize(above, w, h, &w, &h);
    glTexImage2D(GL_TEXTURE_2D, i, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
    above = level.data();
  }
}

}  // namespace

GlMesh::~GlMesh() {
  // The test for 0 matters when no renderer exists: both numbers are then 0 and would match.
  if (context != currentContext || context == 0) return;
  glDeleteVertexArrays(1, &vao);
  glDeleteBuffers(1, &vbo);
  glDeleteBuffers(1, &ibo);
}

GlTexture::~GlTexture() {
  if (context != currentContext || context == 0) return;
  glDeleteTextures(1, &id);
}

GlMesh* PrepareMesh(const Mesh& mesh) {
  if (mesh.indices.empty()) return nullptr;
  // Only this renderer fills slots, and a mesh's slot only with a GlMesh: no type test per draw.
  auto* gpu = static_cast<GlMesh*>(mesh.gpu.resource.get());
  if (!gpu || gpu->context != currentContext) {
    mesh.gpu.resource = std::make_unique<GlMesh>();
    gpu = static_cast<GlMesh*>(mesh.gpu.resource.get());
    gpu->context = currentContext;
  }
  // A new copy has version 0 while mesh versions start at 1, so it cannot pass here without an
  // upload. Edits made without MarkChanged are not noticed.
  if (gpu->version == mesh.Version()) {
    glBindVertexArray(gpu->vao);
    return gpu;
  }
  // A mesh found invalid at version 3 is logged once, then skipped silently until its version
  // moves on.
  if (gpu->invalidVersion == mesh.Version()) return nullptr;
  // Checked once per upload, not per draw: a bad mesh is skipped, never read out of bounds.
  std::string why;
  if (!mesh.IsValid(&why)) {
    Log::Warning("Renderer: mesh skipped, " + why);
    gpu->invalidVersion = mesh.Version();
    return nullptr;
  }
  Upload(mesh, gpu);
  return gpu;
}

void BindTexture(const Texture& texture, int* uploads) {
  auto* gpu = static_cast<GlTexture*>(texture.gpu.resource.get());  // as PrepareMesh
  bool fresh = !gpu || gpu->context != currentContext;
  if (fresh) {
    texture.gpu.resource = std::make_unique<GlTexture>();
    gpu = static_cast<GlTexture*>(texture.gpu.resource.get());
    gpu->context = currentContext;
    glGenTextures(1, &gpu->id);
  }
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, gpu->id);
  GLint wrap = texture.wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  GLint minFilter = MinFilter(texture), magFilter = texture.filter == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
  // The stored values start at 0, which is none of the GL constants used here, so a new texture
  // gets its wrap and filters set. This comes before the dirty test because they can change while
  // the pixels do not.
  if (wrap != gpu->wrap) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    gpu->wrap = wrap;
  }
  if (minFilter != gpu->minFilter || magFilter != gpu->magFilter) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);
    gpu->minFilter = minFilter;
    gpu->magFilter = magFilter;
  }
  if (!fresh && !texture.IsDirty()) return;
  if (texture.mipmaps) {
    UploadWithMips(texture);  // static art: the whole chain, made here rather than by the driver
  } else if (fresh) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.Width(), texture.Height(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, texture.Pixels());
  } else {
    // Only the changed rectangle: the paint surfaces change a little every frame.
    PixelRect r = texture.DirtyRect();
    // Lets GL pick the rectangle out of the full image. With a width of 256 and a rectangle at
    // (10, 4), reading starts at texel 4 * 256 + 10 = 1034.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, texture.Width());
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, r.x);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, r.y);
    glTexSubImage2D(GL_TEXTURE_2D, 0, r.x, r.y, r.width, r.height, GL_RGBA, GL_UNSIGNED_BYTE, texture.Pixels());
    // Unpack settings are context-wide; left in place, they would skew the next full upload, which
    // expects tightly packed rows.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
  }
  texture.ClearDirty();
  if (uploads) ++*uploads;
}

}  // namespace engine::gl
