/*
 * Sends single requests to a development server and checks which handler runs, with what text and
 * how often. Replies reach the handlers while the test ticks frames, so a test sends, ticks until
 * enough outcomes are noted and then compares them. Faults set by request name make the server
 * stay silent, refuse or break a call. Ids count up from 201, which the fixture's login takes, so
 * the expected ids depend on how many requests were sent before.
 */
#include <filesystem>
#include <fstream>
#include <thread>

#include <grpc/grpc.h>

#include "engine/assets/preferences.h"
#include "protocol/network_tcp_manager.h"
#include "protocol/server_log.h"
#include "protocol/server_requests.h"
#include "protocol/torvix_call.h"
#include "support/eventually.h"
#include "support/game/server_test.h"

namespace ember {
namespace {

using devserver::FaultKind;
using protowire::WireMessage;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

/// Notes every call of a handler, as "name: outcome".
class Outcomes {
 public:
  // The closure keeps a pointer to this object, which therefore has to outlive the requests it is
  // given to.
  ServerRequests::Done Reply(std::string name) {
    return [this, name] { Note(name + ": reply"); };
  }

  RequestErrorHandler Error(std::string name, std::function<void()> then = {}) {
    return [this, name, then](const std::string& text, ErrorResponse_ErrorCode code) {
      Note(fmt::format("{}: {} ({})", name, text, static_cast<int>(code)));
      // Runs after the note, so whatever `then` causes is listed behind the outcome that triggered
      // it.
      if (then) then();
    };
  }

  void Ping(const std::string& name, int waitSeconds = 0) {
    ServerRequests::Ping(Reply(name), Error(name), waitSeconds);
  }

  // Leaves the list empty, so the next expectation sees only what came later.
  std::vector<std::string> Take() { return std::exchange(seen, {}); }

  std::vector<std::string> seen;

 private:
  void Note(std::string outcome) {
    // Handlers have to run on the thread that built the fixture, whichever thread received the
    // reply.
    EXPECT_EQ(std::this_thread::get_id(), _mainThread);
    seen.push_back(std::move(outcome));
  }

  std::thread::id _mainThread = std::this_thread::get_id();
};

// The outcome of a request ended by a cancel pass. For "a" and 202 it reads "a: Cancel request.
// Unknown error. colleration: 202 (0)", with the error code in the last brackets. The spelling has
// to match the game's text exactly.
std::string Cancelled(std::string_view name, int id) {
  return fmt::format("{}: Cancel request. Unknown error. colleration: {} (0)", name, id);
}

bool HasChannelThread() {
  // Linux lists each thread of the process as a directory here, with its name in `comm`. If a
  // thread ends during the scan, its file cannot be read, the name stays empty and the loop moves
  // on.
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::string name;
    std::getline(std::ifstream(task.path() / "comm"), name);
    if (name == "rpc channel") return true;
  }
  return false;
}

class WithoutServer : public GameTest, public Outcomes {};

TEST_F(WithoutServer, RequestsFailBeforeSendReturnsAndNothingIsStarted) {
  // The library can stay up after another suite, when several share a process.
  const bool wasStarted = grpc_is_initialized();

  // Each ping meets a setup that lacks one more thing: no manager, no channel, a blank host, then
  // port 0. No frame runs before Take, which shows that the errors come from within the call.
  Ping("no manager");
  auto& manager = Node::Create("Network").Add<NetworkTcpManager>();
  Ping("no channel");
  manager.Connect(" ", 5000);
  Ping("no host");
  manager.Connect("127.0.0.1", 0);
  Ping("no port");
  EXPECT_THAT(Take(), ElementsAre("no manager: client is invalid (0)", "no channel: client is invalid (0)",
                                  "no host: client is invalid (0)", "no port: client is invalid (0)"));
  Wait(1);
  EXPECT_THAT(seen, IsEmpty());
  // Only a library that was down at the start can show that these requests did not bring it up.
  EXPECT_TRUE(wasStarted || !grpc_is_initialized());
  EXPECT_FALSE(HasChannelThread());
}

/// Logged in; that took the id 201.
class Requests : public ServerTest, public Outcomes {
 public:
  void SetUp() override {
    manager = Connect();
    WireMessage login;
    login.mutable_auth_request()->set_uid(987654321);
    // The session is read inside the handler, which shows that it is saved before the handler
    // runs. No error handler is given, so a failed login appears as the wait below running out.
    TorvixCall::Send(login, [this](const WireMessage&) { stored = Prefs().GetString("pellandor_last_session"); }, {});
    ASSERT_TRUE(TickUntil([&] { return stored.has_value(); }));
    // Discards the login, so that later lists hold only what the test itself sends.
    server->TakeRequests();
  }

