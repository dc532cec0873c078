/*
 * Gives each large box a page of its own and packs the others together with the stb rectangle
 * packer. The shared boxes go in tallest first, one page per round. Each round tries its page at
 * smaller widths, then passes whatever did not fit to the next, until nothing waits.
 */
#include "bake/page_layout.h"

#include <algorithm>

#include <stb/stb_rect_pack.h>

namespace ember::bake {
namespace {

// Compared with `>`, so a box of 1024 x 1024, exactly this area, still shares a page.
constexpr int kLargeArea = kLargestPage * kLargestPage / 4;
constexpr int kWidthStep = 64;
/// The renderer halves a page twice, for sprites that are drawn small.
constexpr int kSideMultiple = 4;

int RoundedUp(int side) { return (side + kSideMultiple - 1) / kSideMultiple * kSideMultiple; }

struct Attempt {
  PageLayout page;
  std::vector<Placement> leftOver;
};

Attempt Pack(const std::vector<Placement>& sprites, int width) {
  // With one node per column the stb packer works with exact widths; with fewer it may fail to
  // place boxes that would fit.
  std::vector<stbrp_node> nodes(static_cast<std::size_t>(width));
  stbrp_context packer;
  stbrp_init_target(&packer, width, kLargestPage, nodes.data(), width);
  const auto place = [&](int boxWidth, int boxHeight) {
    stbrp_rect rect{};
    rect.w = boxWidth;
    rect.h = boxHeight;
    stbrp_pack_rects(&packer, &rect, 1);
    return rect;
  };
  // Goes in while the page is still empty, which is what puts it in the top left corner.
  place(kWhiteBlock, kWhiteBlock);

  Attempt attempt;
  for (Placement sprite : sprites) {
    const stbrp_rect rect = place(sprite.box.width + 2 * kExtrusion, sprite.box.height + 2 * kExtrusion);
    if (!rect.was_packed) {
      attempt.leftOver.push_back(sprite);
      continue;
    }
    sprite.box.x = rect.x + kExtrusion;
    sprite.box.y = rect.y + kExtrusion;
    attempt.page.placements.push_back(sprite);
    attempt.page.width = std::max(attempt.page.width, RoundedUp(rect.x + rect.w));
    attempt.page.height = std::max(attempt.page.height, RoundedUp(rect.y + rect.h));
  }
  return attempt;
}

// Tries widths of 1984, 1920 and so on until one leaves a sprite over. A narrower page may come
// out taller, so areas are compared, and on a tie the earlier page stays.
PageLayout Shrunk(PageLayout page) {
  const std::vector<Placement> sprites = page.placements;
  for (int width = kLargestPage - kWidthStep; width > 0; width -= kWidthStep) {
    Attempt attempt = Pack(sprites, width);
    if (!attempt.leftOver.empty()) break;
    if (attempt.page.width * attempt.page.height < page.width * page.height) page = std::move(attempt.page);
  }
  return page;
}

}  // namespace

std::vector<PageLayout> LayOutPages(const std::vector<Placement>& sprites) {
  std::vector<PageLayout> pages;
  std::vector<Placement> waiting;
  for (const Placement& sprite : sprites) {
    if (sprite.box.width * sprite.box.height > kLargeArea) {
      pages.push_back(Pack({sprite}, kLargestPage).page);
    } else {
      waiting.push_back(sprite);
    }
  }
  std::ranges::stable_sort(waiting, std::greater(), [](const Placement& sprite) { return sprite.box.height; });
  while (!waiting.empty()) {
    Attempt attempt = Pack(waiting, kLargestPage);
    // Not one sprite fitted on a fresh page, so another round would go the same way and the loop
    // would never end.
    if (attempt.page.placements.empty()) throw std::logic_error("a sprite is larger than a page");
    pages.push_back(Shrunk(std::move(attempt.page)));
    waiting = std::move(attempt.leftOver);
  }
  return pages;
}

}  // namespace ember::bake
