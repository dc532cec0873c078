/*
 * Drives the link between a player's account and a social account by handing wire messages
 * straight to Accounts::Answer, with no network between. NewPlayer logs in and gives back the
 * session that later requests carry; Link sends one social token under that session. Two Accounts
 * objects run one after the other on the same data folder, so what the second knows of the first
 * player has to come from disk.
 */
#include <gmock/gmock.h>

#include "devserver/accounts.h"
#include "platform/host/temporary_folder.h"

namespace ember::devserver {
namespace {

using protowire::WireMessage;

/// Logs a new player in, and returns the session.
std::string NewPlayer(Accounts& accounts, std::int64_t& uid) {
  WireMessage request;
  request.mutable_auth_new_request();
  const WireMessage reply = accounts.Answer(request);
  // The uid goes out by reference, since the return value is the session that Link needs.
  uid = reply.auth_new_response().uid();
  return reply.session_id();
}

WireMessage Link(Accounts& accounts, const std::string& session, const std::string& token) {
  WireMessage request;
  request.set_session_id(session);
  request.mutable_fb_link_request()->set_fb_id(token);
  return accounts.Answer(request);
}

TEST(AccountLinks, TheFirstLinkIsNewAndEveryDeviceThenPlaysOnTheLinkedAccount) {
  TemporaryFolder data;
  std::int64_t first = 0;
  std::int64_t second = 0;
  {
    Accounts accounts(data.Path());
    const std::string session = NewPlayer(accounts, first);
    const WireMessage linked = Link(accounts, session, "token-of-mira");
    ASSERT_TRUE(linked.has_fb_link_response());
    EXPECT_EQ(linked.fb_link_response().uid(), first);
    EXPECT_TRUE(linked.fb_link_response().is_new_profile());
    EXPECT_EQ(accounts.Stored(first).profile().fb_id(), "token-of-mira");

    const WireMessage again = Link(accounts, session, "token-of-mira");
    EXPECT_EQ(again.fb_link_response().uid(), first);
    EXPECT_FALSE(again.fb_link_response().is_new_profile()) << "a second link pays nothing again";
  }

  // A second device, after the server has restarted, is sent to the account that the social account owns.
  Accounts accounts(data.Path());
  const std::string session = NewPlayer(accounts, second);
  // Were the two uids equal, the check that the link answers with the first uid would prove
  // nothing.
  ASSERT_NE(second, first);
  const WireMessage linked = Link(accounts, session, "token-of-mira");
  EXPECT_EQ(linked.fb_link_response().uid(), first);
  EXPECT_FALSE(linked.fb_link_response().is_new_profile());
  // The link answers with the first player's uid but leaves the second player's own account
  // unlinked.
  EXPECT_TRUE(accounts.Stored(second).profile().fb_id().empty());

  // An empty token gets an error in place of a link response, and the session still works for the
  // links below.
  const WireMessage empty = Link(accounts, session, "");
  EXPECT_FALSE(empty.has_fb_link_response());
  EXPECT_NE(empty.error().type(), protowire::ErrorMessage::no_error);

  EXPECT_TRUE(Link(accounts, session, "token-of-ann").fb_link_response().is_new_profile());
  WireMessage unlink;
  unlink.set_session_id(session);
  unlink.mutable_fb_unlink_request();
  EXPECT_TRUE(accounts.Answer(unlink).has_fb_unlink_response());
  EXPECT_TRUE(accounts.Stored(second).profile().fb_id().empty());
  EXPECT_TRUE(Link(accounts, session, "token-of-ann").fb_link_response().is_new_profile())
      << "an unlinked social account is free to be linked again";
}

}  // namespace
}  // namespace ember::devserver
