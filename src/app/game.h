/// The way into the game, for every program that runs it.
#pragma once

#include <string>

namespace ember {

inline constexpr const char* kAppTitle = "Emberfolk";
inline constexpr const char* kAppId = "org.emberfolk.game";
inline constexpr const char* kAppVersion = "1.0.0";

/// Makes a new engine the game: registers every type that data can name and asks for the first scene, which is
/// `firstScene` if one is given.
void StartGame(const std::string& firstScene = {});

}  // namespace ember
