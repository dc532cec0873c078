#include "puzzle/features/blockers/box_block.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/animation/particles/particle_emitter.h"
#include "engine/animation/tweens/tweens.h"
#include "engine/core/engine_log.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/scene/scene_fields.h"
#include "foundation/helpers/collections.h"
#include "puzzle/board/animation/content_animator.h"
#include "puzzle/board/animation/content_sound.h"
#include "puzzle/board/field/field_assistant.h"
#include "puzzle/board/level/slot_settings.h"
#include "puzzle/board/pool/content.h"
#include "puzzle/board/project.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/boosters/curve_utils.h"
#include "puzzle/features/blockers/box_block_extension.h"
#include "puzzle/features/mechanics/dough_spawner.h"
#include "puzzle/rules/pipeline/level_rule.h"

namespace ember {
namespace {

constexpr std::string_view kDestroying = "Destroying";
constexpr std::string_view kLayerDown = "LayerDown";
constexpr std::string_view kThrow = "Throw";

/// Between two thrown contents, and after the last.
constexpr float kSpawnDelay = 0.35f;
constexpr float kEmptyBoxDelay = 0.2f;

// The pulse of a torn layer: back to its size, a pause, then out and back.
constexpr float kPulseSettleSeconds = 0.05f;
constexpr float kPulsePause = 0.05f;
constexpr float kPulseScale = 1.1f;
constexpr float kPulseSeconds = 0.3f;

// A flight: up off the box, then along a path bent sideways.
constexpr float kLiftHeight = 0.15f;
constexpr float kLiftSeconds = 0.2f;
constexpr float kFlightSeconds = 0.3f;
constexpr float kBendAt = 0.4f;
constexpr float kBend = 3.f;

/// A block that makes way for a thrown content goes as though destroyed on the spot: announced, out of its cells and
/// heard as gone, for the goals that count a block only once it is gone, as the box goal does.
void MakeWay(ABlock& block) {
  Project::OnSlotContentPrepareToDestroy->Raise(block);
  block.EndDestroyingNow();
}

}  // namespace

void BoxBlock::Initialize() {
  ABlock::Initialize();
  _nearmatchBeh = std::make_unique<HitOnNearMatchBehaviour>(*this);
  _nearRiddleBeh = std::make_unique<HitOnNearChipDestroyedByRiddleBehaviour>(*this);
}

void BoxBlock::ApplyContentSettings(Slot& slot, const SlotContent& info) {
  const LevelParameter* layer = level_parameters::Find(info.parameters, kLayerKey);
  int layers = layer ? layer->Int() : 0;
  if (layers < 1 || layers > kMostLayers) {
    EngineLog::Warning(fmt::format("The box at ({}, {}) is given {} layers, of 1 to {}", slot.Position.x,
                                   slot.Position.y, layers, kMostLayers));
    layers = std::clamp(layers, 1, kMostLayers);
  }
  _layer = layers;
  OnChangeLayer(_layer);
  initialized = true;

  const LevelParameter* data = level_parameters::Find(info.parameters, kBoxDataKey);
  const std::string where = fmt::format("({}, {})", slot.Position.x, slot.Position.y);
  _items = BoxData::Read(data ? data->Text : std::string(), where).Contents;
  for (const ContentsItem& item : _items) {
    if (!Content().GetPrefab<ASlotContent>(item.Name)) {
      EngineLog::Warning(fmt::format("The box at {} holds {}, which the board cannot make", where, item.Name));
    }
  }
}

void BoxBlock::OnChangeLayer(int layer) {
  ShowLayerPicture(_layer);
  PlayLayerEffect(layer);
  if (ContentSound* sound = Sound.Get()) sound->Play(kDestroying);
  if (ContentAnimator* animator = Animator.Get()) animator->Play(kLayerDown);
}

void BoxBlock::ShowLayerPicture(int layer) {
  SpriteRenderer* closed = _boxClosedRend.Get();
  if (!closed || _layeredIcons.empty()) return;
  const int shown = std::clamp(layer, 1, static_cast<int>(_layeredIcons.size()));
  closed->sprite = _layeredIcons[static_cast<std::size_t>(shown - 1)];
}

void BoxBlock::PlayLayerEffect(int layer) {
  if (!initialized) return;
  if (SpriteRenderer* closed = _boxClosedRend.Get()) {
    Node& box = closed->GetNode();
    Tweens::Kill(box);
    TweenSequence(box)
        .Append(Tweens::Scale(box, 1, kPulseSettleSeconds).Eased(Ease::InOutSine))
        .AppendPause(kPulsePause)
        .Append(Tweens::Scale(box, kPulseScale, kPulseSeconds).Eased(Ease::InOutSine).Looped(2, Looping::Yoyo));
  }
  if (layer < 0 || layer >= static_cast<int>(_effects.size())) return;
  ParticleEmitter* effect = _effects[static_cast<std::size_t>(layer)].Get();
  if (!effect) return;
  // Off the box, where it plays out whatever becomes of the box; it is put back in place each time.
  Node& node = effect->GetNode();
  node.SetParent(&GetNode(), Keep::LocalPlace);
  node.SetLocalPosition(Vec3(0));
  node.SetActive(true);
  node.SetParent(GetNode().Parent(), Keep::WorldPlace);
  effect->Play();
}

void BoxBlock::OnCreateDestroyingEffect() { PlayLayerEffect(0); }

void BoxBlock::SetController(BoxBlockExtension* controller) { _controller = controller; }

std::optional<ContentsItem> BoxBlock::GetNextContentsItem() {
  if (_items.empty()) return std::nullopt;
  return Extensions::Pop(_items);
}

Routine BoxBlock::Destroying() {
  if (ContentSound* sound = Sound.Get()) sound->Play(kDestroying);
  // Open, for as long as it throws.
  if (ContentAnimator* animator = Animator.Get()) animator->Play(kDestroying);
  while (std::optional<ContentsItem> item = GetNextContentsItem()) {
    // The level was told of a content that the board cannot make when it was built.
    ASlotContent* content = Content().GetPrefab<ASlotContent>(item->Name);
    if (!content) continue;
    if (item->Count >= 1 && !_controller) {
      EngineLog::Warning(fmt::format(
          "{}: the level has no box extension to find its contents a place; they stay in the box", IdOnTheField()));
      co_return;
    }
    while (item->Count >= 1) {
      --item->Count;
      Slot* target = _controller ? _controller->GetTargetFor(*content) : nullptr;
      // What is left stays in the box.
      if (!target) co_return;
      SpawnContent(*target, *item, *content);
      if (SessionInfo* session = Current()) session->Rule().NeedProcessGravityBeforePlayerMove = true;
      co_await Seconds{kSpawnDelay};
    }
  }
  co_await Seconds{kEmptyBoxDelay};
}

void BoxBlock::SpawnContent(Slot& targetSlot, const ContentsItem& item, ASlotContent& content) {
  const Ref<LevelRule> rule = Current() ? &Current()->Rule() : nullptr;
  if (rule) rule->BeforePlayerMoveContentActivity.emplace_back(&content);

  // Without a trail of its own the content flies unseen, and lands all the same.
  Node* trail = _flyEffectsPool.empty() ? nullptr : Extensions::Pop(_flyEffectsPool).Get();
  if (!trail) trail = &Node::Create("Flight", &GetNode());
  ResetEffectPosition(*trail);
  const Vec3 start = trail->Position() + Vec3(0, kLiftHeight, 0);
  const std::array<Vec3, 3> path = CurveUtils::CreateCurve(start, targetSlot.GetNode().Position(), kBendAt, kBend);
  trail->SetActive(true);
  // Under the board's folder, so that the flight goes on when the box is gone.
  trail->SetParent(FieldAssistant().SceneFolder.Get(), Keep::WorldPlace);
  if (ContentSound* sound = Sound.Get()) sound->Play(kThrow);

  const auto landed = std::make_shared<bool>(false);
  const auto land = [box = Ref<BoxBlock>(this), contentRef = Ref<ASlotContent>(&content),
                     slotRef = Ref<Slot>(&targetSlot), trailRef = Ref<Node>(trail), item, landed, rule] {
    if (*landed) return;
    *landed = true;
    if (box && contentRef && slotRef) {
      box->ContentArriveHandler(*contentRef, *slotRef, item, trailRef.Get());
      return;
    }
    // The board went first: nothing lands, and the move is no longer held.
    if (box && rule && contentRef)
      Extensions::Remove(rule->BeforePlayerMoveContentActivity, Ref<ALiveContent>(contentRef.Get()));
    if (trailRef) trailRef->SetActive(false);
  };
  Tweens::Move(*trail, start, kLiftSeconds);
  Tweens::MoveAlong(*trail, {path.begin(), path.end()}, kFlightSeconds)
      .Delayed(kLiftSeconds)
      .Eased(Ease::InSine)
      .WhenGone(this, land);
}

void BoxBlock::ContentArriveHandler(ASlotContent& content, Slot& targetSlot, const ContentsItem& item, Node* effect) {
  if (dynamic_cast<ABlock*>(&content)) {
    ArriveAsBlock(content, targetSlot, item);
  } else {
    ArriveAsChip(content, targetSlot, item);
  }
  if (SessionInfo* session = Current()) {
    Extensions::Remove(session->Rule().BeforePlayerMoveContentActivity, Ref<ALiveContent>(&content));
  }
  if (effect) {
    ResetEffectPosition(*effect);
    _flyEffectsPool.insert(_flyEffectsPool.begin(), Ref<Node>(effect));
  }
}

void BoxBlock::ArriveAsBlock(ASlotContent& content, Slot& targetSlot, const ContentsItem& item) {
  if (ABlock* block = targetSlot.Block.Get()) {
    if (block->IsDestroying()) {
      // As though it had landed and been destroyed at once.
      Project::OnSlotContentPrepareToDestroy->Raise(content);
      return;
    }
    // A block of the same kind is strengthened by one layer and stays; another kind gives way.
    if (ILayered* layered = block->Layered(); layered && block->ShortName == content.ShortName) {
      if (layered->Layer() < layered->GetLayerCount()) {
        layered->SetLayer(layered->Layer() + 1);
        layered->OnChangeLayer(layered->Layer());
      }
      return;
    }
    MakeWay(*block);
  } else if (AChip* chip = targetSlot.Chip(); chip && chip->IsDestroying()) {
    Project::OnSlotContentPrepareToDestroy->Raise(content);
    return;
  } else if (!chip) {
    return;
  }
  ASlotContent* made = Create(content, targetSlot, item);
  if (ILayered* layered = made ? made->Layered() : nullptr) {
    layered->SetLayer(1);
    layered->OnChangeLayer(1);
  }
  // A pot that has only just landed lets the dough rest for a turn.
  if (dynamic_cast<DoughSpawner*>(made)) *DoughSpawner::SkipNextSpawn = true;
}

void BoxBlock::ArriveAsChip(ASlotContent& content, Slot& targetSlot, const ContentsItem& item) {
  if (AChip* chip = targetSlot.Chip(); chip && !chip->IsDestroying()) {
    Project::OnSlotContentPrepareToDestroy->Raise(*chip);
    chip->Kill();
  }
  if (ABlock* block = targetSlot.Block.Get(); block && !block->IsDestroying()) MakeWay(*block);
  if (auto* made = dynamic_cast<AChip*>(Create(content, targetSlot, item))) made->SetFalling(true);
}

ASlotContent* BoxBlock::Create(ASlotContent& content, Slot& targetSlot, const ContentsItem& item) {
  ItemColor color = item.Color;
  if (content.Colored() && !ItemColorUtils::IsMatchableColor(color)) {
    color = FieldAssistant().GetRandomColorFromChipsOnTheField();
  }
  return FieldAssistant().CreateNewContent(&content, &targetSlot, Vec3(0), color);
}

void BoxBlock::ResetEffectPosition(Node& effect) {
  effect.SetActive(false);
  for (ParticleEmitter* emitter : effect.GetAllInChildren<ParticleEmitter>(Among::All)) emitter->Clear();
  effect.SetParent(&GetNode(), Keep::LocalPlace);
  effect.SetLocalPosition(Vec3(0));
}

void BoxBlock::OnKill() {
  ABlock::OnKill();
  if (_nearmatchBeh) _nearmatchBeh->OnKill();
  if (_nearRiddleBeh) _nearRiddleBeh->OnKill();
  initialized = false;
  _items.clear();
  _controller = nullptr;
  if (SpriteRenderer* closed = _boxClosedRend.Get()) {
    Tweens::Kill(closed->GetNode());
    closed->GetNode().SetLocalScale(Vec3(1));
  }
}

std::vector<std::string> BoxBlock::GetSoundNames() const {
  std::vector<std::string> names = ABlock::GetSoundNames();
  names.emplace_back(kThrow);
  return names;
}

void BoxBlock::Describe(Fields& fields) {
  ABlock::Describe(fields);
  fields("_layeredIcons", _layeredIcons);
  fields("_effects", _effects);
  fields("_boxOpened", _boxOpened);
  fields("_boxClosedRend", _boxClosedRend);
  fields("_flyEffectsPool", _flyEffectsPool);
  fields("_layer", _layer);
}

}  // namespace ember
