/// A fixture with a running headless engine, an empty data folder, and the shipped and the test resources:
///
///     class Lamp : public EngineTest {};
///
///     TEST_F(Lamp, LightsWhenTapped) {
///       Node& lamp = *LoadScene("lamp").Find("Lamp");
///       Tap({960, 540});
///       Wait(0.5);
///       EXPECT_TRUE(lamp.At("Glow").IsActive());
///     }
///
/// An error in the engine log fails the test, unless the test takes it with `TakeErrors`.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/engine_log.h"
#include "engine/engine.h"
#include "engine/scene/scene_manager.h"
#include "platform/headless/headless_driver.h"
#include "platform/host/temporary_folder.h"

namespace ember {

class EngineTest : public testing::Test, public HeadlessDriver {
 public:
  EngineTest();
  ~EngineTest() override;

  /// Adds a resource file, or hides a shipped one. Do it before the file is first asked for.
  void AddResource(std::string_view path, std::string_view text);

  /// Loads "scenes/<name>.json" and runs the tick that brings it in; its behaviours start in the next one.
  Scene& LoadScene(const std::string& name, LoadMode mode = LoadMode::Single);
  /// As `LoadScene`, with the file's text given here.
  Scene& LoadSceneText(std::string_view json, LoadMode mode = LoadMode::Single);

  /// Ends the run, as closing the game does.
  void Quit() { _engine.reset(); }
  /// Starts a new run on the same machine and data folder. Types that the test registered must be registered again.
  void Restart();

  /// The texts of the errors that were logged since the last call.
  std::vector<std::string> TakeErrors();

  /// Changes take effect with `Restart`.
  EngineSettings settings;

 private:
  TemporaryFolder _folder;
  int _sceneTexts = 0;
  std::vector<LogLine> _errors;
  Lifetime _listening;
  std::optional<Engine> _engine;
};

}  // namespace ember
