/// The social network, as the game sees it: a login with read permissions, the player's access token, graph requests
/// and app requests between friends. Every answer comes on the main thread, later than the call. The desktop stand-in
/// keeps its friends and their requests in a file in the data folder and lets the player log in with one press.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/json.h"

namespace ember {

class DynamicTexture;

struct SocialAccessToken {
  std::string userId;
  /// A credential: it goes to the game server and nowhere else, never into a log.
  std::string tokenString;
};

/// What a graph or app request brings back.
struct SocialResult {
  std::string error;
  bool cancelled = false;
  std::string rawResult;
  /// Set when the answer's top level is a list.
  std::optional<Json> resultList;
  /// The picture of an avatar request.
  std::shared_ptr<DynamicTexture> texture;
};

enum class GraphMethod { Get, Post };

struct SocialAppRequest {
  std::string message;
  std::vector<std::string> to;
  std::vector<std::string> filters;
  std::vector<std::string> excludeIds;
  int maxRecipients = 0;
  std::string data;
  std::string title;
};

class SocialNetworkService {
 public:
  using ResultHandler = std::function<void(const SocialResult&)>;

  virtual ~SocialNetworkService() = default;

  virtual void Init(std::function<void()> done) = 0;
  virtual bool IsInitialized() const = 0;
  virtual void ActivateApp() = 0;
  virtual bool IsLoggedIn() const = 0;
  virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions, ResultHandler done) = 0;
  virtual void LogOut() = 0;
  /// None while nobody is logged in.
  virtual std::optional<SocialAccessToken> CurrentAccessToken() const = 0;
  /// `path` is relative to the graph's root, such as "me/friends?fields=id,name"; ids in it must be escaped.
  virtual void GraphRequest(const std::string& path, GraphMethod method, const Json::Members& form,
                            ResultHandler done) = 0;
  virtual void AppRequest(const SocialAppRequest& request, ResultHandler done) = 0;
};

}  // namespace ember
