/// The story as it is authored: a quest for each day, cut into tasks. A task is a row of the quest window, and the
/// scene that plays once it is paid for.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset_pack.h"
#include "engine/data/fields.h"
#include "town/quests/actions/quest_post_action_description.h"

namespace ember {

/// Flags. In data: a name, a list of names, or their sum.
enum class QuestType {
  /// A flag like the others, with no effect. A task without flags has 0.
  None = 1,
  /// Starts by itself when its conditions hold.
  AutoStart = 2,
  Notify = 4,
  /// Has no row, and does not count towards the day's progress.
  InvisibleInQuestWindow = 8,
  /// Starts by itself once the player has reached `WaitLevel`.
  WaitLevel = 16,
  /// Does not start by itself while a task that must be paid for is active.
  WaitForAlone = 32,
  /// Starts by itself only while `ActiveQuestNeed` is active.
  QuestInActiveList = 64,
  /// Starts by itself only at exactly the level `StrongMatch3Level`.
  StrongMatch3Level = 128,
};

constexpr QuestType operator|(QuestType a, QuestType b) {
  return static_cast<QuestType>(static_cast<int>(a) | static_cast<int>(b));
}

template <>
struct FieldType<QuestType> {
  static void Read(QuestType& type, const Json& json, Reader& reader);
  static Json Write(QuestType type) { return static_cast<int>(type); }
};

struct QuestTaskDescription {
  /// Unique among all quests and tasks.
  std::string Id;
  int RequiredStars = 0;
  std::string TitleId;
  std::string DescriptionId;
  std::string IconId;
  QuestType Type{};
  /// The tasks that must be completed before this one starts by itself.
  std::vector<std::string> RequiredQuestsForAutoStart;
  /// The stages of one row in order, this task among them; or none.
  std::vector<std::string> LinkedTasks;
  int WaitLevel = 0;
  std::string ActiveQuestNeed;
  int StrongMatch3Level = 0;
  QuestPostActions PostActions;

  bool Has(QuestType flag) const { return (Type | flag) == Type; }
  std::string ToString() const;
  void Describe(Fields& fields);
};

struct QuestDescription {
  std::string Id;
  /// The `QuestCollectionID` of its day.
  std::string ChapterId = "Default";
  /// The art of the quest window.
  std::string IconId;
  /// In the order in which they are shown.
  std::vector<std::shared_ptr<const QuestTaskDescription>> Tasks;

  void Describe(Fields& fields);
  void AfterRead() const;
};

class QuestCollectionDescription final {
 public:
  const std::vector<std::shared_ptr<const QuestDescription>>& AllQuests() const { return _quests; }

  void Describe(Fields& fields);

 private:
  std::vector<std::shared_ptr<const QuestDescription>> _quests;
};

/// The file of one day.
class QuestDescriptionCollectionAsset final : public DataAsset {
 public:
  QuestCollectionDescription Quests;

  /// The only one that counts; null when there is none.
  std::shared_ptr<const QuestDescription> FirstQuest() const;

  void Describe(Fields& fields) override;
};

}  // namespace ember
