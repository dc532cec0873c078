/// The rules of the development game server: who is logged in, what each account has stored and which error reports
/// came in. It knows nothing of the network and has no lock of its own.
///
/// A session stands for a device. A login that brings the session of an earlier one is the same device logging in
/// again; a login from another device pushes the devices that hold the account out. A device counts as active while its
/// session has a push stream open.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "devserver/account_store.h"
#include "devserver/error_reports.h"
#include "protocol/pellandor.pb.h"

namespace ember::devserver {

class Accounts final {
 public:
  /// With a data folder, accounts and error reports are kept there and outlive the server; logins never do.
  explicit Accounts(const std::optional<std::string>& dataFolder = std::nullopt);

  /// Without a login, anything but a login or an error report is refused with `not_authorized`.
  protowire::WireMessage Answer(const protowire::WireMessage& request);

  /// The account that this session is logged in to.
  std::optional<std::int64_t> UserOf(const std::string& session) const;
  /// An account that is not known yet is opened, so that a game can go on after a restart of the server.
  const protowire::GetProfileResponse& Stored(std::int64_t uid) { return _store.Account(uid); }
  /// Replaces the profile of the account that `profile` names.
  void SetProfile(const protowire::ProfileMessage& profile);

  /// The push streams that sessions have open.
  void StreamOpened(const std::string& session);
  void StreamClosed(const std::string& session);
  /// The sessions that a login from another device has pushed out since the last call, to be told so.
  std::vector<std::string> TakePushedOut();

  /// A device that is not on the network logs in to the account and holds it until it lets go.
  std::string LogInElsewhere(std::int64_t uid);
  void LetGo(const std::string& session);

 private:
  /// `previous` is the session that the device brings, if any.
  std::string LogIn(std::int64_t uid, const std::string& previous);
  bool IsActive(const std::string& session) const;
  int ActiveDevices(std::int64_t uid, const std::string& asking) const;
  void AnswerUser(std::int64_t uid, const protowire::WireMessage& request, protowire::WireMessage& reply);
  void Store(std::int64_t uid, const protowire::FlushProgressRequest& flush);
  /// Links a social account to the account that is logged in, or names the account that it is linked to already; or
  /// unlinks. In account_links.cpp.
  void AnswerLink(std::int64_t uid, const protowire::WireMessage& request, protowire::WireMessage& reply);

  AccountStore _store;
  ErrorReports _reports;
  std::map<std::string, std::int64_t> _sessions;
  std::map<std::string, int> _openStreams;
  std::set<std::string> _elsewhere;
  std::vector<std::string> _pushedOut;
  /// Sets this run's sessions apart from those of an earlier run, which a device may still bring after a restart and
  /// which would otherwise stand for somebody else's login.
  std::string _run;
  int _logins = 0;
};

}  // namespace ember::devserver
