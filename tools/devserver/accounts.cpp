/*
 * Answers the game's requests from sessions held in memory and accounts held in the store. Logins,
 * device checks and error reports come first because they need no session; anything else is
 * refused unless its session is known. A login only queues the active sessions that it displaces.
 * They stay logged in here until they log out or are let go, and the caller collects the queue to
 * tell them.
 */
#include "devserver/accounts.h"

#include <random>
#include <utility>

#include <fmt/format.h>

#include "engine/core/date_time.h"

namespace ember::devserver {
namespace {

using protowire::WireMessage;

constexpr std::int64_t kFirstUid = 770'000'001;

std::optional<std::string> Below(const std::optional<std::string>& folder, std::string_view name) {
  return folder ? std::optional(fmt::format("{}/{}", *folder, name)) : std::nullopt;
}

}  // namespace

Accounts::Accounts(const std::optional<std::string>& dataFolder)
    : _store(Below(dataFolder, "accounts")),
      _reports(Below(dataFolder, "reports")),
      _run(fmt::format("{:08x}", std::random_device{}())) {}

WireMessage Accounts::Answer(const WireMessage& request) {
  WireMessage reply;
  reply.set_collerationid(request.collerationid());
  if (request.has_auth_new_request()) {
    // The search does not reserve the id. LogIn opens the account, so the next new player gets the
    // next number.
    const std::int64_t uid = _store.UnusedUid(kFirstUid);
    reply.mutable_auth_new_response()->set_uid(uid);
    reply.set_session_id(LogIn(uid, request.session_id()));
  } else if (request.has_auth_request()) {
    reply.mutable_auth_response();
    reply.set_session_id(LogIn(request.auth_request().uid(), request.session_id()));
  } else if (request.has_check_active_device_request()) {
    // Asked by a device that has been pushed out, and is therefore logged out.
    const int devices = ActiveDevices(request.check_active_device_request().uid(), request.session_id());
    reply.mutable_check_active_device_response()->set_devices(devices);
  } else if (request.has_send_log_request()) {
    _reports.Add(request.send_log_request());
    reply.mutable_send_log_response();
  } else if (const std::optional<std::int64_t> uid = UserOf(request.session_id())) {
    AnswerUser(*uid, request, reply);
  } else {
    reply.mutable_error()->set_type(protowire::ErrorMessage::not_authorized);
  }
  return reply;
}

std::optional<std::int64_t> Accounts::UserOf(const std::string& session) const {
  const auto found = _sessions.find(session);
  return found == _sessions.end() ? std::nullopt : std::optional(found->second);
}

void Accounts::SetProfile(const protowire::ProfileMessage& profile) {
  // Only the profile is replaced, so the date of the last save stays. The store compares the
  // social id before and after, so the links follow the new profile.
  _store.Change(profile.uid(), [&](protowire::GetProfileResponse& account) { *account.mutable_profile() = profile; });
}

std::string Accounts::LogIn(std::int64_t uid, const std::string& previous) {
  // Opens an unknown account, so that every session refers to one that exists.
  Stored(uid);
  for (const auto& [other, otherUid] : _sessions) {
    // The session that the device brought is spared, and so are idle ones, which have nobody to
    // tell.
    if (otherUid == uid && other != previous && IsActive(other)) _pushedOut.push_back(other);
  }
  // The counter keeps sessions apart within a run: the third login ends in "-3".
  std::string session = fmt::format("session-{}-{}", _run, ++_logins);
  _sessions[session] = uid;
  return session;
}

void Accounts::StreamOpened(const std::string& session) { ++_openStreams[session]; }

// Streams are counted because one session may have several: after two openings and one closing it
// is still active. At zero the entry must go, since IsActive looks only for its presence.
void Accounts::StreamClosed(const std::string& session) {
  if (--_openStreams[session] <= 0) _openStreams.erase(session);
}

// Leaves an empty queue behind, so each entry is handed out once.
std::vector<std::string> Accounts::TakePushedOut() { return std::exchange(_pushedOut, {}); }

std::string Accounts::LogInElsewhere(std::int64_t uid) {
  // No earlier session is named, so every active device on the account is queued as pushed out.
  std::string session = LogIn(uid, {});
  // This login has no push stream, so the set is what makes it count as active.
  _elsewhere.insert(session);
  return session;
}

void Accounts::LetGo(const std::string& session) {
  _sessions.erase(session);
  _elsewhere.erase(session);
}

bool Accounts::IsActive(const std::string& session) const {
  return _openStreams.contains(session) || _elsewhere.contains(session);
}

// Leaves out the asking session, so 0 means that no other device is active on the account.
int Accounts::ActiveDevices(std::int64_t uid, const std::string& asking) const {
  int devices = 0;
  for (const auto& [session, sessionUid] : _sessions) {
    if (sessionUid == uid && session != asking && IsActive(session)) ++devices;
  }
  return devices;
}

// Expects a session that was already looked up. A request of a kind not listed here gets a reply
// with nothing but its correlation id.
void Accounts::AnswerUser(std::int64_t uid, const WireMessage& request, WireMessage& reply) {
  if (request.has_ping()) {
    reply.mutable_pong();
  } else if (request.has_get_profile_request()) {
    *reply.mutable_get_profile_response() = Stored(uid);
  } else if (request.has_flush_progress_request()) {
    Store(uid, request.flush_progress_request());
    reply.mutable_flush_progress_response();
  } else if (request.has_logout_request()) {
    _sessions.erase(request.session_id());
    reply.mutable_logout_response();
  } else if (request.has_fb_link_request() || request.has_fb_unlink_request()) {
    AnswerLink(uid, request, reply);
  }
}

void Accounts::Store(std::int64_t uid, const protowire::FlushProgressRequest& flush) {
  const DateTime savedAt = DateTime::UnixEpoch() + TimeSpan::FromSeconds(flush.save_unix_time_seconds());
  // Takes just the save data from the sent profile; its other fields, such as the social link,
  // stay as stored. The date is counted from the Unix epoch and cut to minutes, so 86,400 seconds
  // become 1970-01-02 00:00.
  _store.Change(uid, [&](protowire::GetProfileResponse& account) {
    *account.mutable_profile()->mutable_save_data() = flush.profile().save_data();
    account.set_last_save_date(savedAt.Format("yyyy-MM-dd HH:mm"));
  });
}

}  // namespace ember::devserver
