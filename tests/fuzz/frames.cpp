// The byte stream of the plain socket client, cut into messages at their end marker. The first byte of the input sets
// how many bytes arrive at a time; the rest is the stream.
#include <algorithm>
#include <cstring>

#include "protocol/transport/asynchronous_client.h"
#include "support/fuzz_support.h"

using namespace ember;

namespace {

constexpr std::size_t kMarkerSize = sizeof(AsynchronousClient::CHECK_END);

bool HasMarker(const std::vector<std::uint8_t>& bytes) {
  return AsynchronousClient::CheckEndInAllMessage(0, bytes, AsynchronousClient::CHECK_END) != -1;
}

}  // namespace

std::vector<std::string> fuzz::Seeds() {
  std::string marker(kMarkerSize, '\0');
  std::memcpy(marker.data(), &AsynchronousClient::CHECK_END, kMarkerSize);
  return {"\x01hello" + marker + "world" + marker + "rest", "\x20" + marker + marker + std::string(300, 'x') + marker};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::StartEngine();
  if (size == 0) return 0;
  const std::size_t chunk = 1 + data[0] % 64 * 64 % StateObject::BufferSize;
  const std::vector<std::uint8_t> stream(data + 1, data + size);

  AsynchronousClient client;
  client.IsInitialized = true;
  StateObject state;
  for (std::size_t at = 0; at < stream.size(); at += chunk) {
    const std::size_t count = std::min(chunk, stream.size() - at);
    std::memcpy(state.buffer.data(), stream.data() + at, count);
    client.ReceiveCallback(state, count);
    // Every whole message is cut off as soon as its marker has arrived.
    if (HasMarker(state.bytes)) fuzz::Fault("a whole message was left uncut");
  }

  // What is left is the stream after its last marker, and the messages that were cut are the stream before it.
  std::vector<std::uint8_t> rest = stream;
  std::vector<std::vector<std::uint8_t>> messages;
  AsynchronousClient::PrepareReadyMessages(0, rest, messages);
  if (rest != state.bytes) fuzz::Fault("the bytes after the last marker were not kept");
  std::size_t total = rest.size();
  for (const auto& message : messages) {
    if (message.size() < kMarkerSize) fuzz::Fault("a message was cut without its marker");
    const std::vector<std::uint8_t> body(message.begin(), message.end() - 1);
    if (HasMarker(body)) fuzz::Fault("a message holds a marker before its end");
    total += message.size();
  }
  if (total != stream.size()) fuzz::Fault("bytes were lost between the messages");
  return 0;
}
