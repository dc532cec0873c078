/// The game's window: its screen, its renderer, and the mouse and keyboard dressed up as a phone's input.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "platform/display.h"
#include "platform/input_source.h"

namespace ember {

class Renderer;
struct Picture;

struct WindowSettings {
  std::string title;
  Vec2i size{1280, 720};
  bool isFullscreen = false;
  /// Whether `Present` waits for the monitor.
  bool isSynchronised = true;
  /// Whether the renderer prepares the common ways of drawing as it starts.
  bool warmsUp = true;
};

struct WindowState {
  bool hasFocus = true;
  bool isMinimised = false;
  bool isCloseRequested = false;
};

class DesktopWindow final : public Display, public InputSource {
 public:
  /// Throws `std::runtime_error`, with one line for the user, when there is no display to open it on.
  explicit DesktopWindow(const WindowSettings& settings);
  ~DesktopWindow() override;

  Vec2i Size() const override;
  std::vector<InputEvent> TakeEvents() override;
  std::optional<Vec2> HoverPosition() const override;

  /// Hears what the system has to say. Call it once in every round of the main loop, before the ticks.
  WindowState Poll();

  Renderer& GetRenderer();
  /// Sends what was rendered to the driver without waiting for it: its threads draw it while the game goes on.
  void SendPicture();
  /// Shows what was rendered, once it is drawn.
  void Present();

  void SetIcon(const Picture& icon);

 private:
  struct Parts;
  std::unique_ptr<Parts> _parts;
};

}  // namespace ember
