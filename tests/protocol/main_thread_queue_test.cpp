/*
 * Closures posted from a second thread must wait for a drain on the test's own thread and then run
 * in posting order. One that a running closure posts is held over to the following drain, so work
 * that reposts itself cannot keep a single drain going.
 */
#include "protocol/main_thread_queue.h"

#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace ember {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

TEST(MainThreadQueue, RunsWhatOtherThreadsPostAtTheNextDrainAndWhatADrainPostsAtTheOneAfter) {
  MainThreadQueue queue;
  std::vector<std::string> ran;
  queue.Drain();
  std::thread([&] {
    queue.Post([&] { ran.push_back("first"); });
    queue.Post([&] {
      ran.push_back("second");
      queue.Post([&] { ran.push_back("posted while draining"); });
    });
  }).join();
  EXPECT_THAT(ran, IsEmpty());

  queue.Drain();
  EXPECT_THAT(ran, ElementsAre("first", "second"));
  queue.Drain();
  EXPECT_THAT(ran, ElementsAre("first", "second", "posted while draining"));
  queue.Drain();
  EXPECT_EQ(ran.size(), 3u);
}

}  // namespace
}  // namespace ember
