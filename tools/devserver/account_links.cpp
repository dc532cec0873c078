// How the development server links social accounts to game accounts. The game sends the social network's access
// token; this server cannot ask the network whose it is, so the token itself names the social account.
#include "devserver/accounts.h"

namespace ember::devserver {

void Accounts::AnswerLink(std::int64_t uid, const protowire::WireMessage& request, protowire::WireMessage& reply) {
  if (request.has_fb_unlink_request()) {
    _store.Change(uid, [](protowire::GetProfileResponse& account) { account.mutable_profile()->clear_fb_id(); });
    reply.mutable_fb_unlink_response();
    return;
  }
  const std::string& socialId = request.fb_link_request().fb_id();
  if (socialId.empty()) {
    reply.mutable_error()->set_type(protowire::ErrorMessage::server_inactive);
    reply.mutable_error()->set_server_error_text("no social account");
    return;
  }
  protowire::FBLinkResponse& link = *reply.mutable_fb_link_response();
  if (const std::optional<std::int64_t> linked = _store.LinkedTo(socialId)) {
    // The social account plays on the account that it was linked to first, from whichever device.
    link.set_uid(*linked);
    link.set_is_new_profile(false);
    return;
  }
  _store.Change(uid, [&](protowire::GetProfileResponse& account) { account.mutable_profile()->set_fb_id(socialId); });
  link.set_uid(uid);
  link.set_is_new_profile(true);
}

}  // namespace ember::devserver
