/// The level-wide side of the jam jars: it hears of every plain chip that is about to be destroyed and sends it to a
/// jar of its colour, if one still wants chips. Of the jars of a colour, those of the lowest order fill first; among
/// them each gets one chip in a round, in an order that the puzzle's generator draws.
///
/// The jars that still want chips are kept class-wide by colour, for the airplanes' choice of target too; the list
/// goes when the last jar leaves it, and with the board.
#pragma once

#include <map>
#include <vector>

#include "engine/core/run_local.h"
#include "puzzle/board/item_color.h"
#include "puzzle/board/level/level_extension.h"

namespace ember {

class JarOfJam;

class JarOfJamExtension final : public ALevelExtension {
 public:
  using JarsByColor = std::map<ItemColor, std::vector<Ref<JarOfJam>>>;

  /// Jars that still want chips, by colour; made on first use, and dropped when the last jar has left it.
  static inline RunLocal<std::optional<JarsByColor>> Jars;

  static JarsByColor& GetJars();
  /// The jar wants no more chips.
  static void RemoveFromList(const JarOfJam& jar);

  bool HasDetails() const override { return true; }
  bool IsCompatibleWith(const ASlotContent& content) const override;
  void Setup(LevelExtensionInfo& info) override;

 protected:
  void OnKill() override;
  void OnDestroy() override;

 private:
  void StopListening();
  /// Sends a plain chip that is about to go to a jar of its colour.
  void ContentPrepareToDestroy(ASlotContent& content);
};

}  // namespace ember
