/*
 * Checks what an AccountStore keeps in its folder by closing one store and opening another on the
 * same files. Accounts are changed through a callback on the stored message, and the lookup from
 * social id to uid follows the fb_id left in it. The second test puts files there by hand, to tell
 * which the constructor passes over and which stop it.
 */
#include "devserver/account_store.h"

#include <gmock/gmock.h>

#include "platform/host/disk.h"
#include "platform/host/disk_files.h"
#include "platform/host/temporary_folder.h"

namespace ember::devserver {
namespace {

using protowire::GetProfileResponse;

void SaveAndLink(AccountStore& store, std::int64_t uid, const std::string& socialId) {
  store.Change(uid, [&](GetProfileResponse& account) {
    (*account.mutable_profile()->mutable_save_data())["objects"] = R"({"house":"built"})";
    account.mutable_profile()->set_fb_id(socialId);
    account.set_last_save_date("2026-12-29 10:00");
  });
}

TEST(AccountStore, KeepsAccountsAndLinksInItsFolderForTheNextStart) {
  TemporaryFolder data;
  {
    AccountStore store(data.Path());
    // Asking for an unknown uid creates the account. human_id counts accounts in the order they
    // appear: 5 gets 1, then 7 gets 2, and 9 gets 3 after the restart.
    EXPECT_EQ(store.Account(5).profile().human_id(), 1);
    SaveAndLink(store, 7, "friend-a");
    SaveAndLink(store, 5, "friend-b");
    // Relinking frees the old social account.
    store.Change(5, [](GetProfileResponse& account) { account.mutable_profile()->set_fb_id("friend-c"); });
  }

  AccountStore store(data.Path());
  EXPECT_TRUE(store.Contains(5));
  // The search starts at the given uid: 5 is taken and 6 is free, while 7 leads to 8.
  EXPECT_EQ(store.UnusedUid(5), 6);
  EXPECT_EQ(store.UnusedUid(7), 8);
  EXPECT_EQ(store.LinkedTo("friend-a"), 7);
  EXPECT_EQ(store.LinkedTo("friend-b"), std::nullopt);
  EXPECT_EQ(store.LinkedTo("friend-c"), 5);

  const GetProfileResponse& kept = store.Account(7);
  EXPECT_EQ(kept.profile().uid(), 7);
  EXPECT_EQ(kept.profile().human_id(), 2);
  EXPECT_EQ(kept.profile().save_data().at("objects"), R"({"house":"built"})");
  EXPECT_EQ(kept.last_save_date(), "2026-12-29 10:00");
  EXPECT_EQ(store.Account(9).profile().human_id(), 3);
}

TEST(AccountStore, RefusesToStartOnAnAccountFileThatItCannotRead) {
  TemporaryFolder data;
  Disk disk;
  DiskFiles files(disk);
  files.Write(data.Path() + "/notes.txt", "not an account, and not named like one");
  EXPECT_NO_THROW(AccountStore{data.Path()});

  // The name fits an account, but the JSON breaks off after save_data.
  files.Write(data.Path() + "/12.json", R"({"profile": {"uid": "12", "save_data": )");
  EXPECT_THAT([&] { AccountStore{data.Path()}; },
              testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("12.json is not an account")));
}

}  // namespace
}  // namespace ember::devserver
