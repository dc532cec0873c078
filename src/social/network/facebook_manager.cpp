#include "social/network/facebook_manager.h"

namespace ember {

// TODO(#10): initialise the social network, and log in and out through it. [social]
FacebookManager::FacebookManager(Contexts& contexts) : _contexts(contexts) {}

bool FacebookManager::IsLoggedIn() const { return false; }

void FacebookManager::LogIn(const std::string& /*source*/) {}

void FacebookManager::LogOut() {}

}  // namespace ember
