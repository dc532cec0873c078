/*
 * Runs the content updater against a local server and checks which rewards bundle ends up in
 * force, what was requested and what was remembered. Publish() puts a manifest and a bundle on the
 * server, StartGame() restarts the game and begins an update, and Finish() waits for its callback
 * and reads the price of lives. Each test bundle sets that price to its own build number, so one
 * number tells the build in force. Settings, preferences and cached files last across the restarts
 * within a test, so the order of updates matters.
 */
#include "devserver/content_server.h"
#include "ecs/contexts/player_data_context.h"
#include "engine/assets/preferences.h"
#include "engine/core/strings.h"
#include "engine/data/json_mapper.h"
#include "events/calendar/events_calendar.h"
#include "events/calendar/mini_event_data.h"
#include "foundation/bundles/bundles_collection.h"
#include "foundation/config/game_config_manager.h"
#include "foundation/content/bundle_check.h"
#include "foundation/content/bundles_config.h"
#include "foundation/content/content_paths.h"
#include "foundation/content/content_updater.h"
#include "foundation/paths.h"
#include "foundation/text/localization_wrapper.h"
#include "foundation/text/text_source.h"
#include "platform/host/locations.h"
#include "support/game/game_test.h"

namespace ember {
namespace {

using devserver::Fault;
using devserver::FaultKind;
using testing::AnyOf;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using Files = BundleArchive::Files;

const std::string kManifest = "/game-p1/bundles/Android/BundlesConfig.json";
// The path holds the target app version, so a build for another version lies at another address.
const std::string kRewards = "/game-p1/bundles/Android/bundles/rewards/1.0.0/main/rewards";
const std::string kCalendar = "/game-p1/settings/events_calendar_v2.dat";
// The price that ships with the game, far from any build number used here, so the two cannot be
// confused.
constexpr int kBuiltInPrice = 900;
// A limit for waits that normally end much sooner, not a time that passes in full.
constexpr double kAmpleSeconds = 60;
// Silence ends only by the updater's timeout, so tests that go through every fault may shorten it.
const Fault kFaults[] = {{FaultKind::Silence},
                         {FaultKind::Garbage},
                         {FaultKind::ErrorStatus, 404},
                         {FaultKind::Truncated},
                         {FaultKind::Dropped}};

std::string Record(std::string_view id, int code, std::string_view minApp = "1.0.0") {
  return fmt::format(R"({{"$type": "BundleVersionAsset", "Id": "{}", "MinVersionApp": "{}", "VersionCode": {}}})", id,
                     minApp, code);
}

/// Build `code` of the rewards, in which lives cost that many coins. `changes` add or replace files.
std::string Rewards(int code, Files changes = {}) {
  // emplace keeps a file that is already there, so a caller's own version.json or GameConfig.json
  // wins over the default.
  changes.emplace("version.json", Record("rewards", code));
  changes.emplace("GameConfig.json", fmt::format(R"({{"$type": "GameConfigManager", "_buyFiveLivesGold": {}}})", code));
  return BundleArchive::Pack(changes);
}

std::string Manifest(int code, std::string_view hash, std::string_view target = "1.0.0") {
  return fmt::format(R"({{"list": [{{"name": "rewards", "versions": [
      {{"targetAppVersion": "{}", "versionBundle": {}, "hash": "{}"}}]}}]}})",
                     target, code, hash);
}

class ContentUpdate : public GameTest {
 public:
  ContentUpdate() { settings.contentUrl = server.Url(); }

  void Publish(int code, const std::string& bytes, const std::string& target = "1.0.0") {
    // The hash is taken from the very bytes published, so a bundle that is refused later is
    // refused for its contents and not for a mismatch.
    server.Put(kManifest, Manifest(code, BundleHash::Of(bytes).Text(), target));
    server.Put(fmt::format("/game-p1/bundles/Android/bundles/rewards/{}/main/rewards", target), bytes);
  }

