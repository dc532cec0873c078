#include "debug/dev_ver_info.h"

#include "support/game/game_test.h"

namespace ember {
namespace {

class BuildRecord : public GameTest {};

// The log report, the error reports, the town's overlay, analytics and replays all read it; a broken one would take
// their version lines away, or stop the log upload.
TEST_F(BuildRecord, TheShippedOneReadsWithANumberAndARevision) {
  const std::optional<DevVerInfo> record = DevVerInfo::Load();
  ASSERT_TRUE(record);
  EXPECT_GT(record->ver, 0);
  EXPECT_FALSE(record->commit.empty());
}

}  // namespace
}  // namespace ember
