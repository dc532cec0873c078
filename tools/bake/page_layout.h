/// Arranges sprites on as few and as small atlas pages as it can. Every page starts with a white block in its top left
/// corner, and a large sprite gets a page to itself so that it is in memory only when wanted.
#pragma once

#include <vector>

#include "bake/picture.h"

namespace ember::bake {

constexpr int kLargestPage = 2048;
constexpr int kWhiteBlock = 4;
constexpr int kExtrusion = 2;
constexpr int kLargestSprite = kLargestPage - kWhiteBlock - 2 * kExtrusion;

struct Placement {
  std::size_t sprite = 0;
  Box box;  ///< Has `kExtrusion` texels of its own on each side.
};

struct PageLayout {
  int width = kWhiteBlock;
  int height = kWhiteBlock;
  std::vector<Placement> placements;
};

/// Chooses a page and an x and y for each box, none of which may exceed `kLargestSprite`.
std::vector<PageLayout> LayOutPages(const std::vector<Placement>& sprites);

}  // namespace ember::bake
