/*
 * Hangs a cover as a straight line of sections and shortens it hit by hit. Setup corrects the size
 * first, because ApplyContentSettings then derives the direction and the section count from
 * RectangularSize(), and the sections and the mask are laid out from those. An accepted hit goes
 * through PullBack, which lowers the count and slides the picture, before Hit decides whether the
 * cover's own destruction follows. The mask bands come from a counter shared by the curtains,
 * which the extension puts back to 0.
 */
#include "puzzle/features/blockers/curtain.h"

#include <cstdlib>

#include <fmt/format.h>

#include "engine/animation/ease.h"
#include "engine/animation/tweens/tweens.h"
#include "engine/core/engine_log.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/scene/scene_fields.h"
#include "puzzle/board/animation/content_animator.h"
#include "puzzle/board/animation/content_sound.h"
#include "puzzle/board/level/slot_settings.h"
#include "puzzle/board/run_time_data.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/board/slots/slot_manager.h"

namespace ember {
namespace {

constexpr std::string_view kPull = "Pull";
/// The unturned curtain hangs downwards; this turns it to `Right` at 0 degrees.
constexpr float kAngleOfRight = 90;
constexpr float kTrailStretch = 1.3f;
/// Sorting orders of one curtain: its mask's back, its sections, its mask's front.
constexpr int kBandWidth = 3;

}  // namespace

Vec2i Curtain::ToLine(Vec2i size) {
  Vec2i line = size;
  if (line.x == 0) line.x = 1;
  if (line.y == 0) line.y = 1;
  // Of a rectangle the width wins: (3, 2) becomes (3, 1). A zero has become 1 by now, so (0, 4)
  // ends as a column of four, and (12, 1) is cut to (9, 1).
  if (std::abs(line.x) != 1 && std::abs(line.y) != 1) line.y = 1;
  line.x = std::clamp(line.x, -_maxStates, _maxStates);
  line.y = std::clamp(line.y, -_maxStates, _maxStates);
  return line;
}

void Curtain::Setup(Slot& slot, Vec2i rectSize) {
  const Vec2i line = ToLine(rectSize);
  if (line != rectSize) {
    EngineLog::Warning(fmt::format("A curtain at ({}, {}) of size ({}, {}) hangs as ({}, {})", slot.X(), slot.Y(),
                                   rectSize.x, rectSize.y, line.x, line.y));
  }
  ACover::Setup(slot, line);
}

Side Curtain::DirectionOf(Vec2i size, const SlotContent& info) {
  // The tests below 1 rely on ToLine having replaced zeros; a raw 0 would read as left or up.
  if (size.x > 1) return Side::Right;
  if (size.x < 1) return Side::Left;
  if (size.y > 1) return Side::Bottom;
  if (size.y < 1) return Side::Top;
  const LevelParameter* side = level_parameters::Find(info.parameters, DirectionParam);
  const auto authored = static_cast<Side>(side ? side->Int() : static_cast<int>(Side::Bottom));
  if (SideExtension::IsStraight(authored)) return authored;
  EngineLog::Warning(fmt::format("A one-cell curtain cannot hang towards side {}", static_cast<int>(authored)));
  return Side::Bottom;
}

void Curtain::Initialize() {
  ACover::Initialize();
  // Every matched chip beside it pulls, not only the first of a move.
  _nearMatchBeh = std::make_unique<HitOnNearMatchBehaviour>(*this);
  _nearMatchBeh->CheckMatchDate(false);
  _nearRiddleBeh = std::make_unique<HitOnNearChipDestroyedByRiddleBehaviour>(*this);
}

void Curtain::ApplyContentSettings(Slot& /*slot*/, const SlotContent& info) {
  const Vec2i size = RectangularSize();
  _direction = DirectionOf(size, info);
  _currentState = SideExtension::IsHorizontal(_direction) ? std::abs(size.x) : std::abs(size.y);
  HangSections();
  SetUpMask();
}

void Curtain::HangSections() {
  _hanging.clear();
  // Sections are taken off the front of the template so that the hem, on the last one, stays. With
  // nine sections and a count of 4, entries 0 to 4 are hidden and 5 to 8 hang at 0, -1, -2 and -3.
  const int dropped = static_cast<int>(states.size()) - _currentState;
  for (int i = 0; i < static_cast<int>(states.size()); ++i) {
    Node* section = states[static_cast<std::size_t>(i)].Get();
    if (!section) continue;
    Tweens::Kill(*section);
    section->SetActive(i >= dropped);
    if (i >= dropped) _hanging.emplace_back(*section);
  }
  for (std::size_t k = 0; k < _hanging.size(); ++k) {
    _hanging[k]->SetLocalPosition({0, -static_cast<float>(k), 0});
  }
  if (Node* root = main.Get()) root->SetLocalAngle(SideExtension::ToAngle(_direction) + kAngleOfRight);
}

void Curtain::SetUpMask() {
  const int band = *CurtainExtension::_maskSortingIndex;
  if (SpriteMask* mask = _mask.Get()) {
    const auto length = static_cast<float>(_currentState);
    mask->size = Vec2(1, length);
    // A length of 4 puts the centre at -1.5, so the mask spans 0.5 to -3.5: the four cells and
    // nothing beyond the anchor, where the pulled section slides out of sight.
    mask->GetNode().SetLocalPosition({0, -(length - 1) / 2, 0});
    SortingLayer layer = mask->range ? mask->range->layer : SortingLayer();
    for (const Ref<SpriteRenderer>& renderer : _stateRends) {
      if (SpriteRenderer* live = renderer.Get()) layer = live->sortingLayer;
    }
    // The first curtain gets the mask range 0 to 2 with its sections at 1, the next one 3 to 5
    // with its sections at 4.
    mask->range = SpriteMask::Range{layer, band, band + 2};
  }
  for (const Ref<SpriteRenderer>& renderer : _stateRends) {
    if (SpriteRenderer* live = renderer.Get()) live->sortingOrder = band + 1;
  }
  *CurtainExtension::_maskSortingIndex = band + kBandWidth;
}

int Curtain::Hit(HitReason reason, bool ignoreLayers) {
  if (_currentState <= 0 || IsDestroying()) return 0;
  if (reason != HitReason::Reaction && !IsActiveContent()) return 0;
  // PullBack runs before the test, so three sections give 1, 1 and then the cover's own result; at
  // 0 further hits are refused above.
  PullBack();
  if (_currentState > 0) return 1;
  return ACover::Hit(reason, ignoreLayers);
}

void Curtain::PullBack() {
  --_currentState;
  if (ContentSound* sound = Sound.Get(); sound && _currentState > 0) sound->Play(kPull);
  if (_hanging.empty()) return;
  if (Node* trail = trailObject.Get()) {
    Tweens::Kill(*trail);
    Tweens::Scale(*trail, TweenAxis::Y, kTrailStretch, trailTime).Eased(Ease::InOutSine).Looped(2, Looping::Yoyo);
  }
  for (std::size_t i = 0; i < _hanging.size(); ++i) {
    Node& section = *_hanging[i];
    Tweens::Kill(section);
    // Targets are absolute places, not steps: section i goes from -i to 1 - i, which is its
    // resting place under the index it has after the erase. A slide cut short by the next hit
    // therefore still ends in the right cell.
    Tween slide =
        Tweens::MoveLocal(section, TweenAxis::Y, 1 - static_cast<float>(i), effectTime).Eased(Ease::InOutSine);
    if (i == 0) slide.WhenDone(&section, [&section] { section.SetActive(false); });
  }
  _hanging.erase(_hanging.begin());

  Vec2i size = RectangularSize();
  if (SideExtension::IsHorizontal(_direction)) {
    size.x += _direction == Side::Left ? 1 : -1;
  } else {
    size.y += _direction == Side::Top ? 1 : -1;
  }
  SetRectangularSize(size);
  const Vec2i freed = FreedCell(size);
  Slot* anchor = GetSlot();
  Slot* slot = RunTimeData ? SlotManager().All.Get(freed) : nullptr;
  // When the freed cell is the anchor nothing is detached here; the curtain stays in its slot for
  // the destruction that Hit starts.
  if (slot && slot != anchor) {
    slot->DetachContent(this);
    RemoveRectangularPosition(freed);
  }
}

Vec2i Curtain::FreedCell(Vec2i size) const {
  const Slot* anchor = GetSlot();
  const Vec2i at = anchor ? anchor->Position : LastSlotPosition.value_or(Vec2i(0, 0));
  // Rows count upwards while a positive height hangs down, hence the minus: anchored at y = 5,
  // shrinking from (1, 3) to (1, 2) frees y = 3.
  return SideExtension::IsHorizontal(_direction) ? Vec2i(at.x + size.x, at.y) : Vec2i(at.x, at.y - size.y);
}

Routine Curtain::Destroying() { co_await PlayDestroyingClip(); }

void Curtain::OnKill() {
  ACover::OnKill();
  if (_nearMatchBeh) _nearMatchBeh->OnKill();
  if (_nearRiddleBeh) _nearRiddleBeh->OnKill();
  _nearMatchBeh.reset();
  _nearRiddleBeh.reset();
  if (Node* trail = trailObject.Get()) {
    Tweens::Kill(*trail);
    trail->SetLocalScale(1);
  }
  // A pooled curtain hangs again from all of its sections.
  for (const Ref<Node>& section : states) {
    if (Node* live = section.Get()) {
      // Stopped first, so that a slide's closing callback cannot hide the section again.
      Tweens::Kill(*live);
      live->SetActive(true);
    }
  }
  _hanging.clear();
}

void Curtain::Describe(Fields& fields) {
  ACover::Describe(fields);
  fields("main", main);
  fields("states", states);
  fields("_stateRends", _stateRends);
  fields("effectTime", effectTime);
  fields("trailTime", trailTime);
  fields("trailObject", trailObject);
  fields("_mask", _mask);
}

bool CurtainExtension::IsCompatibleWith(const ASlotContent& content) const {
  return dynamic_cast<const Curtain*>(&content) != nullptr;
}

void CurtainExtension::OnKill() {
  *_maskSortingIndex = 0;
  ALevelExtension::OnKill();
}

void CurtainExtension::OnDestroy() {
  *_maskSortingIndex = 0;
  ALevelExtension::OnDestroy();
}

}  // namespace ember
