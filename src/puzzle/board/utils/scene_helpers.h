/// Small components of the puzzle scene: scene objects found by tag, a scale that follows the screen's aspect, and a
/// sorting layer set from data.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/run_local.h"
#include "engine/graphics/sorting_layer.h"
#include "engine/scene/behaviour.h"

namespace ember {

/// Registers its node under `tag`, to be found without walking the scene.
class ObjectTag final : public Behaviour {
 public:
  std::string tag;

  /// Registers every tag below the active scene's roots, inactive ones included. The tags of a scene that is read
  /// from its file register themselves, so this is only for trees made otherwise.
  static void Initialize();
  void Add();
  void Remove();

  /// A copy of the list; empty for an unknown tag.
  static std::vector<Node*> Get(std::string_view tag);
  static Node* GetFirst(std::string_view tag);
  /// Drawn with the level's seeded generator, so the draw is part of a replay.
  static Node* GetRandom(std::string_view tag);

  void Describe(Fields& fields) override;

 private:
  void OnBuilt() override;
  void OnDestroy() override { Remove(); }

  static inline RunLocal<std::map<std::string, std::vector<Ref<Node>>, std::less<>>> Objects;
  std::string _tag;
};

/// Shrinks its node on screens narrower than the design's aspect; wider ones leave it at scale 1.
class ReScaleTarget final : public Behaviour {
 public:
  float xBaseResolution = 1920;
  float yBaseResolution = 1080;

  void Describe(Fields& fields) override;

 private:
  void OnStart() override;
};

struct SortingLayerAndOrder {
  SortingLayerAndOrder() = default;
  SortingLayerAndOrder(SortingLayer layerID, int order) : layerID(layerID), order(order) {}

  /// The layer; in data, its name.
  SortingLayer layerID;
  int order = 0;

  void Describe(Fields& fields);
};

/// Gives one picture on its node, chosen by its kind, a sorting layer and order.
class SetSortingLayer final : public Behaviour {
 public:
  enum class SortingLayerType { Mesh = 0, Particle = 1, Trail = 2, Sprite = 3 };

  SortingLayerType type = SortingLayerType::Mesh;
  SortingLayerAndOrder sorting;

  void Refresh();
  void Describe(Fields& fields) override;

 private:
  void OnStart() override { Refresh(); }
};

}  // namespace ember
