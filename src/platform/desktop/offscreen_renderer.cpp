/*
 * Draws with OpenGL ES into a buffer in memory, through an EGL display that needs no window
 * system. `Render` waits for the picture before, fits the buffer to the new size, issues the
 * drawing, sets a fence behind it and sends it off. A second thread waits on those fences and
 * notes when each picture was done, which `FinishPicture` and `LastPictureTimes` report. All
 * drawing uses the context that `MemoryScreen` makes current on the thread that constructs it, so
 * calls that draw or read belong on that thread.
 */
#include "platform/desktop/offscreen_renderer.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

#define EGL_NO_X11
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>
#include <fmt/core.h>

#include "platform/desktop/gl_renderer.h"

namespace ember {
namespace {

constexpr EGLint kColourBits = 8;

// Reads the EGL error only on failure, so it has to directly follow the EGL call that it judges.
void Require(bool hasWorked, const char* step) {
  if (!hasWorked) throw std::runtime_error(fmt::format("cannot draw offscreen: {} (EGL {:#x})", step, eglGetError()));
}

/// A current context whose screen is a buffer in memory.
class MemoryScreen final {
 public:
  MemoryScreen() : _display(eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr)) {
    // The display is never terminated: that would unload the driver, which is slow to load again.
    Require(eglInitialize(_display, nullptr, nullptr), "there is no driver");
    // clang-format off
    constexpr EGLint kWanted[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT,
                                  EGL_RED_SIZE, kColourBits, EGL_GREEN_SIZE, kColourBits, EGL_BLUE_SIZE, kColourBits,
                                  EGL_NONE};
    // clang-format on
    _config = EightBitConfig(kWanted);
    constexpr EGLint kVersion[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE};
    _context = eglCreateContext(_display, _config, EGL_NO_CONTEXT, kVersion);
    Require(_context != EGL_NO_CONTEXT, "OpenGL ES 3 is missing");
    // Shares the textures of `_context`. It may fail without harm to drawing: `StoringContext`
    // then returns nothing, and the renderer is built without a context for storing.
    _storingContext = eglCreateContext(_display, _config, _context, kVersion);
    // Makes the context current for the first time, which the renderer built after this needs.
    // `_size` starts at zero by zero, so the call is not skipped as a repeat.
    Resize({1, 1});
  }
  MemoryScreen(const MemoryScreen&) = delete;
  MemoryScreen& operator=(const MemoryScreen&) = delete;

  ~MemoryScreen() {
    // EGL puts off destroying a surface or context that is still current, so both are let go of
    // first.
    eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroySurface(_display, _surface);
    eglDestroyContext(_display, _context);
    if (_storingContext != EGL_NO_CONTEXT) eglDestroyContext(_display, _storingContext);
  }

  /// For a thread that gives textures their memory: a context that shares them, current there without a surface.
  std::optional<GlStorageWorker::Context> StoringContext() const {
    if (_storingContext == EGL_NO_CONTEXT) return std::nullopt;
    // The handles are captured by value, so the functions can be handed to another thread without
    // referring to this object. They remain usable only as long as the context itself exists.
    return GlStorageWorker::Context{.makeCurrent =
                                        [display = _display, context = _storingContext] {
                                          return eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context) ==
                                                 EGL_TRUE;
                                        },
                                    .release =
                                        [display = _display] {
                                          eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
                                          // Frees what EGL keeps for the calling thread, so it
                                          // comes last there.
                                          eglReleaseThread();
                                        }};
  }

  Vec2i Size() const { return _size; }
  EGLDisplay Display() const { return _display; }

  void Resize(Vec2i size) {
    if (size == _size) return;
    const EGLint attributes[] = {EGL_WIDTH, size.x, EGL_HEIGHT, size.y, EGL_NONE};
    const EGLSurface surface = eglCreatePbufferSurface(_display, _config, attributes);
    // The new buffer is made current before the old one is destroyed, so the context is never left
    // without a surface. `_surface` and `_size` change only after both steps have worked. The old
    // buffer's picture is not carried over.
    Require(surface != EGL_NO_SURFACE && eglMakeCurrent(_display, surface, surface, _context), "there is no buffer");
    if (_surface != EGL_NO_SURFACE) eglDestroySurface(_display, _surface);
    _surface = surface;
    _size = size;
  }

 private:
  EGLint Attribute(EGLConfig config, EGLint attribute) const {
    EGLint value = 0;
    eglGetConfigAttrib(_display, config, attribute, &value);
    return value;
  }

