/*
 * Checks the log that the network code keeps and the hand-over of work to the main thread. Entries
 * pass through ServerLog::SetMessage to the engine's log, and those that are kept are appended to
 * a text of limited length. MaskedText renders a message with its private ids hidden.
 * RunInMainThread runs work at once on the main thread and queues it for the next frame from
 * another.
 */
#include "protocol/server_log.h"

#include <thread>

#include "protocol/message_text.h"
#include "protocol/network_tcp_manager.h"
#include "protocol/pellandor.pb.h"
#include "support/game/game_test.h"

namespace ember {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;

class NetworkLog : public GameTest {};

TEST_F(NetworkLog, EveryEntryReachesTheEngineLogButOnlySomeAreKept) {
  std::vector<std::string> lines;
  const Lifetime listening;
  EngineLog::Written().Add(&listening, [&](const LogLine& line) { lines.push_back(line.text); });
  platform.clocks.SetUtcOffsetSeconds(3600);
  *ServerLog::debugDumped = true;

  // With `true` the entry only passes through: it is not kept, and it leaves the dumped flag
  // alone. A kept entry clears that flag.
  ServerLog::SetMessage("passing", true);
  EXPECT_TRUE(*ServerLog::debugDumped);
  ServerLog::SetMessage("kept");
  EXPECT_FALSE(*ServerLog::debugDumped);
  EXPECT_EQ(ServerLog::getLog(), "2025-06-02 13:00:00\nkept\n");
  EXPECT_THAT(lines, ElementsAre("ServerLogGRPC: 2025-06-02 13:00:00\npassing\n", EndsWith("\nkept\n")));
}

TEST_F(NetworkLog, DropsItsOldestTextAndNeverHalfACharacter) {
  ServerLog::SetMessage("first");
  std::string huge;
  while (huge.size() < ServerLog::kMaxLength) huge += "ж";
  // "ж" takes two bytes in UTF-8, while the endings are 3 and 4 bytes long. The cut therefore
  // falls on an even offset in one round and an odd one in the other, and a cut by bytes alone
  // would split a character in one of them.
  for (const std::string ending : {"odd", "even"}) {
    ServerLog::SetMessage(huge + ending);
    const std::string& log = ServerLog::getLog();
    EXPECT_LE(log.size(), ServerLog::kMaxLength);
    EXPECT_TRUE(log.starts_with("ж"));
    EXPECT_TRUE(log.ends_with(ending + "\n"));
  }
}

TEST_F(NetworkLog, MasksSessionUserAndSocialIdsAtAnyDepth) {
  protowire::WireMessage message;
  // The quote and the backslash would upset a mask that searched the finished text for the end of
  // the value.
  message.set_session_id(R"(se"cret\)");
  message.mutable_auth_new_request()->set_last_uid(-41);
  message.mutable_auth_request()->set_uid(42);
  protowire::ProfileMessage& profile = *message.mutable_flush_progress_request()->mutable_profile();
  profile.set_uid(43);
  profile.set_human_id(7);
  profile.set_fb_id("token-of-the-profile");
  message.mutable_fb_link_request()->set_fb_id("token-to-link");

  EXPECT_EQ(MaskedText(message), R"({"sessionId":"***","authNewRequest":{"lastUid":"***"},"authRequest":{"uid":"***"},)"
                                 R"("flushProgressRequest":{"profile":{"fbId":"***","uid":"***","humanId":"7"}},)"
                                 R"("fbLinkRequest":{"fbId":"***"}})");
}

class MainThreadHandOver : public GameTest {};

TEST_F(MainThreadHandOver, WorkOfOtherThreadsRunsInOrderInTheNextFrameDespiteErrors) {
  Node::Create("Network").Add<NetworkTcpManager>();
  std::vector<std::string> done;
  const auto note = [&](const char* what) { NetworkTcpManager::RunInMainThread([&, what] { done.push_back(what); }); };

  std::jthread([&] {
    note("first");
    NetworkTcpManager::RunInMainThread([] { throw std::runtime_error("clumsy"); });
    // An empty function has to be passed over without an error; only the one that throws is
    // reported.
    NetworkTcpManager::RunInMainThread({});
    // While this runs in the frame, it waits for a thread that queues more work. If the queue were
    // locked while its work runs, the join would never return. The new work has to wait for the
    // following frame.
    NetworkTcpManager::RunInMainThread([&] { std::jthread(note, "meanwhile").join(); });
    ServerLog::SetMessage("from afar");
    note("last");
  }).join();
  // Already on the main thread, so it runs inside the call and overtakes what is queued.
  note("own");
  EXPECT_THAT(done, ElementsAre("own"));

  Tick();
  EXPECT_THAT(done, ElementsAre("own", "first", "last"));
  EXPECT_THAT(TakeErrors(), ElementsAre("main_thread_func: clumsy"));
  EXPECT_THAT(ServerLog::getLog(), HasSubstr("from afar"));
  Tick();
  EXPECT_EQ(done.back(), "meanwhile");
}

}  // namespace
}  // namespace ember
