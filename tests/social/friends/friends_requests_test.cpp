/*
 * Drives the friends systems against a fake social network and checks the friend entities, lives,
 * cooldowns and saved entries that result. A test fills the fake's answers by request path, runs a
 * system, then calls AnswerAll to deliver the queued replies, so it can look at the state both
 * before and after the network has answered. The input context carries the player's choice of
 * friends and message type into the sending system, the social context holds the friends, and the
 * saved cooldown list is what a restart restores from. The heart test enters a town, because the
 * heart it checks belongs to the top panel.
 */
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "ecs/contexts/game_ui_context.h"
#include "ecs/contexts/input_context.h"
#include "ecs/contexts/player_data_context.h"
#include "ecs/contexts/plugins_context.h"
#include "ecs/contexts/social_context.h"
#include "engine/core/run_local.h"
#include "engine/graphics/texture.h"
#include "engine/scene/node.h"
#include "foundation/time/server_time.h"
#include "persistence/data_types.h"
#include "persistence/records/friends_cooldown_state_data.h"
#include "social/friends/get_app_request_facebook_system.h"
#include "social/friends/request_facebook_friends_system.h"
#include "social/friends/send_app_request_system.h"
#include "social/network/facebook_manager.h"
#include "social/services/outside_services.h"
#include "support/game/game_test.h"
#include "support/game/town_test.h"
#include "ui/hud/top_panel.h"

namespace ember {
namespace {

using testing::ElementsAre;

/// A social network that is logged in and answers what the test has put in `answers`, when the test says.
class FakeNetwork final : public SocialNetworkService {
 public:
  void Init(std::function<void()> done) override { done(); }
  bool IsInitialized() const override { return true; }
  void ActivateApp() override {}
  bool IsLoggedIn() const override { return true; }
  void LogInWithReadPermissions(const std::vector<std::string>&, ResultHandler) override {}
  void LogOut() override {}
  std::optional<SocialAccessToken> CurrentAccessToken() const override { return SocialAccessToken{"me", "token"}; }
  void GraphRequest(const std::string& path, GraphMethod method, const Json::Members& form,
                    ResultHandler done) override {
    // A post is taken to be a batch whose first form field holds JSON text. It is recorded and its
    // handler is dropped, so the caller never hears back about it.
    if (method == GraphMethod::Post) {
      posted.push_back(Json::Parse(form.at(0).value.AsString()));
      return;
    }
    asked.push_back(path);
    // A request without a handler still counts as asked, but there is nobody to answer.
    if (done) _waiting.emplace_back(path, std::move(done));
  }
  void AppRequest(const SocialAppRequest& request, ResultHandler done) override {
    requested.push_back(request);
    // App requests have no path, so they all wait under this one key, and a single entry in the
    // answers serves them.
    _waiting.emplace_back("app request", std::move(done));
  }

  /// Answers everything that waits, including what those answers ask in turn.
  void AnswerAll() {
    while (!_waiting.empty()) {
      // The entry is moved out and erased before its handler runs, because the handler may ask
      // again and append to the same vector, which could move its elements. Replies go out in the
      // order the requests came.
      auto [path, done] = std::move(_waiting.front());
      _waiting.erase(_waiting.begin());
      const auto answer = answers.find(path);
      // Leaving a path out of the answers is how a test makes that one request fail.
      done(answer != answers.end() ? answer->second : SocialResult{.error = "unknown path"});
    }
  }

  static SocialResult Text(std::string raw) { return SocialResult{.rawResult = std::move(raw)}; }
  static SocialResult Picture() {
    return SocialResult{.rawResult = "{}", .texture = std::make_shared<DynamicTexture>(Vec2i{4, 4}, TexelFormat::Rgba)};
  }

  std::map<std::string, SocialResult> answers;
  std::vector<std::string> asked;
  std::vector<Json> posted;
  std::vector<SocialAppRequest> requested;

