/// The game's own log. It is silent: nothing given to it is formatted, written or uploaded, and no call can fail, on
/// any thread. What a developer must be able to see goes to `EngineLog` instead.
#pragma once

#include <exception>
#include <string_view>

namespace ember {

class Object;

class Log final {
 public:
  static bool IsRemote() { return true; }
  static void Init() {}

  static void Message(std::string_view /*message*/, const Object* /*context*/ = nullptr) {}
  static void MessageImportant(std::string_view /*message*/) {}
  static void MessageDeep(std::string_view /*message*/) {}
  static void MessageWarning(std::string_view /*message*/, const Object* /*context*/ = nullptr) {}
  static void MessageError(std::string_view /*message*/, bool /*isCritical*/ = false) {}
  static void MessageError(std::string_view /*message*/, const Object* /*context*/) {}
  static void MessageException(const std::exception& /*error*/, const Object* /*context*/ = nullptr) {}

  /// In a format, "{0}" stands for the first argument.
  template <class... Args>
  static void MessageFormat(std::string_view /*format*/, const Args&... /*args*/) {}
  template <class... Args>
  static void MessageDeepFormat(std::string_view /*format*/, const Args&... /*args*/) {}
  template <class... Args>
  static void MessageWarningFormat(std::string_view /*format*/, const Args&... /*args*/) {}
  template <class... Args>
  static void MessageErrorFormat(std::string_view /*format*/, const Args&... /*args*/) {}
};

}  // namespace ember
