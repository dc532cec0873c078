/*
 * Scores and plays out the destruction of a plain chip, and paints the chip from its cell's
 * authored settings.
 */
#include "puzzle/features/bombs/simple_chip.h"

#include "puzzle/board/animation/content_animator.h"
#include "puzzle/board/animation/content_sound.h"
#include "puzzle/board/level/slot_settings.h"
#include "puzzle/board/session/session_info.h"

namespace ember {
namespace {

constexpr int kDestroyScore = 1;
constexpr const char* kDestroying = "Destroying";

}  // namespace

Routine SimpleChip::Destroying() {
  // The point is added before any waiting, so a chip without an animator scores too.
  if (SessionInfo* session = Current()) session->AddScorePoint(kDestroyScore);
  if (Sound) Sound->Play(kDestroying);
  if (!Animator) co_return;
  Animator->Play(kDestroying);
  co_await WaitUntil([this] { return !Animator || Animator->IsComplete(kDestroying); });
}

void SimpleChip::ApplyContentSettings(Slot& /*slot*/, const SlotContent& info) {
  const LevelParameter* color = level_parameters::Find(info.parameters, SlotContent::kColorKey);
  // A cell with no authored colour gives an `Unknown` chip.
  Repaint(*this, color ? color->ItemColor : ItemColor::Unknown);
}

}  // namespace ember