  /// The first format that fits with eight bits a colour and no depth or stencil, as a window has. The driver offers
  /// deeper colours first, which without a GPU take half as long again to draw; read back as bytes, their pictures
  /// differ by a step or two of a byte where much is blended.
  EGLConfig EightBitConfig(const EGLint* wanted) const {
    EGLint count = 0;
    // The first call only counts the formats, and the second fills the list. The second count may
    // be smaller, so the list is cut to it and holds no unfilled entries.
    Require(eglChooseConfig(_display, wanted, nullptr, 0, &count) && count > 0, "no pixel format fits");
    std::vector<EGLConfig> configs(count);
    Require(eglChooseConfig(_display, wanted, configs.data(), count, &count) && count > 0, "no pixel format fits");
    configs.resize(count);
    // The sizes passed to `eglChooseConfig` are minimums, so ten bits a colour would fit as well;
    // exact sizes have to be compared here.
    const auto isEightBit = [this](EGLConfig config) {
      return Attribute(config, EGL_RED_SIZE) == kColourBits && Attribute(config, EGL_GREEN_SIZE) == kColourBits &&
             Attribute(config, EGL_BLUE_SIZE) == kColourBits && Attribute(config, EGL_DEPTH_SIZE) == 0 &&
             Attribute(config, EGL_STENCIL_SIZE) == 0;
    };
    const auto found = std::ranges::find_if(configs, isEightBit);
    // The list is not empty, since a count of zero has already thrown.
    return found != configs.end() ? *found : configs.front();
  }

  EGLDisplay _display;
  EGLConfig _config = nullptr;
  EGLContext _context = EGL_NO_CONTEXT;
  EGLContext _storingContext = EGL_NO_CONTEXT;
  EGLSurface _surface = EGL_NO_SURFACE;
  Vec2i _size{0, 0};
};

/// Notes when the driver finishes each picture, on a thread of its own that waits for them: nobody else waits for a
/// picture as it ends, since the game goes on meanwhile.
class PictureWatch final {
 public:
  using Clock = OffscreenRenderer::Clock;

  explicit PictureWatch(EGLDisplay display) : _display(display), _thread([this] { Watch(); }) {}
  PictureWatch(const PictureWatch&) = delete;
  PictureWatch& operator=(const PictureWatch&) = delete;

  /// Waits for what is still watched.
  ~PictureWatch() {
    {
      // Set under the lock so that the watching thread cannot check the flag, miss the change and
      // then sleep through the notification.
      const std::lock_guard lock(_mutex);
      _isStopping = true;
    }
    _changed.notify_all();
    _thread.join();
  }

  /// In the drawing context, after the picture's commands and before they are flushed. Pictures are numbered from one
  /// on, each once.
  void Add(std::uint64_t picture) {
    // The fence is signalled once the commands issued before it in this context are done. It must
    // still be flushed afterwards, because the watching thread waits without flushing; `Render`
    // therefore calls `Send` after this.
    const EGLSync fence = eglCreateSync(_display, EGL_SYNC_FENCE, nullptr);
    // Such a picture never enters the queue, so `DoneAt` returns nothing for it and does not wait.
    if (fence == EGL_NO_SYNC) return;
    {
      const std::lock_guard lock(_mutex);
      _waiting.push_back({picture, fence});
    }
    _changed.notify_all();
  }

  /// Once the picture is done: when it was, if it was watched.
  std::optional<Clock::time_point> DoneAt(std::uint64_t picture) {
    std::unique_lock lock(_mutex);
    _changed.wait(lock, [&] {
      // A picture that is not done is either queued or the one being waited for, so both places
      // are checked.
      return _underWay != picture && std::ranges::find(_waiting, picture, &Fence::picture) == _waiting.end();
    });
    const auto done = std::ranges::find(_done, picture, &Done::picture);
    // Also the outcome when the wait on the fence failed, or when later pictures have pushed this
    // one out of `_done`.
    if (done == _done.end()) return std::nullopt;
    return done->at;
  }

 private:
  struct Fence {
    std::uint64_t picture = 0;
    EGLSync fence = EGL_NO_SYNC;
  };
  struct Done {
    std::uint64_t picture = 0;
    Clock::time_point at;
  };
  /// Only the last few are asked for.
  static constexpr std::size_t kDoneKept = 4;

  void Watch() {
    std::unique_lock lock(_mutex);
    while (true) {
      _changed.wait(lock, [this] { return _isStopping || !_waiting.empty(); });
      // Reached with an empty queue only when stopping, so fences still queued at that moment are
      // waited for before the thread ends.
      if (_waiting.empty()) break;
      const Fence watched = _waiting.front();
      _waiting.pop_front();
      // Changes under the same lock as the removal from the queue. Otherwise `DoneAt` could find
      // the picture in neither place and take it for finished.
      _underWay = watched.picture;
      // The wait can last as long as the drawing does. Holding the lock through it would block
      // `Add` on the drawing thread.
      lock.unlock();
      const EGLint result = eglClientWaitSync(_display, watched.fence, 0, EGL_FOREVER);
      // Taken before the fence is destroyed and the lock is won back, so neither delay counts
      // towards the picture.
      const Clock::time_point at = Clock::now();
      eglDestroySync(_display, watched.fence);
      lock.lock();
      _underWay = 0;
      if (result == EGL_CONDITION_SATISFIED) _done.push_back({watched.picture, at});
      // With pictures 3 to 6 kept, noting 7 drops 3.
      if (_done.size() > kDoneKept) _done.pop_front();
      _changed.notify_all();
    }
  }

