/*
 * Holds two fixed colour tables and serves them in different ways. `Get` searches the first on
 * each call, while `InitEffectColors` parses the second into a run-local list, which has to be
 * done before `RiddleBombEffectColors` has rows to give. White is the fallback in both.
 */
#include "puzzle/ui/colors/real_colors.h"

#include <array>
#include <string_view>

#include "engine/data/field_types.h"
#include "foundation/log.h"

namespace ember {
namespace {

struct Tint {
  ItemColor color;
  Rgba value;
};

constexpr std::array<Tint, 7> kColors{{
    {ItemColor::Red, {1, 0.19f, 0.18f, 1}},
    {ItemColor::Green, {0.29f, 0.56f, 0.18f, 1}},
    {ItemColor::Blue, {0.28f, 0.66f, 0.82f, 1}},
    {ItemColor::Yellow, {1, 0.9f, 0.3f, 1}},
    {ItemColor::Purple, {0.77f, 0.22f, 0.45f, 1}},
    {ItemColor::Orange, {1, 0.65f, 0, 1}},
    {ItemColor::DarkBlue, {0.07f, 0.19f, 0.74f, 1}},
}};

struct EffectTint {
  ItemColor color;
  std::string_view html;
};

// The effects glow brighter than the chips, and the table has its own order.
constexpr std::array<EffectTint, 7> kEffectColors{{
    {ItemColor::Red, "#FF6785"},
    {ItemColor::Blue, "#6186FF"},
    {ItemColor::Green, "#3BFF3B"},
    {ItemColor::DarkBlue, "#584FFF"},
    {ItemColor::Yellow, "#F5FF53"},
    {ItemColor::Orange, "#FFA361"},
    {ItemColor::Purple, "#D566FF"},
}};

constexpr Rgba kWhite{1, 1, 1, 1};

}  // namespace

Rgba RealColors::Get(ItemColor color) {
  if (!ItemColorUtils::IsPhysicalColor(color)) return kWhite;
  for (const Tint& tint : kColors) {
    if (tint.color == color) return tint.value;
  }
  // Reached only when `IsPhysicalColor` accepts a colour that `kColors` has no row for, so a new
  // real colour needs a row here as well as in `kEffectColors`.
  Log::MessageError("A real colour has no tint");
  return kWhite;
}

int RealColors::GetColorsCount() { return static_cast<int>(kColors.size()); }

void RealColors::InitEffectColors() {
  std::vector<std::pair<ItemColor, Rgba>>& table = *_riddleBombEffectColors;
  // Emptied first, so that a repeated call leaves eight rows again, not sixteen. A string that
  // does not parse still gets its row, in white.
  table.clear();
  table.emplace_back(ItemColor::Unknown, kWhite);
  for (const EffectTint& tint : kEffectColors) table.emplace_back(tint.color, ParseRgba(tint.html).value_or(kWhite));
}

}  // namespace ember