 private:
  std::vector<std::pair<std::string, ResultHandler>> _waiting;
};

class FriendsRequests : public GameTest {
 public:
  // The fake is installed before the FacebookManager is built, so that requests made from then on
  // reach it. AnswerAll then empties the queue, and a test starts with nothing waiting.
  FriendsRequests() {
    auto fake = std::make_unique<FakeNetwork>();
    network = fake.get();
    Service<OutsideServices>().social = std::move(fake);
    StartClock();
    InjectConfiguration();
    PlayerDataContext& player = contexts().playerData;
    player.ReplaceFriendsCooldownStateData(std::make_shared<FriendsCooldownStateData>());
    contexts().plugins.ReplaceFacebook(std::make_shared<FacebookManager>(contexts()));
    network->AnswerAll();
  }

  // The key is the friend's name followed directly by the id, such as "Ann42". The result is null
  // when there is no such friend, so tests assert on it before they look further.
  static SocialEntity* Person(std::string_view key) { return contexts().social.GetEntityWithFriendUniqueId(key).Get(); }
  static DateTime Now() { return ServerTime::SharedInstance()->Now(); }
  // Returns the live list, not a copy, so a test can put entries in before a system runs and read
  // the changes afterwards.
  static std::vector<FriendsCooldown>& Saved() { return contexts().playerData.friendsCooldownStateData().value->list; }

  /// A friend who has sent lives and has a picture.
  static void Sender(const std::string& id, const std::string& request) {
    SocialEntity& person = contexts().social.CreateEntity();
    // Follows the name-then-id form that Person looks up, so id "1" is found as "F1".
    person.ReplaceFriendUniqueId("F" + id);
    person.ReplaceFriendId(id);
    person.ReplaceFriendName("F");
    person.ReplaceAvatar(FakeNetwork::Picture().texture);
    person.ReplaceSentHeartId(request);
  }

  // Not owned: OutsideServices holds the fake, and this pointer is good only as long as it keeps
  // it.
  FakeNetwork* network = nullptr;
};

TEST_F(FriendsRequests, EachPersonIsOneEntityByNameAndIdWithTheRequestsMarkedAndPicturesAskedEscaped) {
  RequestFacebookFriendsSystem friends(contexts());
  GetAppRequestFacebookSystem requests(contexts());
  network->answers["me/friends?fields=id,name"] =
      FakeNetwork::Text(R"({"data":[{"id":"42","name":"Ann"},{"id":"7/x?y","name":"Bo"}]})");
  // Ann has one request of each known kind, so she must end up with both marks. Cy is not in the
  // friends list and sends an unknown kind, which still creates the entity but marks nothing.
  network->answers["me/apprequests"] = FakeNetwork::Text(R"({"data":[
    {"id":"r1","from":{"id":"42","name":"Ann"},"data":"SendLives"},
    {"id":"r2","from":{"id":"42","name":"Ann"},"data":"AskLives"},
    {"id":"r3","from":{"id":"55","name":"Cy"},"data":"Hello"}]})");
  // No picture is prepared for Bo, so that request is answered with an error and he stays without
  // an avatar.
  network->answers["42/picture?width=225&height=225"] = FakeNetwork::Picture();
  network->answers["55/picture?width=225&height=225"] = FakeNetwork::Picture();

  friends.Initialize();
  requests.Initialize();
  friends.Execute();
  requests.Execute();
  // Both systems have asked by now, and the friends list was asked first, so the requests are read
  // when Ann already exists.
  network->AnswerAll();

  ASSERT_NE(Person("Ann42"), nullptr);
  EXPECT_EQ(Person("Ann42")->sentHeartId().value, "r1");
  EXPECT_EQ(Person("Ann42")->askedHeartId().value, "r2");
  EXPECT_TRUE(Person("Ann42")->hasAvatar());
  ASSERT_NE(Person("Cy55"), nullptr);
  EXPECT_FALSE(Person("Cy55")->hasSentHeartId() || Person("Cy55")->hasAskedHeartId())
      << "an unknown kind marks nothing";
  ASSERT_NE(Person("Bo7/x?y"), nullptr);
  EXPECT_FALSE(Person("Bo7/x?y")->hasAvatar()) << "a picture that did not come";
  // Ann is named in both replies and must not be doubled: the three are Ann42, Bo7/x?y and Cy55.
  EXPECT_EQ(contexts().social.EntityCount(), 3);
  // The slash and the question mark of the id "7/x?y" must not split the path, so they are escaped
  // here, while the entity's key keeps the id as it came.
  EXPECT_NE(std::ranges::find(network->asked, "7%2Fx%3Fy/picture?width=225&height=225"), network->asked.end());
  EXPECT_FALSE(contexts().input.isRequestFriends()) << "the list has been read";
}

