#include "social/ab_tests/ab_testing_custom.h"

#include "devserver/content_server.h"
#include "engine/assets/preferences.h"
#include "foundation/paths.h"
#include "platform/file_system.h"
#include "protocol/pellandor.pb.h"
#include "support/game/game_test.h"

namespace ember {
namespace {

constexpr char kTests[] = R"({"abtest": [
  {"id": "ABTest1", "is_payer": 1, "purchases": ["starter"], "percent_suitable_users": 50,
   "overrides": {"some_reward_coeff": 1.5, "some_reward_coeff2": 3}},
  {"id": "abtest1", "overrides": {"some_reward_coeff": 9}},
  {"id": "ABTest2"}
]})";

class ABTests : public GameTest {
 public:
  ABTests() {
    content.Put("/game-p1/settings/abtest.dat", kTests);
    settings.contentUrl = content.Url();
    Restart();
  }

  static ABTestingCustom& Tests() { return ABTestingCustom::GetInstance(); }

  static void Activate(const std::string& id) {
    protowire::ABTest test;
    test.set_test_id(id);
    Tests().ActivateTest(&test);
  }

  /// Waits until the content server has been asked for the tests `count` times more.
  void AwaitDownloads(std::size_t count) {
    std::size_t heard = 0;
    EXPECT_TRUE(WaitFor([&] { return (heard += content.TakeRequests().size()) >= count; }));
    // A real answer comes within the ticks that follow, each of which waits for it.
    Wait(1);
  }

  /// A new run, with the player's data loaded as at start-up.
  void RestartAndInit() {
    Restart();
    Tests().Init();
  }

  static std::string StoredText(const std::string& id) {
    return R"({"id": ")" + id + R"(", "overrides": {"some_reward_coeff": 2}})";
  }

  devserver::ContentServer content;
};

TEST_F(ABTests, TakesTheNamedTestFromTheContentServerOnceOnlineAndRestoresItAfterARestart) {
  platform.device.isNetworkReachable = false;
  Activate("ABTest1");
  Wait(3);
  EXPECT_EQ(Tests().GetCurrentAbTestId(), "");
  EXPECT_EQ(Tests().GetSomething(1), 1);

  content.SetFault("*", {devserver::FaultKind::ErrorStatus, 500, 2});
  platform.device.isNetworkReachable = true;
  AwaitDownloads(3);
  EXPECT_EQ(Tests().GetCurrentAbTestId(), "ABTest1");
  EXPECT_EQ(Tests().GetSomething(1), 1.5F);

  RestartAndInit();
  ASSERT_TRUE(Tests().CurrentTest);
  EXPECT_EQ(Tests().CurrentTest->purchases, std::vector<std::string>{"starter"});
  EXPECT_EQ(Tests().CurrentTest->percent_suitable_users, 50);
  EXPECT_EQ(Tests().GetSomething(1), 1.5F);

  // An id that the content server does not offer, exactly as written, changes nothing.
  Activate("ABTEST1");
  AwaitDownloads(1);
  RestartAndInit();
  EXPECT_EQ(Tests().GetCurrentAbTestId(), "ABTest1");

  // A test without overrides offers 0; a second activation replaces the first.
  Activate("ABTest2");
  AwaitDownloads(1);
  EXPECT_EQ(Tests().GetSomething(1), 0);
  RestartAndInit();
  EXPECT_EQ(Tests().GetCurrentAbTestId(), "ABTest2");
}

TEST_F(ABTests, DeactivatingForgetsTheTestAtTheNextStartOnly) {
  Activate("ABTest1");
  AwaitDownloads(1);
  Tests().ActivateTest(nullptr);
  EXPECT_EQ(Tests().GetCurrentAbTestId(), "ABTest1");
  EXPECT_FALSE(platform.files.Exists(Paths::pathToLocalABTest()));

  RestartAndInit();
  EXPECT_EQ(Tests().GetCurrentAbTestId(), "");
  EXPECT_EQ(Tests().GetSomething(1), 1);

  // Without the preference there is nothing to forget, and a stray file stays.
  platform.files.Write(Paths::pathToLocalABTest(), StoredText("ABTest1"));
  Tests().DeActivateTest();
  EXPECT_TRUE(platform.files.Exists(Paths::pathToLocalABTest()));
}

TEST_F(ABTests, StartsOnlyWithAStoredFileThatNamesTheStoredTest) {
  struct Case {
    std::optional<std::string> preference;
    std::optional<std::string> file;
    std::string restored;
  };
  for (const auto& [preference, file, restored] : {
           Case{std::nullopt, StoredText("ABTest1"), ""},
           Case{"ABTest1", std::nullopt, ""},
           Case{"ABTest1", StoredText("ABTest2"), ""},
           Case{"ABTest1", "{broken", ""},
           Case{"ABTest1", StoredText("ABTest1"), "ABTest1"},
       }) {
    Restart();
    Prefs().DeleteKey(ABTestingCustom::kActiveTestKey);
    platform.files.Remove(Paths::pathToLocalABTest());
    if (preference) Prefs().SetString(ABTestingCustom::kActiveTestKey, *preference);
    if (file) platform.files.Write(Paths::pathToLocalABTest(), *file);

    Tests().Init();
    const std::string described = preference.value_or("-") + " " + file.value_or("-");
    EXPECT_EQ(Tests().GetCurrentAbTestId(), restored) << described;
    EXPECT_EQ(Tests().GetSomething(1), restored.empty() ? 1 : 2) << described;
    // What does not match stays as it was.
    EXPECT_EQ(Prefs().HasKey(ABTestingCustom::kActiveTestKey), preference.has_value()) << described;
    EXPECT_EQ(platform.files.Exists(Paths::pathToLocalABTest()), file.has_value()) << described;
  }
}

}  // namespace
}  // namespace ember