  void StartGame() {
    Restart();
    // Loaded ahead of the update, as the first scenes do.
    EXPECT_EQ(LivesPrice(), kBuiltInPrice);
    // Counts, titles and requests start afresh here, so that a test sees those of the latest
    // update alone.
    completions = 0;
    progressTitles.clear();
    server.TakeRequests();
    Node::Create("Texts").Add<LocalizationWrapper>().LanguageSourceAsset =
        AssetRef<TextSource>(Paths::pathToLocalization);
    ContentUpdater& updater = Node::Create("Updater").Add<ContentUpdater>();
    updater.timeoutSeconds = timeoutSeconds;
    updater.InitializeRequest([this] { ++completions; },
                              [this](const std::string& title, float) { progressTitles.insert(title); });
  }

  /// The price of lives once the update has ended.
  int Finish() {
    // Waits for exactly one call: an update has to report its end whether or not it brought
    // anything.
    EXPECT_TRUE(WaitFor([this] { return completions == 1; }, kAmpleSeconds));
    return LivesPrice();
  }

  int Update() {
    StartGame();
    return Finish();
  }

  /// Leaves build 8 applied and cached.
  void InstallBuild8() {
    Publish(8, Rewards(8));
    // A failed ASSERT leaves this helper only; the calling test goes on.
    ASSERT_EQ(Update(), 8);
  }

  static int LivesPrice() { return BuiltInAssets().Load<GameConfigManager>("config/GameConfig")->BuyFiveLivesGold(); }

  std::vector<std::string> BundleRequests() {
    std::vector<std::string> requests = server.TakeRequests();
    // The calendar is fetched on its own schedule, so its requests would make the order of the
    // others unpredictable.
    std::erase_if(requests, [](const std::string& request) { return request.find("/settings/") != request.npos; });
    return requests;
  }

  std::string CacheFolder() const { return settings.dataFolder + "/bundles/rewards"; }

  devserver::ContentServer server;
  double timeoutSeconds = kAmpleSeconds;
  int completions = 0;
  std::set<std::string> progressTitles;
};

TEST_F(ContentUpdate, ANewerBundleIsFetchedOnceAndHoldsOffline) {
  Publish(7, Rewards(7));
  // Build 7 is not newer than the rewards that ship with the game, so the manifest is all that is
  // fetched.
  EXPECT_EQ(Update(), kBuiltInPrice);
  EXPECT_THAT(BundleRequests(), ElementsAre("GET " + kManifest));

  InstallBuild8();
  EXPECT_THAT(BundleRequests(), ElementsAre("GET " + kManifest, "HEAD " + kRewards, "GET " + kRewards));
  EXPECT_THAT(progressTitles, ElementsAre("Wrapping the gifts"));
  EXPECT_EQ(Prefs().GetString("save_bundle_last_hash_rewards"), BundleHash::Of(Rewards(8)).Text());
  // The server's address ends in a slash, so the one that begins the path is cut off.
  EXPECT_EQ(Prefs().GetString("save_bundle_last_link_rewards"), server.Url() + kRewards.substr(1));

  EXPECT_EQ(Update(), 8);
  // The saved hash equals the one in the manifest, so the cached file serves and no progress is
  // shown.
  EXPECT_THAT(BundleRequests(), ElementsAre("GET " + kManifest));
  EXPECT_THAT(progressTitles, IsEmpty());

  // With every request dropped, even the manifest, the cache still supplies build 8.
  server.SetFault("*", {FaultKind::Dropped});
  EXPECT_EQ(Update(), 8);
  platform.device.isNetworkReachable = false;
  EXPECT_EQ(Update(), 8);
  // The single complaint is from the update without a network; the dropped requests before it
  // raised none.
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Not internet connection!")));
}

