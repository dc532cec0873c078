#include "playtest/playthrough.h"

#include "app/game.h"
#include "engine/core/engine_log.h"
#include "engine/graphics/frame.h"
#include "engine/scene/game_time.h"
#include "platform/desktop/offscreen_renderer.h"
#include "platform/host/launch_options.h"
#include "platform/host/locations.h"

namespace ember::playtest {
namespace {

constexpr std::chrono::seconds kLongestTick{60};
/// One tick loads the first scene and the next starts it.
constexpr int kTicksToStart = 2;

std::vector<std::string> ResourceFolders(const GameOptions& options) {
  std::vector<std::string> folders = options.extraResourceFolders;
  if (options.usesTestResources) std::ranges::copy(TestResourceFolders(), std::back_inserter(folders));
  std::ranges::copy(ShippedResourceFolders(), std::back_inserter(folders));
  return folders;
}

}  // namespace

/// Draws offscreen, and counts the draw calls of each picture.
class CountingRenderer final : public Renderer {
 public:
  TextureId CreateTexture(const TextureLayout& layout, std::span<const std::uint8_t> texels) override {
    return _drawing.CreateTexture(layout, texels);
  }
  void UpdateTexture(TextureId texture, int firstRow, std::span<const std::uint8_t> rows) override {
    _drawing.UpdateTexture(texture, firstRow, rows);
  }
  void DestroyTexture(TextureId texture) override { _drawing.DestroyTexture(texture); }
  void Render(const DrawList& list) override {
    lastDrawCalls = 0;
    for (const DrawPass& pass : list.passes) lastDrawCalls += static_cast<int>(pass.calls.size());
    _drawing.Render(list);
  }

  Picture ReadPicture() const { return _drawing.ReadPicture(); }

  int lastDrawCalls = 0;

 private:
  OffscreenRenderer _drawing;
};

Playthrough::Playthrough(const GameOptions& options)
    : _log(options.isVerbose),
      _watchdog(kLongestTick),
      _settings{.dataFolder = PrepareDataFolder(options.dataFolder.empty() ? _temporary.Path() : options.dataFolder),
                .resourceFolders = ResourceFolders(options),
                .contentUrl = options.contentUrl.empty() ? BundledContentUrl() : CheckedContentUrl(options.contentUrl),
                .appId = kAppId,
                .appVersion = kAppVersion},
      _firstScene(options.firstScene) {
  EngineLog::Written().Add(&_listening, [this](const LogLine& line) { _errors += line.IsError(); });
  platform.display.size = options.size;
  Restart();
}

Playthrough::~Playthrough() = default;

void Playthrough::Restart() {
  _engine.emplace(platform, _settings);
  GameTime::During(TickPhase::EndOfFrame).Add(&_listening, [this] { _watchdog.Feed(); });
  StartGame(_firstScene);
  Tick(kTicksToStart);
}

Picture Playthrough::TakePicture() {
  DrawPicture();
  return _renderer->ReadPicture();
}

void Playthrough::DrawPicture() {
  if (!_renderer) _renderer = std::make_unique<CountingRenderer>();
  DrawFrame(*_renderer);
}

int Playthrough::LastDrawCalls() const { return _renderer ? _renderer->lastDrawCalls : 0; }

}  // namespace ember::playtest
