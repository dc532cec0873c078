/// A renderer that keeps what it is given, for tests that need no pixels.
#pragma once

#include <map>
#include <vector>

#include "platform/renderer.h"

namespace ember {

class RecordingRenderer final : public Renderer {
 public:
  struct StoredTexture {
    TextureLayout layout;
    std::vector<std::uint8_t> texels;
  };

  TextureId CreateTexture(const TextureLayout& layout, std::span<const std::uint8_t> texels) override;
  void UpdateTexture(TextureId texture, int firstRow, std::span<const std::uint8_t> rows) override;
  void DestroyTexture(TextureId texture) override { textures.erase(texture); }
  void Render(const DrawList& list) override {
    last = list;
    storedAheadWhenDrawn = storedAhead.size();
  }
  void StoreAhead(TextureId texture) override { storedAhead.push_back(texture); }

  /// The corners of each polygon of the last picture, in the order of drawing.
  std::vector<std::vector<ScreenVertex>> Polygons() const;

  std::map<TextureId, StoredTexture> textures;
  /// What was handed over to be stored ahead, in order, and how much of it before the last picture was drawn.
  std::vector<TextureId> storedAhead;
  std::size_t storedAheadWhenDrawn = 0;
  DrawList last;

 private:
  std::uint32_t _lastTexture = 0;
};

}  // namespace ember
