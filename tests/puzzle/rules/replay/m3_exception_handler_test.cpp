/*
 * Checks how errors logged during a puzzle level become reports on the server. The stack and
 * message helpers are tested on plain strings; the other tests play a real level through the
 * fixture. There the board is polled until it waits for a move, a move is made, errors are logged,
 * and the SendLogRequest messages that arrive are gathered in one growing list. Counts therefore
 * cover the whole test, not only the latest level.
 */
#include "puzzle/rules/replay/m3_exception_handler.h"

#include "engine/assets/preferences.h"
#include "foundation/paths.h"
#include "protocol/pellandor.pb.h"
#include "puzzle/board/grid/side.h"
#include "puzzle/board/run_time_data.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/board/slots/slot_manager.h"
#include "puzzle/rules/matching/comparers.h"
#include "puzzle/rules/matching/match_three_swap_rule.h"
#include "puzzle/rules/matching/match_three_swap_utils.h"
#include "puzzle/rules/matching/move.h"
#include "puzzle/rules/matching/priority_queue.h"
#include "puzzle/rules/pipeline/level_rule.h"
#include "puzzle/rules/replay/replay_data.h"
#include "puzzle/rules/replay/replay_manager.h"
#include "support/game/refilled_level.h"
#include "support/game/server_test.h"

namespace ember {
namespace {

using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

/// A level that neither ends nor runs dry within a test.
constexpr int kMoves = 30;
// The limit given to WaitFor for loading a scene, settling a board or finishing a playback.
constexpr double kPatienceSeconds = 30;

// A frame without a slash stays whole, a backslash counts as a slash, and line ends survive. So
// "at ember::Slot::Hit() in /home/dev/src/puzzle/slot.cpp:12" shrinks to "slot.cpp:12".
TEST(ErrorReportStackTrace, KeepsOfEachFrameWhatFollowsItsLastSlash) {
  struct Case {
    std::string trace;
    std::string compact;
  };
  for (const auto& [trace, compact] : {
           Case{"", ""},
           Case{"in Match3Loop::Execute", "in Match3Loop::Execute"},
           Case{"at ember::Slot::Hit() in /home/dev/src/puzzle/slot.cpp:12\nat ember::Rule::Step() in "
                "C:\\dev\\rule.cpp:7\n",
                "slot.cpp:12\nrule.cpp:7\n"},
           Case{"at at /game(+0x12) [0x1]\nat /lib/libc.so.6(+0x9) [0x2]\n",
                "game(+0x12) [0x1]\nlibc.so.6(+0x9) [0x2]\n"},
       }) {
    EXPECT_EQ(M3ExceptionHandler::CompactStackTrace(trace), compact) << trace;
  }
}

// Message and stack must both match: the second case has the right message but a Slot in its
// stack, the third the right stack but another message.
TEST(ErrorReportStackTrace, KnowsAHarmlessErrorOfTextsByItsMessageAndStack) {
  const std::string deadHandle = "NullReferenceException: Object reference not set to an instance of an object";
  EXPECT_TRUE(M3ExceptionHandler::IsKnownIssue(deadHandle, "object.cpp:72, in WorldText::OnDestroy on /UI/Label"));
  EXPECT_FALSE(M3ExceptionHandler::IsKnownIssue(deadHandle, "object.cpp:72, in Slot::OnDestroy on /Field/Slot"));
  EXPECT_FALSE(M3ExceptionHandler::IsKnownIssue("DataError: WorldText::OnDestroy", "in WorldText::OnDestroy"));
}

// Plays level_1 against the test server. The level is registered in the constructor, before a test
// loads the puzzle scene.
class ErrorReports : public ServerTest {
 public:
  ErrorReports() {
    AddResource("Level_Assets/level_1.json", RefilledLevel("level_1", kMoves));
    Connect();
    StartClock();
    InjectConfiguration();
  }

  static ReplayManager& Replays() { return *RunTimeData::SharedInstance()->ReplayManager; }
  // Null while there is no hub, so it can be polled during a scene change.
  static SessionInfo* Session() {
    RunTimeData* hub = RunTimeData::SharedInstance();
    return hub ? hub->Current() : nullptr;
  }
  // Needs a running session, since Session() is dereferenced unchecked; a rule of another class
  // makes the cast throw std::bad_cast.
  static MatchThreeSwapRule& Rule() { return dynamic_cast<MatchThreeSwapRule&>(Session()->Rule()); }
  // The order of the conditions matters: the session is tested for null first, and Rule(), which
  // dereferences it again, comes last.
  static bool IsWaitingForMove() {
    SessionInfo* session = Session();
    return session && session->IsPlaying && session->Rule().IsInit && session->Rule().Mode == PlayingMode::Wait &&
           !Rule().IsSwapping();
  }

  // Returns void because ASSERT_TRUE needs a function without a result; a failure leaves this
  // helper, not the calling test.
  void StartLevel() {
    LoadScene("Match3");
    ASSERT_TRUE(WaitFor(&IsWaitingForMove, kPatienceSeconds)) << "the board never waits for a move";
  }

