/*
 * Opens an SDL window with an OpenGL ES 3.0 context and turns SDL's events into the engine's input
 * and window state. `Parts` owns everything, and the order of its members sets the order of
 * opening and closing. `Poll` empties the event queue into `MouseFingers` and the state, and
 * `TakeEvents` then hands the input over. `SendPicture` gives the frame to the renderer and
 * `Present` swaps the buffers.
 */
#include "platform/desktop/desktop_window.h"

#include <optional>

#include <SDL.h>
#include <fmt/core.h>

#include "engine/graphics/picture.h"
#include "platform/desktop/gl_renderer.h"
#include "platform/desktop/mouse_fingers.h"

namespace ember {
namespace {

// The window cannot be dragged below this, unless it was asked for smaller.
constexpr Vec2i kSmallestSize{640, 360};

// Pairs an SDL handle with the function that frees it; a null handle is never passed to that
// function.
template <class T>
using Owned = std::unique_ptr<T, void (*)(T*)>;

[[noreturn]] void ThrowNoWindow(std::string_view reason) {
  throw std::runtime_error(fmt::format("cannot open a window: {}", reason));
}

// Holds SDL's video part for as long as the object lives. It cannot be copied, since each copy
// would shut the subsystem down once more.
class VideoSystem final {
 public:
  VideoSystem() {
    // Lets the click that gives the window focus count as a press too, instead of being swallowed.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // Asks an X11 window manager not to switch its compositor off for this window.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // Left to itself, SDL falls back on a driver that shows nothing. The user's own SDL_VIDEODRIVER still wins.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, SDL_getenv("WAYLAND_DISPLAY") ? "x11,wayland" : "x11",
                            SDL_HINT_DEFAULT);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) ThrowNoWindow(fmt::format("there is no display ({})", SDL_GetError()));
  }
  VideoSystem(const VideoSystem&) = delete;
  VideoSystem& operator=(const VideoSystem&) = delete;
  ~VideoSystem() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
};

// The GL attributes must be set before the window is created, because SDL chooses the window's
// pixel format from them.
Owned<SDL_Window> OpenWindow(const WindowSettings& settings) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  for (const SDL_GLattr bits : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) SDL_GL_SetAttribute(bits, 8);
  // Asks for no depth or stencil bits in the window's own buffer.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (settings.isFullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_Window* window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        settings.size.x, settings.size.y, flags);
  if (!window) ThrowNoWindow(SDL_GetError());
  // Each side takes the smaller value, so the limit never exceeds the requested size: a request
  // for 500 by 900 gives a minimum of 500 by 360.
  const Vec2i smallest = glm::min(kSmallestSize, settings.size);
  SDL_SetWindowMinimumSize(window, smallest.x, smallest.y);
  return {window, SDL_DestroyWindow};
}

Owned<void> CreateContext(SDL_Window* window, bool isSynchronised) {
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (!context) ThrowNoWindow(SDL_GetError());
  // Applies to the current context, which is the one just created.
  SDL_GL_SetSwapInterval(isSynchronised ? 1 : 0);
  return {context, SDL_GL_DeleteContext};
}

/// A second context that shares the window's textures, for the thread that gives textures their memory; none when the
/// driver will not make one. The window's own context stays current here.
Owned<void> CreateStoringContext(SDL_Window* window, SDL_GLContext drawing) {
  // Sharing is decided when a context is created and refers to the one current at that moment, so
  // the drawing context must be current here. The attribute is reset so that later contexts do not
  // share by accident.
  SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 1);
  SDL_GLContext storing = SDL_GL_CreateContext(window);
  SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
  // Creating a context also makes it current, so the drawing one has to be put back.
  SDL_GL_MakeCurrent(window, drawing);
  return {storing, SDL_GL_DeleteContext};
}

std::optional<GlStorageWorker::Context> StoringContext(SDL_Window* window, SDL_GLContext storing) {
  if (!storing) return std::nullopt;
  // Without a surface where the driver allows it: some will not have one window current on two threads.
  return GlStorageWorker::Context{.makeCurrent =
                                      [window, storing] {
                                        // SDL returns 0 for success; the window is tried only when
                                        // going without a surface fails.
                                        return SDL_GL_MakeCurrent(nullptr, storing) == 0 ||
                                               SDL_GL_MakeCurrent(window, storing) == 0;
                                      },
                                  .release =
                                      [] {
                                        SDL_GL_MakeCurrent(nullptr, nullptr);
                                        // SDL keeps what it knows of a thread until it is told that the thread ends.
                                        SDL_TLSCleanup();
                                      }};
}

}  // namespace

// Members are built in the order of their declaration and destroyed in reverse: video comes up
// before the window, and the renderer goes while both contexts still exist. Reordering them would
// break this.
struct DesktopWindow::Parts {
  explicit Parts(const WindowSettings& settings)
      : window(OpenWindow(settings)),
        context(CreateContext(window.get(), settings.isSynchronised)),
        storingContext(CreateStoringContext(window.get(), context.get())),
        renderer(settings.warmsUp, StoringContext(window.get(), storingContext.get())) {
    Measure();
  }

