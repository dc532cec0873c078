/*
 * Checks the two forms with which a tester reports an error, one for the town and one for a puzzle
 * level. Each test loads a form, types a name and a description and sends. A form that refuses
 * stays open, with a message where the fault is in the text; an accepted report hides the form and
 * goes to the test server, where its fields are compared. The puzzle form adds the replay of the
 * running level, so its test has to start a whole level first.
 */
#include <string>

#include "debug/report/custom_log_meta_view.h"
#include "debug/report/custom_log_view.h"
#include "debug/report/error_line.h"
#include "engine/widgets/controls/ui_text_input.h"
#include "engine/widgets/ui_text.h"
#include "protocol/pellandor.pb.h"
#include "puzzle/board/run_time_data.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/rules/pipeline/level_rule.h"
#include "puzzle/rules/replay/replay_manager.h"
#include "support/game/refilled_level.h"
#include "support/game/server_test.h"

namespace ember {
namespace {

using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

// Upper limit for the level to load and begin; the wait ends as soon as the level is ready.
constexpr double kPatienceSeconds = 30;
/// A level that neither ends nor runs dry within a test.
constexpr int kMoves = 30;

class ErrorReportForms : public ServerTest {
 public:
  /// The reports that reached the server so far.
  std::vector<protowire::SendLogRequest> AwaitReports(std::size_t count) {
    std::vector<protowire::SendLogRequest> reports;
    // Each try takes the requests that have come in, so the reports gather outside the lambda and
    // add up over the frames. Requests of other kinds are taken too and dropped. On a timeout the
    // list comes back shorter than asked, which is why callers check its size before they index
    // it.
    EXPECT_TRUE(TickUntil([&] {
      for (const protowire::WireMessage& request : server->TakeRequests()) {
        if (request.has_send_log_request()) reports.push_back(request.send_log_request());
      }
      return reports.size() >= count;
    }));
    return reports;
  }

