/*
 * Keeps textures in step with a renderer. `DynamicTexture::Write` changes only the copy in memory
 * and widens a range of changed rows; `Resolve` later sends that range, or the whole copy when the
 * texture is not yet in that renderer.
 */
#include "engine/graphics/texture.h"

#include <algorithm>

#include "engine/core/error.h"

namespace ember {

void UploadedTexture::Upload(Renderer& renderer, const TextureLayout& layout, std::span<const std::uint8_t> texels) {
  Release();
  _id = renderer.CreateTexture(layout, texels);
  _renderer = &renderer;
}

// Clearing `_renderer` makes a second call harmless and makes `IsIn` false, though `_id` keeps its
// old value.
void UploadedTexture::Release() {
  if (_renderer) _renderer->DestroyTexture(_id);
  _renderer = nullptr;
}

DynamicTexture::DynamicTexture(Vec2i size, TexelFormat format) : _layout{.size = size, .format = format} {}

void DynamicTexture::Write(Vec2i corner, Vec2i size, std::span<const std::uint8_t> texels) {
  const int texelBytes = BytesPerTexel(_layout.format);
  const int rowBytes = size.x * texelBytes;
  const Vec2i end = corner + size;
  const bool isInside = std::min({corner.x, corner.y, size.x, size.y}) >= 0 && end.x <= Size().x && end.y <= Size().y;
  // Checked before anything changes, so a rejected block leaves the texture as it was.
  if (!isInside || std::ssize(texels) != rowBytes * size.y) throw EngineError("the block does not fit the texture");

  const std::size_t heldBytes = std::size_t(end.y) * Size().x * texelBytes;
  if (_texels.size() < heldBytes) {
    const std::size_t wholeBytes = std::size_t(Size().y) * Size().x * texelBytes;
    // Doubling saves copying on every small growth, capped at the full texture. The resize then
    // fills the new rows with zeros.
    _texels.reserve(std::min(wholeBytes, std::max(heldBytes, 2 * _texels.size())));
    _texels.resize(heldBytes);
  }
  for (int row = 0; row < size.y; ++row) {
    std::ranges::copy(texels.subspan(row * rowBytes, rowBytes),
                      _texels.begin() + ((corner.y + row) * Size().x + corner.x) * texelBytes);
  }
  // An end of 0 means no pending change, when the stored first row must not count. Writing rows 10
  // to 19 and then 5 to 7 leaves 5 up to 20, untouched rows between included.
  _firstChangedRow = _endChangedRow == 0 ? corner.y : std::min(_firstChangedRow, corner.y);
  _endChangedRow = std::max(_endChangedRow, end.y);
}

TextureId DynamicTexture::Resolve(Renderer& renderer) const {
  if (!_uploaded.IsIn(renderer)) {
    _uploaded.Upload(renderer, _layout, {});
    if (!_texels.empty()) renderer.UpdateTexture(_uploaded.Id(), 0, _texels);
  } else if (_endChangedRow > _firstChangedRow) {
    const int rowBytes = Size().x * BytesPerTexel(_layout.format);
    const int rowCount = _endChangedRow - _firstChangedRow;
    renderer.UpdateTexture(_uploaded.Id(), _firstChangedRow,
                           std::span(_texels).subspan(_firstChangedRow * rowBytes, rowCount * rowBytes));
  }
  // A full upload covers the pending rows as well, so both branches reset the range.
  _firstChangedRow = _endChangedRow = 0;
  return _uploaded.Id();
}

}  // namespace ember
