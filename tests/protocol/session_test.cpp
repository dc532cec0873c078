/*
 * Follows the session manager through login, profile fetch, push stream, pings and recovery,
 * mostly by watching what the development server hears. Heard ticks frames and collects request
 * names, while the requests themselves go to `sent`, where Last finds the newest by name. Requests
 * under way together can arrive in varying order, so many comparisons ignore it. A request that
 * was heard may not have had its reply handled yet, which is why tests then wait for the manager's
 * own state.
 */
#include <grpcpp/create_channel.h>

#include "devserver/loopback.h"
#include "ecs/contexts/player_data_context.h"
#include "engine/assets/preferences.h"
#include "engine/engine.h"
#include "protocol/network_tcp_manager.h"
#include "protocol/pellandor.grpc.pb.h"
#include "protocol/server_log.h"
#include "protocol/torvix_profile.h"
#include "protocol/transport/grpc_client_network.h"
#include "support/eventually.h"
#include "support/game/server_test.h"

namespace ember {
namespace {

using devserver::FaultKind;
using protowire::WireMessage;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

constexpr char kUidKey[] = "tydxcrvue_bhe_xubqpx";

/// Another device, which logs in to an account and holds it while its push stream is open.
class OtherDevice final {
 public:
  explicit OtherDevice(int port) : _stub(Open(port)) {}

  // Usable once per object, because a gRPC client context serves a single call and the stream's
  // context is a member. The login has its own local one. If the login fails, the assertion
  // returns early and no stream is opened.
  void TakeAccount(std::int64_t uid) {
    WireMessage login;
    login.mutable_auth_request()->set_uid(uid);
    grpc::ClientContext context;
    WireMessage reply;
    ASSERT_TRUE(_stub.GetAnswer(&context, login, &reply).ok());
    WireMessage opening;
    opening.set_session_id(reply.session_id());
    _reader = _stub.GetAnswerStream(&_streamContext, opening);
  }

  // Cancelling ends the stream from this side, which is what frees the account.
  void LetGo() { _streamContext.TryCancel(); }

 private:
  static std::shared_ptr<grpc::Channel> Open(int port) {
    grpc::ChannelArguments arguments;
    // Keeps a proxy set in the environment from being used for the loopback connection.
    arguments.SetInt(GRPC_ARG_ENABLE_HTTP_PROXY, 0);
    return grpc::CreateCustomChannel(fmt::format("{}:{}", devserver::kLoopback, port),
                                     grpc::InsecureChannelCredentials(), arguments);
  }

  protowire::CommonStream::Stub _stub;
  grpc::ClientContext _streamContext;
  // Declared after the context and the stub, so it is destroyed before them; the context has to
  // outlive the call that the reader belongs to.
  std::unique_ptr<grpc::ClientReader<WireMessage>> _reader;
};

/// A game whose session manager finds the server through the content, as at a real start.
class Session : public ServerTest {
 public:
  static void AcceptTerms() { Prefs().SetInt("terms_was_shown", 1); }

  NetworkTcpManager& StartManager() { return Node::Create("Network").Add<NetworkTcpManager>(); }

  /// Ticks until the server has heard at least `count` more requests, and gives their names in order of arrival.
  std::vector<std::string> Heard(std::size_t count) {
    // Names pile up over several frames until there are enough, and one frame can bring more than
    // were asked for. The exact matchers then fail on the surplus.
    std::vector<std::string> names;
    EXPECT_TRUE(TickUntil([&] {
      for (WireMessage& request : server->TakeRequests()) {
        // The name has to be read before the next line moves the request away.
        names.push_back(devserver::NameOf(request));
        sent.push_back(std::move(request));
      }
      return names.size() >= count;
    })) << testing::PrintToString(names);
    return names;
  }

  /// Logs in from scratch, with the profile fetched and the stream open.
  NetworkTcpManager& LogIn() {
    AcceptTerms();
    NetworkTcpManager& manager = StartManager();
    EXPECT_THAT(Heard(3), UnorderedElementsAre("auth_new_request", "get_profile_request", "stream"));
    // The profile request has only been heard at this point. Waiting here lets its reply take
    // effect before the test goes on.
    EXPECT_TRUE(TickUntil([&] { return manager.IsCanToFlush(); }));
    return manager;
  }