TEST_F(FriendsRequests, AnAnswerThatIsAListOrNoObjectTouchesNobodyAndStillEndsTheRequest) {
  RequestFacebookFriendsSystem friends(contexts());
  // Three wrong shapes: a bare list, text that is no JSON at all, and an object whose "data" is an
  // object where a list is expected.
  for (const SocialResult& answer : {SocialResult{.rawResult = R"([{"id":"1","name":"A"}])",
                                    .resultList = Json::Parse(R"([{"id":"1","name":"A"}])")},
                                     FakeNetwork::Text("not json"), FakeNetwork::Text(R"({"data":{"id":"1"}})")}) {
    network->answers["me/friends?fields=id,name"] = answer;
    friends.Initialize();
    friends.Execute();
    network->AnswerAll();
    EXPECT_EQ(contexts().social.EntityCount(), 0) << answer.rawResult;
    EXPECT_FALSE(contexts().input.isRequestFriends()) << answer.rawResult;
  }
}

TEST_F(FriendsRequests, ARestartRestoresOnlyTheFirstRunningCooldownOfEachKind) {
  const std::int64_t later = ServerTime::ToUnixTimeMs(Now() + TimeSpan::FromHours(3));
  const std::int64_t earlier = ServerTime::ToUnixTimeMs(Now() - TimeSpan::FromHours(3));
  // AskLives and AcceptLives share the ask cooldown, and only the first entry of a kind is looked
  // at. Friend 1's expired AskLives therefore hides the running AcceptLives behind it: A1 gets no
  // ask cooldown, but gets the one for sending. Friend 2 has a running accept and an expired send,
  // so B2 gets only the ask cooldown, and so does C3 from its running ask.
  Saved() = {{"1", earlier, FacebookMessageType::AskLives},  {"1", later, FacebookMessageType::AcceptLives},
             {"1", later, FacebookMessageType::SendLives},   {"2", later, FacebookMessageType::AcceptLives},
             {"2", earlier, FacebookMessageType::SendLives}, {"3", later, FacebookMessageType::AskLives}};
  network->answers["me/friends?fields=id,name"] =
      FakeNetwork::Text(R"({"data":[{"id":"1","name":"A"},{"id":"2","name":"B"},{"id":"3","name":"C"}]})");
  RequestFacebookFriendsSystem friends(contexts());
  friends.Initialize();
  friends.Execute();
  network->AnswerAll();

  struct Expected {
    const char* key;
    bool asked;
    bool sent;
  };
  for (const Expected expected :
       {Expected{"A1", false, true}, Expected{"B2", true, false}, Expected{"C3", true, false}}) {
    EXPECT_EQ(Person(expected.key)->hasCooldownAsk(), expected.asked) << expected.key;
    EXPECT_EQ(Person(expected.key)->hasCooldownSent(), expected.sent) << expected.key;
  }
  // Compared with the value turned back from milliseconds, since that is all the precision a saved
  // entry keeps.
  EXPECT_EQ(Person("B2")->cooldownAsk().Expire, ServerTime::FromUnixTimeMs(later));
}

