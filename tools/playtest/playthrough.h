/// The real game, running headless, for as many starts as a command wants. It is reached only as a player would reach
/// it: through the gestures and the clock of `HeadlessDriver`.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/graphics/picture.h"
#include "platform/desktop/offscreen_renderer.h"
#include "platform/headless/headless_driver.h"
#include "platform/host/temporary_folder.h"
#include "platform/host/terminal_log.h"
#include "playtest/watchdog.h"

namespace ember::playtest {
class CountingRenderer;
}

namespace ember::playtest {

/// What is left empty gets the game's own default, and the data folder a temporary one.
struct GameOptions {
  std::string dataFolder;
  std::string contentUrl;
  /// Trusted for HTTPS besides the system's certificates.
  std::string trustedCertificatesFile;
  Vec2i size{1280, 720};
  std::string firstScene;
  std::vector<std::string> extraResourceFolders;
  bool usesTestResources = false;
  /// Starts with no first tasks, so that the town is free from the start: for commands about the puzzle.
  bool leavesStoryOut = false;
  bool isVerbose = false;
  /// The game's time runs no faster than the wall clock: for a game that waits on a real server.
  bool isPacedToRealTime = false;
};

class Playthrough final : public HeadlessDriver {
 public:
  /// Starts the game, and ticks until its first scene has started.
  explicit Playthrough(const GameOptions& options);
  ~Playthrough();

  /// Quits and starts again on the same machine and data folder.
  void Restart();
  void Quit() { _engine.reset(); }

  /// How many errors the engine log has had, over all starts, with each sprite that it was told is missing.
  int Errors() const { return _errors; }

  /// Draws what the screen would show now.
  Picture TakePicture();
  /// Draws it without reading it back, as a window would: the picture is sent to the driver, whose threads draw it
  /// while the game goes on, and the next picture waits for it first.
  void DrawPicture();
  /// Returns once the last picture is done, with when it was, where the driver can tell.
  std::optional<OffscreenRenderer::Clock::time_point> FinishPicture();
  /// Of the last picture drawn; none before the first.
  std::optional<OffscreenRenderer::PictureTimes> LastPictureTimes();
  /// The draw calls of the last picture.
  int LastDrawCalls() const;

 private:
  TerminalLog _log;
  int _errors = 0;
  Watchdog _watchdog;
  Lifetime _listening;
  TemporaryFolder _temporary;
  EngineSettings _settings;
  std::string _firstScene;
  /// Made for the first picture.
  std::unique_ptr<CountingRenderer> _renderer;
  std::optional<Engine> _engine;
};

}  // namespace ember::playtest
