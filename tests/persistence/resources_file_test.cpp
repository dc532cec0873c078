/*
 * Checks the encrypted resources file: its form on disk, the key and vector that the preferences
 * keep for it, and what a restart makes of a damaged file or an interrupted save. The
 * parameterized tests break the disk at step 1, then 2, and so on, starting afresh each time,
 * until a save ends without being struck. So they need not know how many steps a save takes, and
 * each step of it is tried.
 */
#include <openssl/evp.h>

#include "persistence/network_helper.h"
#include "persistence/progress_test.h"
#include "persistence/records/resource_data.h"
#include "persistence/records/scene_state_data.h"
#include "persistence/saving/safe_files.h"
#include "support/child_process.h"

namespace ember {
namespace {

using testing::AnyOf;

// Turns a Base64 preference into the hex that openssl takes. EVP_DecodeBlock counts padding as
// zero bytes, so 32 key bytes, 44 characters, decode to 33; `size` leaves out the extra one. The
// buffer has room for at most 84 characters.
std::string HexOfPreference(const char* key, int size) {
  const std::string base64 = Prefs().GetString(key);
  std::vector<unsigned char> bytes(64);
  EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(base64.data()), std::ssize(base64));
  std::string hex;
  for (int index = 0; index < size; ++index) hex += fmt::format("{:02x}", bytes[index]);
  return hex;
}

class ResourcesFile : public ProgressTest {};

TEST_F(ResourcesFile, IsOneBase64LineThatOpensslOpensWithTheStoredKey) {
  Player().ReplaceCoins(777);
  SaveNow(DataTypes::Resources);
  EXPECT_THAT(ReadFile("data").value(), testing::MatchesRegex("[A-Za-z0-9+/]+={0,2}"));

  // Given -K and -iv, openssl derives nothing from a passphrase or salt, so the file must be bare
  // ciphertext. -A reads the Base64 as a single line.
  ChildProcess openssl({"openssl", "enc", "-d", "-aes-256-cbc", "-a", "-A", "-in", PathOf("data"), "-K",
                        HexOfPreference("aes_key", 32), "-iv", HexOfPreference("aes_IV", 16)});
  ASSERT_EQ(openssl.Wait(), 0) << openssl.ErrorOutput();
  EXPECT_THAT(openssl.Output(), testing::StartsWith(R"({"Version":1,"SyncVersion":1,"Coins":777,"CoinsInBox":0,)"));
  EXPECT_THAT(openssl.Output(), testing::EndsWith(R"("GlobalVersion":2,"KeyValue":[],"Purchases":[]})"));
}

TEST_F(ResourcesFile, EachEncryptionHasAKeyOfItsOwn) {
  std::string plain;
  // Before this test encrypts anything, such text is handed through unchanged with false; after
  // the loop below, unreadable text throws instead.
  EXPECT_FALSE(AESTool::TryDecrypt("as it is", plain));
  EXPECT_EQ(plain, "as it is");

  // These lengths give each amount of Base64 padding.
  for (const std::string& text : {std::string("ключ"), std::string(16, 'a'), std::string(32, 'b')}) {
    // Block padding adds 1 to 16 bytes: texts of 8, 16 and 32 bytes become 16, 32 and 48, whose
    // Base64 ends in two, one and no "=".
    const std::string first = AESTool::Encrypt(text);
    const std::string second = AESTool::Encrypt(text);
    EXPECT_NE(first, second);
    EXPECT_TRUE(AESTool::TryDecrypt(second, plain));
    EXPECT_EQ(plain, text);
  }
  EXPECT_THROW(AESTool::Encrypt(""), EngineError);
  for (const char* bad : {"", "not base64!", "AAAA", "===="}) EXPECT_THROW(AESTool::TryDecrypt(bad, plain), DataError);
}

TEST_F(ResourcesFile, OneThatCannotBeReadIsSetAsideAndNotPassedOffAsProgress) {
  // The first cut leaves 100 characters, or 75 bytes, which is no whole number of 16-byte blocks.
  // The last damage decrypts well and fails only because its coins are text.
  const std::pair<const char*, std::function<void()>> kDamages[] = {
      {"cut short", [&] { WriteFile("data", ReadFile("data")->substr(0, 100)); }},
      {"empty", [&] { WriteFile("data", ""); }},
      {"swapped for plain text", [&] { WriteFile("data", R"({"Coins": 99999})"); }},
      {"key lost", [] { Prefs().DeleteKey("aes_key"); }},
      {"vector lost", [] { Prefs().DeleteKey("aes_IV"); }},
      {"no resources", [&] { AESTool::WriteFile(PathOf("data"), R"({"Coins": "many"})"); }},
  };
  for (const auto& [name, damage] : kDamages) {
    SCOPED_TRACE(name);
    Player().ReplaceCoins(777);
    SaveNow(DataTypes::Resources);
    NetworkHelper::SetSucessfullFlushComponents();
    damage();
    // Read after the damage, since the file set aside must hold the damaged bytes.
    const std::optional<std::string> damaged = ReadFile("data");

    RestartAndLoad();
    EXPECT_EQ(Contexts::Coins(), 500);
    EXPECT_EQ(ReadFile("data"), std::nullopt);
    EXPECT_EQ(ReadFile("data.unreadable"), damaged);
    EXPECT_FALSE(Prefs().HasKey("save_was_here"));
    for (const char* marker : {"last_successfull_coins", "last_successfull_stars", "last_successfull_levels"}) {
      EXPECT_EQ(Prefs().GetInt(marker), -1) << marker;
    }
  }
}

TEST_F(ResourcesFile, AWriteKeepsThePairOfWhatTheFileHoldsNotOfWhatWasWrittenLast) {
  const std::string path = PathOf("data");
  AESTool::WriteFile(path, R"({"Coins": 1})");
  const std::optional<std::string> first = ReadFile("data");
  AESTool::WriteFile(path, R"({"Coins": 2})");
  // The second text never reached the disk, and neither does the third.
  WriteFile("data", first.value());
  // The latest pair now belongs to text 2, which is not on disk. This write must keep the pair of
  // text 1; with only those of 2 and 3, the file put back below could not be opened.
  AESTool::WriteFile(path, R"({"Coins": 3})");
  WriteFile("data", first.value());

  EXPECT_EQ(AESTool::ReadFile(path), R"({"Coins": 1})");
  AESTool::WriteFile(path, R"({"Coins": 4})");
  AESTool::WriteFile(path, R"({"Coins": 5})");
  EXPECT_EQ(AESTool::ReadFile(path), R"({"Coins": 5})");
}

enum class Fault { OneStepFails, PowerIsCut };

class InterruptedSave : public ProgressTest, public testing::WithParamInterface<Fault> {
 public:
  /// Saves `stage` in three files, with the fault at that step of the disk. Returns whether it struck.
  bool SaveWithFaultAt(int step, int stage) {
    SetStage(stage);
    GetParam() == Fault::PowerIsCut ? platform.disk.CutPowerAt(step) : platform.disk.FailAt(step);
    SaveNow(DataTypes::Objects);
    // `Each` also accepts an empty list, so a step may log nothing, but no other error passes.
    EXPECT_THAT(TakeErrors(), testing::Each(testing::HasSubstr("the disk failed")));
    return platform.disk.Repair();
  }