TEST_F(FriendsRequests, AcceptingFromFourWithThreeLivesFillsUpTakesTwoRequestsAndRestsAllFour) {
  // Lives fill up at 5, so starting from 3 leaves room for exactly two of the four requests.
  contexts().playerData.ReplaceLives(3);
  for (const char* id : {"1", "2/a", "3", "4"}) Sender(id, std::string("req-") + id);
  // Friend 3 already has an entry, with a time of 0. Accepting must renew that entry and append
  // three more, which makes four and not five.
  Saved().push_back({"3", 0, FacebookMessageType::AcceptLives});
  SendAppRequestSystem send(contexts());
  InputEntity& request = contexts().input.CreateEntity();
  request.AddFriendsIds({"1", "2/a", "3", "4"});
  request.AddFacebookMessageType(FacebookMessageType::AcceptLives);
  send.Execute();

  EXPECT_EQ(contexts().playerData.lives().value.Data(), 5);
  for (const char* key : {"F1", "F2/a", "F3", "F4"}) {
    EXPECT_TRUE(Person(key)->hasCooldownAsk()) << key;
    EXPECT_FALSE(Person(key)->hasCooldownSent()) << key;
  }
  EXPECT_FALSE(Person("F1")->hasSentHeartId());
  EXPECT_FALSE(Person("F2/a")->hasSentHeartId());
  EXPECT_TRUE(Person("F3")->hasSentHeartId()) << "no life came from the third";
  ASSERT_EQ(network->posted.size(), 1u);
  // One batch deletes just the two requests that gave a life, in the order chosen, with the slash
  // in "req-2/a" escaped as %2F.
  EXPECT_EQ(network->posted[0], Json::Parse(R"([{"method":"DELETE","relative_url":"req-1"},
                                                {"method":"DELETE","relative_url":"req-2%2Fa"}])"));
  ASSERT_EQ(Saved().size(), 4u) << "the third friend's entry is updated in place";
  EXPECT_EQ(Saved()[0].id, "3");
  // The entry started at 0, so a greater value shows that its time was renewed.
  EXPECT_GT(Saved()[0].ms, 0);
  EXPECT_TRUE(std::ranges::all_of(Saved(),
                                  [](const FriendsCooldown& c) { return c.type == FacebookMessageType::AcceptLives; }));
  EXPECT_TRUE(contexts().playerData.HaveCurrentSaveData(DataTypes::Friends));

  // At full lives nothing more comes, and the chosen are still rested.
  Sender("5", "req-5");
  InputEntity& again = contexts().input.CreateEntity();
  again.AddFriendsIds({"5"});
  again.AddFacebookMessageType(FacebookMessageType::AcceptLives);
  send.Execute();
  EXPECT_EQ(contexts().playerData.lives().value.Data(), 5);
  EXPECT_TRUE(Person("F5")->hasCooldownAsk());
  EXPECT_TRUE(Person("F5")->hasSentHeartId());
  // An accept that uses no request still posts a batch, only an empty one. If it posted nothing,
  // back() would be the two deletions from before.
  EXPECT_EQ(network->posted.back(), Json(Json::Array{}));
}

TEST_F(FriendsRequests, AskingWaitsForTheNetworksAnswerBeforeRestingTheChosen) {
  Sender("1", "req-1");
  SendAppRequestSystem send(contexts());
  InputEntity& request = contexts().input.CreateEntity();
  request.AddFriendsIds({"1"});
  request.AddFacebookMessageType(FacebookMessageType::AskLives);
  send.Execute();
  ASSERT_EQ(network->requested.size(), 1u);
  EXPECT_EQ(network->requested[0].data, "AskLives");
  EXPECT_THAT(network->requested[0].to, ElementsAre("1"));
  // The request has gone out but is still waiting in the fake, so nothing may have changed yet.
  EXPECT_FALSE(Person("F1")->hasCooldownAsk());

  // The answer can be set this late because the fake looks it up only when AnswerAll runs.
  network->answers["app request"] = SocialResult{.cancelled = true};
  network->AnswerAll();
  EXPECT_FALSE(Person("F1")->hasCooldownAsk()) << "a cancelled request rests nobody";
}

