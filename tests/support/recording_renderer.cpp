/*
 * Stands in for a graphics device by keeping textures and the last draw list in memory, where
 * tests can read them.
 */
#include "support/recording_renderer.h"

#include <algorithm>

namespace ember {

TextureId RecordingRenderer::CreateTexture(const TextureLayout& layout, std::span<const std::uint8_t> texels) {
  // Ids start at 1 and are not reused after a texture is destroyed.
  const TextureId texture{++_lastTexture};
  // Without texels it starts clear, as a real one does.
  const std::size_t bytes = std::size_t(layout.size.x) * layout.size.y * BytesPerTexel(layout.format);
  textures[texture] = {layout,
                       texels.empty() ? std::vector<std::uint8_t>(bytes) : std::vector(texels.begin(), texels.end())};
  return texture;
}

void RecordingRenderer::UpdateTexture(TextureId texture, int firstRow, std::span<const std::uint8_t> rows) {
  auto& [layout, texels] = textures.at(texture);
  // Rows are full width: at 4 texels a row and 4 bytes a texel, row 2 starts at byte 32.
  std::ranges::copy(rows, texels.begin() + firstRow * layout.size.x * BytesPerTexel(layout.format));
}

// The triangles of one polygon share their first vertex.
std::vector<std::vector<ScreenVertex>> RecordingRenderer::Polygons() const {
  std::vector<std::vector<ScreenVertex>> polygons;
  const auto vertex = [this](std::size_t index) { return last.vertices.at(last.indices.at(index)); };
  for (std::size_t index = 0; index < last.indices.size(); index += 3) {
    // A new first index starts a new polygon. Indices 0 1 2, 0 2 3, 4 5 6 give one polygon of four
    // corners and one of three.
    if (index == 0 || last.indices[index] != last.indices[index - 3]) {
      polygons.push_back({vertex(index), vertex(index + 1)});
    }
    polygons.back().push_back(vertex(index + 2));
  }
  return polygons;
}

}  // namespace ember
