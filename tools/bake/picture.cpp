/*
 * Decodes PNG files into premultiplied texels and answers questions about them, such as which part
 * is visible or opaque. The results can be cut out, pasted into larger pictures and saved again.
 * Everything works on one row-by-row array, and only the two scanning methods that take a box
 * clamp it to the picture; cropping and pasting rely on the caller for coordinates that lie
 * inside.
 */
#include "bake/picture.h"

#include <algorithm>
#include <memory>

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

namespace ember::bake {
namespace {

constexpr int kChannels = sizeof(Texel);
constexpr std::uint8_t kFull = 255;
constexpr Texel kPreviewBackdrop{88, 150, 190, kFull};

// Multiplies by factor / 255, rounded to the nearest: 200 at 128 gives (25600 + 127) / 255 = 100.
// A factor of 255 leaves the value as it is.
std::uint8_t Scaled(int value, int factor) { return static_cast<std::uint8_t>((value * factor + kFull / 2) / kFull); }

}  // namespace

Picture::Picture(int width, int height, Texel fill)
    : _width(width), _height(height), _texels(static_cast<std::size_t>(width * height), fill) {}

Picture Picture::LoadPng(const Path& file) {
  int width = 0;
  int height = 0;
  // Asking for four channels makes stb fill in an alpha of 255 where the file has none, so the
  // loop below can step by four whatever the file holds.
  const std::unique_ptr<stbi_uc, void (*)(void*)> bytes(stbi_load(file.c_str(), &width, &height, nullptr, kChannels),
                                                        stbi_image_free);
  if (!bytes) throw std::runtime_error("cannot decode " + file.string());
  Picture picture(width, height);
  const stbi_uc* next = bytes.get();
  for (Texel& texel : picture._texels) {
    const std::uint8_t alpha = next[3];
    texel = {Scaled(next[0], alpha), Scaled(next[1], alpha), Scaled(next[2], alpha), alpha};
    next += kChannels;
  }
  return picture;
}

std::string_view Picture::Bytes() const {
  return {reinterpret_cast<const char*>(_texels.data()), _texels.size() * sizeof(Texel)};
}

bool Picture::IsOpaque() const {
  return std::ranges::all_of(_texels, [](Texel texel) { return texel.alpha == kFull; });
}

// A box that lies wholly outside has no texel to object and counts as opaque.
bool Picture::IsOpaqueIn(Box box) const {
  for (int y = std::max(box.y, 0); y < std::min(box.y + box.height, _height); ++y) {
    for (int x = std::max(box.x, 0); x < std::min(box.x + box.width, _width); ++x) {
      if (_texels[IndexOf(x, y)].alpha != kFull) return false;
    }
  }
  return true;
}

std::optional<Texel> Picture::OnlyTexelIn(Box box) const {
  std::optional<Texel> only;
  for (int y = std::max(box.y, 0); y < std::min(box.y + box.height, _height); ++y) {
    for (int x = std::max(box.x, 0); x < std::min(box.x + box.width, _width); ++x) {
      const Texel texel = _texels[IndexOf(x, y)];
      if (only && texel != *only) return std::nullopt;
      only = texel;
    }
  }
  return only;
}

// A lone visible texel at (5, 7) in a 10 x 10 picture gives left 4, top 6 and a size of 3 x 3. At
// the picture's edge the clear margin is cut short rather than reaching outside.
Box Picture::VisibleBox() const {
  int left = _width, top = _height, right = -1, bottom = -1;
  for (int y = 0; y < _height; ++y) {
    for (int x = 0; x < _width; ++x) {
      if (_texels[IndexOf(x, y)].alpha == 0) continue;
      left = std::min(left, x);
      top = std::min(top, y);
      right = std::max(right, x);
      bottom = y;
    }
  }
  // `right` still has its starting value, so no texel was visible.
  if (right < 0) return {};
  left = std::max(left - 1, 0);
  top = std::max(top - 1, 0);
  return {left, top, std::min(right + 2, _width) - left, std::min(bottom + 2, _height) - top};
}

Picture Picture::Cropped(Box box) const {
  Picture part(box.width, box.height);
  for (int y = 0; y < box.height; ++y) {
    std::copy_n(&_texels[IndexOf(box.x, box.y + y)], box.width, &part._texels[part.IndexOf(0, y)]);
  }
  return part;
}

// Clamping the source position repeats the edges: with an extrusion of 2, columns -2 and -1 both
// read column 0. The target needs that much room around the pasted area, and the source must have
// at least one texel.
void Picture::Paste(const Picture& source, int x, int y, int extrusion) {
  for (int row = -extrusion; row < source._height + extrusion; ++row) {
    for (int column = -extrusion; column < source._width + extrusion; ++column) {
      const auto from =
          source.IndexOf(std::clamp(column, 0, source._width - 1), std::clamp(row, 0, source._height - 1));
      _texels[IndexOf(x + column, y + row)] = source._texels[from];
    }
  }
}

void Picture::SavePreview(const Path& file) const {
  std::vector<Texel> flat = _texels;
  for (Texel& texel : flat) {
    // Colours are already multiplied by alpha, so only the backdrop's share is added. Red 100 at
    // alpha 128 lets 127 of the backdrop through: 100 + 44 = 144. As no loaded colour exceeds its
    // alpha, the sum stays within 255.
    const int showing = kFull - texel.alpha;
    texel.red += Scaled(kPreviewBackdrop.red, showing);
    texel.green += Scaled(kPreviewBackdrop.green, showing);
    texel.blue += Scaled(kPreviewBackdrop.blue, showing);
    texel.alpha = kFull;
  }
  create_directories(file.parent_path());
  if (stbi_write_png(file.c_str(), _width, _height, kChannels, flat.data(), _width * kChannels) == 0) {
    throw std::runtime_error("cannot write " + file.string());
  }
}

}  // namespace ember::bake
