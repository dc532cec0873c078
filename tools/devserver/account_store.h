/// The accounts of the development game server: each one's profile with the date of its last save, and the social
/// accounts linked to them. Given a folder, it keeps each account there as a file of its own, written whenever the
/// account changes and read back when the server starts again; without one, it forgets everything when it goes. It has
/// no lock of its own.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/host/disk.h"
#include "platform/host/disk_files.h"
#include "protocol/pellandor.pb.h"

namespace ember::devserver {

class AccountStore final {
 public:
  /// Reads the accounts that `folder` holds; a missing folder holds none. Throws when a file there is not an account.
  /// Without a folder, the accounts are kept in memory only.
  explicit AccountStore(std::optional<std::string> folder = std::nullopt);
  AccountStore(const AccountStore&) = delete;
  AccountStore& operator=(const AccountStore&) = delete;

  bool Contains(std::int64_t uid) const { return _accounts.contains(uid); }
  /// An account that is not known yet is opened, with the next number that players see.
  const protowire::GetProfileResponse& Account(std::int64_t uid);
  /// Opens the account if need be, lets `change` edit it and keeps what it made of it.
  void Change(std::int64_t uid, const std::function<void(protowire::GetProfileResponse&)>& change);
  /// The lowest id from `first` on that no account has.
  std::int64_t UnusedUid(std::int64_t first) const;

  /// The account that holds the social account `socialId` as its link.
  std::optional<std::int64_t> LinkedTo(const std::string& socialId) const;

 private:
  void Keep(std::int64_t uid);
  std::string PathOf(std::int64_t uid) const;

  std::map<std::int64_t, protowire::GetProfileResponse> _accounts;
  std::map<std::string, std::int64_t> _links;
  std::optional<std::string> _folder;
  Disk _disk;
  DiskFiles _files{_disk};
};

}  // namespace ember::devserver