  /// The best move that the board offers, played as the player's swap, up to the next wait for a move.
  void MakeMove() {
    PriorityQueue<Move> moves(16, MoveComparer{});
    MatchThreeSwapUtils::FindMoves(moves, Rule().SlotManager(), Rule().BombMixes, Rule().Squares);
    ASSERT_GT(moves.Count(), 0);
    // The queue is not popped, so the reference stays valid while the swap is made.
    const Move& move = moves.Top();
    // The side comes from the difference of the cells: a move from (3,4) to (3,5) gives (0,1), one
    // step up.
    Rule().SwapByPlayer(Rule().SlotManager().GetSlot(move.From), SideExtension::ToSide(move.To - move.From));
    // Gives the swap time to begin. Polled at once, the condition could still hold from before the
    // move and end the wait too early.
    Wait(0.5);
    ASSERT_TRUE(WaitFor(&IsWaitingForMove, kPatienceSeconds)) << "the move never ends";
  }

  /// The error reports that reached the server so far.
  const std::vector<protowire::SendLogRequest>& Reports() {
    // The request goes out on a worker; its answer comes back through the main-thread queue.
    Wait(0.5);
    // What is taken here is appended to the member, so a later call still returns the earlier
    // reports.
    for (const protowire::WireMessage& request : server->TakeRequests()) {
      if (request.has_send_log_request()) reports.push_back(request.send_log_request());
    }
    return reports;
  }

  std::vector<protowire::SendLogRequest> reports;
};

TEST_F(ErrorReports, SendTheFirstErrorOfALevelOnceWithAReplayThatPlaysBack) {
  StartLevel();
  MakeMove();
  EngineLog::Warning("a warning");
  EngineLog::Message("a message");
  EXPECT_THAT(Reports(), testing::IsEmpty());

  // Taken before the error is logged, so that the comparison below shows the report carries the
  // recording as it stood at that moment.
  const std::string record = Replays().GetCurrentRecord();
  EngineLog::Error("the first error");
  EngineLog::Error("the second error");
  TakeErrors();
  ASSERT_TRUE(WaitFor([&] { return !Reports().empty(); }));
  // Leaves time for a report of the second error to arrive; without it the count of one could be
  // read too early.
  Wait(1);
  ASSERT_EQ(Reports().size(), 1U);
  // Copied, because later calls of Reports() append to the vector and may move its elements.
  const protowire::SendLogRequest report = Reports().front();
  EXPECT_EQ(report.error(), "the first error");
  EXPECT_EQ(report.replay(), record);
  EXPECT_THAT(report.replay(), HasSubstr(R"("_actions":[{"_from")"));
  EXPECT_THAT(report.common(), StartsWith("Model: "));
  EXPECT_THAT(report.common(), HasSubstr("\n\nVersion: "));
  // Logged without a place, the error goes with the stack of its logging, and no folder of this machine.
  EXPECT_THAT(report.stack_trace(), Not(HasSubstr("/")));
  EXPECT_THAT(report.stack_trace(), Not(testing::IsEmpty()));

  // The replay, played back in a new puzzle scene, draws what the level drew and plays the recorded move.
  platform.files.Write(ReplayData::ReplaysPath() + "/reported", report.replay());
  // Names the file without its folder, and must be set before the scene loads, because the manager
  // picks playback or recording at loading.
  Prefs().SetString(Paths::LoadingReplayKey, "reported");
  LoadScene("Match3");
  ASSERT_TRUE(WaitFor([] { return Session() && Session()->IsPlaying; }, kPatienceSeconds));
  ASSERT_TRUE(Replays().IsReplaying());
  // Playback ends by itself after the recorded move and hands the board back to the player.
  ASSERT_TRUE(WaitFor([] { return !Replays().IsReplaying(); }, kPatienceSeconds));
  ASSERT_TRUE(WaitFor(&IsWaitingForMove, kPatienceSeconds));
  EXPECT_EQ(Session()->MovesMade, 1);
  // A draw that differed from the recording would have logged errors, so an empty list also shows
  // that the random values matched.
  EXPECT_THAT(TakeErrors(), testing::IsEmpty());

  // Nothing records during a playback, so its errors go nowhere.
  EngineLog::Error("an error of the playback");
  TakeErrors();
  Wait(1);
  EXPECT_EQ(Reports().size(), 1U);
}

TEST_F(ErrorReports, LeaveOutAHarmlessErrorAndGoOnListening) {
  StartLevel();
  EngineLog::Write({LogKind::Exception, "NullReferenceException: Object reference not set to an instance of an object",
                    "src/engine/core/object.cpp:72, in WorldText::OnDestroy on /UI/Label"});
  TakeErrors();
  Wait(1);
  EXPECT_THAT(Reports(), testing::IsEmpty());

  // Only the stack differs from the harmless error. That this one is reported shows that the
  // ignored error did not use up the level's single report.
  EngineLog::Write({LogKind::Exception, "NullReferenceException: Object reference not set to an instance of an object",
                    "src/engine/core/object.cpp:72, in Slot::OnDestroy on /Field/Slot"});
  TakeErrors();
  ASSERT_TRUE(WaitFor([&] { return !Reports().empty(); }));
  // The last slash stands in the node path "/Field/Slot", so only "Slot" is left of the whole
  // line.
  EXPECT_EQ(Reports().front().stack_trace(), "Slot");

  // A new puzzle scene reports again.
  StartLevel();
  EngineLog::Error("in the next level");
  TakeErrors();
  // Two in total: the one from the first level is still in the list.
  ASSERT_TRUE(WaitFor([&] { return Reports().size() == 2; }));
  EXPECT_EQ(Reports().back().error(), "in the next level");
}

}  // namespace
}  // namespace ember
