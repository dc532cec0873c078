/// The small parts of the headless platform. Their public fields are there to be set and inspected.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/device.h"
#include "platform/display.h"
#include "platform/input_source.h"

namespace ember {

// Queues events between ticks. They come out in the order they were pushed.
class ScriptedInput final : public InputSource {
 public:
  /// The next tick gets it.
  void Push(InputEvent event) { _events.push_back(std::move(event)); }

  // Hands over the whole batch and leaves an empty queue, so no event is delivered twice.
  std::vector<InputEvent> TakeEvents() override { return std::exchange(_events, {}); }

 private:
  std::vector<InputEvent> _events;
};

// A display whose size is whatever the field holds at the moment of the call, so a resize is a
// plain assignment between ticks.
class ScriptedDisplay final : public Display {
 public:
  Vec2i Size() const override { return size; }

  Vec2i size{1920, 1080};
};

// Answers from its fields, so a change to one shows at the next call. The fixed defaults let runs
// repeat.
class ScriptedDevice final : public Device {
 public:
  // A reference to the field itself: whoever keeps it sees later changes to `facts`.
  const DeviceFacts& Facts() const override { return facts; }
  bool IsNetworkReachable() const override { return isNetworkReachable; }
  std::int64_t FreeDiskMegabytes(const std::string&) const override { return freeDiskMegabytes; }
  std::uint64_t RandomSeed() override { return randomSeed; }
  void OpenAddress(const std::string& address) override { openedAddresses.push_back(address); }

  DeviceFacts facts{.uniqueId = "0123456789abcdef0123456789abcdef",
                    .name = "headless",
                    .model = "Headless",
                    .operatingSystem = "None",
                    .language = "en"};
  bool isNetworkReachable = true;
  std::int64_t freeDiskMegabytes = 10'000;
  // Handed out unchanged on every call; two calls give the same seed unless the field is set in
  // between.
  std::uint64_t randomSeed = 1;
  // Addresses are only noted here, in order and with repeats; nothing is opened.
  std::vector<std::string> openedAddresses;
};

}  // namespace ember