TEST_F(FriendsRequests, SendingRestsTheChosenForSendingOnlyAndDeletesTheAsksOfThoseWhoAsked) {
  // Built by hand and not with Sender, since these friends must have no lives waiting from them.
  for (const char* id : {"1", "2"}) {
    SocialEntity& person = contexts().social.CreateEntity();
    person.ReplaceFriendUniqueId(std::string("F") + id);
    person.ReplaceFriendId(id);
    person.ReplaceFriendName("F");
  }
  // Only the first friend has asked for a life, so the batch of deletions must hold one entry,
  // "ask/1" written as "ask%2F1".
  Person("F1")->ReplaceAskedHeartId("ask/1");
  SendAppRequestSystem send(contexts());
  InputEntity& request = contexts().input.CreateEntity();
  request.AddFriendsIds({"1", "2"});
  request.AddFacebookMessageType(FacebookMessageType::SendLives);
  send.Execute();
  ASSERT_EQ(network->requested.size(), 1u);
  EXPECT_EQ(network->requested[0].data, "SendLives");
  EXPECT_TRUE(network->posted.empty()) << "nothing is deleted before the network answers";

  // An answer that is neither cancelled nor an error counts as sent, and only then do the
  // cooldowns and the deletion follow.
  network->answers["app request"] = FakeNetwork::Text(R"({"request":"s1"})");
  network->AnswerAll();
  for (const char* key : {"F1", "F2"}) {
    EXPECT_TRUE(Person(key)->hasCooldownSent()) << key;
    EXPECT_FALSE(Person(key)->hasCooldownAsk()) << key;
  }
  EXPECT_FALSE(Person("F1")->hasAskedHeartId());
  ASSERT_EQ(network->posted.size(), 1u);
  EXPECT_EQ(network->posted[0], Json::Parse(R"([{"method":"DELETE","relative_url":"ask%2F1"}])"))
      << "the friend who never asked has nothing to delete";
  ASSERT_EQ(Saved().size(), 2u);
  EXPECT_TRUE(
      std::ranges::all_of(Saved(), [](const FriendsCooldown& c) { return c.type == FacebookMessageType::SendLives; }));
  EXPECT_TRUE(contexts().input.hasFacebookMessageType()) << "the rows are filled again";
}

TEST_F(FriendsRequests, TheHeartIsCheckedWithoutATopPanelAsInThePuzzle) {
  Sender("1", "req-1");
  GetAppRequestFacebookSystem requests(contexts());
  // Sender leaves a heart waiting, so there is something to show but, with no town entered, no
  // panel to show it on.
  EXPECT_NO_THROW(requests.CheckAsk());
}

class TownHeart : public TownTest {};

TEST_F(TownHeart, ShowsWhileAFriendsLivesWaitAndNoEndlessLivesRun) {
  EnterTown();
  struct Case {
    const char* what;
    bool hasAvatar;
    // Whether the friend has an ask cooldown still running, which is what accepting lives leaves
    // behind.
    bool resting;
    bool endless;
    bool shown;
  };
  int friendNumber = 0;
  for (const Case& c :
       {Case{"lives wait", true, false, false, true}, Case{"endless lives", true, false, true, false},
        Case{"no picture yet", false, false, false, false}, Case{"accepted today", true, true, false, false}}) {
    // Friends of earlier cases have to go: the one from the first case would keep the heart lit in
    // the cases that expect it hidden.
    for (SocialEntity& person : contexts().social.Entities()) person.Destroy();
    const std::string id = std::to_string(++friendNumber);
    SocialEntity& person = contexts().social.CreateEntity();
    person.ReplaceFriendUniqueId("F" + id);
    person.ReplaceFriendId(id);
    person.ReplaceFriendName("F");
    person.ReplaceSentHeartId("req-" + id);
    if (c.hasAvatar) person.ReplaceAvatar(std::make_shared<DynamicTexture>(Vec2i{4, 4}, TexelFormat::Rgba));
    if (c.resting) person.ReplaceCooldownAsk(ServerTime::SharedInstance()->Now() + TimeSpan::FromHours(1));
    // Set in every case, because the endless lives of the second would otherwise run on and hide
    // the heart for the wrong reason in those after it. DataConst is the value for none running.
    contexts().playerData.infiniteLivesCooldown().etaTime =
        c.endless ? ServerTime::SharedInstance()->Now() + TimeSpan::FromHours(1)
                  : InfiniteLivesCooldownComponent::DataConst;

    GetAppRequestFacebookSystem requests(contexts());
    requests.CheckAsk();
    const Ref<TopPanel> panel = TopPanel::Of(contexts());
    ASSERT_TRUE(panel && panel->HeartNotify());
    EXPECT_EQ(panel->HeartNotify()->IsActiveSelf(), c.shown) << c.what;
  }
}

}  // namespace
}  // namespace ember
