#include "devserver/accounts.h"

#include <fmt/format.h>

#include "engine/core/date_time.h"

namespace ember::devserver {
namespace {

using protowire::WireMessage;

constexpr std::int64_t kFirstUid = 770'000'001;

}  // namespace

WireMessage Accounts::Answer(const WireMessage& request) {
  WireMessage reply;
  reply.set_collerationid(request.collerationid());
  if (request.has_auth_new_request()) {
    const std::int64_t uid = UnusedUid();
    reply.mutable_auth_new_response()->set_uid(uid);
    reply.set_session_id(LogIn(uid));
  } else if (request.has_auth_request()) {
    reply.mutable_auth_response();
    reply.set_session_id(LogIn(request.auth_request().uid()));
  } else if (request.has_send_log_request()) {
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

protowire::GetProfileResponse& Accounts::Stored(std::int64_t uid) {
  const auto [account, isNew] = _accounts.try_emplace(uid);
  if (isNew) {
    account->second.mutable_profile()->set_uid(uid);
    account->second.mutable_profile()->set_human_id(std::ssize(_accounts));
  }
  return account->second;
}

std::int64_t Accounts::UnusedUid() const {
  std::int64_t uid = kFirstUid;
  while (_accounts.contains(uid)) ++uid;
  return uid;
}

std::string Accounts::LogIn(std::int64_t uid) {
  Stored(uid);
  const std::string session = fmt::format("session-{}", ++_logins);
  _sessions[session] = uid;
  return session;
}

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
  }
}

void Accounts::Store(std::int64_t uid, const protowire::FlushProgressRequest& flush) {
  protowire::GetProfileResponse& account = Stored(uid);
  *account.mutable_profile()->mutable_save_data() = flush.profile().save_data();
  const DateTime savedAt = DateTime::UnixEpoch() + TimeSpan::FromSeconds(flush.save_unix_time_seconds());
  account.set_last_save_date(savedAt.Format("yyyy-MM-dd HH:mm"));
}

}  // namespace ember::devserver
