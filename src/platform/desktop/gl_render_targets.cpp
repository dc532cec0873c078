// The framebuffers that passes draw into besides the screen: the masked screen, the layer and the kept picture.
#include <atomic>
#include <utility>

#include "platform/desktop/gl_framebuffers.h"
#include "platform/desktop/gl_renderer.h"
#include "platform/desktop/gl_textures.h"

namespace ember {

std::uint64_t NewKeptStamp() {
  static std::atomic<std::uint64_t> last = 0;
  return ++last;
}

void Unmask() {
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glStencilMask(0xff);
}

void CopyColours(GLuint from, GLuint to, Vec2i size) {
  Unmask();
  glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
  glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, to);
}

void GlRenderer::BindTarget(PassTarget target, Vec2i size, bool hasMasks) {
  if (target == PassTarget::Screen) return glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (target == PassTarget::Kept) {
    if (_keptSize != size) ResizeKept(size);
    return glBindFramebuffer(GL_FRAMEBUFFER, _keptFramebuffer);
  }
  if (_layerTexture == TextureId::None || _textures.at(_layerTexture).size != size) ResizeLayer(size);
  glBindFramebuffer(GL_FRAMEBUFFER, _layerFramebuffer);
  if (hasMasks != _isLayerStencilled) {
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, hasMasks ? _layerStencil : 0);
    _isLayerStencilled = hasMasks;
  }
}

void GlRenderer::BindMaskedScreen(Vec2i size, bool keepsScreen) {
  if (_maskedScreen.framebuffer == 0) {
    glGenFramebuffers(1, &_maskedScreen.framebuffer);
    glGenRenderbuffers(1, &_maskedScreen.stencil);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, _maskedScreen.framebuffer);
  if (_maskedScreen.size != size) {
    glDeleteTextures(1, &_maskedScreen.colours);
    _maskedScreen.colours = NewScreenLikeTexture(size, _screenLike.isBgra);
    glBindRenderbuffer(GL_RENDERBUFFER, _maskedScreen.stencil);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, size.x, size.y);
    AttachScreenLike(_maskedScreen.colours);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _maskedScreen.stencil);
    _maskedScreen.size = size;
  }
  if (keepsScreen) CopyColours(0, _maskedScreen.framebuffer, size);
}

void GlRenderer::ResizeLayer(Vec2i size) {
  if (_layerFramebuffer == 0) {
    glGenFramebuffers(1, &_layerFramebuffer);
    glGenRenderbuffers(1, &_layerStencil);
  }
  DestroyTexture(_layerTexture);
  _layerTexture = CreateTexture({.size = size}, {});
  Store(_layerTexture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glBindRenderbuffer(GL_RENDERBUFFER, _layerStencil);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, size.x, size.y);

  glBindFramebuffer(GL_FRAMEBUFFER, _layerFramebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, static_cast<GLuint>(_layerTexture), 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                            _isLayerStencilled ? _layerStencil : 0);
  _keptStamp = NewKeptStamp();
}

void GlRenderer::ResizeKept(Vec2i size) {
  for (auto [framebuffer, texture] :
       {std::pair(&_spareKeptFramebuffer, &_spareKeptTexture), std::pair(&_keptFramebuffer, &_keptTexture)}) {
    if (*framebuffer == 0) glGenFramebuffers(1, framebuffer);
    glDeleteTextures(1, texture);
    *texture = NewScreenLikeTexture(size, _screenLike.isBgra);
    glBindFramebuffer(GL_FRAMEBUFFER, *framebuffer);
    AttachScreenLike(*texture);
  }
  _keptSize = size;
  _keptStamp = NewKeptStamp();
}

// Where the moved picture leaves a gap, the spare one shows the clear; what is moved past the edge is lost.
void GlRenderer::MoveKept(Vec2i by, Rgba clear) {
  Unmask();
  glBindFramebuffer(GL_READ_FRAMEBUFFER, _keptFramebuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _spareKeptFramebuffer);
  // Both rectangles inside the pictures, of one size: the driver then copies rows of memory instead of drawing.
  const Vec2i from = glm::max(-by, 0);
  const Vec2i to = glm::max(by, 0);
  const Vec2i size = _keptSize - glm::abs(by);
  glBlitFramebuffer(from.x, from.y, from.x + size.x, from.y + size.y, to.x, to.y, to.x + size.x, to.y + size.y,
                    GL_COLOR_BUFFER_BIT, GL_NEAREST);
  std::swap(_keptFramebuffer, _spareKeptFramebuffer);
  std::swap(_keptTexture, _spareKeptTexture);
  glBindFramebuffer(GL_FRAMEBUFFER, _keptFramebuffer);
  // Only the gaps are cleared: a clear of the whole picture before the copy would cost the driver a pass over all of
  // it, and one more wait for its threads.
  glClearColor(clear.r, clear.g, clear.b, clear.a);
  glEnable(GL_SCISSOR_TEST);
  const auto clearPart = [](Vec2i corner, Vec2i partSize) {
    if (partSize.x <= 0 || partSize.y <= 0) return;
    glScissor(corner.x, corner.y, partSize.x, partSize.y);
    glClear(GL_COLOR_BUFFER_BIT);
  };
  // The columns beside the copy, whole, and the rows above and below it, between them.
  clearPart({0, 0}, {to.x, _keptSize.y});
  clearPart({to.x + size.x, 0}, {_keptSize.x - to.x - size.x, _keptSize.y});
  clearPart({to.x, 0}, {size.x, to.y});
  clearPart({to.x, to.y + size.y}, {size.x, _keptSize.y - to.y - size.y});
  glDisable(GL_SCISSOR_TEST);
}

void GlRenderer::AttachScreenLike(Name texture) {
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
  if (_screenLike.isTopRowFirst) glFramebufferParameteri(GL_FRAMEBUFFER, kFramebufferFlipY, GL_TRUE);
}

void GlRenderer::ForgetKeptFrom(TextureId texture) {
  if (_keptTextures.erase(texture) + _layerTextures.erase(texture) != 0) _keptStamp = NewKeptStamp();
}

}  // namespace ember
