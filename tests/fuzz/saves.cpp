// The files that the game keeps in its data folder, each read as the game reads it on start.
#include "engine/data/json.h"
#include "events/calendar/mini_event_data.h"
#include "persistence/boosters/boosters_editor_data.h"
#include "persistence/boosters/saved_boosters.h"
#include "persistence/records/active_quests_state_data.h"
#include "persistence/records/analytics_tutor_state_data.h"
#include "persistence/records/friends_cooldown_state_data.h"
#include "persistence/records/resource_data.h"
#include "persistence/records/scene_state_data.h"
#include "social/ab_tests/ab_testing_custom.h"
#include "support/fuzz_support.h"
#include "town/characters/states/character_state.h"

using namespace ember;

/// The town, the resources, the quests and the characters of each stored chapter, as the game saved them.
std::vector<std::string> fuzz::Seeds() {
  std::vector<std::string> seeds;
  for (const std::string& path : fuzz::ShippedFiles("_BrantokeSaves")) {
    const Json chapter = Json::Parse(fuzz::ShippedFile(path));
    for (const Json& item : chapter.AsArray()) seeds.push_back(item.IsString() ? item.AsString() : item.Dump());
  }
  return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::StartEngine();
  const std::string_view text = fuzz::Text(data, size);
  fuzz::ReadAndRoundTrip<ResourceData>(text, "data");
  fuzz::ReadAndRoundTrip<SceneStateData>(text, "MapState");
  fuzz::ReadAndRoundTrip<ActiveQuestsStateData>(text, "ActiveQuests");
  fuzz::ReadAndRoundTrip<MiniEventsListData>(text, "Events");
  fuzz::ReadAndRoundTrip<FriendsCooldownStateData>(text, "friends");
  fuzz::ReadAndRoundTrip<AnalyticsTutorStateData>(text, "AnalyticsTutorState");
  fuzz::ReadAndRoundTrip<BoosterTutorData>(text, "BoosterTutorData");
  fuzz::ReadAndRoundTrip<BoostersEditorData>(text, "EditorMatch3Boosters");
  fuzz::ReadAndRoundTrip<ABTestData>(text, "abtest");
  // Each entry of the characters' file is a text of its own, and one that does not read is passed over with a warning.
  fuzz::Reads([&] { character_states::Read(std::string(text), "CharStates"); });
  return 0;
}
