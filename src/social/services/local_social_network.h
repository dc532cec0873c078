/// The desktop's social network. Its player, the friends and the requests for lives between them live in one file of
/// the data folder, "social_network.json", written with a few friends the first time it is needed:
///
///     {"me": {"id": "5001", "name": "Mira", "token": "..."},
///      "friends": [{"id": "5002", "name": "Ann"}],
///      "requests": [{"id": "r1", "from": "5002", "data": "SendLives"}]}
///
/// Logging in shows a small dialogue of the scene in front, which the player accepts or closes; the login is kept until
/// the player logs out. A friend's picture is drawn from the friend's id. Requests that the player sends are written to
/// the service journal and answered at once; requests that the player has handled leave the file.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/json.h"
#include "social/services/social_network_service.h"

namespace ember {

class LocalSocialNetwork final : public SocialNetworkService {
 public:
  static constexpr const char* kFileName = "/social_network.json";
  /// The preference that keeps the logged-in player's id across runs.
  static constexpr const char* kLoggedInKey = "social_logged_in_user";
  static constexpr int kAvatarSize = 225;

  void Init(std::function<void()> done) override;
  bool IsInitialized() const override { return _isInitialized; }
  void ActivateApp() override;
  bool IsLoggedIn() const override;
  void LogInWithReadPermissions(const std::vector<std::string>& permissions, ResultHandler done) override;
  void LogOut() override;
  std::optional<SocialAccessToken> CurrentAccessToken() const override;
  void GraphRequest(const std::string& path, GraphMethod method, const Json::Members& form,
                    ResultHandler done) override;
  void AppRequest(const SocialAppRequest& request, ResultHandler done) override;

  /// The popup's answer: whether the player agreed to log in.
  void FinishLogIn(bool accepted);

  /// The file as it is now, written with its first friends when it was missing or unreadable.
  static Json ReadNetwork();
  static void WriteNetwork(const Json& network);

 private:
  SocialResult Answer(const std::string& path, GraphMethod method, const Json::Members& form);

  /// Each picture is drawn once a run.
  std::map<std::string, std::shared_ptr<DynamicTexture>, std::less<>> _avatars;

  bool _isInitialized = false;
  ResultHandler _loginDone;
  int _sentRequests = 0;
};

}  // namespace ember
