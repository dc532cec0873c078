/*
 * Edits and queries the ordered contents of an authored cell. Layer lookups go through First and
 * layer changes through SetLayer, which puts the new content at the end of the list. Since order
 * is part of equality and of board building, replacing a layer can matter even when the content
 * itself is the same.
 */
#include "puzzle/board/level/slot_settings.h"

#include <algorithm>

#include "puzzle/board/contents/block.h"
#include "puzzle/board/contents/chip.h"

namespace ember {

SlotContent::SlotContent(std::string name, Type type) : name(std::move(name)), type(type) {
  SetRectangularSize({1, 1});
}

void SlotContent::RemoveParameter(std::string_view key) {
  std::erase_if(parameters, [&](const LevelParameter& parameter) { return parameter.name == key; });
}

// Braced initialisers are evaluated left to right, so when both are missing the width is appended
// before the height.
Vec2i SlotContent::RectangularSize() { return {(*this)[kWidthKey].Int(), (*this)[kHeightKey].Int()}; }

void SlotContent::SetRectangularSize(Vec2i size) {
  (*this)[kWidthKey].SetInt(size.x);
  (*this)[kHeightKey].SetInt(size.y);
}

SlotContent::Type SlotContent::GetContentType(const ASlotContent* content) {
  // Coins share the chip layer. A null pointer fails every cast and ends as Unknown.
  if (dynamic_cast<const AChip*>(content) || dynamic_cast<const ACoin*>(content)) return Type::Chip;
  if (dynamic_cast<const ABlock*>(content)) return Type::Block;
  if (dynamic_cast<const ACover*>(content)) return Type::Cover;
  if (dynamic_cast<const ASlotModifier*>(content)) return Type::Modifier;
  return Type::Unknown;
}

SlotContent* SlotSettings::First(SlotContent::Type type) {
  const auto found = std::ranges::find(Content, type, &SlotContent::type);
  return found != Content.end() ? &*found : nullptr;
}

const SlotContent* SlotSettings::First(SlotContent::Type type) const {
  // The cast is sound because the other overload only searches and changes nothing.
  return const_cast<SlotSettings*>(this)->First(type);
}

void SlotSettings::SetLayer(SlotContent::Type type, std::optional<SlotContent> value) {
  std::erase_if(Content, [type](const SlotContent& content) { return content.type == type; });
  if (!value) return;
  // The layer asked for wins over the type the value came with, so that First finds it there
  // afterwards.
  value->type = type;
  Content.push_back(std::move(*value));
}

SlotContent* SlotSettings::Current() {
  SlotContent* block = Block();
  return block ? block : Chip();
}

const SlotContent* SlotSettings::GetSlotContent(std::string_view name) const {
  const auto found = std::ranges::find(Content, name, &SlotContent::name);
  return found != Content.end() ? &*found : nullptr;
}

const SlotContent* SlotSettings::GetNextContent() const {
  if (const SlotContent* block = Block()) return block;
  if (const SlotContent* chip = Chip()) return chip;
  // Reached only with neither block nor chip, for instance when a cell holds just a modifier and a
  // cover; the later one is taken.
  return Content.empty() ? nullptr : &Content.back();
}

SlotSettings SlotSettings::Clone() const {
  SlotSettings clone = *this;
  // The source's own chip is passed, so erasing from the clone cannot touch it. Chip, Block, Cover
  // becomes Cover, Chip, Block, and of several chips only the first survives, so a clone may
  // compare unequal to its source.
  if (const SlotContent* chip = Chip()) clone.SetChip(*chip);
  if (const SlotContent* block = Block()) clone.SetBlock(*block);
  return clone;
}

void SlotExtension::Remove(std::string_view key) {
  std::erase_if(parameters, [&](const LevelParameter& parameter) { return parameter.name == key; });
}

}  // namespace ember
