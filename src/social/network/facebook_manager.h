/// The game's one door to the social network: the login with read permissions, the player's own profile, the link of
/// the social account to the game server's account, the unlink and log-out, and the deletion of handled app requests.
/// A login also starts the reading of friends and requests for lives. Made by `InitializePluginsSystem`; reached as
/// `contexts.plugins.facebook().value`.
///
/// The flag file "fbneedsave" owes one save of every part once the town has started.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/data/json.h"
#include "engine/routines/routine.h"

namespace ember {

class Contexts;
class PluginsContext;
struct SocialResult;

class FacebookManager final : public Object {
 public:
  /// Owed once the town has started; mirrored in the flag file.
  static inline bool NeedToSave = false;

  explicit FacebookManager(Contexts& contexts);

  bool IsLoggedIn() const;
  /// Whether the plugins hold a manager and somebody is logged in through it.
  static bool IsAnyoneLoggedIn(const PluginsContext& plugins);
  /// `source` names the screen that asks: "Main_menu", "Settings" or "MoreLivesPopup". The answer comes later.
  void LogIn(const std::string& source);
  /// Logs out of the social network and unlinks on the game server.
  void LogOut();
  /// Unlinks on the game server only.
  void LogOutServer();
  void GetPlayerProfile();
  /// `fb_id` is the access token's text, which the server checks.
  void LinkFbProfile(const std::string& fb_id);
  void FBWasLinked(const std::string& fbID, std::int64_t uid, bool isNewProfile);
  void SaveProfile();
  /// `data` is a list of batch operations.
  void DeleteAppRequests(const Json& data);

  static void LockNeedSave(bool val);
  static void LockNeedSaveCheck();

  /// Set by the developer tools; nothing here depends on it.
  bool CheatOverrideDisable = false;

 private:
  void OnLogin(const SocialResult& result);
  void OnGetPlayerProfile(const SocialResult& result);
  Routine OnGetPlayerRoutine(SocialResult result);

  Contexts& _contexts;
  std::vector<std::string> _permissions;
  std::string _lastLoginSource;
};

}  // namespace ember
