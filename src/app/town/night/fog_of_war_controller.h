/// The fog over the parts of the town that the player has yet to reach. Its stage only rises, location by location,
/// and is kept in the player's data.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/run_local.h"
#include "engine/graphics/sprite_ref.h"
#include "engine/scene/behaviour.h"

namespace ember {

class SpriteRenderer;

class FogOfWarController final : public Behaviour {
 public:
  static constexpr std::string_view FogOfWarKey = "FogOfWarIndex";
  /// The controller made last; the characters reach the fog through it.
  static inline RunLocal<Ref<FogOfWarController>> SharedInstance;

  Ref<SpriteRenderer> currentFogOfWar;
  /// The same fog in the night's picture of the lights, dark, so that a lamp under the fog does not shine through it.
  /// It shows the mask that the fog shows.
  Ref<SpriteRenderer> lightShade;
  /// What a new player starts with.
  int currentFogIndex = 0;

  /// The stage that a location's scene needs; 0 for a name it does not know.
  static int StageOf(std::string_view sceneName);

  /// Raises the stage to that of the location, never lowers it, and shows the fog.
  void SetCurrentFogFromSceneId(std::string_view sceneName);
  /// Sets the stage, shows its mask and stores it.
  void UpdateFogOfWarState(int index);
  void SaveFogIndexToPrefs() const;

  void Describe(Fields& fields) override;

 private:
  void OnBuilt() override;
  void OnCreate() override;
  void ShowMask();

  /// One for each stage; a stage past the last shows the last.
  std::vector<SpriteRef> _fogOfWarSpriteMasks;
};

}  // namespace ember
