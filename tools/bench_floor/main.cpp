// The least that any game costs on this machine: a bare window that draws one blended full-screen picture. It is a
// program of its own so that it loads none of the game's libraries. `playtest bench` runs it and reads its one line.

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>

#include <GLES3/gl3.h>
#include <fmt/core.h>

#include "engine/data/json.h"
#include "platform/desktop/desktop_window.h"
#include "platform/renderer.h"

namespace ember {
namespace {

constexpr Vec2i kSize{1280, 720};
constexpr int kFrames = 200;

double MonotonicSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double PeakMegabytes() {
  std::ifstream status("/proc/self/status");
  std::string word;
  while (status >> word && word != "VmHWM:") continue;
  double kilobytes = 0;
  status >> kilobytes;
  return kilobytes / 1024;
}

DrawList OneBlendedPicture(Renderer& renderer) {
  const std::vector<std::uint8_t> halfClear(std::size_t{4} * kSize.x * kSize.y, 128);
  const DrawState state{.texture = renderer.CreateTexture({.size = kSize}, halfClear), .shading = Shading::Blended};
  DrawList list{.size = kSize,
                .indices = {0, 1, 2, 0, 2, 3},
                .passes = {{.clear = Rgba{0, 0, 0, 1}, .calls = {{.state = state, .indexCount = 6}}}}};
  for (const Vec2& corner : {Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)}) {
    list.vertices.push_back({.position = corner * Vec2(kSize), .uv = corner, .color = {255, 255, 255, 255}});
  }
  return list;
}

Json Measure() {
  // The floor draws one picture, and prepares for nothing else.
  DesktopWindow window({.title = "Floor", .size = kSize, .isSynchronised = false, .warmsUp = false});
  const DrawList picture = OneBlendedPicture(window.GetRenderer());
  const auto showPicture = [&] {
    window.Poll();
    window.GetRenderer().Render(picture);
    window.Present();
    glFinish();
    return MonotonicSeconds();
  };

  const double firstPictureAt = showPicture();
  std::vector<double> frames;
  for (double last = firstPictureAt; frames.size() < kFrames; last += frames.back()) {
    frames.push_back(showPicture() - last);
  }
  std::ranges::sort(frames);
  return Json::Members{{"first_picture_at", firstPictureAt},
                       {"median_frame_seconds", frames[kFrames / 2]},
                       {"peak_megabytes", PeakMegabytes()}};
}

}  // namespace
}  // namespace ember

int main() {
  try {
    fmt::print("{}\n", ember::Measure().Dump());
    return EXIT_SUCCESS;
  } catch (const std::exception& error) {
    fmt::print(stderr, "bench-floor: {}\n", error.what());
    return EXIT_FAILURE;
  }
}
