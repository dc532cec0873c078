/*
 * Exercises a social network that is played from a JSON file in the data folder, with the login
 * kept in the preferences. The fixture writes the file first and then initialises the network;
 * `Ask` turns the callback interface into a plain return value by waiting a few frames. Requests
 * go by Graph-style paths, and the tests compare parsed JSON, so the spacing of the answers does
 * not matter. Ids with a slash in them run through the data to show where escaping is needed.
 */
#include "social/services/local_social_network.h"

#include <gtest/gtest.h>

#include "engine/assets/preferences.h"
#include "engine/graphics/texture.h"
#include "foundation/files.h"
#include "foundation/paths.h"
#include "support/game/game_test.h"

namespace ember {
namespace {

class LocalNetwork : public GameTest {
 public:
  LocalNetwork() {
    // Sender 9 of request r3 is deliberately not among the friends, and the ids "2/x" and "r/1"
    // would break a path if they were not escaped.
    FileManager::WriteTextToFile(Paths::InDataFolder(LocalSocialNetwork::kFileName), R"({
      "me": {"id": "1", "name": "Mira", "token": "secret"},
      "friends": [{"id": "2/x", "name": "Ann"}, {"id": "3", "name": "Bo"}],
      "requests": [{"id": "r/1", "from": "2/x", "data": "SendLives"}, {"id": "r2", "from": "3", "data": "AskLives"},
                   {"id": "r3", "from": "9", "data": "SendLives"}]})");
    network.Init({});
  }

  /// The answer, which comes in a later frame.
  SocialResult Ask(const std::string& path, GraphMethod method = GraphMethod::Get, const Json::Members& form = {}) {
    std::optional<SocialResult> answer;
    network.GraphRequest(path, method, form, [&](const SocialResult& result) { answer = result; });
    // An answer given inside the call would reach callers before they are ready for it, so a
    // callback that runs at once fails here.
    EXPECT_FALSE(answer) << "not before the call returns";
    Wait(0.1);
    return answer.value_or(SocialResult{.error = "no answer"});
  }

  LocalSocialNetwork network;
};

TEST_F(LocalNetwork, AnswersOnlyWhileLoggedInAndReadsItsFileWithEscapedIds) {
  EXPECT_FALSE(network.IsLoggedIn());
  EXPECT_FALSE(network.CurrentAccessToken());
  EXPECT_FALSE(Ask("me/friends?fields=id,name").error.empty());

  // The preference alone makes the login, so no dialogue is needed, and the token then comes from
  // the file's "me".
  Prefs().SetString(LocalSocialNetwork::kLoggedInKey, "1");
  ASSERT_TRUE(network.CurrentAccessToken());
  EXPECT_EQ(network.CurrentAccessToken()->tokenString, "secret");
  EXPECT_EQ(Json::Parse(Ask("me/friends?fields=id,name").rawResult),
            Json::Parse(R"({"data":[{"id":"2/x","name":"Ann"},{"id":"3","name":"Bo"}]})"));
  EXPECT_EQ(Json::Parse(Ask("me/apprequests").rawResult), Json::Parse(R"({"data":[
    {"id":"r/1","from":{"id":"2/x","name":"Ann"},"data":"SendLives"},
    {"id":"r2","from":{"id":"3","name":"Bo"},"data":"AskLives"}]})"))
      << "a request from somebody who is no friend is not shown";
  EXPECT_EQ(Json::Parse(Ask("/1").rawResult), Json::Parse(R"({"id":"1","name":"Mira"})"));

  // "2%2Fx" is split from "picture" first and decoded afterwards, which gives the id "2/x".
  // Unescaped, the slash would cut the id into two path segments.
  const SocialResult picture = Ask("2%2Fx/picture?width=225&height=225");
  ASSERT_TRUE(picture.texture);
  EXPECT_EQ(picture.texture->Size(), Vec2i(LocalSocialNetwork::kAvatarSize, LocalSocialNetwork::kAvatarSize));
  EXPECT_FALSE(Ask("2/x/picture?width=225&height=225").error.empty()) << "an unescaped id names nobody";
  EXPECT_FALSE(Ask("../me/friends").error.empty());
}

TEST_F(LocalNetwork, HandledRequestsLeaveTheFileAndTheLoginOutlastsTheRun) {
  Prefs().SetString(LocalSocialNetwork::kLoggedInKey, "1");
  // The batch is answered entry by entry in its own order: "r%2F1" decodes to the stored "r/1" and
  // gives 200, and the unknown "r9" gives 404 without spoiling the other.
  const SocialResult deleted =
      Ask("/", GraphMethod::Post, {{"batch", Json(R"([{"method":"DELETE","relative_url":"r%2F1"},
                                                      {"method":"DELETE","relative_url":"r9"}])")}});
  EXPECT_EQ(Json::Parse(deleted.rawResult), Json::Parse(R"([{"code":200},{"code":404}])"));

  // A second object over the same preferences and file stands for the next run.
  LocalSocialNetwork next;
  next.Init({});
  EXPECT_TRUE(next.IsLoggedIn());
  const Json requests = LocalSocialNetwork::ReadNetwork().At("requests");
  // Of three requests only r/1 was deleted. r3 still counts here, because hiding a stranger's
  // request from the answers does not remove it from the file.
  ASSERT_EQ(requests.AsArray().size(), 2u);
  EXPECT_EQ(requests.AsArray()[0].At("id").AsString(), "r2");

  next.LogOut();
  EXPECT_FALSE(next.IsLoggedIn());
}

TEST_F(LocalNetwork, ABrokenFileStartsAgainWithItsFirstFriends) {
  // This parses as JSON but has the wrong shape, a number where the account object belongs.
  FileManager::WriteTextToFile(Paths::InDataFolder(LocalSocialNetwork::kFileName), R"({"me": 5})");
  const Json network = LocalSocialNetwork::ReadNetwork();
  EXPECT_FALSE(network.At("friends").AsArray().empty());
  EXPECT_FALSE(network.At("me").At("token").AsString().empty());
  EXPECT_EQ(LocalSocialNetwork::ReadNetwork(), network) << "and keeps them";
}

TEST_F(LocalNetwork, ALoginWithNoDialogueInTheSceneIsCancelled) {
  std::optional<SocialResult> answer;
  network.LogInWithReadPermissions({"public_profile"}, [&](const SocialResult& result) { answer = result; });
  Wait(0.1);
  ASSERT_TRUE(answer);
  EXPECT_TRUE(answer->cancelled);
  EXPECT_FALSE(network.IsLoggedIn());
}

}  // namespace
}  // namespace ember