TEST_F(ContentUpdate, ABadBundleIsRefusedWholeAndTheEarlierValuesHold) {
  const std::string popup = "templates/popup.json";
  // An asset whose list of assets names itself, so following its references would never end.
  const std::string loop = R"({"$type": "QuestsDecompose", "PathToQuestsManager": {"Assets": [{"path": "loop"}]}})";
  const std::string mute = R"({"behaviours": {"SoundEmitter": {"sound": "effects/none"}}})";
  // Each with the reason that the log must give; a bundle for a newer app is refused quietly.
  const std::pair<const char*, std::string> cases[] = {
      {"", Rewards(9, {{"version.json", Record("rewards", 9, "1.0.1")}})},
      {"not a version", Rewards(9, {{"version.json", Record("rewards", 9, "1.x.0")}})},
      {"it is \"popups\"", Rewards(9, {{"version.json", Record("popups", 9)}})},
      {"version == null", BundleArchive::Pack({{"other.json", Record("rewards", 9)}})},
      {"no whole zip", Rewards(9).substr(0, 200)},
      {"unsafe name", Rewards(9, {{"../../preferences.json", "{}"}})},
      {"other.json:1", Rewards(9, {{"other.json", "{"}})},
      {"Trojan", Rewards(9, {{"other.json", R"({"$type": "Trojan"})"}})},
      {"must be a GameConfigManager", Rewards(9, {{"GameConfig.json", Record("rewards", 9)}})},
      {"needs itself", Rewards(9, {{"loop.json", loop}})},
      {"no JSON file", Rewards(9, {{"run.sh", "exit"}})},
      {"Local/Buy", Rewards(9, {{"text/shop.json", R"({"Local/Buy": 5})"}})},
      {"without end", Rewards(9, {{popup, R"({"children": [{"extends": "popup"}]})"}})},
      {"effects/none", Rewards(9, {{popup, mute}})},
  };
  std::string log;
  // Declared after the text that the listener writes to, and so destroyed before it.
  const Lifetime listening;
  EngineLog::Written().Add(&listening, [&](const LogLine& line) { log += line.text + "\n"; });
  // Every case runs twice, first with only the built-in values to fall back on and then with build
  // 8 in the cache.
  for (const int earlierPrice : {kBuiltInPrice, 8}) {
    if (earlierPrice == 8) InstallBuild8();
    const std::string lastHash = Prefs().GetString("save_bundle_last_hash_rewards");
    for (const auto& [reason, bytes] : cases) {
      SCOPED_TRACE(reason);
      log.clear();
      Publish(9, bytes);
      EXPECT_EQ(Update(), earlierPrice);
      EXPECT_THAT(log, HasSubstr(reason));
      // A refused bundle must not be remembered as installed, or a corrected one could be passed
      // over.
      EXPECT_EQ(Prefs().GetString("save_bundle_last_hash_rewards"), lastHash);
      // One case calls itself popups inside the rewards file; nothing of it may land in that other
      // bundle.
      EXPECT_FALSE(BundlesCollection::SharedInstance().FindAsset("popups")->CurrentAsset);
      // Refused files do not pile up, though fourteen cases are published in each pass.
      EXPECT_LE(platform.files.List(CacheFolder()).size(), 2);
      EXPECT_THAT(TakeErrors(), testing::Each(AnyOf(HasSubstr("ReceiveBundle."), HasSubstr("needs itself"))));
    }
  }

  // The same kinds of file pass when they are sound, also with a text that only another bundle brings.
  Publish(9, Rewards(9, {{"text/shop.json", R"({"Local/Buy": {"en": "Buy"}})"},
                         {popup, R"({"behaviours": {"SoundEmitter": {"sound": "effects/switch"},
                                                    "UiText": {}, "LocalizedText": {"key": "Local/Elsewhere"}}})"}}));
  // Shows that the refusals above come from the flaws and not from the kinds of file.
  EXPECT_EQ(Update(), 9);
}

TEST_F(ContentUpdate, SmallTemplatesCannotMultiplyIntoEndlessWork) {
  const auto repeated = [](std::string_view item, int count) {
    return fmt::to_string(fmt::join(std::vector(count, item), ","));
  };
  // One template with 2000 actions, which is small by itself.
  const std::string heavy = fmt::format(R"({{"behaviours": {{"UiButton": {{"onClick": [{}]}}}}}})",
                                        repeated(R"({"action": "SetActive"})", 2000));
  // 2000 children each extend the heavy template: 2000 times 2000 is four million actions once
  // expanded, from two short files. The check therefore has to limit the expanded amount and not
  // the size of the files.
  const std::string many = fmt::format(R"({{"children": [{}]}})", repeated(R"({"extends": "heavy"})", 2000));
  const BundleArchive bundle(BundleArchive::Pack({{"templates/heavy.json", heavy}, {"templates/many.json", many}}));
  EXPECT_THAT([&] { CheckBundle(bundle); }, testing::ThrowsMessage<DataError>(HasSubstr("too much data")));
}

TEST_F(ContentUpdate, EveryShippedConfigurationCanGoInABundleAsItIs) {
  Files copies;
  for (const std::string& path : BuiltInAssets().ListFiles("config")) {
    // Files that name no type are left out. The config folder is cut from the path, as a bundle
    // keeps its configurations at its root, while texts keep their folder.
    if (BuiltInAssets().ReadJson(path).Find("$type"))
      copies[path.substr(path.find('/') + 1)] = BuiltInAssets().ReadFile(path).value();
  }
  for (const std::string& path : BuiltInAssets().ListFiles("text"))
    copies[path] = BuiltInAssets().ReadFile(path).value();
  EXPECT_NO_THROW(CheckBundle(BundleArchive(BundleArchive::Pack(copies))));
}

TEST_F(ContentUpdate, BytesMustMatchTheirHashOnTheWireAndOnTheDisk) {
  InstallBuild8();
  // The cached file is named by its hash. Its contents are now build 1 under the name of build 8,
  // so the name alone cannot vouch for it.
  platform.files.Write(CacheFolder() + "/" + BundleHash::Of(Rewards(8)).Text(), Rewards(1));
  EXPECT_EQ(Update(), 8);
  // The spoilt copy is fetched anew, this time with no HEAD before the GET.
  EXPECT_THAT(BundleRequests(), ElementsAre("GET " + kManifest, "GET " + kRewards));

  Publish(9, Rewards(9));
  // The manifest announces the hash of build 9, but the bytes served are those of build 1.
  server.Put(kRewards, Rewards(1));
  EXPECT_EQ(Update(), 8);
  EXPECT_THAT(TakeErrors(), ElementsAre("ReceiveBundle. bundle == null"));
}

TEST_F(ContentUpdate, AManifestCannotChoosePaths) {
  const std::string hash = BundleHash::Of(Rewards(8)).Text();
  // Steps to a parent folder in the hash, the same in percent code in the version, and a version
  // that is not made of numbers.
  for (const std::string& manifest : {Manifest(8, "../../../../../../../../../../ab"),
                                      Manifest(8, hash, "%2e%2e/%2e%2e/elsewhere"), Manifest(8, hash, "1.x.0")}) {
    server.Put(kManifest, manifest);
    EXPECT_EQ(Update(), kBuiltInPrice);
    // Each is turned down on reading the manifest, before a bundle address is requested.
    EXPECT_THAT(BundleRequests(), ElementsAre("GET " + kManifest));
    EXPECT_FALSE(TakeErrors().empty());
  }
}

TEST_F(ContentUpdate, EveryFaultAtEveryStepEndsInTheCallback) {
  // Short, because a silent server holds up a step until the timeout runs out.
  timeoutSeconds = 1.5;
  for (const std::string& step : {"GET " + kManifest, "HEAD " + kRewards, "GET " + kRewards}) {
    for (const Fault& fault : kFaults) {
      SCOPED_TRACE(step + " " + EnumName(fault.kind));
      // Every round starts from nothing, and the faults must go first, since build 8 is installed
      // from the same server. From the second round on the app is already 1.1.0, which a build for
      // 1.0.0 still fits.
      server.ClearFaults();
      platform.files.Remove(settings.dataFolder);
      InstallBuild8();
      // For a later app, so that the cached build is wanted under a new address.
      settings.appVersion = "1.1.0";
      Publish(9, Rewards(9), "1.1.0");
      // Build 9 lies under 1.1.0, so the step's address is changed to match. The manifest's
      // address has no version in it and stays as it is.
      server.SetFault(ReplaceAll(step, "1.0.0", "1.1.0"), fault);

      const bool isDenied = step == "GET " + kRewards && fault.kind == FaultKind::ErrorStatus;
      // The HEAD is dispensable, and build 9 arrives without it. A failed manifest or download
      // leaves build 8, except that a 404 for the bundle itself brings back the built-in price.
      EXPECT_EQ(Update(), step.starts_with("HEAD") ? 9 : (isDenied ? kBuiltInPrice : 8));
      TakeErrors();
    }
  }
}

TEST_F(ContentUpdate, WithoutAManifestEntryTheCompanionFileGivesTheHash) {
  timeoutSeconds = 1.5;
  // The address tried when no manifest entry gives one: it has neither a version nor a build
  // folder in it.
  const std::string guess = "/game-p1/bundles/Android/rewards";
  AddResource("config/BundlesConfig_Android.json", Manifest(6, ""));
  server.Put(kManifest, R"({"list": []})");
  server.Put(guess, Rewards(8));
  // The hash stands on the sixth line, indented and with Windows line ends, all of which the
  // reader must cope with.
  server.Put(guess + ".manifest", "1\n2\n3\n4\n5\r\n    Hash: " + BundleHash::Of(Rewards(8)).Text() + "\r\n");
  for (const Fault& fault : kFaults) {
    server.SetFault("*.manifest", fault);
    // Without a readable hash the bundle is not taken, although the server could deliver it.
    EXPECT_EQ(Update(), kBuiltInPrice) << EnumName(fault.kind);
    EXPECT_THAT(TakeErrors(), Contains("ReceiveBundle. bundle == null"));
  }
  server.ClearFaults();
  EXPECT_EQ(Update(), 8);

  // A link saved by an earlier update goes before the guessed address: the companion file is now
  // asked for next to it.
  Prefs().SetString("save_bundle_last_link_rewards", server.Url() + "moved");
  Update();
  EXPECT_THAT(BundleRequests(), ElementsAre("GET " + kManifest, "GET /moved.manifest"));
  TakeErrors();
}

TEST_F(ContentUpdate, AFullDiskKeepsTheCachedBundleAndABrokenOneStopsNothing) {
  InstallBuild8();
  Publish(9, Rewards(9));
  platform.device.freeDiskMegabytes = 0;
  EXPECT_EQ(Update(), 8);
  // The HEAD comes first, and the lack of space stops the update before the download.
  EXPECT_THAT(BundleRequests(), ElementsAre("GET " + kManifest, "HEAD " + kRewards));
  EXPECT_THAT(TakeErrors(), Contains(HasSubstr("NO FREE SPACE")));

  platform.device.freeDiskMegabytes = 1;
  platform.disk.CutPowerAt(1);
  // The disk fails during this update, yet the downloaded build is used; the trouble shows only in
  // the log.
  EXPECT_EQ(Update(), 9);
  EXPECT_FALSE(TakeErrors().empty());
}

TEST_F(ContentUpdate, ADownloadOutlastsOnlyAShortLossOfTheNetwork) {
  InstallBuild8();
  Publish(9, Rewards(9));
  // The longer loss goes first, while build 8 is still the one in force; the shorter one then
  // installs build 9.
  for (const auto& [secondsOffline, price] : {std::pair(3.5, 8), std::pair(2.0, 9)}) {
    const std::string url = server.Url() + kRewards.substr(1);
    // An empty success lets the first request through. Once progress is reported, the hold keeps
    // the download hanging while the network is away.
    platform.http.Answer(url, {.status = 200});
    StartGame();
    ASSERT_TRUE(WaitFor([this] { return !progressTitles.empty(); }, kAmpleSeconds));
    platform.http.Hold(url);
    platform.device.isNetworkReachable = false;
    Wait(secondsOffline);
    platform.device.isNetworkReachable = true;
    // Gives the held download its real bytes, which count only if the updater is still waiting for
    // them.
    platform.http.Answer(url, {.status = 200, .body = Rewards(9)});
    EXPECT_EQ(Finish(), price);
  }
  // One error for two losses: 3.5 seconds gave up, 2 seconds did not.
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Stopping.")));
}

TEST_F(ContentUpdate, TheCalendarComesWheneverItCanAndHoldsNothingUp) {
  server.Put(kCalendar, R"({"events_calendar": [{"id": "regatta", "type": "WinSeries"}]})");
  for (const Fault& fault : kFaults) {
    SCOPED_TRACE(EnumName(fault.kind));
    // The pattern covers any method but only the settings folder, so the bundle's part of the
    // update is untouched.
    server.SetFault("* /game-p1/settings/*", fault);
    Update();
    // Handed over after the update has ended, and kept by the test to see the calendar arrive in
    // it.
    const auto events = std::make_shared<MiniEventsListData>();
    contexts().playerData.ReplaceMiniEventsListData(events);
    Wait(0.5);
    EXPECT_FALSE(*ContentUpdater::CalendarHasUpdated);

    server.ClearFaults();
    // Nothing is restarted here: the updater has to try again by itself after the failure.
    ASSERT_TRUE(WaitFor([] { return *ContentUpdater::CalendarHasUpdated; }, kAmpleSeconds));
    EXPECT_TRUE(events->GetCalendarEvent("regatta"));
  }
}

TEST_F(ContentUpdate, TheBundledContentNeedsNoServerAndRaisesNoComplaint) {
  const Lifetime listening;
  // Makes any warning or error in the log fail the test, whichever step wrote it.
  EngineLog::Written().Add(&listening, [](const LogLine& line) {
    EXPECT_EQ(line.kind, LogKind::Message) << line.text;
    EXPECT_THAT(line.text, testing::Not(HasSubstr("error")));
  });
  settings.contentUrl = BundledContentUrl();
  for (const bool isDev : {false, true}) {
    Restart();
    *ContentPaths::IsDevContent = isDev;
    bool isAnswered = false;
    ContentUpdater::TestVersion([&](bool answer) { isAnswered = answer; }, false);
    Node::Create("Updater").Add<ContentUpdater>().InitializeRequest([this] { ++completions; }, {});
    // Three ticks are enough, since the content lies beside the game and no server is waited for.
    Tick(3);
    EXPECT_TRUE(isAnswered);
    EXPECT_FALSE(*ContentUpdater::_needVersionUpdate);
    // Also sets the count back to zero for the second round.
    EXPECT_EQ(std::exchange(completions, 0), 1);
    EXPECT_THAT(platform.http.Requests().back().url, HasSubstr(isDev ? "/content-dev-1/" : "/game-p1/"));

    contexts().playerData.ReplaceMiniEventsListData(std::make_shared<MiniEventsListData>());
    // Once there is a list to fill, a single tick brings the calendar in.
    Tick();
    EXPECT_TRUE(*ContentUpdater::CalendarHasUpdated);
  }
}

TEST_F(ContentUpdate, TheNewestBuildWhoseNumbersEachFitTheAppIsPicked) {
  const auto builds = FromJson<BundleProperties>(R"({"versions": [
      {"targetAppVersion": "1.0.0", "versionBundle": 3}, {"targetAppVersion": "1.2.5", "versionBundle": 5}]})");
  EXPECT_FALSE(builds.TryGetVersion("0.9.9"));
  // Each number of the app must reach that of the target. 1.3.0 falls short of 1.2.5 in the last
  // number and gets build 3, while 1.3.5 gets build 5.
  for (const auto& [app, code] : {std::pair("1.1.7", 3), {"1.2.5", 5}, {"1.3.0", 3}, {"1.3.5", 5}}) {
    EXPECT_EQ(builds.TryGetVersion(app).value().versionBundle, code) << app;
  }
}

}  // namespace
}  // namespace ember
