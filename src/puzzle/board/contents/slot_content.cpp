/*
 * Carries a content from its placement in a cell through hits and destruction to the kill that
 * readies it for reuse. An accepted hit takes a layer or leads to `Destroy`, which runs the stages
 * as a routine on an active node and finishes within the call on an inactive one. Both ways raise
 * `OnSlotContentDestroyed` after the content has left its cells, and kill it last. The stages
 * share `_isDestroying`, which turns further hits away, and the registry's gravity lock, taken in
 * the prepare stage and released by the end action or by `OnKill`. `_rectangularPositions` holds
 * the further cells of a larger content until `OnKill` clears it.
 */
#include "puzzle/board/contents/slot_content.h"

#include <fmt/format.h>

#include "engine/core/engine_log.h"
#include "engine/data/record.h"
#include "engine/scene/scene_fields.h"
#include "puzzle/board/animation/content_animator.h"
#include "puzzle/board/animation/content_sound.h"
#include "puzzle/board/contents/block.h"
#include "puzzle/board/contents/chip.h"
#include "puzzle/board/pool/content.h"
#include "puzzle/board/pool/runtime_content_manager.h"
#include "puzzle/board/project.h"
#include "puzzle/board/run_time_data.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/board/slots/slot_manager.h"
#include "puzzle/features/bombs/i_bomb.h"
#include "puzzle/rules/destroy/destroys_execution_order.h"
#include "puzzle/rules/pipeline/level_rule.h"
#include "puzzle/ui/colors/set_sprite_color.h"
#include "puzzle/ui/effects/a_effect.h"

