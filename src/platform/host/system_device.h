/// This machine, as the game may know it.
#pragma once

#include <string>
#include <vector>

#include "platform/device.h"

namespace ember {

class SystemDevice final : public Device {
 public:
  /// When the content is on this machine the game needs no network, and so is told that it always has one.
  explicit SystemDevice(const std::string& contentUrl);

  const DeviceFacts& Facts() const override { return _facts; }
  bool IsNetworkReachable() const override;
  std::int64_t FreeDiskMegabytes(const std::string& folder) const override;
  std::uint64_t RandomSeed() override;
  /// Anything but a web, store or mail address is logged and refused.
  void OpenAddress(const std::string& address) override;

 private:
  DeviceFacts _facts;
  bool _isContentLocal;
  /// The process ids of openers that may still be running.
  std::vector<int> _openers;
};

}  // namespace ember
