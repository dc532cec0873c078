/// The scenes that code asks for. Their files are found whatever the case.
#pragma once

#include <string>
#include <vector>

namespace ember {

struct SceneNames {
  static constexpr const char* First = "first";
  static constexpr const char* Game = "Main";
  static constexpr const char* Match3 = "Match3";
  static constexpr const char* Menu = "Menu";
  static constexpr const char* Start = "Start";
  static constexpr const char* ProxyMain = "ProxyMain";
};

/// Marks a stored text as the name of a scene, for the check of the shipped data.
struct SceneName {
  static void Verify(const std::string& name);
  static void Verify(const std::vector<std::string>& names);
};

}  // namespace ember