  // Marks what is saved with its stage, in the coins and the active scene. The glove is unlocked
  // at every stage, so a locked one after a load means that its file was lost.
  static void SetStage(int stage) {
    Player().ReplaceCoins(stage);
    Player().ReplaceActiveScene(std::to_string(stage));
    Boosters().ChangeLock(BoosterData::GLOVE_BOOSTER, true);
  }

  void StartAtStage(int stage) {
    // The preferences lie in this folder too, so the keys of the previous round go with it.
    platform.files.Remove(settings.dataFolder);
    RestartAndLoad();
    SetStage(stage);
    SaveNow(DataTypes::Objects);
  }
};

TEST_P(InterruptedSave, LeavesEachFileOldOrNew) {
  std::set<int> outcomes;
  for (int step = 1;; ++step) {
    SCOPED_TRACE(step);
    StartAtStage(1);
    const bool struck = SaveWithFaultAt(step, 2);
    RestartAndLoad();
    if (!struck) break;

    outcomes.insert(Contexts::Coins());
    // Checked apart from the coins: the files may come from different saves, but each must be
    // whole.
    ASSERT_THAT(Player().activeScene().value, AnyOf("1", "2"));
    ASSERT_TRUE(Boosters().GetInfo(BoosterData::GLOVE_BOOSTER)->IsUnlocked);
    ASSERT_EQ(Prefs().GetInt("save_was_here"), 1);
  }
  // Both must turn up, or the faults struck on only one side of the moment when the new file takes
  // over.
  EXPECT_THAT(outcomes, testing::ElementsAre(1, 2));
  EXPECT_EQ(Contexts::Coins(), 2);
}

TEST_P(InterruptedSave, SeveralInARowLoseNothingEither) {
  for (int step = 1;; ++step) {
    SCOPED_TRACE(step);
    StartAtStage(1);
    if (!SaveWithFaultAt(step, 2)) break;
    SaveWithFaultAt(step, 3);
    RestartAndLoad();
    const int survivor = Contexts::Coins();
    ASSERT_THAT(survivor, AnyOf(1, 2, 3));

    SaveWithFaultAt(step, 4);
    RestartAndLoad();
    // If 2 survived, then 1 or 3 here would mean that a failed save brought back other progress.
    ASSERT_THAT(Contexts::Coins(), AnyOf(survivor, 4));
  }
}

TEST_P(InterruptedSave, KeepsAFileThatWasNeverEncrypted) {
  for (int step = 1;; ++step) {
    SCOPED_TRACE(step);
    platform.files.Remove(settings.dataFolder);
    WriteFile("data", R"({"Coins": 1})");
    RestartAndLoad();
    if (!SaveWithFaultAt(step, 2)) break;
    RestartAndLoad();
    ASSERT_THAT(Contexts::Coins(), AnyOf(1, 2));
  }
}

INSTANTIATE_TEST_SUITE_P(Disk, InterruptedSave, testing::Values(Fault::OneStepFails, Fault::PowerIsCut),
                         [](const auto& info) { return EnumName(info.param); });

}  // namespace
}  // namespace ember
