/// Pictures that a renderer draws from.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/ref.h"
#include "platform/renderer.h"

namespace ember {

/// Owns one texture of a renderer. Either may go first.
class UploadedTexture final {
 public:
  UploadedTexture() = default;
  UploadedTexture(const UploadedTexture&) = delete;
  UploadedTexture& operator=(const UploadedTexture&) = delete;
  ~UploadedTexture() { Release(); }

  bool IsIn(const Renderer& renderer) const { return _renderer == &renderer; }
  TextureId Id() const { return _id; }
  void Upload(Renderer& renderer, const TextureLayout& layout, std::span<const std::uint8_t> texels);
  void Release();

 private:
  Ref<Renderer> _renderer;
  TextureId _id = TextureId::None;
};

/// A texture that is filled while the game runs, such as a page of glyphs. It starts transparent and needs no screen.
/// It must outlive the picture in which it is drawn. Its own copy holds only the rows down to the lowest one written,
/// so that a page that is filled from the top takes memory as it fills.
class DynamicTexture final {
 public:
  DynamicTexture(Vec2i size, TexelFormat format);

  Vec2i Size() const { return _layout.size; }
  /// Replaces a block, which must lie inside. `texels` are its rows without gaps.
  void Write(Vec2i corner, Vec2i size, std::span<const std::uint8_t> texels);

  /// Hands the renderer whatever it has not seen yet.
  TextureId Resolve(Renderer& renderer) const;

 private:
  TextureLayout _layout;
  /// The rows from the top down to the lowest one written; the rest are clear.
  std::vector<std::uint8_t> _texels;
  mutable UploadedTexture _uploaded;
  mutable int _firstChangedRow = 0;
  mutable int _endChangedRow = 0;
};

}  // namespace ember
