/*
 * Turns a level record into a grid of slots and contents, and makes the contents that are added to
 * it later. CreateField is a coroutine with a fixed order of stages: leftovers of the last board
 * are cleared, the spawn limiters made, the full grid laid out, the listed cells filled, the
 * extensions set up, and the board shuffled if it offers no move. Add picks the cell and deals
 * with its occupant, then leaves the making to CreateNewContent. Both building and play offer
 * colourless contents to the same limiters.
 */
#include "puzzle/board/field/field_assistant.h"

#include <algorithm>
#include <map>

#include <fmt/core.h>

#include "engine/core/engine_log.h"
#include "engine/core/error.h"
#include "engine/core/type_name.h"
#include "engine/scene/scene_fields.h"
#include "puzzle/board/contents/block.h"
#include "puzzle/board/contents/chip.h"
#include "puzzle/board/contents/content_interfaces.h"
#include "puzzle/board/level/level_design.h"
#include "puzzle/board/level/level_extension.h"
#include "puzzle/board/pool/content.h"
#include "puzzle/board/pool/runtime_content_manager.h"
#include "puzzle/board/project.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/board/slots/slot_manager.h"
#include "puzzle/board/utils/delayed_access.h"
#include "puzzle/board/utils/utils.h"
#include "puzzle/features/blockers/crypt_extension.h"
#include "puzzle/features/blockers/jar_of_jam_extension.h"
#include "puzzle/features/bombs/simple_chip.h"
#include "puzzle/features/generation/probability/probability_runtime.h"
#include "puzzle/features/mechanics/anti_gravitation.h"
#include "puzzle/features/mechanics/dough_chip.h"
#include "puzzle/features/mechanics/dough_spawner.h"
#include "puzzle/features/mechanics/dynamicly_visible_slot.h"
#include "puzzle/features/mechanics/ingredient_holder.h"
#include "puzzle/features/mechanics/teleport.h"
#include "puzzle/rules/destroy/destroys_execution_order.h"
#include "puzzle/rules/pipeline/level_rule.h"
#include "puzzle/rules/random/m3_random.h"
#include "puzzle/rules/spawn/generation_limiter.h"
#include "puzzle/ui/colors/real_colors.h"

