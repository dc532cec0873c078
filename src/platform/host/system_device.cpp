/*
 * Answers the game's questions about the machine it runs on. The facts, and whether the content is
 * local, are settled once in the constructor; network state and disk space are looked up at each
 * call. Opening an address starts a separate program, whose process id is kept so that a later
 * call can collect it once it has ended.
 */
#include "platform/host/system_device.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include <fmt/format.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <openssl/sha.h>
#include <spawn.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/engine_log.h"
#include "platform/host/locations.h"

namespace ember {
namespace {

constexpr std::array<std::string_view, 4> kOpenableSchemes{"http://", "https://", "mailto:", "market://"};
constexpr const char* kOpener = "xdg-open";

/// What follows `prefix` on the first line that begins with it, or `fallback`.
std::string LineOf(const char* path, std::string_view prefix, std::string fallback) {
  // A file that cannot be opened yields no lines, and so the fallback.
  std::ifstream file(path);
  for (std::string line; std::getline(file, line);) {
    // The line must be longer than the prefix, so an empty value is passed over. With an empty
    // prefix this picks the first line that is not blank.
    if (line.size() > prefix.size() && line.starts_with(prefix)) return line.substr(prefix.size());
  }
  return fallback;
}

/// The machine's own id is confidential, so only a digest that is peculiar to this game is given out.
std::string Anonymised(const std::string& machineId) {
  constexpr int kBytesKept = 16;
  const std::string salted = "emberfolk:" + machineId;
  std::array<unsigned char, SHA256_DIGEST_LENGTH> digest{};
  SHA256(reinterpret_cast<const unsigned char*>(salted.data()), salted.size(), digest.data());
  // Each byte prints as two digits, so the 16 bytes kept make an id of 32 characters.
  return fmt::format("{:02x}", fmt::join(digest.begin(), digest.begin() + kBytesKept, ""));
}

std::string UserLanguage() {
  // The first variable that is set and not empty decides, and later ones are not consulted.
  for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (!value || value[0] == '\0') continue;
    const std::string_view locale = value;
    const std::string_view code = locale.substr(0, locale.find_first_of("_.:@"));
    // "de_DE.UTF-8" gives "de" and "pt:en" gives "pt"; "C" is not two letters long and gives "en".
    return code.size() == 2 ? std::string(code) : "en";
  }
  return "en";
}

DeviceFacts GatherFacts() {
  utsname system{};
  ::uname(&system);
  std::string distribution = LineOf("/etc/os-release", "PRETTY_NAME=", system.sysname);
  // Values in os-release may be quoted.
  std::erase(distribution, '"');
  return {.uniqueId = Anonymised(LineOf("/etc/machine-id", "", system.nodename)),
          .name = system.nodename,
          .model = LineOf("/sys/class/dmi/id/product_name", "", system.machine),
          .operatingSystem = distribution,
          .language = UserLanguage()};
}

bool LeadsOutside(const ifaddrs& link) {
  // getifaddrs lists interfaces without an address too, with a null `ifa_addr`, so that test must
  // come first.
  if (!link.ifa_addr || (link.ifa_flags & IFF_LOOPBACK) || !(link.ifa_flags & IFF_RUNNING)) return false;
  return link.ifa_addr->sa_family == AF_INET || link.ifa_addr->sa_family == AF_INET6;
}

}  // namespace

SystemDevice::SystemDevice(const std::string& contentUrl)
    : _facts(GatherFacts()), _isContentLocal(IsLocalUrl(contentUrl)) {}

bool SystemDevice::IsNetworkReachable() const {
  ifaddrs* links = nullptr;
  // Local content returns before the list is requested, so nothing needs freeing. If the list
  // cannot be had, the network is presumed reachable.
  if (_isContentLocal || ::getifaddrs(&links) != 0) return true;
  bool isReachable = false;
  for (const ifaddrs* link = links; link; link = link->ifa_next) isReachable = isReachable || LeadsOutside(*link);
  ::freeifaddrs(links);
  return isReachable;
}

std::int64_t SystemDevice::FreeDiskMegabytes(const std::string& folder) const {
  constexpr std::uintmax_t kMegabyte = 1 << 20;
  // A folder that is yet to be made will be on the disk of its nearest ancestor.
  for (std::filesystem::path path = std::filesystem::absolute(folder);; path = path.parent_path()) {
    std::error_code error;
    const std::filesystem::space_info space = std::filesystem::space(path, error);
    // `available` is what an unprivileged process may use, which can be less than all free space.
    // The division rounds down.
    if (!error) return static_cast<std::int64_t>(space.available / kMegabyte);
    // The root has no relative part and is its own parent; without this stop the loop would never
    // end.
    if (!path.has_relative_path()) return 0;
  }
}

std::uint64_t SystemDevice::RandomSeed() {
  std::random_device source;
  // The default range covers all 64-bit values; the distribution draws from `source` as often as
  // it needs to fill them.
  return std::uniform_int_distribution<std::uint64_t>()(source);
}

void SystemDevice::OpenAddress(const std::string& address) {
  if (std::ranges::none_of(kOpenableSchemes, [&](std::string_view scheme) { return address.starts_with(scheme); })) {
    EngineLog::Warning("Refused to open an address that is not for the web, a store or mail");
    return;
  }
  // With WNOHANG, waitpid gives 0 while the opener still runs. Any other result means that it has
  // ended and is now reaped, or is no longer ours to wait for, so its id is dropped.
  std::erase_if(_openers, [](pid_t opener) { return ::waitpid(opener, nullptr, WNOHANG) != 0; });

  // The address is passed as one argument without a shell, so characters such as "&" in it have no
  // special meaning. The null ends the list.
  const std::array<const char*, 3> arguments{kOpener, address.c_str(), nullptr};
  pid_t opener = 0;
  // posix_spawnp returns its error code instead of setting `errno`.
  const int error = ::posix_spawnp(&opener, kOpener, nullptr, nullptr, const_cast<char**>(arguments.data()), environ);
  if (error == 0) {
    _openers.push_back(opener);
  } else {
    EngineLog::Warning(fmt::format("Cannot start {}: {}", kOpener, std::generic_category().message(error)));
  }
}

}  // namespace ember
