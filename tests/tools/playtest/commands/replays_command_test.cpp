#include <gmock/gmock.h>

#include "platform/host/locations.h"
#include "support/child_process.h"

namespace ember::playtest {
namespace {

using testing::AllOf;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

// Every run alters one recorded draw, and the playback that notices it logs the whole recording: that log belongs
// to the playback, not to the command's report.
TEST(ReplaysCommand, ReportsItsSummaryAlone) {
  ChildProcess playtest({ProgramFolder() + "/playtest", "replays", "--from", "1", "--to", "1"});
  ASSERT_EQ(playtest.Wait(), 0) << playtest.ErrorOutput();

  const std::string output = playtest.Output();
  EXPECT_THAT(output,
              AllOf(StartsWith("level   1: an altered draw was noticed\n"), HasSubstr("level   1 game   1: seed "),
                    EndsWith(R"("altered_draw_noticed":true})"
                             "\n")));
  EXPECT_THAT(output, Not(HasSubstr("_actions")));
  EXPECT_EQ(playtest.ErrorOutput(), "");
}

}  // namespace
}  // namespace ember::playtest
