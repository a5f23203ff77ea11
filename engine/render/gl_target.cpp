/*
 * Owns an offscreen framebuffer that a frame is drawn into before it reaches the window or a
 * bitmap. Resize builds the buffers, BindForDrawing aims GL at them, Resolve merges the samples
 * into the plain buffer, and Present or Read then takes the pixels from that plain buffer. With
 * multisampling on, skipping Resolve would leave Present and Read with old pixels. These calls
 * change GL's framebuffer binding, and some change the viewport, so passes must bind again
 * afterwards.
 */
#include "engine/render/gl_common.h"

namespace engine::gl {

namespace {

GLuint MakeRenderbuffer(GLenum format, int width, int height, int samples) {
  GLuint rb = 0;
  glGenRenderbuffers(1, &rb);
  glBindRenderbuffer(GL_RENDERBUFFER, rb);
  if (samples > 1) glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
  else glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
  return rb;
}

bool Complete(const char* what, std::string* error) {
  GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  if (status == GL_FRAMEBUFFER_COMPLETE) return true;
  if (error) *error = std::string(what) + " framebuffer incomplete (" + std::to_string(status) + ")";
  return false;
}

}  // namespace

RenderTarget::~RenderTarget() {
  // GL calls need a context; with currentContext at zero the names are left alone.
  if (currentContext != 0) Release();
}

// GL ignores zero names in deletes, so this also works on a target that was never built or only
// partly built.
void RenderTarget::Release() {
  GLuint fbos[2] = {msaaFbo_, fbo_}, rbs[3] = {msaaColor_, depth_, color_};
  glDeleteFramebuffers(2, fbos);
  glDeleteRenderbuffers(3, rbs);
  msaaFbo_ = msaaColor_ = depth_ = fbo_ = color_ = 0;
  width_ = height_ = 0;
}

bool RenderTarget::Resize(int width, int height, int samples, std::string* error) {
  // A minimised window can ask for size 0, and a renderbuffer without pixels would make the
  // framebuffer incomplete.
  width = std::max(width, 1);
  height = std::max(height, 1);
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  samples = std::min(samples, int(maxSamples));
  if (samples < 2) samples = 0;
  // Compared after clamping, so asking for 16 samples where the driver allows 8 does not rebuild
  // the target on each call.
  if (width == width_ && height == height_ && samples == samples_ && fbo_) return true;
  Release();
  width_ = width;
  height_ = height;
  samples_ = samples;
  // The plain buffer takes the depth when there is no multisampling.
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  color_ = MakeRenderbuffer(GL_RGBA8, width, height, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  depth_ = MakeRenderbuffer(GL_DEPTH24_STENCIL8, width, height, samples);
  // Attachments of one framebuffer must agree in sample count, so multisampled depth goes to
  // msaaFbo_ instead.
  if (samples == 0) glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
  bool ok = Complete("resolve", error);
  if (ok && samples > 0) {
    glGenFramebuffers(1, &msaaFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo_);
    msaaColor_ = MakeRenderbuffer(GL_RGBA8, width, height, samples);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaaColor_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    ok = Complete("multisample", error);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // Leaves fbo_ at 0 on failure, so Present and Read do nothing and the next Resize tries again.
  if (!ok) Release();
  return ok;
}

void RenderTarget::BindForDrawing() const {
  glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo_ ? msaaFbo_ : fbo_);
  glViewport(0, 0, width_, height_);
}

void RenderTarget::Resolve() const {
  if (!msaaFbo_) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo_);
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  // Tiled mobile GPUs then skip writing the samples back to memory.
  const GLenum discard[2] = {GL_COLOR_ATTACHMENT0, GL_DEPTH_STENCIL_ATTACHMENT};
  glInvalidateFramebuffer(GL_READ_FRAMEBUFFER, 2, discard);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void RenderTarget::Present() const {
  if (!fbo_) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// x and y count from the window's lower left corner and nothing is scaled: a 1600 wide target in a
// 1920 wide window at x = 160 leaves bars of 160 on both sides.
void RenderTarget::Present(int x, int y, int windowWidth, int windowHeight, Color bars) const {
  if (!fbo_) return;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, windowWidth, windowHeight);
  glClearColor(bars.r, bars.g, bars.b, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, width_, height_, x, y, x + width_, y + height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

bool RenderTarget::Read(Bitmap* out) const {
  if (!fbo_ || !out) return false;
  std::vector<uint8_t> raw(size_t(width_) * height_ * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  out->width = width_;
  out->height = height_;
  out->rgba.resize(raw.size());
  size_t row = size_t(width_) * 4;
  // GL returns the bottom row first and the bitmap wants the top one first: at height 3, output
  // row 0 comes from raw row 2.
  for (int y = 0; y < height_; ++y)
    std::copy(&raw[size_t(height_ - 1 - y) * row], &raw[size_t(height_ - y) * row], &out->rgba[y * row]);
  for (size_t i = 3; i < out->rgba.size(); i += 4) out->rgba[i] = 255;  // the screen is opaque
  return true;
}

}  // namespace engine::gl
