#include "puzzle/rules/pipeline/falling.h"

#include <algorithm>
#include <span>
#include <unordered_map>

#include "puzzle/board/contents/block.h"
#include "puzzle/board/contents/chip.h"
#include "puzzle/board/level/level_design.h"
#include "puzzle/board/pool/runtime_content_manager.h"
#include "puzzle/board/project.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/board/slots/board_changes.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/board/slots/slot_manager.h"
#include "puzzle/features/generation/base_generator.h"
#include "puzzle/features/mechanics/anti_gravitation.h"
#include "puzzle/features/mechanics/teleport.h"
#include "puzzle/rules/pipeline/level_rule.h"
#include "ui/sound/music_player.h"

namespace ember {
namespace {

/// How far from its cell's centre a chip still counts as at rest there.
constexpr float kRestDistance = 0.01f;
/// Cycles in a row in which nothing moves before the board is still.
constexpr int kCleanRunsToSettle = 2;
constexpr const char* kFallSound = "Match3TokenFall";

/// Left and right swapped; a straight side stays.
Side MirrorLeftRight(Side side) {
  switch (side) {
    case Side::TopRight:
      return Side::TopLeft;
    case Side::TopLeft:
      return Side::TopRight;
    case Side::BottomLeft:
      return Side::BottomRight;
    case Side::BottomRight:
      return Side::BottomLeft;
    default:
      return side;
  }
}

bool IsDiagonal(Side side) { return side != Side::Null && !SideExtension::IsStraight(side); }

/// Whether the cell on `side` is there and holds no chip: the least that a move to it needs.
bool HasRoom(const Slot& slot, Side side) {
  const Slot* target = slot[side];
  return target && !target->Chip();
}

}  // namespace

Falling::Falling(LevelRule& rule)
    : _diagonalMap{Side::BottomLeft, Side::BottomRight, Side::TopLeft, Side::TopRight}, _rule(&rule) {}

void Falling::FillGenerators() {
  _generators.clear();
  for (BaseGenerator* generator : _rule->RuntimeContentManager()->GetAll<BaseGenerator>()) {
    _generators.emplace_back(generator);
  }
}

void Falling::SetGravityMap(const AntiGravitation* antigravity) {
  _knownOutlooks = {};
  _straightMap.clear();
  if (!antigravity || !antigravity->Initialized()) {
    _straightMap.push_back(Side::Bottom);
    return;
  }
  for (const Side side : antigravity->GravityMap()) {
    if (SideExtension::IsStraight(side)) _straightMap.push_back(side);
  }
}

Routine Falling::ProcessGravity() {
  RuntimeContentManager& contents = *_rule->RuntimeContentManager();
  co_await WaitUntil([&contents] { return contents.GravityLockers().empty(); });
  for (const auto& [position, slot] : _rule->SlotManager().AllActive) {
    if (AChip* chip = slot ? slot->Chip() : nullptr) chip->FirstMove = true;
  }
  co_await NextFrame{};

  _inFlight.clear();
  int cleanRuns = 0;
  while (cleanRuns < kCleanRunsToSettle) {
    bool wasMoves = false;
    const bool hasDestroyings = !contents.DestroyingsList().empty();
    GenerateNew();
    // Each pass must run whatever the other found: a short-circuit would skip a half of the cycle.
    const bool straightMoved = ProcessStraightMoves();
    wasMoves = wasMoves || straightMoved;
    SoundLandings();
    co_await NextFrame{};

    GenerateNew();
    const bool diagonalMoved = ProcessDiagonalMoves();
    wasMoves = wasMoves || diagonalMoved;
    SoundLandings();
    co_await NextFrame{};

    const bool isStill = contents.FallingList().empty() && !wasMoves && !hasDestroyings;
    cleanRuns = isStill ? cleanRuns + 1 : 0;
  }
  if (Project::OnAllChipsFall->HasListeners()) Project::OnAllChipsFall->Raise();
  if (Teleport::OnMovesMadeEvent->HasListeners()) Teleport::OnMovesMadeEvent->Raise();
}

void Falling::SoundLandings() {
  const std::vector<Ref<AChip>>& falling = _rule->RuntimeContentManager()->FallingList();
  const bool hasLanded = HasAnyLanded(falling);
  _inFlight = falling;
  if (MusicPlayer* music = hasLanded ? MusicPlayer::SharedInstance->Get() : nullptr) {
    music->PlaySoundWithName(kFallSound);
  }
}

bool Falling::HasAnyLanded(const std::vector<Ref<AChip>>& falling) const {
  // A chip on the list is falling, so only the chips of the last list that are not on this one need a look. The list
  // keeps its order as chips leave it and takes new ones at its end, so walking both in turn finds nearly all of them.
  std::size_t next = 0;
  for (const Ref<AChip>& was : _inFlight) {
    if (next < falling.size() && falling[next].Identity() == was.Identity()) {
      ++next;
      continue;
    }
    const AChip* chip = was.Get();
    if (chip && !chip->FreeInPool && !chip->Falling()) return true;
  }
  return false;
}

void Falling::GenerateNew() {
  for (std::size_t i = 0; i < _generators.size(); ++i) {
    BaseGenerator* generator = _generators[i].Get();
    if (!generator || !generator->CanGenerate()) continue;
    const Slot* cell = generator->GetSlot();
    const bool giveChanceNext =
        std::any_of(_generators.begin() + static_cast<std::ptrdiff_t>(i) + 1, _generators.end(),
                    [cell](const Ref<BaseGenerator>& later) { return later && later->GetSlot() == cell; });
    generator->Generate(giveChanceNext);
  }
}

Falling::PassOutlook Falling::KnownOrNewOutlook(const std::vector<Side>& sides, bool priorityStrightMoves) {
  // A deep level falls over all its rows, not only the window's height.
  const Vec2i size = _rule->Current()->Design().Area().Size;
  KnownOutlook& known = _knownOutlooks[priorityStrightMoves ? 1 : 0];
  const std::uint64_t changes = BoardChanges::Count();
  if (known.outlook != PassOutlook::MayChange && known.changes == changes && known.size == size &&
      known.sides == sides) {
    return known.outlook;
  }
  known.outlook = LookAhead(sides, priorityStrightMoves, size);
  known.changes = changes;
  known.sides = sides;
  known.size = size;
  return known.outlook;
}

Falling::PassOutlook Falling::LookAhead(const std::vector<Side>& sides, bool priorityStrightMoves, Vec2i size) {
  const bool isLayoutNew = KnowLayout(size);
  SeeChangedCells(isLayoutNew);
  const RoomBits ways = WayBitsOf(sides);
  const RoomBits straightWays = priorityStrightMoves && !sides.empty() ? WayBitsOf(_straightMap) : 0;
  bool isAnyFalling = false;
  for (std::size_t cell = 0; cell < _layout.inPlay; ++cell) {
    const SeenCell& seen = _seen[cell];
    if (!seen.hasChip) continue;
    // A falling chip ends its cell's turn before a teleport or a way out is looked at.
    if (seen.isFalling) {
      isAnyFalling = true;
      continue;
    }
    if (seen.hasTeleport) return PassOutlook::MayChange;
    // What `MayLeave` asks of each side, with the straight ways out, which are the same for every side, asked once.
    if ((_roomNear[cell] & (ways | straightWays)) != 0) return PassOutlook::MayChange;
  }
  return isAnyFalling ? PassOutlook::OnlyFalling : PassOutlook::Still;
}

bool Falling::MayLeave(const Slot& slot, Side side, bool priorityStrightMoves) const {
  return HasRoom(slot, side) || (priorityStrightMoves && HasStraightRoom(slot));
}

bool Falling::HasStraightRoom(const Slot& slot) const {
  return std::ranges::any_of(_straightMap, [&](Side straight) { return HasRoom(slot, straight); });
}

bool Falling::ProcessAllChipsMoves(const std::vector<Side>& sides, bool priorityStrightMoves) {
  // Most passes find a full board, at rest or with its chips still on their way down; one look at it tells that no
  // cell can move, and saves trying each. Every cell that the pass would try then either ends at once as falling or
  // has no way out, and nothing on the board changes in between.
  switch (KnownOrNewOutlook(sides, priorityStrightMoves)) {
    case PassOutlook::Still:
      return false;
    case PassOutlook::OnlyFalling:
      return !sides.empty();
    case PassOutlook::MayChange:
      break;
  }
  // That answer is never taken again, so the look has just read the cells, and nothing has changed since.
  return _isTeleportSeen ? ProcessEveryCell(sides, priorityStrightMoves)
                         : ProcessSeenCells(sides, priorityStrightMoves);
}

bool Falling::KnowLayout(Vec2i size) {
  const std::uint64_t changes = BoardChanges::LayoutCount();
  if (_layout.isKnown && _layout.changes == changes && _layout.size == size) return false;
  _layout = {.changes = changes, .size = size, .isKnown = true};
  const ember::SlotManager& slots = _rule->SlotManager();
  std::unordered_map<const Slot*, int>& entries = _layout.entries;
  const auto entryOf = [&](Slot* slot) {
    const auto [found, isNew] = entries.try_emplace(slot, static_cast<int>(_layout.cells.size()));
    if (isNew) _layout.cells.emplace_back(slot);
    return found->second;
  };
  for (int y = 0; y < size.y; ++y) {
    for (int x = 0; x < size.x; ++x) {
      if (Slot* slot = slots.GetSlot({x, y})) entryOf(slot);
    }
  }
  _layout.inPlay = _layout.cells.size();
  _layout.near.resize(_layout.inPlay);
  for (std::size_t cell = 0; cell < _layout.inPlay; ++cell) {
    const Slot& slot = *_layout.cells[cell].Get();
    for (int side = 0; side < kSideEntries; ++side) {
      Slot* neighbour = slot[static_cast<Side>(side - 1)];
      _layout.near[cell][static_cast<std::size_t>(side)] = neighbour ? entryOf(neighbour) : -1;
    }
  }
  _layout.seenFrom.resize(_layout.cells.size());
  for (std::size_t cell = 0; cell < _layout.inPlay; ++cell) {
    for (int way = 0; way < kSideEntries; ++way) {
      const int neighbour = _layout.near[cell][static_cast<std::size_t>(way)];
      if (neighbour >= 0) {
        _layout.seenFrom[static_cast<std::size_t>(neighbour)].push_back({static_cast<int>(cell), way});
      }
    }
  }
  return true;
}

void Falling::SeeChangedCells(bool isLayoutNew) {
  const bool isEachChangeNamed = BoardChanges::TakeCellsNamedSince(_seenAtChange, _changedCells);
  _seenAtChange = BoardChanges::Count();
  // A teleport that comes to a cell or leaves it notes a change of the whole board, so what a cell was seen to hold
  // of teleports holds until the next whole read.
  if (isLayoutNew || !isEachChangeNamed || _seen.size() != _layout.cells.size()) {
    SeeCells();
    return;
  }
  for (const Slot* cell : _changedCells) {
    if (const auto found = _layout.entries.find(cell); found != _layout.entries.end()) SeeCell(found->second);
  }
}

void Falling::SeeCells() {
  _seen.resize(_layout.cells.size());
  _isTeleportSeen = false;
  for (std::size_t entry = 0; entry < _seen.size(); ++entry) {
    SeeCell(static_cast<int>(entry));
    SeenCell& seen = _seen[entry];
    seen.hasTeleport = entry < _layout.inPlay && seen.slot && seen.slot->GetTeleport();
    _isTeleportSeen = _isTeleportSeen || seen.hasTeleport;
  }
  _roomNear.resize(_layout.inPlay);
  for (std::size_t cell = 0; cell < _layout.inPlay; ++cell) _roomNear[cell] = SeenRoomNear(cell);
}

Falling::RoomBits Falling::SeenRoomNear(std::size_t cell) const {
  RoomBits bits = 0;
  for (int way = 0; way < kSideEntries; ++way) {
    const int neighbour = _layout.near[cell][static_cast<std::size_t>(way)];
    if (neighbour >= 0 && _seen[static_cast<std::size_t>(neighbour)].hasRoom) bits |= WayBit(way);
  }
  return bits;
}

void Falling::SeeCell(int entry) {
  SeenCell& seen = _seen[static_cast<std::size_t>(entry)];
  seen.slot = _layout.cells[static_cast<std::size_t>(entry)].Get();
  const AChip* chip = seen.slot ? seen.slot->Chip() : nullptr;
  seen.hasChip = chip != nullptr;
  seen.isFalling = chip && chip->Falling();
  const bool hadRoom = seen.hasRoom;
  seen.hasRoom = seen.slot && !chip;
  // A whole read works the bits out afresh once every cell is read.
  if (seen.hasRoom == hadRoom || _roomNear.size() != _layout.inPlay) return;
  for (const Layout::Link link : _layout.seenFrom[static_cast<std::size_t>(entry)]) {
    _roomNear[static_cast<std::size_t>(link.cell)] ^= WayBit(link.way);
  }
}

bool Falling::ProcessSeenCells(const std::vector<Side>& sides, bool priorityStrightMoves) {
  bool moved = false;
  const RoomBits straightWays = priorityStrightMoves ? WayBitsOf(_straightMap) : 0;
  for (const Side side : sides) {
    const RoomBits ways = WayBitsOf(std::span(&side, 1)) | straightWays;
    for (std::size_t cell = 0; cell < _layout.inPlay; ++cell) {
      const SeenCell& seen = _seen[cell];
      if (!seen.hasChip) continue;
      // What `ProcessCell` answers for a falling chip, and for one with no way out, without asking the cells again.
      if (seen.isFalling) {
        moved = true;
        continue;
      }
      if ((_roomNear[cell] & ways) == 0) continue;
      if (!TryMove(*seen.slot, side, priorityStrightMoves)) continue;
      moved = true;
      const std::array<int, kSideEntries>& near = _layout.near[cell];
      // A move empties its cell and fills a neighbour, where the chip starts to fall; no cell further off changes.
      SeeCell(static_cast<int>(cell));
      for (const int neighbour : near) {
        if (neighbour >= 0) SeeCell(neighbour);
      }
    }
  }
  return moved;
}

int Falling::NearEntryOf(Side side) {
  const int entry = static_cast<int>(side) + 1;
  return entry >= 0 && entry < kSideEntries ? entry : -1;
}

Falling::RoomBits Falling::WayBitsOf(std::span<const Side> sides) {
  RoomBits bits = 0;
  for (const Side side : sides) {
    if (const int way = NearEntryOf(side); way >= 0) bits |= WayBit(way);
  }
  return bits;
}

bool Falling::ProcessEveryCell(const std::vector<Side>& sides, bool priorityStrightMoves) {
  // A pass moves chips and never cells, so the cells in play are looked up once for all of its sides.
  _passCells.clear();
  for (std::size_t cell = 0; cell < _layout.inPlay; ++cell) {
    if (Slot* slot = _seen[cell].slot) _passCells.push_back(slot);
  }
  bool moved = false;
  for (const Side side : sides) {
    for (Slot* slot : _passCells) {
      if (!slot->Chip()) continue;
      // Every cell is tried, whatever moved before it.
      const bool cellMoved = ProcessCell(*slot, side, priorityStrightMoves);
      moved = moved || cellMoved;
    }
  }
  return moved;
}

bool Falling::ProcessCell(Slot& slot, Side side, bool priorityStrightMoves) {
  if (slot.Chip()->Falling()) return true;
  if (slot.TryTeleportChip()) return true;
  // Most cells of a busy board end here, before the full test of each way out.
  if (!MayLeave(slot, side, priorityStrightMoves)) return false;
  return TryMove(slot, side, priorityStrightMoves);
}

bool Falling::TryMove(Slot& slot, Side side, bool priorityStrightMoves) {
  if (priorityStrightMoves) {
    const Side straight = GetStrightPathSide(slot);
    if (straight != Side::Null && TryMove(slot, straight, false)) return true;
  }
  if (!CanMove(&slot, side)) return false;
  if (priorityStrightMoves && CanBeOccupiedByStrightMove(slot[side])) return false;
  MakeAMoveToSlot(slot, side);
  return true;
}

bool Falling::CanMove(const Slot* slot, Side side) const {
  // A full cell below is the usual answer on a board at rest, and the cheapest to find, so it is asked first; the
  // other tests only read, and their order changes nothing.
  const Slot* target = slot ? (*slot)[side] : nullptr;
  if (!target || target->Chip()) return false;
  if (!HasPath(slot, side)) return false;
  AChip* chip = slot->Chip();
  if (!chip || chip->Falling() || glm::length(chip->LocalPosition()) > kRestDistance) return false;
  if (target->IsTeleporting() || target->IsGenerator || !target->IsActiveSlot || !target->Gravity() ||
      target->IsBlockedByContent()) {
    return false;
  }
  const AChip* expected = target->ExpectedChip.Get();
  return !expected || expected == chip || !expected->Falling();
}

bool Falling::HasPath(const Slot* slot, Side side) {
  if (!slot || !slot->Gravity()) return false;
  if (std::find(slot->FallingSides.begin(), slot->FallingSides.end(), side) == slot->FallingSides.end()) return false;
  const Slot* neighbour = (*slot)[side];
  return neighbour && neighbour->Gravity();
}

Side Falling::GetStrightPathSide(const Slot& slot) const {
  for (const Side side : _straightMap) {
    if (HasPath(&slot, side)) return side;
  }
  return Side::Null;
}

bool Falling::CanBeOccupiedByStrightMove(const Slot* slot) const {
  _visited.clear();
  return CanBeOccupiedFrom(slot, _visited);
}

bool Falling::CanBeOccupiedFrom(const Slot* slot, std::vector<const Slot*>& visited) const {
  if (!slot) return false;
  // Gravity maps that face each other lead the question round in a circle; a cell asked again has no answer.
  if (std::find(visited.begin(), visited.end(), slot) != visited.end()) return false;
  visited.push_back(slot);
  for (const Side side : _straightMap) {
    const Slot* source = (*slot)[SideExtension::OppositeSide(side)];
    if (!source) continue;
    if (std::find(source->FallingSides.begin(), source->FallingSides.end(), side) == source->FallingSides.end()) {
      continue;
    }
    if (CanMove(source, side)) return true;
    const bool hasPath = HasPath(source, side);
    if (hasPath && (source->Chip() || source->IsGenerator)) return true;
    for (const Side diagonal : _diagonalMap) {
      const Slot* feeder = (*source)[SideExtension::OppositeSide(diagonal)];
      if (feeder && CanMove(feeder, diagonal)) return true;
    }
    if (hasPath) return CanBeOccupiedFrom(source, visited);
  }
  return false;
}

void Falling::MakeAMoveToSlot(Slot& slot, Side fallingSlotSide) {
  Side side = fallingSlotSide;
  if (side == slot.LastFallingSide && IsDiagonal(side)) {
    const Side mirror = MirrorLeftRight(side);
    if (CanMove(&slot, mirror)) side = mirror;
  }
  AChip* chip = slot.Chip();
  Slot* target = slot[side];
  target->SetChip(chip);
  MarkPath(*chip, target, &slot);
  if (!chip->Falling()) chip->SetFalling(true);
  slot.LastFallingSide = side;
}

void Falling::MarkPath(AChip& chip, Slot* slot, Slot* prevSlot) {
  if (!slot || slot->ExpectedChip) return;
  if (ABlock* block = prevSlot ? prevSlot->Block.Get() : nullptr) {
    slot->AttachContent(block);
    prevSlot->DetachContent(block);
  }
  for (const Side side : slot->FallingSides) {
    Slot* neighbour = (*slot)[side];
    if (!neighbour || neighbour->Chip()) return;
    neighbour->ExpectedChip = &chip;
    MarkPath(chip, neighbour, slot);
  }
}

}  // namespace ember
