/*
 * Runs the colour bomb as one long routine, alone or with a partner. A hit and a combination both
 * reach MixingLogic through Mixing and ProcessMix; it picks a colour, marks the chips of that
 * colour and lets a PuzzleEffect fly to them. Each arrival unmarks its chip and, when the partner
 * is a bomb, may turn it into a copy kept in a shared list. Then the targets' cells are hit, and
 * after them the copies in small batches. Either chip may vanish during the waits, which is why
 * both are held as Refs.
 */
#include "puzzle/features/bombs/riddle_bomb.h"

#include <algorithm>

#include "engine/animation/particles/particle_emitter.h"
#include "engine/scene/scene_fields.h"
#include "puzzle/board/animation/content_animator.h"
#include "puzzle/board/animation/content_sound.h"
#include "puzzle/board/field/field_assistant.h"
#include "puzzle/board/level/level_design.h"
#include "puzzle/board/pool/content.h"
#include "puzzle/board/project.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/board/slots/slot_manager.h"
#include "puzzle/features/bombs/explosion.h"
#include "puzzle/features/bombs/puzzle_effect.h"
#include "puzzle/features/bombs/simple_chip.h"
#include "puzzle/rules/pipeline/playing_mode.h"
#include "puzzle/rules/random/m3_random.h"

