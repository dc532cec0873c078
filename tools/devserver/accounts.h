/// The rules of the development game server: who is logged in, and what each account has stored. It knows nothing of
/// the network and has no lock of its own.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "protocol/pellandor.pb.h"

namespace ember::devserver {

class Accounts final {
 public:
  /// Without a login, anything but a login or an error report is refused with `not_authorized`.
  protowire::WireMessage Answer(const protowire::WireMessage& request);

  /// The account that this session is logged in to.
  std::optional<std::int64_t> UserOf(const std::string& session) const;
  /// An account that is not known yet is opened, so that a game can go on after a restart of the server.
  protowire::GetProfileResponse& Stored(std::int64_t uid);

 private:
  std::int64_t UnusedUid() const;
  std::string LogIn(std::int64_t uid);
  void AnswerUser(std::int64_t uid, const protowire::WireMessage& request, protowire::WireMessage& reply);
  void Store(std::int64_t uid, const protowire::FlushProgressRequest& flush);

  // TODO(#10): keep the accounts in a folder; social links, device checks and stored error reports. [online tools]
  std::map<std::int64_t, protowire::GetProfileResponse> _accounts;
  std::map<std::string, std::int64_t> _sessions;
  int _logins = 0;
};

}  // namespace ember::devserver
