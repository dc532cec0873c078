/*
 * Drives the whole game from its first scene into the town by waiting for nodes and tapping them.
 * Each wait is bounded, and running out of time throws with a word on what was missing, so a stuck
 * start ends the test there.
 */
#include "support/game/town_test.h"

#include <stdexcept>
#include <string>

#include "app/loading/loading.h"
#include "app/loading/loading_screen.h"
#include "ecs/contexts/player_data_context.h"
#include "ecs/contexts/shared_context.h"
#include "engine/assets/asset_pack.h"
#include "engine/assets/preferences.h"
#include "engine/core/pattern.h"
#include "engine/scene/scene_manager.h"
#include "engine/widgets/canvas.h"

namespace ember {
namespace {

constexpr double kPatienceSeconds = 30;
constexpr double kSettleSeconds = 0.6;

constexpr const char* kGeneralConfiguration = "config/GeneralConfiguration.json";

/// The shipped configuration, but with no first tasks.
std::string WithoutStory() {
  const std::string shipped = BuiltInAssets().ReadFile(kGeneralConfiguration).value_or("");
  // The match runs from the key to the first closing bracket, across line breaks, and puts an
  // empty list in its place.
  return Pattern(R"re("FirstQuests"\s*:\s*\[[^\]]*\])re").Replace(shipped, R"("FirstQuests": [])");
}

}  // namespace

TownTest::TownTest(Story story) {
  // Done in the constructor, so that the changed file is there before Launch.
  if (story == Story::Left) AddResource(kGeneralConfiguration, WithoutStory());
}

void TownTest::Launch() { Scenes().Load(SceneNames::First); }

void TownTest::EnterTown() {
  Launch();
  // Zero means the terms are not yet accepted. On a second start their button would never appear,
  // and waiting for it would throw.
  if (Prefs().GetInt(PlayerDataContext::TermsKey) == 0) TapNode("Terms/Frame/Body/Accept");
  TapNode("StartScreen/Play");
  AwaitArrival();
}

Node& TownTest::AwaitNode(std::string_view name) {
  if (WaitFor([name] { return Scenes().FindNode(name) != nullptr; }, kPatienceSeconds)) return *Scenes().FindNode(name);
  throw std::runtime_error(std::string(name) + " never came");
}

void TownTest::TapNode(std::string_view name) {
  // The node is looked up again after the pause, because it may have moved or been replaced while
  // it came to rest.
  AwaitNode(name);
  Wait(kSettleSeconds);
  Tap(ScreenRectOf(AwaitNode(name)).Center());
}

void TownTest::AwaitArrival() {
  const Node& screen = contexts().shared.loading().value->GetLoadingScreen().GetNode();
  // Both are awaited, as the screen may still show once loading is over.
  if (!WaitFor([&] { return !contexts().IsLoading() && !screen.IsActive(); }, kPatienceSeconds)) {
    throw std::runtime_error("the loading screen never went");
  }
}

}  // namespace ember
