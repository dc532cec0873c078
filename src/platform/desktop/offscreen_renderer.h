/// Real drawing without a window or a display server, for pictures of a headless game:
///
///     OffscreenRenderer renderer;
///     DrawFrame(renderer);
///     files.Write(path, EncodePng(renderer.ReadPicture()));
#pragma once

#include <memory>
#include <string>

#include "engine/graphics/picture.h"
#include "platform/renderer.h"

namespace ember {

class OffscreenRenderer final : public Renderer {
 public:
  /// Throws `std::runtime_error` when the machine cannot draw. Only one may exist at a time, and not beside a window.
  OffscreenRenderer();
  ~OffscreenRenderer() override;

  TextureId CreateTexture(const TextureLayout& layout, std::span<const std::uint8_t> texels) override;
  void UpdateTexture(TextureId texture, int firstRow, std::span<const std::uint8_t> rows) override;
  void WriteUnseenRows(TextureId texture, int firstRow, std::span<const std::uint8_t> rows) override;
  void DestroyTexture(TextureId texture) override;
  void StoreAhead(TextureId texture) override;
  bool IsStoringAhead(TextureId texture) const override;
  /// Returns when the picture is finished.
  void Render(const DrawList& list) override;
  std::uint64_t KeptPictureStamp() const override;

  /// What was rendered last.
  Picture ReadPicture() const;

 private:
  struct Parts;
  std::unique_ptr<Parts> _parts;
};

}  // namespace ember
