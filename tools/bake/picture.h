/// A picture in memory: RGBA with premultiplied alpha, top row first.
#pragma once

#include <cstdint>
#include <optional>

#include "bake/system.h"

namespace ember::bake {

struct Texel {
  std::uint8_t red = 0, green = 0, blue = 0, alpha = 0;

  bool operator==(const Texel&) const = default;
};

struct Box {
  int x = 0, y = 0, width = 0, height = 0;
};

class Picture final {
 public:
  Picture(int width, int height, Texel fill = {});
  static Picture LoadPng(const Path& file);

  int Width() const { return _width; }
  int Height() const { return _height; }
  Box Whole() const { return {0, 0, _width, _height}; }
  Texel At(int x, int y) const { return _texels[IndexOf(x, y)]; }
  std::string_view Bytes() const;
  bool IsOpaque() const;
  /// Whether every texel of the box, as far as it lies inside, is.
  bool IsOpaqueIn(Box box) const;
  /// The texel that every texel of the box, as far as it lies inside, is; none when they differ or none lies inside.
  std::optional<Texel> OnlyTexelIn(Box box) const;

  /// The box around all that is visible, with one clear texel left around it for filtering to fade into; empty if none
  /// is.
  Box VisibleBox() const;
  Picture Cropped(Box box) const;

  /// Copies `source` to (x, y), repeating its edges `extrusion` texels outward.
  void Paste(const Picture& source, int x, int y, int extrusion);

  /// Saves the picture as it looks over a plain backdrop.
  void SavePreview(const Path& file) const;

 private:
  std::size_t IndexOf(int x, int y) const {
    const int pixel = y * _width + x;
    return static_cast<std::size_t>(pixel);
  }

  int _width;
  int _height;
  std::vector<Texel> _texels;
};

}  // namespace ember::bake