namespace ember {
namespace {

constexpr float kDefaultChipWeight = 0.1f;
constexpr const char* kSceneFolderName = "SceneFolder";
constexpr const char* kDefaultChipName = "SimpleChip";

}  // namespace

FieldAssistant::FieldAssistant() = default;
FieldAssistant::~FieldAssistant() = default;

void FieldAssistant::Describe(Fields& fields) {
  Match3Root::Describe(fields);
  fields("SceneFolder", SceneFolder);
  fields("fieldLogicDelay", fieldLogicDelay);
}

void FieldAssistant::OnDestroy() {
  // A level left in mid-cascade leaves contents waiting in their destroy stages: the next board starts without them.
  DestroysExecutionOrder::Clear();
}

void FieldAssistant::EnsureSceneFolder() {
  // A folder that still stands is kept, so repeated calls change nothing. RemoveField clears the
  // reference, which makes the next build start with a new folder.
  if (SceneFolder) return;
  Node& folder = Node::Create(kSceneFolderName, &GetNode());
  Utils::Reset(folder);
  SceneFolder = folder;
}

Routine FieldAssistant::CreateField() {
  EnsureSceneFolder();
  // This reference and the loops over its cells and extensions stay alive across the waits below,
  // so the record must not go away, nor these lists be resized, until the routine has ended.
  LevelDesign& design = Current()->Design();
  // The cells that waited to appear, and what the dough reaction was to skip, belong to the board that went.
  DynamiclyVisibleSlot::ActiveDynamicVisibleSlots->clear();
  *DoughChip::Crushed = false;
  *DoughSpawner::SkipNextSpawn = false;
  // So do the jars and crypts that waited for chips.
  JarOfJamExtension::Jars->reset();
  CryptExtension::Crypts->clear();
  if (design.LevelProbabilityInfo.Probabilities.empty()) {
    EngineLog::Warning("Incorrect default probabilities fill with default. Fill with default");
    design.LevelProbabilityInfo = *GetDefaultProbabilityInfoForWholeColors();
  }
  MainProbabilityRuntime = std::make_unique<ProbabilityRuntime>(design.LevelProbabilityInfo, &design);
  // The limiters must exist before the first content is made, because CreateAuthoredContent offers
  // them each colourless one. Made later, they would miss the contents the level starts with.
  AddSpawnLimiters(design, design.LevelProbabilityInfo);
  DelayedAccess gate(kBuildTimeSlice, false);

  ember::SlotManager& slots = SlotManager();
  slots.All.Clear();
  slots.AllActive.Clear();
  const std::map<std::string, ASlotContent*, std::less<>> templates = TemplateMap();
  CreateSlots();
  slots.InitializeAll();

  for (const SlotSettings& cell : design.slots) {
    Slot* slot = slots.All.Get(cell.Position);
    // A record from a download may name a cell off the board, or one cell twice: the first one counts.
    if (!slot || slot->IsActiveSlot) {
      EngineLog::Warning(fmt::format("The level {} names the cell ({}, {}) {}", design.Name, cell.Position.x,
                                     cell.Position.y, slot ? "twice" : "off the board"));
      continue;
    }
    // This is also the mark by which the check above knows a cell that is named a second time. It
    // works because CreateSlots sets the flag to false on the whole grid.
    slot->IsActiveSlot = true;
    for (const SlotContent& entry : cell.Content) {
      const auto found = templates.find(entry.name);
      // An entry whose name has no template is passed over without a warning, and the rest of the
      // cell is still filled.
      if (found == templates.end()) continue;
      CreateAuthoredContent(*found->second, *slot, cell, entry);
      if (gate.GetAccess()) co_await NextFrame{};
    }
  }

  // Two passes, so that each slot has its final active state before the first border is applied
  // and no border is worked out beside a neighbour still waiting for its state.
  for (const auto& [position, slot] : slots.All) slot->ChangeActive(slot->IsActiveSlot, false);
  for (const auto& [position, slot] : slots.All) slot->ApplyBorders();
  Center();

  // The gravity map comes first: walls, teleports and the other features read the cells' falling sides.
  MoveGravityMapToFront(design.extensions);
  for (LevelExtensionInfo& info : design.extensions) {
    // The gate is asked only once an extension has really been made, so a record without a prefab
    // never costs a frame.
    if (TryCreateAndSetupExtension(info) && gate.GetAccess()) co_await NextFrame{};
  }

  LevelRule& rule = Current()->Rule();
  // This check waits for the extensions because they can change which swaps are possible, as a
  // wall does by locking a side.
  if (!rule.HasMovesOrSolutions()) rule.Shuffle(true, kBuildShuffleTries);
  IngredientHolder::PlaceHoldersInGravityDirection(SlotManager());
  Teleport::RotateInGravityDirection(*RuntimeContentManager());
}

void FieldAssistant::MoveGravityMapToFront(std::vector<LevelExtensionInfo>& extensions) {
  const auto isGravityMap = [](const LevelExtensionInfo& info) {
    return info.prefab && info.prefab.Root().Get<AntiGravitation>() != nullptr;
  };
  const auto found = std::ranges::find_if(extensions, isGravityMap);
  // Rotating just the range up to and including the found record moves it to the front and keeps
  // the others in order: a, b, G, c becomes G, a, b, c. A level without such a record is left as
  // it is.
  if (found != extensions.end()) std::rotate(extensions.begin(), found, found + 1);
}

// Level records refer to templates by name alone, so two templates with one name would make the
// choice ambiguous; the build stops with an EngineError instead. The map holds plain pointers to
// the catalogue's prefabs and owns nothing.
std::map<std::string, ASlotContent*, std::less<>> FieldAssistant::TemplateMap() {
  std::map<std::string, ASlotContent*, std::less<>> templates;
  for (ASlotContent* content : Content().GetPrefabList<ASlotContent>()) {
    if (!templates.emplace(content->GetNode().name, content).second) {
      throw EngineError("Two content templates are named " + content->GetNode().name);
    }
  }
  return templates;
}

void FieldAssistant::CreateSlots() {
  Slot* prefab = Content().GetPrefab<Slot>(std::function<bool(const Slot&)>{});
  if (!prefab) throw EngineError("The content catalogue has no slot template");
  const float offset = Project::Settings().SlotOffset;
  for (int x = 0; x < MaxWidth; ++x) {
    for (int y = 0; y < MaxHeight; ++y) {
      Slot& slot = *Content().Emit<Slot>(&prefab->GetNode(), true);
      Node& node = slot.GetNode();
      node.name = fmt::format("Slot_{}x{}", x, y);
      node.SetParent(SceneFolder.Get(), Keep::LocalPlace);
      // The added half puts a node in the middle of its cell. With an offset of 1, cell (0, 0)
      // lies at (0.5, 0.5) and cell (8, 8) at (8.5, 8.5), measured from the folder.
      node.SetLocalPosition({(static_cast<float>(x) + 0.5f) * offset, (static_cast<float>(y) + 0.5f) * offset, 0});
      slot.Position = {x, y};
      slot.IsActiveSlot = false;
      SlotManager().All.Set({x, y}, slot);
    }
  }
}

void FieldAssistant::CreateAuthoredContent(ASlotContent& prefab, Slot& slot, const SlotSettings& cell,
                                           const SlotContent& entry) {
  ASlotContent* content = Content().Emit<ASlotContent>(&prefab.GetNode());
  if (!content) return;
  SlotContent settings = entry;
  // Setup runs before ApplyContentSettings, so the settings reach a content that already has its
  // slot and size.
  content->Setup(slot, settings.RectangularSize());
  if (INeedToBeSetup* needsSetup = content->NeedsSetup()) {
    // The settings are looked up in the cell's record by the content's node name; the entry itself
    // serves when that finds nothing.
    const SlotContent* first = cell.GetSlotContent(content->GetNode().name);
    needsSetup->ApplyContentSettings(slot, first ? *first : entry);
  }
  if (!content->Colored()) RegisterForLimiters(*content);
}

// Contents are parented to slot nodes under the folder, so they are killed while those nodes still
// exist. Destroying the folder first would take the slots away beneath them.
void FieldAssistant::RemoveField() {
  if (ember::RuntimeContentManager* contents = RuntimeContentManager()) contents->KillEverything();
  if (SceneFolder) SceneFolder->Destroy();
  SceneFolder = nullptr;
}

void FieldAssistant::Center() {
  const SlotMap& active = SlotManager().AllActive;
  if (active.IsEmpty() || !SceneFolder) return;
  // Both corners start beyond the opposite end of the grid, so the first active cell replaces them
  // and no starting value survives.
  Vec2i low{MaxWidth, MaxHeight};
  Vec2i high{-1, -1};
  for (const auto& [position, slot] : active) {
    low = glm::min(low, position);
    high = glm::max(high, position);
  }
  const int lastCell = MaxWidth - 1;
  // Active columns 0 to 4 give a shift of (8 - 4 - 0) / 2 = 2. The cast comes before the division
  // to keep halves: columns 0 to 7 give 0.5, which whole numbers would cut to 0.
  const Vec3 shift{static_cast<float>(lastCell - high.x - low.x) / 2, static_cast<float>(lastCell - high.y - low.y) / 2,
                   0};
  SceneFolder->SetPosition(SceneFolder->Position() + shift);
}

// Returns false when the record has no prefab or none could be emitted, and then Extensions stays
// unchanged. An extension joins that list only after its Setup has run.
bool FieldAssistant::TryCreateAndSetupExtension(LevelExtensionInfo& info) {
  if (!info.prefab) return false;
  auto* extension = Content().Emit<ALevelExtension>(&info.prefab.Root(), true);
  if (!extension) return false;
  extension->Setup(info);
  Extensions.emplace_back(extension);
  return true;
}

void FieldAssistant::RegisterForLimiters(ASlotContent& content) {
  for (const std::unique_ptr<GenerationLimiter>& limiter : Limiters) {
    // The first limiter to accept ends the search, so a content is registered with one limiter at
    // most, and the order of the list decides which.
    if (limiter->TryRegisterUncoloredContent(content)) return;
  }
}

void FieldAssistant::AddSpawnLimiters(const LevelDesign& design, const LevelProbabilityInfo& table) {
  // Limits are replaced and not added to, so a second call leaves nothing of the earlier table.
  Limiters.clear();
  for (const ChipProbabilityInfo& entry : table.Probabilities) {
    for (const ItemColor color : design.colorsToGenerate) {
      // The limits are indexed by the colour's number: a downloaded level may name a colour that has none.
      if (!ItemColorUtils::IsPhysicalColor(color)) {
        EngineLog::Warning(fmt::format("The level {} plays the colour {}, which is no colour of the board", design.Name,
                                       static_cast<int>(color)));
        continue;
      }
      const int min = entry.MinAt(static_cast<int>(color));
      const int max = entry.MaxAt(static_cast<int>(color));
      // A pair without a real limit needs no limiter: a minimum of 0 with a maximum of 0 is
      // skipped, while 0 with 5, or 2 with 0, gets one.
      if (min <= 0 && max < 1) continue;
      auto* chip = Content().GetPrefab<AChip>(entry.ChipName);
      if (!chip) {
        EngineLog::Warning("The chip table names no chip template " + entry.ChipName);
        continue;
      }
      // A chip without colour counts for one colour alone: a limit in another would count nothing, and a least number
      // there would have the board drop that chip for ever.
      if (!chip->Colored() && color != GenerationLimiter::ColorOfUncolored) {
        EngineLog::Warning(fmt::format("The level {} limits {} in the colour {}, which a chip without colour never has",
                                       design.Name, entry.ChipName, EnumName(color)));
        continue;
      }
      Limiters.push_back(std::make_unique<GenerationLimiter>(*chip, color, min, max));
    }
  }
}

// The three lists have one entry for each colour, since they are read by the colour's number. The
// limits are all 0, so AddSpawnLimiters makes no limiter from this table.
std::shared_ptr<LevelProbabilityInfo> FieldAssistant::GetDefaultProbabilityInfoForWholeColors() {
  auto table = std::make_shared<LevelProbabilityInfo>();
  ChipProbabilityInfo entry(kDefaultChipName);
  const auto colors = static_cast<std::size_t>(RealColors::GetColorsCount());
  entry.Probabilities.assign(colors, kDefaultChipWeight);
  entry.MinOnField.assign(colors, 0);
  entry.MaxOnField.assign(colors, 0);
  table->Probabilities.push_back(std::move(entry));
  return table;
}

ItemColor FieldAssistant::GetRandomColorFromChipsOnTheField() {
  std::vector<ItemColor> present;
  for (const ItemColor color : Current()->Design().colorsToGenerate) {
    if (SlotManager().CountActive<SimpleChip>(color) > 0) present.push_back(color);
  }
  // Red is returned without a draw when no listed colour has a plain chip on the active cells, so
  // the list handed to the generator is never empty.
  return present.empty() ? ItemColor::Red : M3Random::RandomElement(present);
}

// Putting contents into cells.

ASlotContent* FieldAssistant::CreateNewContent(ASlotContent* reference, Slot* slot, Vec3 positionOffset,
                                               ItemColor color) {
  if (!slot) return nullptr;
  if (!reference) {
    EngineLog::Error("Reference is null!");
    return nullptr;
  }
  ASlotContent* content = Content().Emit<ASlotContent>(*reference);
  if (!content) return nullptr;
  if (IColored* colored = content->Colored()) {
    colored->SetWasPainted(false);
    ASlotContent::Repaint(*content, color);
  } else {
    RegisterForLimiters(*content);
  }
  // Read before the new content is attached, while the slot still names the chip it had. A chip
  // there, perhaps still on its way, passes on its own place and positionOffset is ignored; the
  // offset counts only in a cell without a chip.
  const Vec3 position = slot->Chip() ? slot->Chip()->GetNode().Position() : slot->GetNode().Position() + positionOffset;
  content->GetNode().SetPosition(position);
  slot->AttachContent(content);
  content->GetNode().SetParent(&slot->GetNode(), Keep::WorldPlace);
  // Keeping the world place while changing the parent can alter the local scale, so it is set back
  // to 1 afterwards.
  content->GetNode().SetLocalScale({1, 1, 1});
  content->SetSlot(slot);
  if (content->NeedsSetup()) content->Setup(*slot, content->RectangularSize());
  return content;
}

std::vector<Slot*> FieldAssistant::CandidatesFor(const ASlotContent& reference) {
  const bool isChipOrBlock = dynamic_cast<const AChip*>(&reference) || dynamic_cast<const ABlock*>(&reference);
  const auto* modifier = dynamic_cast<const ASlotModifier*>(&reference);
  std::vector<Slot*> candidates;
  for (const auto& [position, ref] : SlotManager().AllActive) {
    Slot* slot = ref.Get();
    if (!slot) continue;
    // A chip or block may only replace a default chip in a cell without a block. An empty cell is
    // no candidate.
    if (isChipOrBlock && (slot->Block || !slot->Chip() || !slot->Chip()->DefaultContent())) continue;
    // The exact dynamic type is compared, so a cell is refused only if it already holds a modifier
    // of the same class; a base class or a sibling does not count.
    if (modifier && slot->CheckModifier(
                        [modifier](const ASlotModifier& present) { return typeid(present) == typeid(*modifier); })) {
      continue;
    }
    candidates.push_back(slot);
  }
  return candidates;
}

ASlotContent* FieldAssistant::Add(ASlotContent* reference, Slot* slot, ItemColor color, bool killContent) {
  if (!slot && reference) slot = M3Random::RandomElement(CandidatesFor(*reference));
  if (!slot) return nullptr;

  ASlotContent* occupant = nullptr;
  if (AsChip(reference)) {
    occupant = slot->Chip();
  } else if (AsBlock(reference)) {
    occupant = slot->Block.Get();
  } else if (AsCover(reference)) {
    occupant = slot->Cover.Get();
  }
  // One whose destruction is under way goes only once the new content stands in its cell, so that whoever waits for
  // the cell to clear, such as a bee, hears of it and finds what took its place.
  Ref<ASlotContent> interrupted;
  if (occupant) {
    // Unknown means that the newcomer takes the occupant's colour, even when the occupant is not
    // to be killed. It is read here because the occupant may be gone a few lines further down.
    if (color == ItemColor::Unknown && occupant->Colored()) color = occupant->Colored()->Color();
    if (killContent) {
      // The goals count a content as it announces its destruction, once.
      if (!occupant->InstantKill && !occupant->HasAnnouncedDestruction()) {
        Project::OnSlotContentPrepareToDestroy->Raise(*occupant);
      }
      if (occupant->IsDestroying()) {
        interrupted = occupant;
      } else {
        occupant->Kill();
      }
    }
  }
  ASlotContent* added = CreateNewContent(reference, slot, {0, 0, 0}, color);
  // The weak reference is asked again because making the new content may already have ended the
  // old one; in that case there is nothing left to finish.
  if (ASlotContent* going = interrupted.Get()) going->EndDestroyingNow();
  return added;
}

}  // namespace ember
