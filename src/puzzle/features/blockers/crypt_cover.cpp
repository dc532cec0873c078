/*
 * Counts down the chips a crypt wants and blows it open when enough have come.
 * `ApplyContentSettings` subscribes to the board's announcements of content about to be destroyed;
 * `ContentPrepareToDestroy` lowers `_count` at once and sends an effect to the counter. Its
 * arrival calls `ItemArrived`, which updates the number and, at zero, calls `Open`. `Destroying`
 * then plays the blast, and `OnKill` restores the template's own nodes for the next life. `_life`
 * ties each flight to the life in which it started.
 */
#include "puzzle/features/blockers/crypt_cover.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/animation/tweens/tweens.h"
#include "engine/core/engine_log.h"
#include "engine/scene/scene_fields.h"
#include "engine/widgets/ui_text.h"
#include "foundation/helpers/collections.h"
#include "puzzle/board/animation/content_sound.h"
#include "puzzle/board/field/field_assistant.h"
#include "puzzle/board/level/level_design.h"
#include "puzzle/board/level/slot_settings.h"
#include "puzzle/board/pool/content.h"
#include "puzzle/board/project.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/board/utils/utils.h"
#include "puzzle/features/blockers/crypt_extension.h"
#include "puzzle/features/bombs/simple_chip.h"
#include "puzzle/rules/pipeline/level_rule.h"
#include "puzzle/ui/colors/set_sprite_color.h"
#include "puzzle/ui/effects/a_effect.h"
#include "puzzle/ui/effects/collection_effect.h"

