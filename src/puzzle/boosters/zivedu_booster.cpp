/*
 * Goes through the fixed list of chips and gives each a random cell, a colour and a flight; the
 * base class supplies the targets and the launch.
 */
#include "puzzle/boosters/zivedu_booster.h"

#include <vector>

#include "puzzle/board/contents/chip.h"
#include "puzzle/board/item_color.h"
#include "puzzle/board/level/level_design.h"
#include "puzzle/board/pool/content.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/rules/random/m3_random.h"
#include "puzzle/ui/hud/info.h"

namespace ember {
namespace {

constexpr Vec2i kOneCell{1, 1};

}  // namespace

bool ZiveduBooster::FlyChips() {
  const std::vector<ItemColor>& colors = Current()->Design().colorsToGenerate;
  const Node* start = Info().ZiveduBoosterStart.Get();
  for (const char* name : kFlownChips) {
    if (!HasTargets()) break;
    const Ref<Slot> target = TakeRandomTarget();
    // A cell that is gone costs this chip its flight: the loop goes on with the next name and does
    // not try again.
    if (!target) continue;
    // Must be read before `Setup`, which puts the new chip into the cell.
    const Ref<AChip> replaced = target->Chip();
    AChip* chip = Content().Emit<AChip>(name);
    if (!chip) continue;
    // The cell holds the new chip from now on; the old one stays on show until the landing.
    chip->Setup(*target, kOneCell);
    if (!colors.empty()) {
      // Drawn anew for each chip, so two of them may still get the same colour.
      ASlotContent::Repaint(*chip, colors[M3Random::Range(0, static_cast<int>(colors.size()))]);
    }
    Launch(*chip, start, *target, replaced);
  }
  return true;
}

}  // namespace ember