  // Returns all outcomes noted so far, which can be more than `count` when several arrive in one
  // frame. An exact matcher on the result thus also catches surplus calls.
  std::vector<std::string> AwaitOutcomes(std::size_t count) {
    EXPECT_TRUE(TickUntil([&] { return seen.size() >= count; }));
    return Take();
  }

  // Searches the whole kept log, including text from before the call, so the text should hold
  // something unique such as a request id.
  [[nodiscard]] bool AwaitLog(std::string_view text) {
    return TickUntil([&] { return ServerLog::getLog().find(text) != std::string::npos; });
  }

  // The pings are held back, not lost: once ClearFaults is called, their replies still arrive.
  void SilencePings() { server->SetFault("ping", {FaultKind::Silence}); }

  Ref<NetworkTcpManager> manager;
  /// The session id in the preferences when the login's handler ran.
  std::optional<std::string> stored;
};

TEST_F(Requests, AreNumberedAndCarryTheSessionEvenAfterARestart) {
  // The server names its sessions by its run and the number of the login.
  ASSERT_TRUE(stored);
  EXPECT_THAT(*stored, testing::MatchesRegex("session-[0-9a-f]+-1"));
  Ping("a");
  EXPECT_THAT(AwaitOutcomes(1), ElementsAre("a: reply"));
  Ping("b");
  EXPECT_THAT(AwaitOutcomes(1), ElementsAre("b: reply"));
  EXPECT_THAT(ServerLog::getLog(), HasSubstr(R"(Call request with coll id: 203 {"sessionId":"***")"));
  EXPECT_THAT(ServerLog::getLog(), Not(testing::ContainsRegex("session-|987654321")));

  // The restart sets the count back to 201 but keeps the preferences, so "c" goes out under the
  // stored session without a new login.
  Restart();
  Connect();
  Ping("c");
  EXPECT_THAT(AwaitOutcomes(1), ElementsAre("c: reply"));

  std::vector<std::string> stamps;
  for (const WireMessage& sent : server->TakeRequests()) {
    stamps.push_back(fmt::format("{} {}", sent.collerationid(), sent.session_id()));
  }
  EXPECT_THAT(stamps, ElementsAre("202 " + *stored, "203 " + *stored, "201 " + *stored));
}

TEST_F(Requests, ManyAtOnceEachGetTheirOwnReplyOnce) {
  constexpr int kCount = 100;
  std::map<std::int64_t, int> answered;
  for (int index = 0; index < kCount; ++index) {
    WireMessage ping;
    ping.mutable_ping();
    // Each handler remembers the id its request should have had, from 202 to 301, so a reply given
    // to the wrong handler is noticed.
    const auto onReply = [&answered, id = 202 + index](const WireMessage& reply) {
      EXPECT_EQ(reply.collerationid(), id);
      ++answered[id];
    };
    TorvixCall::Send(ping, onReply, Error("ping"));
  }
  ASSERT_TRUE(TickUntil([&] { return answered.size() == kCount; }));
  // Disconnecting fails whatever is still pending in the next frame. That `seen` stays empty shows
  // that answered requests are no longer on the list.
  manager->Disconnect();
  Tick();
  EXPECT_THAT(answered, testing::Each(testing::Pair(testing::_, 1)));
  EXPECT_THAT(seen, IsEmpty());
}

TEST_F(Requests, OfflineTheyFailBeforeSendReturnsAndTakeNoNumber) {
  platform.device.isNetworkReachable = false;
  Ping("a");
  EXPECT_THAT(Take(), ElementsAre("a: internet is invalid (0)"));
  // The id 0 in the log shows that no number was used up.
  EXPECT_THAT(ServerLog::getLog(), HasSubstr("Response Error. Coll ID: 0 internet is invalid"));
}

TEST_F(Requests, AnErrorCodeFailsOnlyItsOwnRequest) {
  SilencePings();
  Ping("bystander");
  AwaitRequests(1);
  // Code 1 is left out because it also fails the other requests, as the next test shows. Code 7
  // has no name, so its number stands in for the text.
  for (const auto& [code, outcome] : {std::pair(2, "a: SessionExpired (2)"),
                                      {3, "a: ConnectionError (3)"},
                                      {4, "a: ServerInactive (4)"},
                                      {5, "a: AlreadyAuthorized (5)"},
                                      {7, "a: 7 (7)"}}) {
    server->SetFault("logout_request", {FaultKind::Refusal, code});
    ServerRequests::LogOut(Reply("a"), Error("a"));
    EXPECT_THAT(AwaitOutcomes(1), ElementsAre(outcome));
  }
  server->ClearFaults();
  EXPECT_THAT(AwaitOutcomes(1), ElementsAre("bystander: reply"));
}

TEST_F(Requests, NotAuthorizedFailsTheOthersFirst) {
  SilencePings();
  server->SetFault("logout_request", {FaultKind::Refusal, 1});
  Ping("a");
  Ping("b");
  ServerRequests::LogOut(Reply("c"), Error("c"));
  // The pending pings fail first, in the order of their ids, and only then does the refused
  // request get its own error.
  EXPECT_THAT(AwaitOutcomes(3), ElementsAre(Cancelled("a", 202), Cancelled("b", 203), "c: NotAuthorized (1)"));
}

TEST_F(Requests, TimeOutOnlyWithAWaitAndTheLateReplyChangesNothing) {
  server->SetFault("*", {FaultKind::Silence});
  WireMessage login;
  login.mutable_auth_new_request();
  TorvixCall::Send(
      login, [](const WireMessage&) { ADD_FAILURE(); }, Error("hasty"), 5);
  Ping("patient");
  // Both requests must have reached the server before the clock moves, since the test is about
  // replies that come after the time limit.
  AwaitRequests(2);

  Wait(4.9);
  EXPECT_THAT(seen, IsEmpty());
  // This brings the total to 5.1 seconds, just past the limit of 5. The ping has no limit and
  // outlasts even the hour that follows.
  Wait(0.2);
  EXPECT_THAT(Take(), ElementsAre("hasty: time left for request (0)"));
  platform.clocks.Advance(3600);
  Tick();

  server->ClearFaults();
  ASSERT_TRUE(AwaitLog("not found request with coll id: 202"));
  EXPECT_THAT(AwaitOutcomes(1), ElementsAre("patient: reply"));
  // The late login reply belonged to a second login. The stored session still ends in 1, so that
  // reply was dropped without being saved.
  EXPECT_THAT(Prefs().GetString("pellandor_last_session"), testing::MatchesRegex("session-[0-9a-f]+-1"));
}

TEST_F(Requests, ABrokenCallFailsEveryPendingRequestOnce) {
  int id = 202;
  // Each round sends two requests, so the ids run 202 and 203, then 204 and 205, and so on up to
  // 209.
  for (const auto kind : {FaultKind::Garbage, FaultKind::Truncated, FaultKind::ErrorStatus, FaultKind::Dropped}) {
    SCOPED_TRACE(EnumName(kind));
    SilencePings();
    server->SetFault("logout_request", {kind});
    Ping("a", 5);
    ServerRequests::LogOut(Reply("b"), Error("b"));
    EXPECT_THAT(AwaitOutcomes(2), ElementsAre(Cancelled("a", id), Cancelled("b", id + 1)));

    server->ClearFaults();
    ASSERT_TRUE(AwaitLog(fmt::format("not found request with coll id: {}", id)));
    // Goes past the ping's limit of 5 seconds. Had the failed ping stayed on the list, it would
    // now time out and be noted a second time.
    Wait(6);
    EXPECT_THAT(seen, IsEmpty());
    id += 2;
  }
}

TEST_F(Requests, FailWhenTheServerDiesAndWhileItIsGone) {
  SilencePings();
  Ping("under way");
  AwaitRequests(1);
  server.reset();
  EXPECT_THAT(AwaitOutcomes(1), ElementsAre(Cancelled("under way", 202)));
  Ping("later");
  EXPECT_THAT(AwaitOutcomes(1), ElementsAre(Cancelled("later", 203)));
}

TEST_F(Requests, ACancelPassSparesWhatItsHandlersSendAndStopsAtOneThatThrows) {
  SilencePings();
  // The handler of 202 sends 203 and then asks for another pass while the first is still running.
  // Neither pass may touch 203.
  ServerRequests::Ping({}, Error("a", [&] {
                         Ping("again");
                         manager->NeedAuthorize();
                       }));
  manager->NeedAuthorize();
  EXPECT_THAT(Take(), ElementsAre(Cancelled("a", 202)));

  // The second pass takes 203 and then 204, whose handler throws. That ends the pass, so 205 stays
  // pending until the third one.
  ServerRequests::Ping({}, Error("b", [] { throw std::runtime_error("clumsy"); }));
  Ping("c");
  manager->NeedAuthorize();
  EXPECT_THAT(Take(), ElementsAre(Cancelled("again", 203), Cancelled("b", 204)));
  EXPECT_THAT(TakeErrors(), ElementsAre("CancelAllRequests: clumsy"));

  manager->NeedAuthorize();
  EXPECT_THAT(Take(), ElementsAre(Cancelled("c", 205)));
}

TEST_F(Requests, AHandlerMayDisconnectWhichFailsTheRestInTheNextFrame) {
  SilencePings();
  ServerRequests::Ping({}, Error("a", [&] { manager->Disconnect(); }), 1);
  Ping("b");
  // Two seconds exceed the limit of 1 given to "a". Its error handler disconnects in the middle of
  // the frame, and "b" must not fail until the frame after.
  platform.clocks.Advance(2);
  Tick();
  EXPECT_THAT(Take(), ElementsAre("a: time left for request (0)"));
  EXPECT_FALSE(manager->ClientIsValid());
  Tick();
  EXPECT_THAT(Take(), ElementsAre(Cancelled("b", 203)));
}

TEST_F(Requests, TheManagerOutlivesScenesUntilANewOneReplacesIt) {
  SilencePings();
  Ping("a");
  // A scene without a manager leaves the old one and its channel in place. Only the scene that
  // brings its own manager ends the old one, which fails the pending ping.
  LoadSceneText(R"({"nodes": []})");
  ASSERT_TRUE(manager && manager->ClientIsValid());

  LoadSceneText(R"({"nodes": [{"name": "Network", "behaviours": {"NetworkTcpManager": {}}}]})");
  EXPECT_THAT(AwaitOutcomes(1), ElementsAre(Cancelled("a", 202)));
  EXPECT_FALSE(manager);
  EXPECT_TRUE(*NetworkTcpManager::sharedInstance);
}

TEST_F(Requests, QuittingWithCallsUnderWayEndsTheThreadAndLeavesNothingForTheNextRun) {
  SilencePings();
  // The pending reply handler holds the second reference. A count of 1 after the restart proves
  // that the handler was destroyed, and the empty `seen` at the end that its error handler did not
  // run.
  const auto witness = std::make_shared<int>();
  ServerRequests::Ping([witness] {}, Error("a"));
  AwaitRequests(1);
  EXPECT_TRUE(HasChannelThread());

  Restart();
  EXPECT_EQ(witness.use_count(), 1);
  // The thread may take a moment to end and does not depend on frames, so this polls.
  EXPECT_TRUE(Eventually([] { return !HasChannelThread(); }));
  Node::Create("Network").Add<NetworkTcpManager>();
  Tick(2);
  EXPECT_THAT(seen, IsEmpty());
}

TEST_F(Requests, ReadyRequestsCarryTheirArgumentsAndIgnoreRepliesWithoutTheBodyTheyNeed) {
  server->SetFault("*", {FaultKind::Hollow});
  ServerRequests::LinkSocialAccount(
      "friendly", [](std::int64_t, bool) { ADD_FAILURE(); }, Error("link"));
  ServerRequests::SendLog({"oops", "trace", "moves", "facts"}, Reply("log"), Error("log"));
  Ping("ping");
  // Waits for all three replies to come in. Otherwise the missing outcomes of the first two
  // requests could simply mean that their replies were still on the way.
  for (const int id : {202, 203, 204})
    ASSERT_TRUE(AwaitLog(fmt::format("Receive Message with Colleration ID: {}", id)));
  EXPECT_THAT(Take(), ElementsAre("ping: reply"));

  const std::vector<WireMessage> sent = AwaitRequests(2);
  EXPECT_EQ(sent.at(0).fb_link_request().fb_id(), "friendly");
  EXPECT_EQ(sent.at(1).send_log_request().ShortDebugString(),
            R"(error: "oops" stack_trace: "trace" replay: "moves" common: "facts")");

  server->ClearFaults();
  ServerRequests::SendLog({}, Reply("log"), Error("log"));
  EXPECT_THAT(AwaitOutcomes(1), ElementsAre("log: reply"));
}

}  // namespace
}  // namespace ember