namespace ember {
namespace {

constexpr const char* kDestroying = "Destroying";
constexpr const char* kActivation = "Activation";
constexpr const char* kFinal = "Final";

/// The board cells that the contents were last in.
Project::Slots LastCells(const std::vector<Ref<ASlotContent>>& contents) {
  Project::Slots cells;
  for (const Ref<ASlotContent>& content : contents) {
    if (!content) continue;
    // The targets have already been hit when this is asked, so it goes by the cell they were last
    // in, not by the one they hold now.
    if (Slot* cell = content->LastSlot()) cells.push_back(cell);
  }
  return cells;
}

std::optional<Vec2i> LastPosition(const ASlotContent* content) {
  return content ? content->LastSlotPosition : std::nullopt;
}

using Contents = std::vector<Ref<ASlotContent>>;

/// Marks each target as aimed at by the bomb called `name`. With a burst, a target that it reaches is unmarked, and
/// with a template the burst makes a copy of it there, which is listed in `hitLater`.
void AimAt(const Contents& targets, const std::string& name, const Ref<ember::PuzzleEffect>& effect, const AChip* copy,
           ItemColor color, const std::shared_ptr<Contents>& hitLater) {
  for (const Ref<ASlotContent>& target : targets) {
    if (auto* aimed = dynamic_cast<ITargetable*>(target.Get())) aimed->SetTargetedBy(name);
    if (!effect) continue;
    Ref<ember::PuzzleEffect> burst = effect;
    Ref<AChip> copyRef(const_cast<AChip*>(copy));
    const bool hasCopy = copy != nullptr;
    // This runs when a butterfly arrives, so it holds Refs and a shared list, and passes over a
    // target that has gone by then. An entry is added for every target, even a null one, so that
    // entry i belongs to target i.
    effect->EffectsOnReach.emplace_back([target, burst, copyRef, hasCopy, color, hitLater] {
      ASlotContent* reached = target.Get();
      if (!reached) return;
      if (auto* aimed = dynamic_cast<ITargetable*>(reached)) aimed->SetTargetedBy("");
      Slot* cell = reached->GetSlot();
      if (!cell) return;
      if (ASlotContent* top = cell->CurrentContent()) top->BirthDate = -1;
      if (hasCopy && burst && copyRef) {
        // For a covered cell EmitNewChip has already hit it and answers null, so there is nothing
        // to list.
        if (ASlotContent* made = burst->EmitNewChip(*cell, *copyRef, color)) hitLater->emplace_back(made);
      }
    });
  }
}

/// Hits the cells of the targets that are still on the board.
void HitTargets(const Contents& targets) {
  for (const Ref<ASlotContent>& target : targets) {
    if (!target || target->FreeInPool) continue;
    if (Slot* cell = target->GetSlot()) cell->Hit(HitReason::Riddle, false);
  }
}

/// Hits the next few of the copies, the last made first.
void HitSomeCopies(Contents& copies) {
  const int atOnce = M3Random::Range(RiddleBomb::kLeastCopiesAtOnce, RiddleBomb::kCopiesAtOnceBound);
  for (int i = 0; i < atOnce && !copies.empty(); ++i) {
    Ref<ASlotContent> copyMade = copies.back();
    // Popped whether or not it can still be hit, so the list keeps shrinking and the loop in
    // MixingLogic comes to an end. Copies that have gone count towards the batch.
    copies.pop_back();
    if (copyMade && !copyMade->FreeInPool) copyMade->Hit(HitReason::Riddle, false);
  }
}

}  // namespace

void RiddleBomb::Describe(Fields& fields) {
  NodeBomb::Describe(fields);
  fields("PuzzleEffect", PuzzleEffect);
  fields("ZiveduTrail", ZiveduTrail);
  fields("Icon", Icon);
  fields("startExplosion", startExplosion);
  fields("endExplosion", endExplosion);
  fields("_idleParticles", _idleParticles);
}

void RiddleBomb::ToggleIdleParticles(bool isOn) {
  if (_idleParticles) _idleParticles->SetActive(isOn);
}

// Counts the plain chips of each colour the level generates, without those this bomb already aims
// at. Only a higher count replaces the best, so a tie goes to the colour listed first: counts of
// 5, 7 and 7 give the second. Without a session, or with no such chip, the answer is Unknown.
ItemColor RiddleBomb::GetColorForLargestAmountChipsOnTheField() const {
  const SessionInfo* session = Current();
  if (!session) return ItemColor::Unknown;
  ItemColor best = ItemColor::Unknown;
  int bestCount = 0;
  const std::string& name = GetNode().name;
  for (const ItemColor color : session->Design().colorsToGenerate) {
    int count = 0;
    for (const auto& [position, slot] : SlotManager().AllActive) {
      const auto* chip = dynamic_cast<const SimpleChip*>(slot->Chip());
      if (chip && chip->Color() == color && chip->GetTargetedBy() != name) ++count;
    }
    if (count > bestCount) {
      best = color;
      bestCount = count;
    }
  }
  return best;
}

void RiddleBomb::PlayEffect(ParticleEmitter* effect, std::string_view animatorTrigger) {
  // The trigger plays even when there is no burst to show.
  if (Animator) Animator->Play(animatorTrigger);
  if (!effect) return;
  Node& node = effect->GetNode();
  node.SetActive(true);
  node.SetPosition(GetNode().Position());
  // Apart from the bomb, so that the burst plays on after the bomb has gone.
  if (Node* folder = FieldAssistant().SceneFolder.Get()) node.SetParent(folder);
  effect->Play();
}

Routine RiddleBomb::Destroying() {
  // Set before the mix, so that KillOutsideDestruction leaves the bomb to its destroy stages,
  // which take it off the board.
  _isInOwnDestruction = true;
  ExplosionStep::AddCoin(*this);
  if (Icon) Icon->SetActive(false);
  co_await Mixing(nullptr);
}

Routine RiddleBomb::ProcessMix(Ref<AChip> secondChip) {
  SetIsDestroying(true);
  if (Sound) Sound->Play(kDestroying);
  co_await MixingLogic(this, secondChip);
}

ItemColor RiddleBomb::BurstColor(const AChip* secondChip) const {
  const IColored* partner = secondChip ? secondChip->Colored() : nullptr;
  // A coloured partner overrules TargetColor altogether: if its colour is not a physical one, the
  // choice falls to the most frequent colour, not back to TargetColor.
  ItemColor color = partner ? partner->Color() : TargetColor;
  if (!ItemColorUtils::IsPhysicalColor(color)) color = GetColorForLargestAmountChipsOnTheField();
  return color;
}

const AChip* RiddleBomb::CopyTemplate(const AChip* secondChip) {
  // Null means that no copies are made: the bomb goes off alone, or its partner is a plain chip or
  // has no template.
  if (!secondChip || !dynamic_cast<const IBomb*>(secondChip) || !secondChip->Original) return nullptr;
  return secondChip->Original->Get<AChip>();
}

Routine RiddleBomb::MixingLogic(Ref<RiddleBomb> riddleBomb, Ref<AChip> secondChip) {
  // After the first wait the bomb may be gone, so this reference is used from there on only behind
  // a test of riddleBomb.
  RiddleBomb& bomb = *riddleBomb;
  bomb.UpdateRunTimeData();
  bomb.PlayEffect(bomb.startExplosion.Get(), kActivation);
  const Vec3 place = bomb.GetNode().Position();
  const std::string name = bomb.GetNode().name;

  Ref<ember::PuzzleEffect> effect;
  if (bomb.PuzzleEffect) effect = bomb.Content().Emit<ember::PuzzleEffect>(&bomb.PuzzleEffect.Root(), true);
  if (effect) effect->GetNode().SetPosition(place);
  auto hitLater = std::make_shared<Contents>();

  const ItemColor color = bomb.BurstColor(secondChip.Get());
  const AChip* copy = CopyTemplate(secondChip.Get());
  Contents targets;
  ember::PuzzleEffect::GetTargets(targets, color, bomb);
  // The partner often has the burst's colour itself: swapped with a red chip, the bomb aims at
  // red, and that chip would be among its own targets.
  std::erase_if(targets, [&](const Ref<ASlotContent>& target) {
    return target == secondChip.Get() || target == riddleBomb.Get();
  });

  if (AChip* partner = secondChip.Get()) {
    partner->SetHitReason(HitReason::Riddle);
    Project::OnSlotContentPrepareToDestroy->Raise(*partner);
  }

  // The list of targets must be final here and the callbacks in place before the spawn starts,
  // since the effect matches the two by index.
  AimAt(targets, name, effect, copy, color, hitLater);

  if (effect) {
    effect->TargetPoints = targets;
    effect->StartSpawn(color, ember::PuzzleEffect::EffectMode::Targets, nullptr);
    co_await WaitUntil([effect] { return !effect || !effect->IsActive(); });
  }

  // Without an effect there is no flight, and the targets are hit at once.
  HitTargets(targets);
  if (riddleBomb) bomb.PlayEffect(bomb.endExplosion.Get(), kFinal);
  if (effect) effect->Kill();

  const Project::Slots cells = LastCells(targets);
  Project::BeforeExplosion->Raise(riddleBomb.Get(), cells, LastPosition(riddleBomb.Get()));
  Project::BeforeExplosion->Raise(secondChip.Get(), cells,
                                  secondChip ? LastPosition(secondChip.Get()) : LastPosition(riddleBomb.Get()));

  // Each batch is followed by a pause, the last one included. Without copies the loop is skipped
  // with no delay.
  while (!hitLater->empty()) {
    HitSomeCopies(*hitLater);
    co_await WaitForSecondsAsFixedFrames(kCopiesDelay);
  }

  // True only for a lone bomb that was mixed directly, not through Destroying, so no destroy
  // stages will remove it. NodeBomb::Mixing may call KillOutsideDestruction again afterwards; its
  // FreeInPool test covers a bomb that is already back in the pool.
  if (!secondChip && riddleBomb && !bomb._isInOwnDestruction) {
    bomb.SetHitReason(HitReason::Riddle);
    Project::OnSlotContentPrepareToDestroy->Raise(bomb);
    bomb.KillOutsideDestruction();
  }
  co_yield PlayingMode::Gravity;
}

void RiddleBomb::OnKill() {
  // The object is used again from the pool, so the limit, the aimed colour and the hidden icon
  // must not carry over into its next life.
  MaxTarget = kMaxTargetWhenKilled;
  TargetColor = ItemColor::Unknown;
  if (Icon) Icon->SetActive(true);
  // A burst that still plays stays on the board to play out: the bomb often goes in the frame of its last burst. The
  // others come back under the bomb for its next life, and one left on the board is played from there next time.
  for (ParticleEmitter* burst : {startExplosion.Get(), endExplosion.Get()}) {
    if (!burst || burst->IsPlaying()) continue;
    burst->GetNode().SetParent(&GetNode(), Keep::LocalPlace);
    burst->GetNode().SetActive(false);
  }
  NodeBomb::OnKill();
}

}  // namespace ember