  void Measure() {
    SDL_GL_GetDrawableSize(window.get(), &pixels.x, &pixels.y);
    SDL_GetWindowSize(window.get(), &points.x, &points.y);
    // Never below 1, because `ToDisplay` divides by the size in points.
    pixels = glm::max(pixels, 1);
    points = glm::max(points, 1);
  }

  // Aims at the middle of the mouse's unit, turns y to point upwards and scales to pixels. In a
  // window of 800 by 600 points with 1600 by 1200 pixels, the top left (0, 0) becomes (0.5, 599.5)
  // and then (1, 1199).
  Vec2 ToDisplay(int x, int y) const { return Vec2(x + 0.5f, points.y - y - 0.5f) * Vec2(pixels) / Vec2(points); }

  void Handle(const SDL_Event& event) {
    switch (event.type) {
      case SDL_QUIT:
        state.isCloseRequested = true;
        break;
      case SDL_WINDOWEVENT:
        HandleWindow(event.window);
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT) input.Press(ToDisplay(event.button.x, event.button.y));
        break;
      case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT) input.Release(ToDisplay(event.button.x, event.button.y));
        break;
      case SDL_MOUSEMOTION:
        input.Move(ToDisplay(event.motion.x, event.motion.y));
        break;
      case SDL_MOUSEWHEEL:
        input.Scroll(event.wheel.preciseY);
        break;
      case SDL_KEYDOWN:
        HandleKey(event.key);
        break;
      case SDL_TEXTINPUT:
        input.Add(TextEvent{event.text.text});
        break;
    }
  }

  void HandleWindow(const SDL_WindowEvent& event) {
    switch (event.event) {
      case SDL_WINDOWEVENT_FOCUS_GAINED:
        state.hasFocus = true;
        break;
      case SDL_WINDOWEVENT_FOCUS_LOST:
        state.hasFocus = false;
        // The release of a held button may never arrive once another window has the focus, so the
        // press is called off here.
        input.Cancel();
        break;
      case SDL_WINDOWEVENT_SIZE_CHANGED:
        // Measured at once, so that mouse events later in the same queue are scaled by the new
        // size.
        Measure();
        break;
    }
  }

  void HandleKey(const SDL_KeyboardEvent& event) {
    const SDL_Keycode key = event.keysym.sym;
    // Stands before the check for repeats, so holding the key keeps erasing; the keys below count
    // once for each press.
    if (key == SDLK_BACKSPACE) input.Add(KeyEvent{InputKey::Backspace});
    if (event.repeat) return;
    if (key == SDLK_ESCAPE) input.Add(KeyEvent{InputKey::Back});
    if (key == SDLK_RETURN || key == SDLK_KP_ENTER) input.Add(KeyEvent{InputKey::Enter});
    if (key == SDLK_F11) {
      // The desktop fullscreen flag includes the plain fullscreen bit, so this one test recognises
      // it and the key works as a switch.
      SDL_SetWindowFullscreen(window.get(), Is(SDL_WINDOW_FULLSCREEN) ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
  }

  bool Is(SDL_WindowFlags flag) const { return (SDL_GetWindowFlags(window.get()) & flag) != 0; }

  VideoSystem video;
  Owned<SDL_Window> window;
  Owned<void> context;
  Owned<void> storingContext;
  GlRenderer renderer;
  MouseFingers input;
  WindowState state;
  /// The window's size in the screen's pixels, and in the units in which the mouse is reported.
  Vec2i pixels{1, 1};
  Vec2i points{1, 1};
};

DesktopWindow::DesktopWindow(const WindowSettings& settings) : _parts(std::make_unique<Parts>(settings)) {}

DesktopWindow::~DesktopWindow() = default;

Vec2i DesktopWindow::Size() const { return _parts->pixels; }

std::vector<InputEvent> DesktopWindow::TakeEvents() { return _parts->input.TakeEvents(); }

std::optional<Vec2> DesktopWindow::HoverPosition() const { return _parts->input.HoverPosition(); }

// Focus and the request to close are carried over from call to call, while the minimised flag is
// read anew each time. Once set, the request to close stays set.
WindowState DesktopWindow::Poll() {
  for (SDL_Event event; SDL_PollEvent(&event);) _parts->Handle(event);
  // Sizes are read again on every call, whether or not an event announced a change.
  _parts->Measure();
  _parts->state.isMinimised = _parts->Is(SDL_WINDOW_MINIMIZED);
  return _parts->state;
}

Renderer& DesktopWindow::GetRenderer() { return _parts->renderer; }

void DesktopWindow::SendPicture() { _parts->renderer.Send(); }

void DesktopWindow::Present() { SDL_GL_SwapWindow(_parts->window.get()); }

void DesktopWindow::SetIcon(const Picture& icon) {
  // SDL wants writable pixels and does not copy them into the surface, so this copy must outlive
  // it. Declared first, it is destroyed last.
  std::vector<std::uint8_t> rgba = icon.rgba;
  const int rowBytes = icon.size.x * BytesPerTexel(TexelFormat::Rgba);
  const Owned<SDL_Surface> surface(
      SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), icon.size.x, icon.size.y, 32, rowBytes, SDL_PIXELFORMAT_RGBA32),
      SDL_FreeSurface);
  // When the surface cannot be made, the window keeps the icon it has.
  if (surface) SDL_SetWindowIcon(_parts->window.get(), surface.get());
}

}  // namespace ember
