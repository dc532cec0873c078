/// The authored cells of a level: which cells are in play, what each holds at the start, and a cell's settings
/// within a level extension. Board building turns them into slots and contents, in list order.
#pragma once

#include <optional>

#include "puzzle/board/level/level_parameter.h"

namespace ember {

class Fields;
class ASlotContent;

/// One authored content of a cell. `name` is its template's name in the content catalogue.
struct SlotContent {
  enum class Type : std::int32_t { Chip = 0, Block = 1, Modifier = 2, Cover = 3, Unknown = 4 };

  static constexpr std::string_view OwnerKey = "owner";
  static constexpr std::string_view kWidthKey = "xsize";
  static constexpr std::string_view kHeightKey = "ysize";
  static constexpr std::string_view kColorKey = "color";

  /// Leaves the size out: data that is read supplies its own.
  SlotContent() = default;
  /// One cell wide and high.
  SlotContent(std::string name, Type type);

  LevelParameter& operator[](std::string_view key) { return level_parameters::FindOrAdd(parameters, key); }
  bool HasParameter(std::string_view key) const { return level_parameters::Has(parameters, key); }
  std::vector<LevelParameter*> FindAllStartWith(std::string_view prefix) {
    return level_parameters::FindAllStartWith(parameters, prefix);
  }
  /// Every parameter of that name.
  void RemoveParameter(std::string_view key);
  bool HasOwner() const { return HasParameter(OwnerKey); }

  /// Cells covered, from "xsize" and "ysize"; reading adds them at 0 when missing.
  Vec2i RectangularSize();
  void SetRectangularSize(Vec2i size);

  /// The layer that a live content occupies; `Unknown` for none and for anything that is not a cell content.
  static Type GetContentType(const ASlotContent* content);

  SlotContent Clone() const { return *this; }
  bool operator==(const SlotContent& other) const = default;

  std::string name;
  Type type = Type::Unknown;
  LevelParameters parameters;
};

/// One cell in play and its contents at the start, in the order board building creates them.
struct SlotSettings {
  SlotSettings() = default;
  explicit SlotSettings(Vec2i position) : Position(position) {}

  /// The first content of that layer, or null. Null after the list changes.
  SlotContent* Chip() { return First(SlotContent::Type::Chip); }
  SlotContent* Block() { return First(SlotContent::Type::Block); }
  SlotContent* Cover() { return First(SlotContent::Type::Cover); }
  const SlotContent* Chip() const { return First(SlotContent::Type::Chip); }
  const SlotContent* Block() const { return First(SlotContent::Type::Block); }
  const SlotContent* Cover() const { return First(SlotContent::Type::Cover); }
  /// Removes every content of the layer, then appends `value` on that layer when there is one.
  void SetChip(std::optional<SlotContent> value) { SetLayer(SlotContent::Type::Chip, std::move(value)); }
  void SetBlock(std::optional<SlotContent> value) { SetLayer(SlotContent::Type::Block, std::move(value)); }
  void SetCover(std::optional<SlotContent> value) { SetLayer(SlotContent::Type::Cover, std::move(value)); }

  /// The block if there is one, else the chip.
  SlotContent* Current();
  bool HasContent(std::string_view name) const { return GetSlotContent(name) != nullptr; }
  const SlotContent* GetSlotContent(std::string_view name) const;
  /// The block, else the chip, else the last content.
  const SlotContent* GetNextContent() const;

  /// The other contents keep their order; the chip and then the block move to the end.
  SlotSettings Clone() const;
  bool operator==(const SlotSettings& other) const = default;

  void Describe(Fields& fields);

  std::vector<SlotContent> Content;
  Vec2i Position{0, 0};

 private:
  SlotContent* First(SlotContent::Type type);
  const SlotContent* First(SlotContent::Type type) const;
  void SetLayer(SlotContent::Type type, std::optional<SlotContent> value);
};

/// One cell's settings within one level extension.
struct SlotExtension {
  SlotExtension() = default;
  explicit SlotExtension(Vec2i coord) : coord(coord) {}

  LevelParameter& operator[](std::string_view key) { return level_parameters::FindOrAdd(parameters, key); }
  bool HasParameter(std::string_view key) const { return level_parameters::Has(parameters, key); }
  /// Every parameter of that name.
  void Remove(std::string_view key);

  SlotExtension Clone() const { return *this; }
  bool operator==(const SlotExtension& other) const = default;

  void Describe(Fields& fields);

  Vec2i coord{0, 0};
  LevelParameters parameters;
};

}  // namespace ember
