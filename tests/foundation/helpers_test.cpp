/*
 * Checks the small helpers for lists, enumerations, files, time, nodes, input and threads, each
 * test on its own. Many expectations pin edge behaviour that callers can come to depend on: which
 * of several equals wins, what a failed read returns, and when an effect becomes visible. Tests of
 * nodes and input advance the game with Tick or Wait, since part of their effect shows only then.
 */
#include <thread>

#include "economy/reward_type.h"
#include "ecs/contexts/player_data_context.h"
#include "engine/assets/localization.h"
#include "engine/assets/preferences.h"
#include "foundation/files.h"
#include "foundation/helpers/children.h"
#include "foundation/helpers/collections.h"
#include "foundation/helpers/enum_extensions.h"
#include "foundation/helpers/semaphore_locker.h"
#include "foundation/helpers/singleton.h"
#include "foundation/input/observable_long_pointer_down_trigger.h"
#include "foundation/paths.h"
#include "foundation/time/time_helper.h"
#include "persistence/booster_type.h"
#include "support/game/game_test.h"

namespace ember {
namespace {

using testing::ElementsAre;

class Helpers : public GameTest {};

TEST_F(Helpers, ListEdits) {
  std::vector<char> letters{'a', 'b', 'c', 'd'};
  // The target index counts in the list after the element was taken out: without 'a' the list is
  // b, c, d, and index 2 lies between c and d.
  Extensions::MoveElement(letters, 0, 2);
  EXPECT_THAT(letters, ElementsAre('b', 'c', 'a', 'd'));
  Extensions::MoveElement(letters, 3, 1);
  EXPECT_THAT(letters, ElementsAre('b', 'd', 'c', 'a'));
  EXPECT_THROW(Extensions::RemoveAt(letters, 4), EngineError);

  letters = {'a', 'b', 'a'};
  // Both ends hold 'a', so only the remainder shows that Pop takes from the front.
  EXPECT_EQ(Extensions::Pop(letters), 'a');
  EXPECT_THAT(letters, ElementsAre('b', 'a'));

  std::set<char> drawn;
  // With an even draw, 30 tries miss one of two letters with a chance of 2 in 2^30, so this
  // practically never fails by luck.
  for (int draw = 0; draw < 30; ++draw) drawn.insert(Extensions::GetRandom(letters));
  EXPECT_THAT(drawn, ElementsAre('a', 'b'));
  EXPECT_EQ(Extensions::GetRandom(std::vector<Node*>()), nullptr);
}

TEST_F(Helpers, TheFirstOfTheBestWins) {
  const std::vector<std::string> words{"two", "three", "seven", "a", "I"};
  // "three" and "seven" both have five letters, "a" and "I" one. The earlier one wins each tie,
  // and an empty list throws because it has no best.
  EXPECT_EQ(IEnumarableExtensions::FindMax(words, &std::string::size), "three");
  EXPECT_EQ(IEnumarableExtensions::FindMin(words, &std::string::size), "a");
  EXPECT_THROW(IEnumarableExtensions::FindMin(std::vector<int>(), std::identity()), EngineError);
}

TEST_F(Helpers, EnumerationsAreReadForgivingly) {
  // Blanks and letter case are ignored, a bare number is taken as it is, and a comma list gives
  // one combined value. The last case shows that a single unknown name spoils the whole list: the
  // result is the fallback 12, not the 2 of Glove.
  const std::pair<const char*, int> cases[] = {{" glove ", 2}, {"77", 77},  {"Zivaver, HEART", 5},
                                               {"", 12},       {"tea", 12}, {"Glove,tea", 12}};
  for (const auto& [text, value] : cases) {
    EXPECT_EQ(static_cast<int>(EnumExtensions<RewardType>::Parse(text, RewardType::Stars)), value) << text;
  }
  EXPECT_EQ(EnumExtensions<BoosterType>::Count(), 10);
  EXPECT_EQ(EnumExtensions<BoosterType>::GetValues().back(), BoosterType::Unknown);
  // The values passed here are left out of the result, which is why the list starts with Sling.
  EXPECT_EQ(EnumExtensions<BoosterType>::GetValues({BoosterType::Zivaver}).front(), BoosterType::Sling);
}

TEST_F(Helpers, AMissingOrBrokenFileGivesTheDefault) {
  const std::string path = Paths::FriendsFilePath();
  const std::vector<int> fallback{9};
  EXPECT_EQ(Extensions::Load(path, fallback), fallback);
  EXPECT_EQ(Extensions::Load(path), "");

  Extensions::Save(std::vector{1, 2}, path);
  EXPECT_THAT(Extensions::Load(path, fallback), ElementsAre(1, 2));

  // The text is saved as it is, not as JSON. The plain Load returns it unchanged, whereas the
  // typed Load can't parse it and gives the fallback.
  Extensions::Save("[1,", path);
  EXPECT_EQ(Extensions::Load(path), "[1,");
  EXPECT_EQ(Extensions::Load(path, fallback), fallback);
}

TEST_F(Helpers, AFullResetSparesOnlyWhatIsNotProgress) {
  for (const char* name : {"/MapState", "/EventsCalendar", "/Events", "/data", "/friends", "/fbneedsave",
                           "/EditorMatch3Boosters", "/ActiveQuests", "/AnalyticsTutorState", "/CharStates",
                           "/PlayerName", "/BoosterTutorData", "/BundlesConfig", "/abtest"}) {
    Extensions::Save("{}", Paths::InDataFolder(name));
  }
  PlayerDataContext& player = contexts().playerData;
  player.ReplaceKeyValueData({});
  player.SetIntValue("FogOfWarIndex", 3);
  Prefs().SetInt("volume", 1);

  Paths::ClearAll();
  std::vector<std::string> left = platform.files.List(settings.dataFolder);
  // Entries starting with "pref" are left out of the comparison; the preferences are checked by
  // key below.
  std::erase_if(left, [](const std::string& name) { return name.starts_with("pref"); });
  // Four of the fourteen names survive. ElementsAre also compares the order, in which capitals
  // come before small letters.
  EXPECT_THAT(left, ElementsAre("AnalyticsTutorState", "abtest", "fbneedsave", "friends"));
  EXPECT_FALSE(player.HasKey("FogOfWarIndex"));
  EXPECT_FALSE(Prefs().HasKey("volume"));
}

TEST_F(Helpers, TimersShowTheirTwoLargestUnits) {
  const std::pair<float, const char*> cases[] = {
      {104'580, "1d 5h"}, {86'400, "1d 0h"}, {3600, "1h 0m"}, {3599.9f, "59m 59s"}, {0, "0m 0s"}};
  for (const auto& [seconds, text] : cases) {
    EXPECT_EQ(TimeHelper::FormattedDate(Extensions::ToTimespanFromSeconds(seconds)), text);
  }
  Service<Localization>().SetLanguage(1);
  EXPECT_EQ(TimeHelper::FormattedDate(TimeSpan::FromSeconds(61)), "1м 1с");
  // 0.0625 seconds are 62.5 milliseconds, and the half is rounded up.
  EXPECT_EQ(Extensions::ToTimespanFromSeconds(0.0625f), TimeSpan::FromMilliseconds(63));
}

TEST_F(Helpers, ChildrenGoAtOnceOnlyWhenAsked) {
  Node& parent = Node::Create("Parent");
  for (const bool immediate : {false, true}) {
    const Ref<Node> child = Node::Create("Child", &parent);
    Extensions::DestroyChilds(parent, immediate);
    // Without the immediate flag the child still counts until the next Tick. Code that refills the
    // parent in the same frame would find old and new children together.
    EXPECT_EQ(parent.ChildCount(), immediate ? 0 : 1);
    Tick();
    EXPECT_FALSE(child);
  }
}

TEST_F(Helpers, ASteadyLongPressTicksOnce) {
  Node& door = *LoadSceneText(R"({"nodes": [{"name": "UI", "behaviours": {"Canvas": {}}, "children": [
    {"name": "Door", "size": [400, 400], "behaviours": {"UiImage": {}, "ObservableLongPointerDownTrigger": {}}}]}]})")
                    .Find("UI/Door");
  int presses = 0;
  bool hasEnded = false;
  Lifetime listening;
  door.Require<ObservableLongPointerDownTrigger>().OnLongPointerDownAsObservable().Subscribe(
      &listening, {.onNext = [&] { ++presses; }, .onComplete = [&] { hasEnded = true; }});
  const auto press = [&](float seconds, float slip) {
    const Vec2 center{960, 540};
    Finger(FingerEvent::Kind::Down, center);
    Finger(FingerEvent::Kind::Move, center + Vec2(slip, 0));
    Wait(seconds);
    Finger(FingerEvent::Kind::Up, center + Vec2(slip, 0));
    // Waiting on after the release lets a late or repeated tick still fall into this press's count
    // before the exchange resets it.
    Wait(1.5);
    return std::exchange(presses, 0);
  };

  // 0.8 seconds is too short. A hold of three seconds ticks once, not repeatedly, and tolerates a
  // slip of 9 but not of 10.
  EXPECT_EQ(press(0.8f, 0), 0);
  EXPECT_EQ(press(3, 9), 1);
  EXPECT_EQ(press(3, 10), 0);
  door.Destroy();
  Tick();
  // Destroying the node completes the stream, so subscribers learn that no more presses will come.
  EXPECT_TRUE(hasEnded);
}

TEST_F(Helpers, ThreadsShareASingletonAndTakeTurnsAtALocker) {
  struct Tally {
    int count = 0;
  };
  const auto countSlowly = [] {
    Tally& tally = Singleton<Tally>::Instance();
    return std::async(std::launch::async, [&tally] {
      // Read, sleep and write are deliberately apart: two overlapping turns would read the same
      // number and lose a count. A total of 4 therefore means that the turns ran one after
      // another.
      const int before = tally.count;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      tally.count = before + 1;
    });
  };
  SemaphoreLocker locker;
  // The failed turn comes first on purpose. If it kept the lock, the turns below would never
  // finish.
  EXPECT_THROW(locker.LockAsync([]() -> std::future<void> { throw EngineError("failed"); }).get(), EngineError);

  std::vector<std::future<void>> turns;
  for (int turn = 0; turn < 4; ++turn) turns.push_back(locker.LockAsync(countSlowly));
  for (std::future<void>& turn : turns) turn.get();
  EXPECT_EQ(Singleton<Tally>::Instance().count, 4);
}

}  // namespace
}  // namespace ember
