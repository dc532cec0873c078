/*
 * Turns console colours into engine colours for the tags drawn in an authoring view, and keeps the
 * list of tagged classes. The constructor resolves both colours at once, so a tag holds ready
 * `Rgba` values. Registration appends to the list behind `Registered`, and `Extract` hands out a
 * sorted copy of it.
 */
#include "puzzle/board/level/slot_tag_renderer_attribute.h"

#include <algorithm>
#include <array>

namespace ember {
namespace {

constexpr float kHalf = 0.5F;
constexpr float kQuarter = 0.25F;
/// The dark yellow of a terminal is more brown than olive.
constexpr Rgba kDarkYellow{0.5F, 0.46F, 0.008F, 1};

}  // namespace

SlotTagRendererAttribute::SlotTagRendererAttribute(char16_t symbol, ConsoleColor symbolColor,
                                                   ConsoleColor backgroundColor, int priority)
    : background(GetColor(backgroundColor)), color(GetColor(symbolColor)), priority(priority), symbol(symbol) {}

Rgba SlotTagRendererAttribute::GetColor(ConsoleColor consoleColor) {
  // The rows follow the order of the `ConsoleColor` enumerators, whose values are the index:
  // `DarkYellow` has value 6 and finds `kDarkYellow`.
  static constexpr std::array<Rgba, 16> kColors{{
      {0, 0, 0, 1},
      {0, 0, kHalf, 1},
      {0, kHalf, 0, 1},
      {0, kHalf, kHalf, 1},
      {kHalf, 0, 0, 1},
      {kHalf, 0, kHalf, 1},
      kDarkYellow,
      {kHalf, kHalf, kHalf, 1},
      {kQuarter, kQuarter, kQuarter, 1},
      {0, 0, 1, 1},
      {0, 1, 0, 1},
      {0, 1, 1, 1},
      {1, 0, 0, 1},
      {1, 0, 1, 1},
      {1, 1, 0, 1},
      {1, 1, 1, 1},
  }};
  // A negative value becomes a huge index here, so the upper bound check alone catches it too.
  const auto index = static_cast<std::size_t>(consoleColor);
  return index < kColors.size() ? kColors[index] : Rgba{0, 0, 0, 0};
}

std::vector<std::pair<std::string, SlotTagRendererAttribute>>& SlotTagRendererAttribute::Registered() {
  static RunLocal<std::vector<std::pair<std::string, SlotTagRendererAttribute>>> registered;
  return *registered;
}

std::vector<std::pair<std::string, SlotTagRendererAttribute>> SlotTagRendererAttribute::Extract() {
  std::vector<std::pair<std::string, SlotTagRendererAttribute>> tags = Registered();
  // Stable, so tags of equal priority keep their order of registration.
  std::ranges::stable_sort(tags, {}, [](const auto& tag) { return tag.second.priority; });
  return tags;
}

}  // namespace ember
