/// How far the story has come: the quests on offer and those that are done.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace ember {

class Fields;

class ActiveQuestsStateData final {
 public:
  bool IsCompleted(std::string_view questId) const { return _completedHashSet.contains(questId); }
  int CompletedCount() const { return static_cast<int>(_compeleted.size()); }
  /// In the order of completion.
  const std::vector<std::string>& CompletedIds() const { return _compeleted; }
  /// Ignores an empty id.
  void MarkComplete(const std::string& questId);
  void RemoveFromCompleted(std::string id);

  /// Old saves spell some ids with the Cyrillic letter that looks like a C. Returns whether there were any.
  bool MigrateTranslit();

  /// Where the player's newest active quest lies in the story; -1 when there is none. The video quest has no chapter
  /// and no local day.
  static int GetGlobalDay();
  static int GetChapter();
  static int GetLocalDay();

  void Describe(Fields& fields);
  void AfterRead();

  /// The task that was completed last; never the video quest.
  std::string LastCompleted;
  /// The active quests, oldest first.
  std::vector<std::string> QuestIds;

 private:
  /// The same ids twice: in the order of completion, and for looking up.
  std::vector<std::string> _compeleted;
  std::set<std::string, std::less<>> _completedHashSet;
};

}  // namespace ember
