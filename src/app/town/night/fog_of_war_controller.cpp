/*
 * Keeps the fog's stage, the mask on screen and the stored value in step. On creation a stored
 * stage replaces the one from the scene before the mask is shown. Later a location's name is
 * turned into a stage, and only a higher one goes on to be set, shown and saved.
 */
#include "app/town/night/fog_of_war_controller.h"

#include <algorithm>
#include <array>
#include <utility>

#include "ecs/contexts.h"
#include "ecs/contexts/player_data_context.h"
#include "engine/data/field_types.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_fields.h"
#include "foundation/log.h"

namespace ember {
namespace {

/// The stage of the fog that each location clears.
constexpr std::array<std::pair<std::string_view, int>, 7> kLocationStages{{
    {"typography", 0},
    {"bridge", 1},
    {"marla", 1},
    {"dorrin", 2},
    {"lighthouse", 3},
    {"ship", 4},
    {"ruins", 5},
}};

}  // namespace

int FogOfWarController::StageOf(std::string_view sceneName) {
  const auto* found = std::ranges::find(kLocationStages, sceneName, &std::pair<std::string_view, int>::first);
  // With stage 0, an unknown name cannot raise a fog that is already at 0 or above.
  return found == kLocationStages.end() ? 0 : found->second;
}

void FogOfWarController::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("currentFogOfWar", currentFogOfWar);
  fields("lightShade", lightShade);
  fields("currentFogIndex", currentFogIndex);
  fields("_fogOfWarSpriteMasks", _fogOfWarSpriteMasks);
}

// `OnCreate` does the same, so whichever of the two ran last, on any controller, decides the
// shared instance.
void FogOfWarController::OnBuilt() { *SharedInstance = *this; }

void FogOfWarController::OnCreate() {
  *SharedInstance = *this;
  PlayerDataContext& player = Contexts::sharedInstance().playerData;
  // Without a stored value the scene's own index stands, and it is not written until the stage is
  // updated.
  if (player.HasKey(std::string(FogOfWarKey))) currentFogIndex = player.GetIntValue(std::string(FogOfWarKey), 0);
  ShowMask();
}

void FogOfWarController::SetCurrentFogFromSceneId(std::string_view sceneName) {
  Log::Message("SetCurrentFogFromSceneId: " + std::string(sceneName));
  if (!GetNode().IsActive()) GetNode().SetActive(true);
  // At stage 2, "bridge" (1) and "dorrin" (2) change nothing, while "ship" raises it to 4.
  if (const int stage = StageOf(sceneName); stage > currentFogIndex) UpdateFogOfWarState(stage);
}

// Does not compare with the present stage, so a direct call can also lower it.
void FogOfWarController::UpdateFogOfWarState(int index) {
  currentFogIndex = index;
  ShowMask();
  SaveFogIndexToPrefs();
}

void FogOfWarController::SaveFogIndexToPrefs() const {
  Contexts::sharedInstance().playerData.SetIntValue(std::string(FogOfWarKey), currentFogIndex);
}

void FogOfWarController::ShowMask() {
  // Without the fog's sprite, `lightShade` is left as it is too.
  if (!currentFogOfWar) return;
  // An empty list would make the upper limit -1, and `std::clamp` needs one that is not below the
  // lower.
  if (_fogOfWarSpriteMasks.empty()) {
    Log::MessageWarning("The fog has no masks to show");
    return;
  }
  // A stage past the last mask keeps the last; a stage below the first, which no location asks for, the first.
  const int last = static_cast<int>(_fogOfWarSpriteMasks.size()) - 1;
  // With 4 masks, stage 5 shows the mask at index 3, but `currentFogIndex` stays 5 and is saved as
  // 5.
  currentFogOfWar->sprite = _fogOfWarSpriteMasks[static_cast<std::size_t>(std::clamp(currentFogIndex, 0, last))];
  if (lightShade) lightShade->sprite = currentFogOfWar->sprite;
}

}  // namespace ember
