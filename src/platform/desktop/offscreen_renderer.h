/// Real drawing without a window or a display server, for pictures of a headless game:
///
///     OffscreenRenderer renderer;
///     DrawFrame(renderer);
///     files.Write(path, EncodePng(renderer.ReadPicture()));
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "engine/graphics/picture.h"
#include "platform/renderer.h"

namespace ember {

class OffscreenRenderer final : public Renderer {
 public:
  using Clock = std::chrono::steady_clock;

  /// How a picture went, for a frame clock.
  struct PictureTimes {
    /// How long it waited for the picture before it to be done.
    Clock::duration waited{};
    /// When it began to be sent, the picture before it being done.
    Clock::time_point sent;
    /// When the driver finished the picture before it; none for the first, or where the driver cannot tell.
    std::optional<Clock::time_point> previousDone;
  };

  /// Throws `std::runtime_error` when the machine cannot draw. Only one may exist at a time, and not beside a window.
  OffscreenRenderer();
  ~OffscreenRenderer() override;

  TextureId CreateTexture(const TextureLayout& layout, std::span<const std::uint8_t> texels) override;
  void UpdateTexture(TextureId texture, int firstRow, std::span<const std::uint8_t> rows) override;
  void WriteUnseenRows(TextureId texture, int firstRow, std::span<const std::uint8_t> rows) override;
  void DestroyTexture(TextureId texture) override;
  void StoreAhead(TextureId texture) override;
  bool IsStoringAhead(TextureId texture) const override;
  /// Waits for the picture before, and returns once this one is on its way: the driver's threads draw it meanwhile.
  void Render(const DrawList& list) override;
  std::uint64_t KeptPictureStamp() const override;

  /// What was rendered last, once it is done.
  Picture ReadPicture();
  /// Returns once the last picture is done, with when it was done, where the driver can tell.
  std::optional<Clock::time_point> FinishPicture();
  /// Of the last picture rendered.
  PictureTimes LastPictureTimes();

 private:
  struct Parts;
  std::unique_ptr<Parts> _parts;
};

}  // namespace ember
