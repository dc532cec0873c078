/*
 * Runs the real game inside this process: the constructor settles folders, display and
 * certificates once, and Restart builds an engine on them and ticks it until the first scene has
 * started. The platform and the settings outlive each engine, so a restart finds the same data
 * folder. Errors are counted from the engine log, and Restart does not reset the count. Pictures
 * go through a renderer that the first draw creates.
 */
#include "playtest/playthrough.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "app/game.h"
#include "engine/core/engine_log.h"
#include "engine/core/pattern.h"
#include "engine/graphics/frame.h"
#include "engine/scene/game_time.h"
#include "foundation/registries/sprite_manager_wrapper.h"
#include "platform/desktop/offscreen_renderer.h"
#include "platform/host/launch_options.h"
#include "platform/host/locations.h"

namespace ember::playtest {
namespace {

// Bounds a whole tick, since the watchdog is fed once at the end of each frame; the ticks that
// load the first scene fall under it too.
constexpr std::chrono::seconds kLongestTick{60};
/// One tick loads the first scene and the next starts it.
constexpr int kTicksToStart = 2;

constexpr const char* kGeneralConfiguration = "/config/GeneralConfiguration.json";

/// A folder under `temporary` that holds the shipped general configuration without its first tasks.
std::string FolderWithoutStory(const std::string& temporary) {
  std::string folder = temporary + "/without_story";
  // The first shipped folder that has the file is used, and later copies are not looked at.
  for (const std::string& shipped : ShippedResourceFolders()) {
    std::ifstream file(shipped + kGeneralConfiguration);
    if (!file) continue;
    const std::string text{std::istreambuf_iterator<char>(file), {}};
    std::filesystem::create_directories(folder + "/config");
    // The match ends at the first closing bracket, so the list has to be flat: "FirstQuests": [4,
    // 9] becomes "FirstQuests": []. The stream is a temporary, so the file is closed before its
    // folder is returned.
    std::ofstream(folder + kGeneralConfiguration)
        << Pattern(R"re("FirstQuests"\s*:\s*\[[^\]]*\])re").Replace(text, R"("FirstQuests": [])");
    return folder;
  }
  throw std::runtime_error("the general configuration is not shipped");
}

std::vector<std::string> ResourceFolders(const GameOptions& options, const std::string& temporary) {
  std::vector<std::string> folders = options.extraResourceFolders;
  // Goes in ahead of the shipped folders, which hold a file of the same relative path.
  if (options.leavesStoryOut) folders.push_back(FolderWithoutStory(temporary));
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
  void WriteUnseenRows(TextureId texture, int firstRow, std::span<const std::uint8_t> rows) override {
    _drawing.WriteUnseenRows(texture, firstRow, rows);
  }
  void DestroyTexture(TextureId texture) override { _drawing.DestroyTexture(texture); }
  void StoreAhead(TextureId texture) override { _drawing.StoreAhead(texture); }
  bool IsStoringAhead(TextureId texture) const override { return _drawing.IsStoringAhead(texture); }
  void Render(const DrawList& list) override {
    // Starts over with each list: two passes of 3 and 5 calls give 8, whatever the picture before
    // had.
    lastDrawCalls = 0;
    for (const DrawPass& pass : list.passes) lastDrawCalls += static_cast<int>(pass.calls.size());
    _drawing.Render(list);
  }
  std::uint64_t KeptPictureStamp() const override { return _drawing.KeptPictureStamp(); }

  Picture ReadPicture() { return _drawing.ReadPicture(); }
  std::optional<OffscreenRenderer::Clock::time_point> FinishPicture() { return _drawing.FinishPicture(); }
  OffscreenRenderer::PictureTimes LastPictureTimes() { return _drawing.LastPictureTimes(); }

  int lastDrawCalls = 0;

 private:
  OffscreenRenderer _drawing;
};

// _settings is built from _temporary, which therefore has to be declared before it in the class:
// members are initialised in the order of declaration, not of this list.
Playthrough::Playthrough(const GameOptions& options)
    : _log(options.isVerbose),
      _watchdog(kLongestTick),
      _settings{.dataFolder = PrepareDataFolder(options.dataFolder.empty() ? _temporary.Path() : options.dataFolder),
                .resourceFolders = ResourceFolders(options, _temporary.Path()),
                .contentUrl = options.contentUrl.empty() ? BundledContentUrl() : CheckedContentUrl(options.contentUrl),
                .appId = kAppId,
                .appVersion = kAppVersion},
      _firstScene(options.firstScene) {
  // The error sprite in place of a picture is never what a player should see, though the game goes on.
  EngineLog::Written().Add(&_listening, [this](const LogLine& line) {
    // Adds 0 or 1, so a line that meets both conditions counts once. Listening begins before
    // Restart, so that errors of the first start count as well.
    _errors += line.IsError() || SpriteManagerWrapper::TellsOfAMissingSprite(line);
  });
  platform.display.size = options.size;
  isPacedToRealTime = options.isPacedToRealTime;
  if (!options.trustedCertificatesFile.empty()) platform.http.TrustCertificatesIn(options.trustedCertificatesFile);
  Restart();
}

// Defined here because destroying _renderer needs CountingRenderer as a complete type.
Playthrough::~Playthrough() = default;

void Playthrough::Restart() {
  // The running engine is destroyed before the next one is built.
  _engine.emplace(platform, _settings);
  // Added on every start, before the first ticks, so that those already feed the watchdog.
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

std::optional<OffscreenRenderer::Clock::time_point> Playthrough::FinishPicture() {
  // Empty until something has been drawn, as there is no renderer to ask.
  return _renderer ? _renderer->FinishPicture() : std::nullopt;
}

std::optional<OffscreenRenderer::PictureTimes> Playthrough::LastPictureTimes() {
  if (!_renderer) return std::nullopt;
  return _renderer->LastPictureTimes();
}

int Playthrough::LastDrawCalls() const { return _renderer ? _renderer->lastDrawCalls : 0; }

}  // namespace ember::playtest
