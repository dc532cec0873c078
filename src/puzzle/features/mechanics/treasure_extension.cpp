/*
 * Runs the treasures of a level: reads them into a state object, lays a picture for each and
 * reacts as their blockers are destroyed. A destroyed blocker makes the state look at the board
 * again through a test supplied here. When the state reports a treasure freed, the sound and the
 * picture's closing animation play. `Setup` subscribes to both events and `OnKill` takes the
 * subscriptions back.
 */
#include "puzzle/features/mechanics/treasure_extension.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/engine_log.h"
#include "engine/scene/scene_fields.h"
#include "foundation/log.h"
#include "puzzle/board/animation/content_sound.h"
#include "puzzle/board/contents/slot_content.h"
#include "puzzle/board/field/field_assistant.h"
#include "puzzle/board/level/level_design.h"
#include "puzzle/board/pool/content.h"
#include "puzzle/board/project.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/board/slots/slot_manager.h"
#include "puzzle/features/goals/free_treasure_goal.h"
#include "puzzle/features/mechanics/treasure_item_view.h"

namespace ember {

void TreasureExtension::Describe(Fields& fields) {
  ALevelExtension::Describe(fields);
  fields("Sound", Sound);
}

void TreasureExtension::Setup(LevelExtensionInfo& info) {
  if (!Sound) Sound = GetNode().Get<ContentSound>();
  if (ContentSound* sound = Sound.Get()) sound->Inject(RunTimeData.Get());
  // A fresh state for each setup, made before the early return below, so that it exists even for a
  // level without parameters. Such a level gets no pictures and no subscriptions.
  _treasureState = std::make_shared<ember::TreasureState>();
  if (info.levelParameters.empty()) return;
  const LevelParameter* record = info.Parameter(TreasureKey, false);
  const SessionInfo* session = Current();
  const std::string source = session ? session->Design().Name : std::string("a level");
  if (!record) EngineLog::Warning(fmt::format("The treasures of {} are not given, so it has none", source));
  // A missing record is read as an empty JSON object, so both cases take the same path.
  _treasureState->Parse(
      TreasureDescription::Read(record ? std::string_view(record->Text) : std::string_view("{}"), source));
  PlacePictures();
  _treasureState->TreasureFreed.Add(this, &TreasureExtension::OnTreasureFreed);
  Project::OnSlotContentDestroyed->Add(this, &TreasureExtension::OnSlotContentDestroyed);
}

void TreasureExtension::PlacePictures() {
  TreasureViews.clear();
  for (const TreasureState::State& entry : _treasureState->Cache) {
    const Vec2i size = entry.Item.Size;
    const std::string name = TreasureItemView::TemplateName(size);
    Log::Message(fmt::format("Create treasure: ({}, {}): {} ", size.x, size.y, name));
    // The prefab is looked up first, so `Emit` is called only for a name that has one.
    auto* view = Content().GetPrefab(name) ? Content().Emit<TreasureItemView>(name) : nullptr;
    const Slot* cell = SlotManager().All.Get(entry.Item.Position);
    if (!view || !cell) {
      // The treasure still counts; it is only not seen.
      EngineLog::Warning("The board has no picture " + name + " for a treasure");
      continue;
    }
    Node& node = view->GetNode();
    node.SetActive(true);
    if (Node* folder = FieldAssistant().SceneFolder.Get()) node.SetParent(folder, Keep::WorldPlace);
    // Centred on its cells, so that it grows about its middle when it is freed.
    const Vec3 place = cell->GetNode().Position();
    // The position is the lower-left cell, so the middle lies half a cell further for each cell
    // beyond the first. A 2x2 moves by half a `SlotOffset` both ways, a 1x2 only upwards, a 1x1
    // not at all.
    const Vec2 toMiddle = Vec2(size - Vec2i(1, 1)) * (Project::Settings().SlotOffset / 2);
    node.SetPosition({place.x + toMiddle.x, place.y + toMiddle.y, 0});
    TreasureViews.emplace_back(entry.Item, view);
  }
}

void TreasureExtension::OnSlotContentDestroyed(ASlotContent& content) {
  if (!content.TreasureBlocker) return;
  // Used for the log alone; (-1, -1) stands for a content that has no last position.
  const Vec2i cell = content.LastSlotPosition.value_or(Vec2i(-1, -1));
  Log::Message(fmt::format("Destroy treasure blocker at ({}, {}) for {}", cell.x, cell.y, content.GetNode().name));
  const ember::SlotManager& slots = SlotManager();
  // The state is not told which cell changed: it gets a test that reads the board as it is now. A
  // position without a slot counts as uncovered.
  _treasureState->Reveal([&slots](Vec2i position) {
    const Slot* slot = slots.All.Get(position);
    return slot && slot->HasTreasureBlocker();
  });
}

void TreasureExtension::OnTreasureFreed(const TreasureItem& item) {
  if (ContentSound* sound = Sound.Get()) sound->Play(kFoundSound);
  // Position and size together identify the picture, as no two treasures share a cell. One without
  // a picture is not in the list, and the sound has played all the same.
  const auto found = std::ranges::find(TreasureViews, item, &std::pair<TreasureItem, Ref<TreasureItemView>>::first);
  if (found != TreasureViews.end() && found->second) found->second->PlayDie();
}

bool TreasureExtension::IsCompatibleWithGoal(const ALevelGoal& goal) const {
  return dynamic_cast<const FreeTreasureGoal*>(&goal) != nullptr;
}

void TreasureExtension::OnKill() {
  ALevelExtension::OnKill();
  // This event does not belong to the extension, so a subscription left behind would still call it
  // after its kill.
  Project::OnSlotContentDestroyed->Remove(this, &TreasureExtension::OnSlotContentDestroyed);
  // The state is null when the extension is killed without ever having been set up.
  if (_treasureState) _treasureState->TreasureFreed.RemoveAll(this);
  TreasureViews.clear();
}

}  // namespace ember
