/// Facts about the machine, and its way to the outside.
#pragma once

#include <cstdint>
#include <string>

namespace ember {

struct DeviceFacts {
  /// Stable for this machine, and of no use for finding it.
  std::string uniqueId;
  std::string name;
  std::string model;
  std::string operatingSystem;
  /// The user's language as a two-letter code.
  std::string language;
};

class Device {
 public:
  virtual ~Device() = default;

  virtual const DeviceFacts& Facts() const = 0;
  virtual bool IsNetworkReachable() const = 0;
  virtual std::int64_t FreeDiskMegabytes(const std::string& folder) const = 0;
  /// Where the general random generator starts.
  virtual std::uint64_t RandomSeed() = 0;
  /// Hands a web, store or mail address to the user's own program.
  virtual void OpenAddress(const std::string& address) = 0;
};

}  // namespace ember