  EGLDisplay _display;
  std::mutex _mutex;
  std::condition_variable _changed;
  std::deque<Fence> _waiting;
  std::uint64_t _underWay = 0;
  std::deque<Done> _done;
  bool _isStopping = false;
  // Declared last because the thread starts as soon as it is constructed and uses the members
  // above, which must exist by then.
  std::thread _thread;
};

}  // namespace

// The order of the members matters. The screen comes first, as the renderer needs its current
// context and the watch its display. Destruction runs backwards: the watch joins its thread, the
// renderer goes while the context is still current, and the screen goes last.
struct OffscreenRenderer::Parts {
  MemoryScreen screen;
  GlRenderer renderer{true, screen.StoringContext()};
  PictureWatch watch{screen.Display()};
  std::uint64_t pictures = 0;
  PictureTimes last;
};

OffscreenRenderer::OffscreenRenderer() : _parts(std::make_unique<Parts>()) {}

OffscreenRenderer::~OffscreenRenderer() = default;

TextureId OffscreenRenderer::CreateTexture(const TextureLayout& layout, std::span<const std::uint8_t> texels) {
  return _parts->renderer.CreateTexture(layout, texels);
}

void OffscreenRenderer::UpdateTexture(TextureId texture, int firstRow, std::span<const std::uint8_t> rows) {
  _parts->renderer.UpdateTexture(texture, firstRow, rows);
}

void OffscreenRenderer::WriteUnseenRows(TextureId texture, int firstRow, std::span<const std::uint8_t> rows) {
  _parts->renderer.WriteUnseenRows(texture, firstRow, rows);
}

void OffscreenRenderer::DestroyTexture(TextureId texture) { _parts->renderer.DestroyTexture(texture); }

void OffscreenRenderer::StoreAhead(TextureId texture) { _parts->renderer.StoreAhead(texture); }

bool OffscreenRenderer::IsStoringAhead(TextureId texture) const { return _parts->renderer.IsStoringAhead(texture); }

void OffscreenRenderer::Render(const DrawList& list) {
  const Clock::time_point start = Clock::now();
  // Has to come before `Resize`, which replaces the buffer that the picture before was drawn into.
  _parts->renderer.FinishPicture();
  // Replaces the whole record, which also clears `previousDone` until `LastPictureTimes` asks for
  // it. The wait is measured before the time of sending is taken, since the fields are initialised
  // in order.
  _parts->last = {.waited = Clock::now() - start, .sent = Clock::now()};
  _parts->screen.Resize(list.size);
  _parts->renderer.Render(list);
  _parts->watch.Add(++_parts->pictures);
  _parts->renderer.Send();
  if (const GLenum error = glGetError()) throw std::runtime_error(fmt::format("drawing failed (GL {:#x})", error));
}

std::optional<OffscreenRenderer::Clock::time_point> OffscreenRenderer::FinishPicture() {
  _parts->renderer.FinishPicture();
  // The other thread notes the time on its own, so this may still wait briefly for it after the
  // renderer has finished.
  return _parts->watch.DoneAt(_parts->pictures);
}

OffscreenRenderer::PictureTimes OffscreenRenderer::LastPictureTimes() {
  // The first picture has none before it. After the third `Render` this asks about picture 2 and
  // keeps the answer, so a repeated call does not have to look it up again.
  if (_parts->pictures > 1 && !_parts->last.previousDone) {
    _parts->last.previousDone = _parts->watch.DoneAt(_parts->pictures - 1);
  }
  return _parts->last;
}

std::uint64_t OffscreenRenderer::KeptPictureStamp() const { return _parts->renderer.KeptPictureStamp(); }

Picture OffscreenRenderer::ReadPicture() {
  FinishPicture();
  const Vec2i size = _parts->screen.Size();
  // A texel takes four bytes here, so every row is a multiple of four long. That matches the
  // default row alignment of `glReadPixels`, which thus adds no padding.
  const std::size_t rowBytes = size.x * BytesPerTexel(TexelFormat::Rgba);
  Picture picture{size, std::vector<std::uint8_t>(rowBytes * size.y)};
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, picture.rgba.data());

  const auto row = [&](int y) { return picture.rgba.begin() + y * rowBytes; };
  // OpenGL delivers the bottom row first, so the rows are mirrored to put the top one first. Of
  // five rows, 0 and 4 and then 1 and 3 change places, and the middle one stays.
  for (int y = 0; y < size.y / 2; ++y) std::swap_ranges(row(y), row(y + 1), row(size.y - 1 - y));
  return picture;
}

}  // namespace ember
