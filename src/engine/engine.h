/// One run of the game on a platform. Whoever owns the engine calls `Tick` sixty times for each second.
///
/// Only one engine exists at a time. Destroying it quits the run: behaviours hear `OnQuit`, every scene is destroyed
/// and all run-local state goes, so that the next engine starts as a new process would.
#pragma once

#include <string>
#include <vector>

namespace ember {

class Platform;

struct EngineSettings {
  /// Where saves and preferences live.
  std::string dataFolder;
  /// The folders of the built-in resources. The first that has a file serves it.
  std::vector<std::string> resourceFolders;
  /// The base address of the content: http(s):// or file://.
  std::string contentUrl;
  std::string appId;
  std::string appVersion;
};

class Engine final {
 public:
  static constexpr int kPlatformFrameRate = -1;
  /// A picture for each tick.
  static constexpr int kDefaultFrameRate = 60;

  Engine(Platform& platform, EngineSettings settings);
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  ~Engine();

  /// Throws `MissingError` when no engine exists.
  static Engine& Current();

  Platform& GetPlatform() const { return _platform; }
  const EngineSettings& Settings() const { return _settings; }

  void Tick();

  /// Tell the behaviours of active nodes, if the state changes.
  void SetFocus(bool hasFocus);
  void SetPaused(bool isPaused);

  /// How many pictures a second the engine's owner aims at. `kPlatformFrameRate` leaves it to the platform: on the
  /// desktop a picture for every one the window can show, whether or not the game has ticked since.
  int TargetFrameRate() const { return _targetFrameRate; }
  void SetTargetFrameRate(int picturesPerSecond) { _targetFrameRate = picturesPerSecond; }

  /// Asks the engine's owner to end the run after this tick.
  void RequestQuit() { _isQuitRequested = true; }
  bool IsQuitRequested() const { return _isQuitRequested; }

 private:
  Platform& _platform;
  EngineSettings _settings;
  bool _hasFocus = true;
  bool _isPaused = false;
  bool _isQuitRequested = false;
  int _targetFrameRate = kDefaultFrameRate;
};

/// The platform of the running engine.
Platform& CurrentPlatform();

}  // namespace ember