namespace ember {
namespace {

constexpr std::string_view kAwakeName = "Awake";
constexpr std::string_view kPressName = "Press";
constexpr std::string_view kUnpressName = "Unpress";
/// How long a destroyed content waits after its death effect, before its own destruction plays.
constexpr float kPrepareDestroySeconds = 0.05f;

// Bits of `_foundOnce`, one for each lazily found interface, so they must stay distinct powers of
// two: once `DefaultContent` and `Bomb` have been asked, the mask is 1 + 4 = 5.
constexpr std::uint8_t kFoundDefaultContent = 1;
constexpr std::uint8_t kFoundNeedsSetup = 2;
constexpr std::uint8_t kFoundBomb = 4;

}  // namespace

// The bit, not the pointer, records that the question was asked. A null answer is therefore
// remembered too, and a class without the interface pays for one failed cast instead of one per
// call.
template <class Interface>
Interface* ASlotContent::FoundOnce(Interface*& answer, std::uint8_t bit) {
  if ((_foundOnce & bit) == 0) {
    answer = dynamic_cast<Interface*>(this);
    _foundOnce |= bit;
  }
  return answer;
}

IDefaultSlotContent* ASlotContent::DefaultContent() { return FoundOnce(_defaultContent, kFoundDefaultContent); }

INeedToBeSetup* ASlotContent::NeedsSetup() { return FoundOnce(_needsSetup, kFoundNeedsSetup); }

IBomb* ASlotContent::Bomb() { return FoundOnce(_bomb, kFoundBomb); }

ember::Slot* ASlotContent::GetSlot() const { return _slot.Get(); }

void ASlotContent::SetSlot(ember::Slot* slot) {
  _slot = slot;
  if (slot) LastSlotPosition = slot->Position;
}

void ASlotContent::SetIsDestroying(bool isDestroying) {
  _isDestroying = isDestroying;
  ember::RuntimeContentManager* registry = RuntimeContentManager();
  if (!registry) return;
  if (isDestroying) {
    registry->AddDestroying(*this);
  } else {
    registry->RemoveDestroying(*this);
  }
}

bool ASlotContent::IsActiveContent() const {
  const ember::Slot* slot = GetSlot();
  return slot && slot->IsActiveSlot;
}

// Works after the content has left its cell, since `SetSlot(nullptr)` does not touch
// `LastSlotPosition`.
ember::Slot* ASlotContent::LastSlot() const {
  if (!LastSlotPosition || !RunTimeData) return nullptr;
  return SlotManager().AllActive.Get(*LastSlotPosition);
}

std::string ASlotContent::IdOnTheField() const {
  const ember::Slot* slot = GetSlot();
  const Vec2i position = slot ? slot->Position : Vec2i(0, 0);
  return fmt::format("{}({}, {})", GetNode().name, position.x, position.y);
}

void ASlotContent::Setup(ember::Slot& slot, Vec2i rectSize) {
  GetNode().SetParent(&slot.GetNode());
  GetNode().SetLocalPosition(Vec3(0, 0, 0));
  GetNode().SetLocalScale(Vec3(1, 1, 1));
  // The cell and the size are set before the slot attaches the content, because attaching is what
  // notes the further cells.
  SetSlot(&slot);
  SetRectangularSize(rectSize);
  slot.AttachContent(this);
}

// The tests come before any change, so an ignored hit leaves both the layers and the stored reason
// as they were. With layer 3, a hit sets 2, reports it through `OnChangeLayer` and stops; with
// layer 1 it sets 0, skips `OnChangeLayer` and goes on to `Destroy`. `ignoreLayers` destroys at
// once and leaves the layer count alone.
int ASlotContent::Hit(ember::HitReason reason, bool ignoreLayers) {
  if (!CanReceiveDamage()) return 0;
  if (reason != ember::HitReason::Reaction && !IsActiveContent()) return 0;
  if (Destroyable() && IsDestroying()) return 0;
  if (IsBornLater()) return 0;
  _hitReason = reason;
  if (ILayered* layered = Layered(); layered && !ignoreLayers) {
    layered->SetLayer(layered->Layer() - 1);
    if (layered->Layer() >= 1) {
      layered->OnChangeLayer(layered->Layer());
      return 0;
    }
  }
  Destroy();
  return 0;
}

// With the session at match step 4, a content born at 5 is spared and one born at 4 is not.
// Without a session nothing counts as born later.
bool ASlotContent::IsBornLater() const {
  const SessionInfo* session = Current();
  return session && session->Rule().MatchDate < BirthDate;
}

void ASlotContent::Destroy() {
  if (!Destroyable()) return;
  if (GetNode().IsActive()) {
    StartRoutine(DestroyRoutine());
  } else {
    DestroyInactive();
  }
}

Routine ASlotContent::DestroyRoutine() {
  IDestroyable* destroyable = Destroyable();
  // `Destroy` itself does not look at `IsDestroying`, so this test is what stops a second call
  // from running the stages again once the first has set the flag.
  if (!destroyable || IsDestroying()) co_return;
  co_await DestroysExecutionOrder::DestroyRoutine(this, StartDestroy(), PrepareDestroyEffect(),
                                                  destroyable->Destroying(), [this] { EndDestroying(); });
}

// A pressed cell is released first, while the content is still in it and not yet marked as being
// destroyed.
Routine ASlotContent::StartDestroy() {
  if (ember::Slot* slot = GetSlot(); slot && slot->IsPressed) slot->OnUnpress();
  SetIsDestroying(true);
  co_await NextFrame{};
}

// The announcement goes out while the content is still in its cell: the listening hit behaviours
// compare cells, and a condition such as `StoneChip::NeedHit` refuses a content without one. The
// flag is set before it, so listeners already see `HasAnnouncedDestruction` true; `InstantKill`
// silences the event but not the flag or the effects.
Routine ASlotContent::PrepareDestroyEffect() {
  _hasAnnouncedDestruction = true;
  if (!InstantKill) Project::OnSlotContentPrepareToDestroy->Raise(*this);
  if (ember::RuntimeContentManager* registry = RuntimeContentManager()) registry->AddContentToGravityLocker(*this);
  ShowDeathEffect();
  OnCreateDestroyingEffect();
  co_await Seconds{kPrepareDestroySeconds};
}

void ASlotContent::ShowDeathEffect() {
  if (DeathEffect.empty()) return;
  std::size_t index = 0;
  ItemColor color = ItemColor::Unknown;
  if (const IColored* colored = Colored()) {
    color = colored->Color();
    // A colour beyond the list falls back to entry 0 but is still passed on for repainting: with 3
    // entries, colour 4 plays entry 0 repainted in colour 4.
    if (static_cast<std::size_t>(color) < DeathEffect.size()) index = static_cast<std::size_t>(color);
  }
  PlayEffectHere(DeathEffect[index], color);
}

AEffect* ASlotContent::PlayEffectHere(const TemplateRef<>& effect, ItemColor color) {
  if (!effect || !RunTimeData || !RunTimeData->Content) return nullptr;
  AEffect* played = Content().Emit<AEffect>(&effect.Root());
  if (!played) return nullptr;
  played->GetNode().SetPosition(GetNode().Position());
  if (color != ItemColor::Unknown) played->Repaint(color);
  played->Play();
  return played;
}

AEffect* ASlotContent::PlayEffectHere(const std::vector<TemplateRef<>>& effects, int index, ItemColor color) {
  if (index < 0 || index >= static_cast<int>(effects.size())) return nullptr;
  return PlayEffectHere(effects[static_cast<std::size_t>(index)], color);
}

// The animator alone sets the length. A content with a sound but no animator ends after one frame,
// however long the sound is.
Routine ASlotContent::PlayDestroyingClip() {
  constexpr std::string_view kDestroyingClip = "Destroying";
  if (ContentSound* sound = Sound.Get()) sound->Play(kDestroyingClip);
  if (ContentAnimator* animator = Animator.Get()) {
    co_await animator->PlayAndWait(kDestroyingClip);
  } else {
    co_await NextFrame{};
  }
}

// `OnEndDestroying` runs before the cells are left, so an override can still use the cell. The
// kill must stay last: it resets `BirthDate` and forgets the cells, which listeners to the two
// events may still read.
void ASlotContent::EndDestroying() {
  if (ember::RuntimeContentManager* registry = RuntimeContentManager()) {
    registry->RemoveContentFromGravityLocker(*this);
  }
  OnEndDestroying();
  LeaveCells();
  Project::OnSlotContentDestroyed->Raise(*this);
  Project::OnSomeContentDestroyed->Raise();
  Kill();
}

// Skips the `OnEndDestroying` hook; the gravity lock, if taken, is released by `OnKill`.
void ASlotContent::EndDestroyingNow() {
  LeaveCells();
  Project::OnSlotContentDestroyed->Raise(*this);
  Project::OnSomeContentDestroyed->Raise();
  Kill();
}

void ASlotContent::LeaveCells() {
  ember::Slot* slot = GetSlot();
  // Without a cell of its own the content leaves the further cells untouched here;
  // `ForgetFurtherCells` clears them at the kill.
  if (!slot) return;
  slot->DetachContent(this);
  // A content of several cells is referenced from each of them.
  for (const Vec2i& position : _rectangularPositions) {
    if (ember::Slot* other = SlotManager().All.Get(position)) other->DetachContent(this);
  }
}

void ASlotContent::ForgetFurtherCells() {
  // A kill from outside the destroy stages leaves it referenced from the further cells of a larger content.
  if (RunTimeData) {
    for (const Vec2i& position : _rectangularPositions) {
      ember::Slot* other = SlotManager().All.Get(position);
      if (!other) continue;
      // Compared by identity, so that a content which has since taken the cell is not thrown out
      // of it.
      if (static_cast<ASlotContent*>(other->Block.Get()) == this) other->Block = nullptr;
      if (static_cast<ASlotContent*>(other->Cover.Get()) == this) other->Cover = nullptr;
    }
  }
  _rectangularPositions.clear();
}

// The whole destruction in one call, with no stages, waits, death effect or `OnEndDestroying`. The
// announcement still comes before the cells are left, as in the prepare stage.
void ASlotContent::DestroyInactive() {
  if (!InstantKill) Project::OnSlotContentPrepareToDestroy->Raise(*this);
  if (ember::Slot* slot = GetSlot()) {
    if (slot->IsPressed) slot->OnUnpress();
    // Its further cells too, which would otherwise keep a dead content.
    LeaveCells();
  }
  Project::OnSlotContentDestroyed->Raise(*this);
  Project::OnSomeContentDestroyed->Raise();
  Kill();
}

void ASlotContent::OnPress() { PlayEverywhere(kPressName); }

void ASlotContent::OnUnpress() { PlayEverywhere(kUnpressName); }

void ASlotContent::PlayEverywhere(std::string_view name) {
  if (NativeContentAnimator* native = NativeAnimator.Get()) native->Play(name);
  if (ContentAnimator* animator = Animator.Get()) animator->Play(name);
  if (ContentSound* sound = Sound.Get()) sound->Play(name);
}

void ASlotContent::Hide() { GetNode().SetActive(false); }

void ASlotContent::Show() { GetNode().SetActive(true); }

void ASlotContent::Repaint(ASlotContent& content, ItemColor color) {
  IColored* colored = content.Colored();
  if (!colored) return;
  const ItemColor old = colored->Color();
  colored->SetColor(color);
  for (SetSpriteColor* picture : content.GetNode().GetAllInChildren<SetSpriteColor>(Among::All)) {
    picture->SetColor(color, false);
  }
  // Read before the flag is set, so the event carries false for the first repaint and true for
  // later ones, until something resets the flag.
  const bool wasPainted = colored->WasPainted();
  Project::Repainted->Raise(content, old, wasPainted);
  colored->SetWasPainted(true);
}

// Without a cell the list holds just the further cells, so its first entry is then not the
// content's own position.
std::vector<Vec2i> ASlotContent::GetPositions() const {
  std::vector<Vec2i> positions;
  if (const ember::Slot* slot = GetSlot()) positions.push_back(slot->Position);
  positions.insert(positions.end(), _rectangularPositions.begin(), _rectangularPositions.end());
  return positions;
}

// The list depends on the colour at the time of the call. A layered, destroyable, coloured chip
// gives Awake, Landing, Flashing, Destroying, LayerDown, Unpress, Press, Pressed.
std::vector<std::string> ASlotContent::GetAnimationNames() const {
  std::vector<std::string> names{"Awake"};
  if (dynamic_cast<const AChip*>(this)) names.emplace_back("Landing");
  names.emplace_back("Flashing");
  if (dynamic_cast<const IDestroyable*>(this)) {
    names.emplace_back("Destroying");
    if (dynamic_cast<const ILayered*>(this)) names.emplace_back("LayerDown");
  }
  const IColored* colored = Colored();
  if (colored && ItemColorUtils::IsColored(colored->Color())) {
    names.insert(names.end(), {"Unpress", "Press", "Pressed"});
  }
  return names;
}

std::vector<std::string> ASlotContent::GetSoundNames() const {
  // The qualified call bypasses overrides: a class that adds animation names does not gain sound
  // names by it.
  std::vector<std::string> names = ASlotContent::GetAnimationNames();
  // Looks at the last name alone, so "Pressed" has to stay at the end of the animation list.
  if (!names.empty() && names.back() == "Pressed") names.pop_back();
  return names;
}

void ASlotContent::Initialize() {
  ALiveContent::Initialize();
  if (NativeContentAnimator* native = NativeAnimator.Get()) native->Play(kAwakeName);
  if (ContentAnimator* animator = Animator.Get()) animator->Play(kAwakeName);
  if (ContentSound* sound = Sound.Get()) {
    // The sound gets the run-time data before its first `Play`.
    sound->Inject(RunTimeData.Get());
    sound->Play(kAwakeName);
  }
}

void ASlotContent::Describe(Fields& fields) {
  ALiveContent::Describe(fields);
  fields("NativeAnimator", NativeAnimator);
  fields("Animator", Animator);
  fields("Sound", Sound);
  fields("ShortName", ShortName);
  fields("DeathEffect", DeathEffect);
  fields("TreasureBlocker", TreasureBlocker);
  fields("CanBeMatched", CanBeMatched);
}

// Fills just the references that are still empty, so one set by hand stays. A wrong node name is
// logged and not corrected.
void ASlotContent::OnAdditionalValidate() {
  if (!Animator) Animator = GetNode().Get<ContentAnimator>();
  if (!NativeAnimator) NativeAnimator = GetNode().Get<NativeContentAnimator>();
  if (!Sound) Sound = GetNode().Get<ContentSound>();
  const std::string& className = Service<TypeRegistry>().NameOf(*this);
  if (GetNode().name != className) {
    EngineLog::Error(GetNode().name + " != " + className +
                     "\nM3 content prefab name should be the same with content script type name!");
  }
}

// Clears what belongs to one life, so that a reused content starts unmarked, in no cell and with
// no further cells. After a staged destruction the gravity lock has already been released, so the
// registry is asked a second time here; a kill from elsewhere relies on this call. The found
// interfaces are kept, as they depend on the class alone.
void ASlotContent::OnKill() {
  if (ember::RuntimeContentManager* registry = RuntimeContentManager()) {
    registry->RemoveContentFromGravityLocker(*this);
  }
  SetIsDestroying(false);
  _hasAnnouncedDestruction = false;
  BirthDate = -1;
  ForgetFurtherCells();
  SetSlot(nullptr);
  InstantKill = false;
  if (ContentAnimator* animator = Animator.Get()) animator->Play(kAwakeName);
  if (NativeContentAnimator* native = NativeAnimator.Get()) native->Play(kAwakeName);
  ALiveContent::OnKill();
}

}  // namespace ember
