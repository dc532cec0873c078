/*
 * Holds accounts by uid, with a second map from social id to uid that is derived from the
 * profiles. The constructor rebuilds both from the files. Every later edit goes through one
 * method, which opens the account if need be, runs the caller's change, brings the links up to
 * date and writes the file. Reading an unknown account takes the same path with an empty change.
 */
#include "devserver/account_store.h"

#include <charconv>
#include <stdexcept>

#include <fmt/format.h>
#include <google/protobuf/util/json_util.h>

namespace ember::devserver {
namespace {

constexpr std::string_view kAccountEnding = ".json";

/// The account id that a file's name gives, if it is the name of an account file.
std::optional<std::int64_t> UidOfFile(std::string_view name) {
  if (!name.ends_with(kAccountEnding)) return std::nullopt;
  name.remove_suffix(kAccountEnding.size());
  std::int64_t uid = 0;
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), uid);
  // The number must fill the whole name: "12.json" gives 12, while "12a.json" stops at the "a" and
  // is passed over.
  if (error != std::errc{} || end != name.data() + name.size()) return std::nullopt;
  return uid;
}

}  // namespace

AccountStore::AccountStore(std::optional<std::string> folder) : _folder(std::move(folder)) {
  if (!_folder) return;
  for (const std::string& name : _files.List(*_folder)) {
    const std::optional<std::int64_t> uid = UidOfFile(name);
    if (!uid) continue;
    const std::string path = PathOf(*uid);
    protowire::GetProfileResponse account;
    const auto parsed = google::protobuf::util::JsonStringToMessage(_files.Read(path).value_or(""), &account);
    if (!parsed.ok()) throw std::runtime_error(fmt::format("{} is not an account: {}", path, parsed.ToString()));
    if (!account.profile().fb_id().empty()) _links[account.profile().fb_id()] = *uid;
    _accounts[*uid] = std::move(account);
  }
}

const protowire::GetProfileResponse& AccountStore::Account(std::int64_t uid) {
  if (!Contains(uid)) Change(uid, [](protowire::GetProfileResponse&) {});
  // Map nodes stay in place, so the reference survives the opening of other accounts and shows
  // later changes to this one.
  return _accounts.at(uid);
}

void AccountStore::Change(std::int64_t uid, const std::function<void(protowire::GetProfileResponse&)>& change) {
  const auto [account, isNew] = _accounts.try_emplace(uid);
  protowire::ProfileMessage& profile = *account->second.mutable_profile();
  if (isNew) {
    profile.set_uid(uid);
    // The new account is already in the map, so the first one gets 1 and the fourth gets 4.
    profile.set_human_id(std::ssize(_accounts));
  }
  // A copy, since the change may overwrite the id that the old link is found by.
  const std::string oldLink = profile.fb_id();
  change(account->second);

  // An entry that points at another account by now is left alone. If the change kept the id, the
  // next line puts the entry back.
  if (const auto link = _links.find(oldLink); link != _links.end() && link->second == uid) _links.erase(link);
  if (!profile.fb_id().empty()) _links[profile.fb_id()] = uid;
  Keep(uid);
}

// Reserves nothing: until the id is opened, a second call returns it again. With 5 and 6 taken, a
// search from 5 gives 7.
std::int64_t AccountStore::UnusedUid(std::int64_t first) const {
  std::int64_t uid = first;
  while (Contains(uid)) ++uid;
  return uid;
}

std::optional<std::int64_t> AccountStore::LinkedTo(const std::string& socialId) const {
  const auto found = _links.find(socialId);
  return found == _links.end() ? std::nullopt : std::optional(found->second);
}

void AccountStore::Keep(std::int64_t uid) {
  if (!_folder) return;
  std::string text;
  google::protobuf::util::JsonPrintOptions options;
  options.add_whitespace = true;
  const auto printed = google::protobuf::util::MessageToJsonString(_accounts.at(uid), &text, options);
  if (!printed.ok()) throw std::runtime_error(fmt::format("Cannot write account {}: {}", uid, printed.ToString()));
  _files.Write(PathOf(uid), text);
}

std::string AccountStore::PathOf(std::int64_t uid) const {
  if (!_folder) throw std::logic_error("An account store without a folder has no account files");
  return fmt::format("{}/{}{}", *_folder, uid, kAccountEnding);
}

}  // namespace ember::devserver