  // Sets the text fields directly, without typing events, and replaces what an earlier case left
  // in them.
  static void Fill(CustomLogForm& form, const std::string& name, const std::string& description) {
    form.InputName->text = name;
    form.InputDesc->text = description;
  }
};

TEST_F(ErrorReportForms, RefuseANameFirstThenADescriptionAndSendNothing) {
  CustomLogMetaView& form = *LoadSceneText(R"({"nodes": [{"name": "Form", "extends": "debug/custom_log_meta"}]})")
                                 .FindFirst<CustomLogMetaView>(Among::All);
  form.ShowMe();
  const ErrorLine& line = *form.ErrorHandle;
  struct Case {
    std::string name;
    std::string description;
    std::string error;
  };
  // The name is checked before the description: with both empty, the message is about the name.
  for (const auto& [name, description, error] : {
           Case{"", "", "Error name cannot be empty"},
           Case{"", "It froze", "Error name cannot be empty"},
           Case{"Frozen", "", "Error description cannot be empty"},
       }) {
    Fill(form, name, description);
    form.SendLogs();
    EXPECT_TRUE(line.GetNode().IsActive()) << name << "/" << description;
    EXPECT_EQ(line.errorText->text, error) << name << "/" << description;
    EXPECT_TRUE(form.GetNode().IsActive()) << "the form stays open";
  }

  // Outside a level there is no replay to send: the puzzle's form says nothing and stays open.
  CustomLogView& puzzleForm = *LoadSceneText(R"({"nodes": [{"name": "Form", "extends": "debug/custom_log"}]})")
                                   .FindFirst<CustomLogView>(Among::All);
  puzzleForm.ShowMe();
  Fill(puzzleForm, "Stuck", "No moves left");
  puzzleForm.SendLogs();
  EXPECT_TRUE(puzzleForm.GetNode().IsActive());
  EXPECT_FALSE(puzzleForm.ErrorHandle->GetNode().IsActive());
  // Gives a report that was wrongly sent time to arrive, or the empty list would prove nothing.
  Wait(0.5);
  EXPECT_TRUE(server->TakeRequests().empty());
}

TEST_F(ErrorReportForms, TheTownFormSendsTheMarkerInPlaceOfAReplayAndHides) {
  // The record is put in place before the restart; the "Dev Ver: 57" expected in the report comes
  // from it.
  AddResource("dev_version.json", R"({"ver": 57, "commit": "9fe1c"})");
  Restart();
  Connect();
  CustomLogMetaView& form = *LoadSceneText(R"({"nodes": [{"name": "Form", "extends": "debug/custom_log_meta"}]})")
                                 .FindFirst<CustomLogMetaView>(Among::All);
  form.ShowMe();
  Fill(form, "", "It froze");
  // This try is refused for its empty name and leaves a message in the error line, which the check
  // after the accepted one still finds.
  form.SendLogs();

  // A name of blanks is a name.
  Fill(form, "  ", "It froze");
  form.SendLogs();
  EXPECT_FALSE(form.GetNode().IsActive());
  EXPECT_EQ(form.ErrorHandle->errorText->text, "Error name cannot be empty") << "the error line keeps its message";

  const std::vector<protowire::SendLogRequest> reports = AwaitReports(1);
  ASSERT_EQ(reports.size(), 1U);
  // The two blanks are sent as typed, not trimmed, after the fixed prefix.
  EXPECT_EQ(reports[0].error(), "custom_error_  ");
  EXPECT_EQ(reports[0].replay(), "meta");
  EXPECT_THAT(reports[0].common(), StartsWith("Model: "));
  // Each part is followed by an empty line, and the typed description comes last.
  EXPECT_THAT(reports[0].common(), HasSubstr("\n\nVersion: 1.0.0\n\nDev Ver: 57\n\nIt froze\n\n"));
  EXPECT_THAT(reports[0].stack_trace(), Not(testing::IsEmpty()));
  EXPECT_THAT(reports[0].stack_trace(), Not(HasSubstr("/"))) << "no folder of this machine goes into a report";
}

TEST_F(ErrorReportForms, ThePuzzleFormSendsTheReplayOfTheLevelBeingPlayed) {
  // The level needs enough moves to be still running when the report is sent, or there would be no
  // current record.
  AddResource("Level_Assets/level_1.json", RefilledLevel("level_1", kMoves));
  Connect();
  StartClock();
  InjectConfiguration();
  Scene& puzzle = LoadScene("Match3");
  ASSERT_TRUE(WaitFor(
      [] {
        // The checks go from the outside in: the hub and its session may not exist yet, and the
        // rule is asked once the session is playing.
        const RunTimeData* hub = RunTimeData::SharedInstance();
        return hub && hub->Current() && hub->Current()->IsPlaying && hub->Current()->Rule().IsInit;
      },
      kPatienceSeconds));
  CustomLogView& form = *puzzle.FindFirst<CustomLogView>(Among::All);
  // The scene brings its own form, hidden until it is asked for.
  ASSERT_FALSE(form.GetNode().IsActive());
  form.ShowMe();
  Fill(form, "Stuck", "No moves left");
  // Read right before sending, with no frame run in between, so the board cannot add a move and
  // the report must hold exactly this text.
  const std::string record = RunTimeData::SharedInstance()->ReplayManager->GetCurrentRecord();
  ASSERT_FALSE(record.empty());
  form.SendLogs();
  EXPECT_FALSE(form.GetNode().IsActive());

  const std::vector<protowire::SendLogRequest> reports = AwaitReports(1);
  ASSERT_EQ(reports.size(), 1U);
  EXPECT_EQ(reports[0].error(), "custom_error_Stuck");
  EXPECT_EQ(reports[0].replay(), record);
  EXPECT_THAT(reports[0].common(), HasSubstr("No moves left"));
}

}  // namespace
}  // namespace ember