namespace ember {
namespace {

constexpr std::string_view kDestroying = "Destroying";
constexpr std::string_view kLayerDown = "LayerDown";

/// The counter of a crypt of at least two cells by two is drawn twice as large.
constexpr float kLargeScale = 2;

// The shake of the dynamite when a chip arrives.
constexpr float kShakeSeconds = 0.15f;
constexpr float kShakeStrength = 0.15f;
constexpr int kShakeVibrato = 1;

// The blast: the dynamite swells, goes off, and the tiles are blown away ring by ring.
constexpr Vec2 kSwell{1.3f, 1.1f};
constexpr float kSwellSeconds = 0.25f;
constexpr float kFuseSeconds = 0.075f;
constexpr float kBlastSeconds = 0.125f;
constexpr float kRingSeconds = 0.1f;

bool IsChipColor(ItemColor color) { return std::ranges::count(ItemColorUtils::PhysicalColors(), color) > 0; }

}  // namespace

void CryptCover::ApplyContentSettings(Slot& slot, const SlotContent& info) {
  // From here on, flights begun in an earlier life carry an older number and are turned away in
  // `ItemArrived`.
  ++_life;
  _isOpened = false;
  // Unsubscribing first keeps a single handler; with two, each chip would be counted twice.
  StopListening();
  Project::OnSlotContentPrepareToDestroy->Add(this, &CryptCover::ContentPrepareToDestroy);

  const LevelParameter* color = level_parameters::Find(info.parameters, SlotContent::kColorKey);
  _color = color ? color->ItemColor : ItemColor::Unknown;
  if (!IsChipColor(_color)) {
    // No chip would ever open it, and the cells under it would stay shut: it waits for the level's first colour.
    EngineLog::Warning(fmt::format("The crypt at ({}, {}) is given the colour {}, which no chip has", slot.Position.x,
                                   slot.Position.y, static_cast<int>(_color)));
    const SessionInfo* session = Current();
    _color = session && !session->Design().colorsToGenerate.empty() ? session->Design().colorsToGenerate.front()
                                                                    : ItemColor::Red;
  }
  // `emplace` does not replace an entry, so for a repeated colour the first crypt stays
  // registered. The second still counts chips through its own handler.
  if (!CryptExtension::GetCrypts().emplace(_color, this).second) {
    EngineLog::Warning(
        fmt::format("The crypt at ({}, {}) is a second one of its colour", slot.Position.x, slot.Position.y));
  }

  _tiles.clear();
  // The crypt's own cell uses the template's tile itself, and only the other cells get copies.
  if (_tile) _tiles[slot.Position] = _tile;
  _positions = GetPositions();
  const float offset = Project::Settings().SlotOffset;
  for (const Vec2i& cell : _positions) {
    if (cell == slot.Position || !_tile) continue;
    Node& copy = _tile->Instantiate(&GetNode());
    // The place is relative to the crypt's node: from a crypt at (2, 3), the cell (3, 3) is the
    // step (1, 0), one `SlotOffset` along x.
    const Vec2i step = cell - slot.Position;
    copy.SetLocalPosition(Vec3(static_cast<float>(step.x) * offset, static_cast<float>(step.y) * offset, 0));
    copy.SetLocalAngle(0);
    // Kept apart from `_tiles` because `OnKill` destroys the copies but must keep the template's
    // tile.
    _tileCopies.emplace_back(copy);
    _tiles[cell] = copy;
  }

  // Needs `_positions` filled. The call sets `_scale` and `_center` as well, and returns an offset
  // in cells, which the slot offset turns into board units.
  const Vec2 middle = GetCenterAndScale(_scale) * offset;
  if (Node* canvas = _uiCanvas.Get()) canvas->SetLocalPosition(Vec3(middle.x, middle.y, 0));
  if (Node* counter = _counterObj.Get()) counter->SetLocalScale(Vec3(_scale));
  // The ribbons, and the chip on them, in the crypt's colour.
  if (SetSpriteColor* ribbons = _ribbons.Get()) ribbons->SetColor(_color, false);
  if (Node* canvas = _uiCanvas.Get()) {
    for (SetSpriteColor* picture : canvas->GetAllInChildren<SetSpriteColor>(Among::All))
      picture->SetColor(_color, false);
  }

  const LevelParameter* wanted = level_parameters::Find(info.parameters, kCountKey);
  _count = wanted ? wanted->Int() : 0;
  if (_count < 1) {
    // A crypt that wants nothing would never open: it wants one chip.
    EngineLog::Warning(fmt::format("The crypt at ({}, {}) wants {} chips", slot.Position.x, slot.Position.y, _count));
    _count = 1;
  }
  ShowCount();
}

// For a crypt at (2, 3) covering x 2 to 3 and y 3 to 4, the middle is (2.5, 3.5). The offset
// returned is (0.5, 0.5), `_center` becomes (2, 3) and the scale 2.
Vec2 CryptCover::GetCenterAndScale(float& scale) {
  const Vec2i own = _positions.empty() ? Vec2i(0, 0) : _positions.front();
  if (_positions.size() <= 1) {
    scale = 1;
    _center = own;
    return {0, 0};
  }
  const auto byX = [](const Vec2i& cell) { return cell.x; };
  const auto byY = [](const Vec2i& cell) { return cell.y; };
  const int minX = IEnumarableExtensions::FindMin(_positions, byX).x;
  const int maxX = IEnumarableExtensions::FindMax(_positions, byX).x;
  const int minY = IEnumarableExtensions::FindMin(_positions, byY).y;
  const int maxY = IEnumarableExtensions::FindMax(_positions, byY).y;
  const float cx = static_cast<float>(maxX - minX) * 0.5f + static_cast<float>(minX);
  const float cy = static_cast<float>(maxY - minY) * 0.5f + static_cast<float>(minY);
  // The cast drops the half, so with an even number of cells on a side the middle is the lower of
  // the two central ones.
  _center = Vec2i(static_cast<int>(cx), static_cast<int>(cy));
  // A difference below 1 means a single row or column: a crypt of one by three keeps scale 1.
  scale = maxX - minX < 1 || maxY - minY < 1 ? 1 : kLargeScale;
  return {cx - static_cast<float>(own.x), cy - static_cast<float>(own.y)};
}

void CryptCover::ShowCount() {
  // `_count` can fall below zero while the last chips are still flying, and the counter must not
  // show that.
  if (UiText* counter = _counter.Get()) counter->text = std::to_string(std::max(_count, 0));
}

void CryptCover::ContentPrepareToDestroy(ASlotContent& content) {
  // Plain chips of its colour alone; once it has had enough, nothing more.
  auto* chip = dynamic_cast<SimpleChip*>(&content);
  if (!chip || chip->Color() != _color || _isOpened) return;
  // Lowered at departure, not on arrival, so that chips destroyed together cannot all claim the
  // same last place.
  --_count;
  if (_count < 0) return;
  // Listed before the effect is made, because without an effect `arrive` runs at once and takes
  // the entry out again.
  if (SessionInfo* session = Current()) session->Rule().BeforePlayerMoveContentActivity.emplace_back(&content);

  auto* effect = CollectionEffect::EmitOnBoard(*this, _collectionEffect, content.GetNode().Position());
  // `life` is copied at departure, to be compared with the crypt's life on arrival. The reference
  // is tested because the crypt may be gone by then.
  const auto arrive = [crypt = Ref<CryptCover>(this), item = Ref<ALiveContent>(&content), life = _life] {
    if (!crypt) return;
    if (SessionInfo* current = crypt->Current())
      Extensions::Remove(current->Rule().BeforePlayerMoveContentActivity, item);
    crypt->ItemArrived(life);
  };
  // Without a flight the chip arrives immediately; otherwise the crypt would never learn of it and
  // could stay shut.
  if (!effect) {
    arrive();
    return;
  }
  effect->SetItem(&content, ItemColor::Unknown);
  if (UiText* counter = _counter.Get()) effect->SetTarget(counter->GetNode());
  effect->Repaint(chip->Color());
  effect->SetItemColor(chip->Color());
  // Set before `Play`, so that the flight cannot end without its handler.
  effect->onReach = arrive;
  effect->Play();
}

void CryptCover::ItemArrived(int life) {
  // A chip that flew to a crypt that has gone lands at no other.
  if (life != _life || FreeInPool || _isOpened) return;
  // Shows `_count` as it is now, with every chip in the air already taken off. If two chips leave
  // a crypt that wants 5, the first to arrive turns the number to 3.
  ShowCount();
  // When the count is already zero, the first arrival opens the crypt, even if other chips are
  // still on their way.
  if (_count < 1) {
    Open();
  } else {
    AnimateCounter();
  }
}

void CryptCover::AnimateCounter() {
  Node* dynamite = _dynamite.Get();
  // One shake at a time: a chip arriving during a shake changes the number but starts no second
  // one on the same scale.
  if (_isAnimatingCounter || !dynamite) return;
  _isAnimatingCounter = true;
  Tweens::ShakeScale(*dynamite, kShakeStrength, kShakeSeconds, kShakeVibrato, 0).WhenGone(this, [this] {
    _isAnimatingCounter = false;
  });
}

void CryptCover::Open() {
  if (_isOpened) return;
  // Set before anything else, since it makes the crypt ignore further chips and arrivals. It stays
  // set until `ApplyContentSettings` begins a new life.
  _isOpened = true;
  CryptExtension::Forget(*this);
  Destroy();
}

Routine CryptCover::Destroying() {
  ContentSound* sound = Sound.Get();
  if (Node* dynamite = _dynamite.Get()) {
    const Vec3 size = dynamite->LocalScale();
    Tweens::Scale(*dynamite, Vec3(size.x * kSwell.x, size.y * kSwell.y, size.z), kSwellSeconds).Eased(Ease::InBack);
  }
  // The swell is not waited for. The blast starts after 0.075 seconds and the dynamite is hidden
  // 0.125 later, at 0.2, while the swell would last 0.25.
  co_await Seconds{kFuseSeconds};
  if (_explosionEffect) {
    if (auto* blast = Content().Emit<AEffect>(&_explosionEffect.Root())) {
      Node& node = blast->GetNode();
      if (Node* canvas = _uiCanvas.Get()) node.SetPosition(canvas->Position());
      // Multiplies the effect's own scale, so the blast of a large crypt is twice the size, like
      // its counter.
      node.SetLocalScale(node.LocalScale() * _scale);
      blast->Play();
    }
  }
  if (sound) sound->Play(kDestroying);
  co_await Seconds{kBlastSeconds};
  if (Node* dynamite = _dynamite.Get()) dynamite->SetActive(false);

  // One tile needs no rings, so this ends without the wait that follows each ring.
  if (_tiles.size() <= 1) {
    for (const auto& [cell, tile] : _tiles) BlowTile(cell);
    if (sound) sound->Play(kLayerDown);
    co_return;
  }
  // Squares around the middle, one ring a step, until no tile is left.
  for (int radius = 1; !TilesShown().empty() && radius <= FieldAssistant::MaxWidth; ++radius) {
    // `TilesShown` returns a copy, so hiding tiles inside the loop does not disturb it.
    for (const Vec2i& cell : TilesShown()) {
      // The middle tile, at distance 0, goes with the first ring: three by three cells vanish in
      // one step, five by five in two.
      if (Utils::EightSideDistanceTo(cell, _center) <= radius) BlowTile(cell);
    }
    if (sound) sound->Play(kLayerDown);
    co_await Seconds{kRingSeconds};
  }
}

std::vector<Vec2i> CryptCover::TilesShown() const {
  std::vector<Vec2i> shown;
  for (const auto& [cell, tile] : _tiles) {
    // The active flag of a tile is the only record of what has been blown away, so whatever else
    // hides a tile also takes it out of the rings.
    if (tile && tile->IsActiveSelf()) shown.push_back(cell);
  }
  return shown;
}

void CryptCover::BlowTile(Vec2i cell) {
  const auto found = _tiles.find(cell);
  Node* tile = found == _tiles.end() ? nullptr : found->second.Get();
  // A tile already hidden is passed over, so no cell bursts twice.
  if (!tile || !tile->IsActiveSelf()) return;
  // Hidden rather than destroyed, because the template's own tile has to serve again.
  tile->SetActive(false);
  if (!_tileDestroyEffect) return;
  if (auto* burst = Content().Emit<AEffect>(&_tileDestroyEffect.Root())) {
    burst->GetNode().SetPosition(tile->Position());
    burst->Repaint(_color);
    burst->Play();
  }
}

void CryptCover::StopListening() {
  Project::OnSlotContentPrepareToDestroy->Remove(this, &CryptCover::ContentPrepareToDestroy);
}

void CryptCover::OnKill() {
  StopListening();
  // `Open` has done this for a crypt that was opened; one killed while still shut leaves the
  // registry here.
  CryptExtension::Forget(*this);
  // The next life lays its own tiles, and shows its dynamite again.
  for (const Ref<Node>& copy : _tileCopies) {
    if (copy) copy->Destroy();
  }
  _tileCopies.clear();
  _tiles.clear();
  if (_tile) _tile->SetActive(true);
  if (Node* dynamite = _dynamite.Get()) {
    // The tweens must stop before the scale is reset, or a swell or shake still running would
    // write over it.
    Tweens::Kill(*dynamite);
    dynamite->SetActive(true);
    dynamite->SetLocalScale(Vec3(1));
  }
  // Cleared here as well, so that a shake cut short cannot keep the next life from shaking.
  _isAnimatingCounter = false;
  ACover::OnKill();
}

void CryptCover::Describe(Fields& fields) {
  ACover::Describe(fields);
  fields("_counter", _counter);
  fields("_counterObj", _counterObj);
  fields("_ribbons", _ribbons);
  fields("_dynamite", _dynamite);
  fields("_tile", _tile);
  fields("_uiCanvas", _uiCanvas);
  fields("_tileDestroyEffect", _tileDestroyEffect);
  fields("_explosionEffect", _explosionEffect);
  fields("_collectionEffect", _collectionEffect);
}

}  // namespace ember
