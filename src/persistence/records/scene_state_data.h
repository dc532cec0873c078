/// The saved town: the variant of each building, the garbage that was cleared, and the scenes that were opened.
///
/// A building's state and the list of opened scenes are shared with their components, so what is changed through a
/// component is what gets saved. Use `CloneFields` for a copy that shares nothing.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ember {

class Fields;

struct BuildingStateData {
  static constexpr const char* InvalidId = "_invalid";

  std::string BuildingId = InvalidId;
  /// The template of the chosen variant.
  std::string PrefabId = InvalidId;

  void Describe(Fields& fields);
};

class AllBuildingStateData final {
 public:
  int Count() const { return static_cast<int>(Values.size()); }
  /// Goes to the end, and an earlier state of the same building is dropped.
  void Add(std::shared_ptr<BuildingStateData> state);

  auto begin() const { return Values.begin(); }
  auto end() const { return Values.end(); }

  void Describe(Fields& fields);
  void AfterRead() { std::erase(Values, nullptr); }

  /// None is null.
  std::vector<std::shared_ptr<BuildingStateData>> Values;
};

struct GarbageStateData {
  std::string GarbageSceneObjectId;

  void Describe(Fields& fields);
};

class AllGarbageStateData final {
 public:
  bool HasId(std::string_view sceneObjectId) const;
  void Hide(const std::string& sceneObjectId);

  void Describe(Fields& fields);

 private:
  std::vector<GarbageStateData> _values;
};

struct SceneStateData {
  AllBuildingStateData Buildings;
  ember::AllGarbageStateData AllGarbageStateData;
  /// Never null.
  std::shared_ptr<std::vector<std::string>> OpenedScene = std::make_shared<std::vector<std::string>>();
  std::string ActiveScene;

  /// Corrects a building id that old saves have with a blank at its end.
  void MigrateBuildings();

  void Describe(Fields& fields);
};

}  // namespace ember