  // Searches from the back, so the newest request of that name wins. The reference points into
  // `sent` and may dangle after the next call of Heard, which can make the vector grow.
  const WireMessage& Last(const std::string& name) const {
    const auto found = std::ranges::find(sent.rbegin(), sent.rend(), name, &devserver::NameOf);
    EXPECT_NE(found, sent.rend()) << name;
    return *found;
  }

  // std::stoll throws on text that does not start with a number, so a login must have stored an id
  // first.
  std::int64_t StoredUid() const { return std::stoll(Prefs().GetString(kUidKey)); }

  std::vector<WireMessage> sent;
};

TEST_F(Session, CallsNothingBeforeTheTermsThenLogsInAndAfterARestartUsesTheStoredId) {
  NetworkTcpManager& manager = StartManager();
  // Time alone must not start anything: until the terms are accepted there is neither a request
  // nor a channel.
  Wait(3);
  EXPECT_THAT(server->TakeRequests(), IsEmpty());
  EXPECT_FALSE(manager.ClientIsValid());

  AcceptTerms();
  EXPECT_THAT(Heard(3), UnorderedElementsAre("auth_new_request", "get_profile_request", "stream"));
  EXPECT_EQ(Last("auth_new_request").auth_new_request().last_uid(), 0);
  EXPECT_EQ(Last("auth_new_request").auth_new_request().app_ver(), Engine::Current().Settings().appVersion);
  ASSERT_TRUE(TickUntil([&] { return manager.IsAvailableAndAuthorized() && manager.IsCanToFlush(); }));
  const std::int64_t uid = StoredUid();
  EXPECT_EQ(TorvixProfile::GetInstance().UID, uid);
  EXPECT_TRUE(TorvixProfile::GetInstance().IsInitialized());

  Restart();
  StartManager();
  EXPECT_THAT(Heard(3), UnorderedElementsAre("auth_request", "get_profile_request", "stream"));
  EXPECT_EQ(Last("auth_request").auth_request().uid(), uid);
}

TEST_F(Session, AnEmptyOrUnreadableStoredIdCountsAsMissing) {
  // In turn: no text, no digits, digits followed by a letter, and a number of 20 digits, which is
  // too large for 64 bits. Each has to lead to a new account, not to a login with part of the
  // text.
  for (const std::string stored : {"", "seven", "12x", "99999999999999999999"}) {
    SCOPED_TRACE(stored);
    Prefs().SetString(kUidKey, stored);
    // The id of the previous account has a key of its own. It is still sent as `last_uid` although
    // the main one is unusable.
    Prefs().SetString("tydxcrvue_bhe_xubqpx_last", "-1");
    LogIn();
    EXPECT_EQ(Last("auth_new_request").auth_new_request().last_uid(), -1);
    EXPECT_GT(StoredUid(), 0);
    Restart();
  }
}

TEST_F(Session, PingsEveryFortySecondsAndLogsInAgainWhenOneFails) {
  LogIn();
  // Stops just short of the forty seconds, so that the ping heard next cannot have been sent
  // early.
  Wait(39.5);
  EXPECT_THAT(server->TakeRequests(), IsEmpty());
  EXPECT_THAT(Heard(1), ElementsAre("ping"));

  server->SetFault("ping", {FaultKind::Refusal, 1, 1});
  Wait(40);
  const std::vector<std::string> heard = Heard(4);
  EXPECT_THAT(heard, UnorderedElementsAre("ping", "auth_request", "get_profile_request", "stream"));
  // The other three are consequences of the refused ping, so the ping has to come first.
  EXPECT_EQ(heard.front(), "ping");
}

TEST_F(Session, PushedCommandsAreAcknowledgedAndCheckProfileFetchesItAgain) {
  NetworkTcpManager& manager = LogIn();
  // Even a command that the game does not know is acknowledged by its id, and it causes no other
  // request.
  const std::int64_t odd = server->Push(StoredUid(), "whatever");
  EXPECT_THAT(Heard(1), ElementsAre("rpc_read_request"));
  EXPECT_EQ(Last("rpc_read_request").rpc_read_request().id(), odd);

  const std::int64_t check = server->Push(StoredUid(), "check_profile");
  EXPECT_THAT(Heard(2), UnorderedElementsAre("rpc_read_request", "get_profile_request"));
  EXPECT_EQ(Last("rpc_read_request").rpc_read_request().id(), check);
  EXPECT_TRUE(TickUntil([&] { return TorvixProfile::GetInstance().IsInitialized() && manager.IsCanToFlush(); }));
}

TEST_F(Session, AStreamThatTheServerClosesReopensAndOneThatBreaksLogsInAgain) {
  LogIn();
  server->CloseStreams();
  // Only the stream is opened again; the session stays valid and there is no login.
  EXPECT_THAT(Heard(1), ElementsAre("stream"));
  EXPECT_TRUE(TickUntil([&] { return server->OpenStreams() == 1; }));

  // A broken stream counts as a lost session, so the whole login is repeated.
  server->DropStreams();
  EXPECT_THAT(Heard(3), UnorderedElementsAre("auth_request", "get_profile_request", "stream"));
  EXPECT_TRUE(TickUntil([&] { return server->OpenStreams() == 1; }));
  EXPECT_THAT(ServerLog::getLog(), testing::HasSubstr("stream fail: "));
}

TEST_F(Session, TheDevelopersSocketResetLogsInAgainOnlyOverALiveChannel) {
  NetworkTcpManager& manager = LogIn();
  manager.SocketCloseForce();
  EXPECT_FALSE(manager.IsAuthorized());
  EXPECT_THAT(Heard(3), UnorderedElementsAre("auth_request", "get_profile_request", "stream"));
  ASSERT_TRUE(TickUntil([&] { return manager.IsAvailableAndAuthorized(); }));

  manager.Disconnect();
  // After a disconnect the reset has no effect: the manager still reports itself authorized and
  // sends nothing.
  manager.SocketCloseForce();
  Wait(1);
  EXPECT_TRUE(manager.IsAuthorized());
  EXPECT_THAT(server->TakeRequests(), IsEmpty());
}

TEST_F(Session, ASecondDeviceTakesTheAccountUntilItLetsGo) {
  NetworkTcpManager& manager = LogIn();
  OtherDevice other(server->Port());
  other.TakeAccount(StoredUid());
  ASSERT_TRUE(Eventually([&] { return server->OpenStreams() == 2; }));
  // The login and the stream are the other device's. The game's own part is the log-out, the
  // acknowledgement of the pushed command and the first question whether the account is free.
  EXPECT_THAT(Heard(5), UnorderedElementsAre("auth_request", "stream", "logout_request", "rpc_read_request",
                                             "check_active_device_request"));
  EXPECT_TRUE(TickUntil([&] { return manager.IsWaitingForReturn() && !manager.IsAuthorized(); }));
  // The question is repeated for as long as the other device holds the account.
  EXPECT_THAT(Heard(2), ElementsAre("check_active_device_request", "check_active_device_request"));

  other.LetGo();
  EXPECT_TRUE(TickUntil([&] { return manager.IsAvailableAndAuthorized() && !manager.IsWaitingForReturn(); }));
  EXPECT_THAT(Last("auth_request").auth_request().uid(), StoredUid());
}

TEST_F(Session, LinkingAnotherAccountAndUnlinkingLogInAgainAsTheOtherOne) {
  NetworkTcpManager& manager = LogIn();
  const std::int64_t own = StoredUid();
  Prefs().SetString("active_ab_test_key", "spring");
  manager.FBWasLinked("friend", own, false);
  // No frame has run since the call, so the old profile is dropped at once and not when the new
  // login succeeds.
  EXPECT_FALSE(TorvixProfile::GetInstance().IsInitialized());
  EXPECT_THAT(Heard(4), UnorderedElementsAre("logout_request", "auth_request", "get_profile_request", "stream"));
  EXPECT_EQ(Last("auth_request").auth_request().uid(), own);
  EXPECT_EQ(Prefs().GetString("active_ab_test_key"), "spring");

  // This time the id is another one and the flag is true. The test group, which outlived the first
  // link, is now removed, and the login uses the new id.
  manager.FBWasLinked("friend", own + 100, true);
  EXPECT_THAT(Heard(4), UnorderedElementsAre("logout_request", "auth_request", "get_profile_request", "stream"));
  EXPECT_EQ(Last("auth_request").auth_request().uid(), own + 100);
  EXPECT_FALSE(Prefs().HasKey("active_ab_test_key"));
  ASSERT_TRUE(TickUntil([&] { return TorvixProfile::GetInstance().IsInitialized(); }));
  EXPECT_EQ(TorvixProfile::GetInstance().UID, own + 100);

  manager.FBUnlink();
  EXPECT_FALSE(Prefs().HasKey(kUidKey));
  // Unlinking removes the stored id and leaves -1 as the previous one. The next login therefore
  // asks for a new account and sends -1 as `last_uid`.
  EXPECT_EQ(Prefs().GetString("tydxcrvue_bhe_xubqpx_last"), "-1");
  EXPECT_THAT(Heard(4), UnorderedElementsAre("logout_request", "auth_new_request", "get_profile_request", "stream"));
  EXPECT_EQ(Last("auth_new_request").auth_new_request().last_uid(), -1);
}

TEST_F(Session, AfterALogOutTheNextManagerLogsInAgainAndFlushes) {
  NetworkTcpManager& first = LogIn();
  first.Disconnect();
  // The manager that was disconnected does not come back by itself; the login below is the work of
  // the one that the scene brings.
  Wait(1);
  EXPECT_THAT(server->TakeRequests(), IsEmpty());

  LoadSceneText(R"({"nodes": [{"name": "Network", "behaviours": {"NetworkTcpManager": {}}}]})");
  EXPECT_THAT(Heard(3), UnorderedElementsAre("auth_request", "get_profile_request", "stream"));
  // The new manager has replaced the old one, so `first` must not be used from here on.
  const Ref<NetworkTcpManager> next = *NetworkTcpManager::sharedInstance;
  ASSERT_TRUE(TickUntil([&] { return next->IsCanToFlush() && TorvixProfile::GetInstance().IsInitialized(); }));
  TorvixProfile::GetInstance().FlushProfile();
  EXPECT_THAT(Heard(1), ElementsAre("flush_progress_request"));
}

TEST_F(Session, RetriesAfterAnImmediateErrorWaitInsteadOfRecursing) {
  // Offline, every request fails before it leaves, inside the handler that would repeat it.
  NetworkTcpManager& manager = LogIn();
  platform.device.isNetworkReachable = false;
  // The stream is already open and still delivers, although the device reports no network. The two
  // commands set off a profile fetch and a log-out, both of which fail at once.
  server->Push(StoredUid(), "check_profile");
  server->Push(StoredUid(), "AuthOtherDevices");
  EXPECT_TRUE(TickUntil([&] { return manager.IsWaitingForReturn(); }));
  Wait(2);

  platform.device.isNetworkReachable = true;
  const std::vector<std::string> heard = Heard(2);
  // The log-out that failed offline has been kept and is sent once the network is back.
  EXPECT_THAT(heard, Contains("logout_request"));
  EXPECT_TRUE(TickUntil([&] { return manager.IsAvailableAndAuthorized() && manager.IsCanToFlush(); }));
}

TEST_F(Session, AProfileWhoseProgressCannotBeReadIsLeftUnused) {
  constexpr std::int64_t kUid = 770'000'500;
  Prefs().SetString(kUidKey, std::to_string(kUid));
  protowire::ProfileMessage garbled;
  garbled.set_uid(kUid);
  (*garbled.mutable_save_data())["resources"] = "{\"Coins\": \"many\"";
  server->SetProfile(garbled);

  AcceptTerms();
  NetworkTcpManager& manager = StartManager();
  EXPECT_THAT(Heard(3), UnorderedElementsAre("auth_request", "get_profile_request", "stream"));
  // The login finishes and flushing is allowed as usual, but the damaged progress, a text where a
  // number belongs and no closing brace, must reach neither the profile nor the player data.
  ASSERT_TRUE(TickUntil([&] { return manager.IsCanToFlush(); }));
  EXPECT_FALSE(TorvixProfile::GetInstance().IsInitialized());
  EXPECT_FALSE(contexts().playerData.hasConvertProfile());
  EXPECT_THAT(ServerLog::getLog(), testing::HasSubstr("The profile cannot be read"));
}

TEST_F(Session, TheTwoWayStreamKeepsItsMessagesUntilOneOpensAndItsFailureLogsInAgain) {
  LogIn();
  // A second client beside the manager's own. The failure of its stream still makes the game log
  // in again.
  GrpcClientNetwork client;
  client.Init(fmt::format("{}:{}", devserver::kLoopback, server->Port()));
  WireMessage message;
  message.mutable_send_log_request()->set_common("1");
  client.PushRequestStream(&message);
  client.PushRequestStream(&message);
  client.Update();
  // Updating without an open stream must not drop what is queued.
  EXPECT_EQ(client.QueuedForTwoWayStream(), 2);

  // The development server has no such stream, and refuses it.
  client.DoubleSideStreaming();
  EXPECT_THAT(Heard(3), UnorderedElementsAre("auth_request", "get_profile_request", "stream"));
  EXPECT_THAT(ServerLog::getLog(), testing::HasSubstr("double side stream fail: "));
}

TEST_F(Session, AServerKilledAtAnyStepIsLoggedInToAgainOnceItIsBack) {
  for (const std::string step : {"auth_request", "get_profile_request", "flush_progress_request"}) {
    SCOPED_TRACE(step);
    Prefs().SetString(kUidKey, "770000700");
    AcceptTerms();
    NetworkTcpManager& manager = StartManager();
    if (step == "flush_progress_request") {
      ASSERT_TRUE(TickUntil([&] { return manager.IsCanToFlush() && TorvixProfile::GetInstance().IsInitialized(); }));
      TorvixProfile::GetInstance().FlushProfile();
    }
    server->SetFault(step, {FaultKind::Silence});
    std::vector<std::string> heard;
    // The requests before the awaited one arrive first, for example the login before the profile
    // fetch. Each round collects at least one more, and the limit of five ends the search if the
    // step does not come.
    for (int round = 0; round < 5 && std::ranges::count(heard, step) == 0; ++round) {
      std::ranges::move(Heard(1), std::back_inserter(heard));
    }
    ASSERT_THAT(heard, Contains(step));

    // Read before the server is destroyed, because its successor has to listen on the same port
    // for the manager to find it again.
    const int port = server->Port();
    server.reset();
    // The loss must have been noticed before the server returns; otherwise the test would not show
    // a recovery.
    EXPECT_TRUE(TickUntil([&] { return !manager.IsAuthorized(); }));
    Wait(3);
    server.emplace(port);
    EXPECT_THAT(Heard(3), UnorderedElementsAre("auth_request", "get_profile_request", "stream"));
    ASSERT_TRUE(TickUntil([&] { return manager.IsCanToFlush() && TorvixProfile::GetInstance().IsInitialized(); }));
    TorvixProfile::GetInstance().FlushProfile();
    EXPECT_THAT(Heard(1), ElementsAre("flush_progress_request"));
    // Each step begins with a fresh game, while the server that was just started carries on.
    Restart();
  }
}

TEST_F(Session, ExitsPromptlyWithCallsAndTheStreamUnderWay) {
  LogIn();
  server->SetFault("*", {FaultKind::Silence});
  // Lets a ping go out that gets no answer, so that both a call and the stream are open when the
  // game ends.
  Wait(40);
  EXPECT_THAT(Heard(1), ElementsAre("ping"));
  Restart();
  // The server sees the stream close, which shows that the game cancelled it on the way out.
  EXPECT_TRUE(Eventually([&] { return server->OpenStreams() == 0; }));
}

class SessionWithoutServer : public GameTest {};

TEST_F(SessionWithoutServer, OpensNoChannelWhenTheContentNamesNoServer) {
  Session::AcceptTerms();
  auto& manager = Node::Create("Network").Add<NetworkTcpManager>();
  // The terms are accepted, so only the missing server name can keep the channel from opening.
  Wait(3);
  EXPECT_FALSE(manager.ClientIsValid());
  EXPECT_THAT(ServerLog::getLog(), testing::HasSubstr("No game server is named"));
}

}  // namespace
}  // namespace ember
