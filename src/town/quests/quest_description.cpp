/*
 * Ties the authored story to its field names in data, from the day's asset through quests and
 * tasks down to the post actions. Beyond plain fields it reads task flags in several notations and
 * refuses quests with an empty task slot.
 */
#include "town/quests/quest_description.h"

#include <algorithm>

#include "engine/data/field_types.h"
#include "foundation/authoring_markers.h"

namespace ember {

// An unknown name throws, while a number is cast as it is, without a check against the named
// flags.
void FieldType<QuestType>::Read(QuestType& type, const Json& json, Reader& reader) {
  if (json.IsArray()) {
    std::vector<QuestType> flags;
    ReadValue(flags, json, reader);
    // Cleared first, so that flags held before do not mix in and an empty list gives 0. AutoStart
    // and WaitLevel in a list give 2 | 16 = 18, the same as the number 18.
    type = {};
    for (const QuestType flag : flags) type = type | flag;
  } else if (json.IsString()) {
    const std::optional<QuestType> flag = ParseEnum<QuestType>(json.AsString());
    if (!flag) throw DataError(fmt::format("QuestType has no value \"{}\"", json.AsString()));
    type = *flag;
  } else {
    type = static_cast<QuestType>(json.AsInteger());
  }
}

std::string QuestTaskDescription::ToString() const {
  std::string actions = "\n";
  // A null action is tolerated here and leaves a blank line.
  for (const auto& action : PostActions) actions += "\n" + (action ? action->ToString() : "");
  return fmt::format("Quest task desc: {0} Stars: {1} TitleId {2}, IconId: {3}, Post Actions: {4}", Id, RequiredStars,
                     TitleId, IconId, actions);
}

void QuestTaskDescription::Describe(Fields& fields) {
  fields("Id", Id);
  fields("RequiredStars", RequiredStars);
  fields("TitleId", TitleId, LocalizationKeyAttribute{});
  fields("DescriptionId", DescriptionId, LocalizationKeyAttribute{});
  fields("IconId", IconId, SpriteObjectAttribute{});
  fields("Type", Type);
  fields("RequiredQuestsForAutoStart", RequiredQuestsForAutoStart, QuestTaskAttribute{});
  fields("LinkedTasks", LinkedTasks, QuestTaskAttribute{});
  fields("WaitLevel", WaitLevel);
  fields("ActiveQuestNeed", ActiveQuestNeed, QuestTaskAttribute{});
  fields("StrongMatch3Level", StrongMatch3Level);
  fields("PostActions", PostActions);
}

void QuestDescription::Describe(Fields& fields) {
  fields("Id", Id);
  fields("ChapterId", ChapterId);
  fields("IconId", IconId, SpriteObjectAttribute{});
  fields("Tasks", Tasks);
}

// Rejecting null tasks while reading lets QuestHelper::ParseDescription dereference each task
// without a check.
void QuestDescription::AfterRead() const {
  if (std::ranges::count(Tasks, nullptr) > 0) throw DataError("a task cannot be null");
}

void QuestCollectionDescription::Describe(Fields& fields) { fields("_quests", _quests); }

std::shared_ptr<const QuestDescription> QuestDescriptionCollectionAsset::FirstQuest() const {
  return Quests.AllQuests().empty() ? nullptr : Quests.AllQuests().front();
}

void QuestDescriptionCollectionAsset::Describe(Fields& fields) { fields("Quests", Quests); }

}  // namespace ember
