/*
 * Checks that the test platform's clocks, files and HTTP answers move only with ticks or by
 * explicit request, which is what makes tests built on it repeatable.
 */
#include "platform/host/locations.h"
#include "support/engine_test.h"

namespace ember {
namespace {

class HeadlessPlatformTest : public EngineTest {};

TEST_F(HeadlessPlatformTest, MovesItsClocksWithTheTicksAndApartOnRequest) {
  ManualClocks& clocks = platform.clocks;
  Wait(0.05);
  // At sixty ticks a second the wait is 3 ticks; with these 57 that makes 60, exactly one second.
  Tick(57);
  EXPECT_EQ(clocks.UnixMilliseconds(), ManualClocks::kStartUnixMilliseconds + 1000);

  clocks.SetUnixMilliseconds(5000);
  EXPECT_EQ(clocks.UptimeMilliseconds(), ManualClocks::kStartUptimeMilliseconds + 1000);

  const std::string firstBoot = clocks.BootId();
  // A reboot starts the uptime from zero but leaves the Unix time running: 5000 plus two seconds
  // is 7000.
  clocks.Reboot();
  clocks.Advance(2);
  EXPECT_EQ(clocks.UnixMilliseconds(), 7000);
  EXPECT_EQ(clocks.UptimeMilliseconds(), 2000);
  EXPECT_NE(clocks.BootId(), firstBoot);
}

TEST_F(HeadlessPlatformTest, AnswersFilesAndScriptedRequestsInExactlyOneTick) {
  const std::string path = settings.dataFolder + "/file";
  platform.files.Write(path, "from the disk");
  platform.http.Answer("https://example.org/", {.status = 200, .body = "scripted"});

  const auto file = platform.http.Send({.url = FileUrl(path)});
  const auto scripted = platform.http.Send({.url = "https://example.org/"});
  // Dropping a transfer that is still pending must not disturb the others at the next tick.
  platform.http.Send({.url = "https://example.org/"}).reset();
  EXPECT_FALSE(file->IsDone() || scripted->IsDone());
  Tick();
  EXPECT_EQ(file->Response().body, "from the disk");
  EXPECT_EQ(scripted->Response().body, "scripted");
}

TEST_F(HeadlessPlatformTest, HoldsARequestUntilItIsAnsweredOrTimesOut) {
  const std::string url = "https://example.org/";
  platform.http.Hold(url);
  const auto impatient = platform.http.Send({.url = url, .timeoutSeconds = 1});
  const auto patient = platform.http.Send({.url = url, .timeoutSeconds = 5});
  // Two seconds pass the first request's limit but not the second's, so the later answer can reach
  // only the patient one.
  Wait(2);
  EXPECT_FALSE(patient->IsDone());

  platform.http.Answer(url, {.status = 200});
  Tick();
  EXPECT_FALSE(impatient->Response().IsSuccess());
  EXPECT_TRUE(patient->Response().IsSuccess());
}

}  // namespace
}  // namespace ember
