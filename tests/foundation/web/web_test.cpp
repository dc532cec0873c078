/*
 * The first half runs one-second tasks through TaskManager and reads the order of their starts and
 * callbacks from a diary string. The second half sends bundle and plain HTTP requests to a local
 * ContentServer and compares what the callers heard with what the server received.
 */
#include "devserver/content_server.h"
#include "engine/assets/asset_pack.h"
#include "engine/core/error.h"
#include "foundation/coroutine_helper.h"
#include "foundation/web/http.h"
#include "foundation/web/network.h"
#include "foundation/web/network_http.h"
#include "support/game/game_test.h"

namespace ember {
namespace {

using enum TaskPriorityEnum;
using testing::ElementsAre;

class Tasks : public GameTest {
 public:
  /// The diary gets the name when the task starts, and in capitals from its callback. The task "x" fails.
  void Add(char name, TaskPriorityEnum priority = Default) {
    tasks.AddTask(
        Work(name), [this, name] { diary += static_cast<char>(name - 'a' + 'A'); }, priority);
  }

  Routine Work(char name) {
    diary += name;
    // Thrown before the wait, so a failing task takes no time; its callback still runs.
    if (name == 'x') throw MissingError("broken");
    co_await Seconds{1};
  }

  std::string diary;
  TaskManager tasks;
};

TEST_F(Tasks, RunOneAtATimeByPriorityAndAFailureDoesNotStopThem) {
  for (const char name : {'a', 'x', 'b'}) Add(name);
  Add('h', High);
  Wait(5);
  // "a" has already started when "h" arrives, so High only puts "h" ahead of the waiting "x" and
  // "b".
  EXPECT_EQ(diary, "aAhHxXbB");
  EXPECT_FALSE(tasks.CurrentTask());
  EXPECT_THAT(TakeErrors(), testing::SizeIs(1));
}

TEST_F(Tasks, AnInterruptDropsTheCurrentTaskUnlessThatIsOneToo) {
  Add('a');
  Add('b');
  Add('i', Interrupt);
  Wait(0.5);
  Add('j', Interrupt);
  Wait(5);
  // "i" drops "a", which therefore never writes "A". At 0.5 s "j" starts beside "i" instead of
  // dropping it. "i" ends at 1 s and lets "b" start, "j" ends at 1.5 s and "b" at 2 s.
  EXPECT_EQ(diary, "aijIbJB");
}

TEST_F(Tasks, ABreakHoldsTheQueueUntilItIsRestored) {
  Add('a');
  Add('b');
  // Drops the running "a" and the waiting "b" for good; "c", added afterwards, is kept but does
  // not start before Restore.
  tasks.Clear();
  Add('c');
  Wait(5);
  EXPECT_EQ(diary, "a");
  tasks.Restore();
  Wait(5);
  EXPECT_EQ(diary, "acC");
}

class ContentRequests : public GameTest {
 public:
  devserver::ContentServer server;
};

TEST_F(ContentRequests, QueuedBundlesComeInTurnAndOnlyOnceOverTheWire) {
  const std::string bytes = BundleArchive::Pack({{"note", "hello"}});
  server.Put("/bundle", bytes);
  Network network;
  std::vector<std::string> heard;
  float progress = 0;
  // A failed request must not hold up the queue. The second "bundle" has the same hash as the
  // first and is answered without asking the server.
  for (const char* path : {"missing", "bundle", "bundle"}) {
    network.Request(
        server.Url() + path, BundleHash::Of(bytes), [&](float fraction) { progress = fraction; },
        [&](std::shared_ptr<AssetPack> pack) { heard.push_back(pack ? *pack->ReadFile("note") : "none"); });
  }
  // The callbacks write to locals of this test, so all three must have been heard before it goes
  // on.
  ASSERT_TRUE(WaitFor([&] { return heard.size() == 3; }, 60));
  EXPECT_THAT(heard, ElementsAre("none", "hello", "hello"));
  EXPECT_THAT(server.TakeRequests(), ElementsAre("GET /missing", "GET /bundle"));
  EXPECT_EQ(progress, 1);
}

TEST_F(ContentRequests, CarryTheirMethodAndBody) {
  using NetworkHTTP::RequestMethod;
  for (const NetworkHTTP::Request& request : {NetworkHTTP::Request(RequestMethod::GET, server.Url(), "x"),
                                              {RequestMethod::POST, server.Url(), std::nullopt},
                                              {"PUT", server.Url(), "x"},
                                              {"GET /other", server.Url(), ""}}) {
    const auto transfer = SendHttp(request.www);
    ASSERT_TRUE(WaitFor([&] { return transfer->IsDone(); }, 60));
  }
  // The last request has a space in its method and never reaches the server, yet its transfer
  // still finishes.
  EXPECT_THAT(server.TakeRequests(), ElementsAre("GET /", "POST /", "PUT /"));

  const std::map<std::string, std::string> form{{"a", "1&b=2"}, {"c d", ""}};
  CoroutineHelper::Instance().StartRoutine(Network::WebRequestPost(server.Url(), form, {}, [](const auto&) {}));
  // Unescaped, the value "1&b=2" would read as a second field "b". A space becomes %20, not a plus
  // sign.
  EXPECT_EQ(platform.http.Requests().back().body, "a=1%26b%3D2&c%20d=");
}

}  // namespace
}  // namespace ember
