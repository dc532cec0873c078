/*
 * Fills in the colours that a level design leaves unknown, then exchanges colours by the mask.
 * Chips come first and look at their neighbours, so that the level does not open with needless
 * matches; other coloured contents then take random colours. The mask comes last, so all choices
 * before it are made among the colours on its left side. The design is changed in place, and its
 * first colours are kept so that it can be baked again.
 */
#include "puzzle/rules/matching/color_baker.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/engine_log.h"
#include "puzzle/board/level/level_design.h"
#include "puzzle/rules/random/m3_random.h"

namespace ember {

namespace {

// Passes 0 and 2 colour the odd cells and pass 1 the even ones, so the odd cells are chosen again
// once their even neighbours have colours.
constexpr int kBakePasses = 3;
constexpr int kChecker = 2;

ItemColor& ColorOf(SlotContent& content) { return content[SlotContent::kColorKey].ItemColor; }

// The remainder of a negative sum is negative in C++, hence the second step: for -3 it gives -1,
// then 1, which is odd.
bool IsOdd(Vec2i position) { return ((position.x + position.y) % kChecker + kChecker) % kChecker == 1; }

std::size_t IndexOf(Side side) { return static_cast<std::size_t>(side); }

bool MatchesNear(const Baker::Nears& nears, Side side, ItemColor color) {
  const std::optional<ItemColor>& near = nears[IndexOf(side)];
  return near && ItemColorUtils::IsMatchWith(*near, color);
}

}  // namespace

// The cast to unsigned keeps a negative y from spreading its sign bits over the half that holds x.
long long Baker::Key(Vec2i position) {
  return (static_cast<long long>(position.x) << 32) ^ static_cast<unsigned>(position.y);
}

Baker::Baker(Match3Root* match3Root, LevelDesign& design, LevelRule* rule, ColorMask colorMask)
    : _context(match3Root), _design(design), _rule(rule), _colorMask(std::move(colorMask)) {}

void Baker::Bake() {
  if (_hasBaked) {
    // Without this a second bake would find no unknown colours and would mask twice: with Red to
    // Blue and Blue to Green, a Red chip would end up Green.
    RestoreColors();
  } else {
    RecordColors();
    _hasBaked = true;
  }
  std::vector<ItemColor> colorSet;
  for (const auto& [color, replacement] : _colorMask) colorSet.push_back(color);
  BakeChips(colorSet);
  BakeOtherContents(colorSet);
  ApplyMask();
}

// Colours are kept by index of cell and content, so neither may be reordered between bakes. An
// empty entry means no colour parameter at all, which is not the same as `Unknown`.
void Baker::RecordColors() {
  _original.clear();
  for (const SlotSettings& cell : _design.slots) {
    std::vector<std::optional<ItemColor>>& colors = _original.emplace_back();
    for (const SlotContent& content : cell.Content) {
      const LevelParameter* color = level_parameters::Find(content.parameters, SlotContent::kColorKey);
      colors.push_back(color ? std::optional(color->ItemColor) : std::nullopt);
    }
  }
}

void Baker::RestoreColors() {
  for (std::size_t i = 0; i < _design.slots.size() && i < _original.size(); ++i) {
    std::vector<SlotContent>& contents = _design.slots[i].Content;
    for (std::size_t j = 0; j < contents.size() && j < _original[i].size(); ++j) {
      if (const std::optional<ItemColor> color = _original[i][j]) {
        ColorOf(contents[j]) = *color;
      } else {
        contents[j].RemoveParameter(SlotContent::kColorKey);
      }
    }
  }
}

// Reads the colours as they stand now, so each pass sees what the earlier ones chose.
// `_byPosition` must be filled first; a missing cell, a cell without a chip or an unmatchable
// colour leaves its side empty.
Baker::Nears Baker::NearColors(const SlotSettings& cell) {
  Nears nears;
  for (const Side side : SideExtension::AllSides) {
    const auto found = _byPosition.find(Key(cell.Position + SideExtension::ToVector2Int(side)));
    SlotContent* chip = found == _byPosition.end() ? nullptr : found->second->Chip();
    if (!chip) continue;
    const ItemColor color = ColorOf(*chip);
    if (ItemColorUtils::IsMatchableColor(color)) nears[IndexOf(side)] = color;
  }
  return nears;
}

void Baker::BakeChips(const std::vector<ItemColor>& colorSet) {
  // Cells are found by position; a design that repeats one is bad data, and only its first cell is baked.
  _byPosition.clear();
  std::vector<SlotSettings*> cells;
  for (SlotSettings& cell : _design.slots) {
    if (_byPosition.emplace(Key(cell.Position), &cell).second) {
      cells.push_back(&cell);
    } else {
      EngineLog::Warning(fmt::format("The level repeats the cell ({}, {}); its colours are left open", cell.Position.x,
                                     cell.Position.y));
    }
  }

  std::vector<OpenChip> open;
  for (SlotSettings* cell : cells) {
    SlotContent* chip = cell->Chip();
    if (!chip || ColorOf(*chip) != ItemColor::Unknown) continue;
    // Collected before any chip is coloured, so these candidates avoid only the colours that the
    // design fixes. The list also lets the last pass return to chips that are no longer `Unknown`.
    open.push_back({cell, ColorGeneration(colorSet, NearColors(*cell), GenerationType::AllUnkonwn)});
  }

  for (int pass = 0; pass < kBakePasses; ++pass) {
    const bool treatsOdd = pass % kChecker == 0;
    for (const OpenChip& each : open) {
      const bool isOdd = IsOdd(each.cell->Position);
      // Straight neighbours have opposite parity, so no choice within a pass upsets another made
      // in the same pass.
      if (isOdd != treatsOdd) continue;
      const Nears nears = NearColors(*each.cell);
      // The last pass goes back to the whole set and drops every colour that a straight neighbour
      // has by now.
      const std::vector<ItemColor> candidates =
          pass < kBakePasses - 1 ? each.candidates : ColorGeneration(colorSet, nears, GenerationType::EvenFinal);
      ItemColor color = ItemColor::Red;
      // When the neighbours rule out every colour, as Red and Blue beside a cell do in a set of
      // those two, a match has to be risked.
      if (candidates.empty()) {
        color = M3Random::RandomElement(colorSet);
      } else {
        const GenerationType type = isOdd ? GenerationType::OddSlots : GenerationType::EvenSlots;
        color = ColorGeneration(candidates, nears, type).front();
      }
      ColorOf(*each.cell->Chip()) = color;
    }
  }
}

void Baker::BakeOtherContents(const std::vector<ItemColor>& colorSet) {
  for (SlotSettings& cell : _design.slots) {
    for (SlotContent& content : cell.Content) {
      // Asking first keeps contents without a colour from being given one. Chips coloured earlier
      // are no longer `Unknown` and stay as they are.
      if (!content.HasParameter(SlotContent::kColorKey)) continue;
      ItemColor& color = ColorOf(content);
      if (color == ItemColor::Unknown) color = M3Random::RandomElement(colorSet);
    }
  }
}

void Baker::ApplyMask() {
  const auto masked = [this](ItemColor color) {
    if (!ItemColorUtils::IsPhysicalColor(color)) return color;
    // One lookup for each colour, so replacements do not chain. Colours that the mask does not
    // name pass unchanged.
    const auto found = std::ranges::find(_colorMask, color, &std::pair<ItemColor, ItemColor>::first);
    return found == _colorMask.end() ? color : found->second;
  };
  for (SlotSettings& cell : _design.slots) {
    if (SlotContent* chip = cell.Chip()) ColorOf(*chip) = masked(ColorOf(*chip));
    if (SlotContent* block = cell.Block()) ColorOf(*block) = masked(ColorOf(*block));
  }
}

// The first two kinds return every colour that touches no straight neighbour, possibly none; the
// other two return exactly one. With Red left and right, Blue above and a set of Red, Blue and
// Green, the first give Green, the others Blue or Green at random.
std::vector<ItemColor> Baker::ColorGeneration(const std::vector<ItemColor>& colors, const Nears& nears,
                                              GenerationType type) {
  switch (type) {
    case GenerationType::AllUnkonwn:
    case GenerationType::EvenFinal: {
      std::vector<ItemColor> result;
      for (const ItemColor color : colors) {
        const bool touches = std::ranges::any_of(SideExtension::OnlyStraightSides,
                                                 [&](Side side) { return MatchesNear(nears, side, color); });
        if (!touches) result.push_back(color);
      }
      return result;
    }
    case GenerationType::EvenSlots:
    case GenerationType::OddSlots: {
      std::vector<ItemColor> remaining;
      for (const ItemColor color : colors) {
        // Refuses a colour found on two opposite sides, since this cell would join them into a
        // line of three.
        const bool isMiddle = std::ranges::any_of(SideExtension::OnlyStraightSides, [&](Side side) {
          return MatchesNear(nears, side, color) && MatchesNear(nears, SideExtension::OppositeSide(side), color);
        });
        if (!isMiddle) remaining.push_back(color);
      }
      return std::vector<ItemColor>{M3Random::RandomElement(remaining.empty() ? colors : remaining)};
    }
  }
  throw std::invalid_argument("Unknown kind of colour generation");
}

}  // namespace ember
