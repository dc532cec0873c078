/*
 * Feeds byte sequences to the raw socket client and checks how it cuts them into messages at an
 * eight-byte marker. The cutting tests need no connection: they copy reads into a StateObject's
 * buffer and call ReceiveCallback, then pass the same bytes in one piece to PrepareReadyMessages,
 * which must leave the same remainder. The last test goes through StartClient and ends without a
 * socket.
 */
#include <gmock/gmock.h>

#include "protocol/server_log.h"
#include "protocol/transport/asynchronous_client.h"
#include "support/game/game_test.h"

namespace ember {
namespace {

using Bytes = AsynchronousClient::Bytes;
using testing::HasSubstr;

const Bytes kMarker = {0xBC, 0xB6, 0xAD, 0xDE, 0x58, 0x4D, 0xF4, 0x00};

Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes joined;
  for (const Bytes& part : parts) joined.insert(joined.end(), part.begin(), part.end());
  return joined;
}

/// What a receive chain still holds after these reads.
Bytes LeftAfter(const std::vector<Bytes>& reads) {
  AsynchronousClient client;
  client.IsInitialized = true;
  StateObject state;
  for (const Bytes& read : reads) {
    // The copy overwrites only as many bytes as the read has. In the split case the reads are 6
    // and 5 bytes long, so the size handed to the callback is what marks the end of the new data.
    std::ranges::copy(read, state.buffer.begin());
    client.ReceiveCallback(state, read.size());
  }
  return state.bytes;
}

TEST(RawSocketClient, CutsMessagesAtTheMarkerWhereverTheReadsEnd) {
  struct Case {
    const char* name;
    std::vector<Bytes> reads;
    std::vector<Bytes> messages;
    Bytes left;
  };
  const Bytes payload = {1, 2, 3};
  // A message keeps its marker at the end, so a marker directly after another one forms a message
  // of its own.
  const std::vector<Case> cases = {
      {"one and a half", {Join({payload, kMarker, {9, 9}})}, {Join({payload, kMarker})}, {9, 9}},
      {"marker split over two reads",
       {Join({payload, {kMarker.begin(), kMarker.begin() + 3}}), {kMarker.begin() + 3, kMarker.end()}},
       {Join({payload, kMarker})},
       {}},
      {"two markers in a row", {Join({payload, kMarker, kMarker})}, {Join({payload, kMarker}), kMarker}, {}},
      {"fewer than eight bytes", {{0xBC, 0xB6, 0xAD}}, {}, {0xBC, 0xB6, 0xAD}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    EXPECT_EQ(LeftAfter(test.reads), test.left);
    Bytes all;
    for (const Bytes& read : test.reads) all.insert(all.end(), read.begin(), read.end());
    // The stale entry must be gone afterwards: PrepareReadyMessages replaces the list and does not
    // append to it.
    std::vector<Bytes> ready = {{42}};
    AsynchronousClient::PrepareReadyMessages(0, all, ready);
    EXPECT_EQ(ready, test.messages);
    EXPECT_EQ(all, test.left);
  }
}

TEST(RawSocketClient, FindsTheFirstMarkerFromWhereItIsTold) {
  // The markers start at 1 and 10. A search from 2 has missed the start of the first and finds 10;
  // one from 11 has missed both.
  const Bytes bytes = Join({{7}, kMarker, {7}, kMarker});
  EXPECT_EQ(AsynchronousClient::CheckEndInAllMessage(0, bytes, AsynchronousClient::CHECK_END), 1);
  EXPECT_EQ(AsynchronousClient::CheckEndInAllMessage(2, bytes, AsynchronousClient::CHECK_END), 10);
  EXPECT_EQ(AsynchronousClient::CheckEndInAllMessage(11, bytes, AsynchronousClient::CHECK_END), -1);
  EXPECT_EQ(
      AsynchronousClient::CheckEndInAllMessage(0, {kMarker.begin(), kMarker.end() - 1}, AsynchronousClient::CHECK_END),
      -1);
}

class RawSocketStart : public GameTest {};

TEST_F(RawSocketStart, WithTheLoopbackAddressNeedsASecondAddressAndIsNeverUsable) {
  AsynchronousClient client;
  client.StartClient("127.0.0.1", 9);
  EXPECT_LT(client.client, 0);
  EXPECT_THAT(ServerLog::getLog(), HasSubstr("The name service gave 1 addresses for 127.0.0.1"));

  StateObject state;
  EXPECT_FALSE(client.ReceiveCallback(state, 0));
  EXPECT_FALSE(client.IsInitialized);
}

}  // namespace
}  // namespace ember
