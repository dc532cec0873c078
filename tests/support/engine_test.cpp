/*
 * Runs an engine on a headless platform for each test and gathers the errors it logs. The
 * settings, platform and error list belong to the fixture and outlast `Restart`, which replaces
 * only the engine. Scenes come from files, so a scene given as text is first written into the
 * fixture's own resource folder.
 */
#include "support/engine_test.h"

#include "engine/core/error.h"
#include "engine/engine_types.h"
#include "platform/host/locations.h"

namespace ember {

EngineTest::EngineTest() {
  settings = {.dataFolder = _folder.Path() + "/data",
              .resourceFolders = {_folder.Path() + "/resources"},
              .contentUrl = BundledContentUrl(),
              .appId = "org.emberfolk.tests",
              .appVersion = "1.0.0"};
  // Appended after the fixture's own folder, so that a file from `AddResource` hides a shipped one
  // of the same path.
  for (const auto& folders : {TestResourceFolders(), ShippedResourceFolders()}) {
    settings.resourceFolders.insert(settings.resourceFolders.end(), folders.begin(), folders.end());
  }
  EngineLog::Written().Add(&_listening, [this](const LogLine& line) {
    if (line.IsError()) _errors.push_back(line);
  });
  Restart();
}

EngineTest::~EngineTest() {
  // Ends the engine before the errors are reported, so that those logged while it shuts down count
  // too.
  Quit();
  for (const LogLine& error : _errors) ADD_FAILURE() << "Unexpected error: " << error.text << "\n" << error.place;
}

void EngineTest::AddResource(std::string_view path, std::string_view text) {
  platform.files.Write(fmt::format("{}/resources/{}", _folder.Path(), path), text);
}

Scene& EngineTest::LoadScene(const std::string& name, LoadMode mode) {
  Scenes().Load(name, mode);
  Tick();
  Scene* scene = Scenes().Find(name);
  if (!scene) throw MissingError(fmt::format("Scene \"{}\" did not load", name));
  return *scene;
}

Scene& EngineTest::LoadSceneText(std::string_view json, LoadMode mode) {
  // A new number for each text gives a new path, so a scene loaded earlier is never taken for this
  // one.
  const std::string name = fmt::format("inline_{}", ++_sceneTexts);
  AddResource(fmt::format("scenes/{}.json", name), json);
  return LoadScene(name, mode);
}

void EngineTest::Restart() {
  // Destroys the running engine, if there is one, before the new one is built from the present
  // settings.
  _engine.emplace(platform, settings);
  RegisterEngineTypes(Service<TypeRegistry>());
}

std::vector<std::string> EngineTest::TakeErrors() {
  std::vector<std::string> texts;
  for (LogLine& error : std::exchange(_errors, {})) texts.push_back(std::move(error.text));
  return texts;
}

}  // namespace ember
