/// Splits art files into sprites. Each becomes an SVG document of its own that holds just the definitions it uses, so
/// an edit to a sheet or to the palette redraws only the sprites that it touches.
#pragma once

#include <array>

#include <pugixml.hpp>

#include "bake/system.h"

namespace ember::bake {

struct SpriteSource {
  Path file;
  std::string id;
  std::string svg;                 ///< Sized in texels.
  std::array<double, 2> size{};    ///< Layout pixels.
  std::array<double, 2> pivot{};   ///< A fraction of the size, y up.
  std::array<double, 4> border{};  ///< Left, bottom, right, top.
  double unit = 0;
  /// Drawn well below its size, as the town's art is when the camera zooms out, so its page keeps smaller copies.
  bool isDrawnSmall = false;

  bool IsSliced() const { return border != std::array<double, 4>{}; }
};

pugi::xml_document LoadSvg(const Path& file);

std::vector<SpriteSource> ReadSprites(const Path& file, const pugi::xml_document& palette);

}  // namespace ember::bake
