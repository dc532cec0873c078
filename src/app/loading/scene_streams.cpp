/*
 * Turns the scene manager's requests into streams, with the request held back in a function until
 * someone subscribes.
 */
#include "app/loading/scene_streams.h"

namespace ember {
namespace {

Stream Change(std::function<std::shared_ptr<SceneChange>()> request) {
  return Stream::Create([request = std::move(request)](const Observer& observer) {
    request()->completed.Add(observer.Owner(), [observer] {
      observer.Next();
      observer.Complete();
    });
  });
}

}  // namespace

Stream SceneLoad(std::string name, LoadMode mode) {
  return Change([name = std::move(name), mode] { return Scenes().Load(name, mode); });
}

Stream SceneUnload(std::string name) {
  return Change([name = std::move(name)] { return Scenes().Unload(name); });
}

// What is missing is decided here, while the stream is being built, and not on subscribing. Scenes
// that come or go in between are not noticed.
Stream MissingScenesLoad(const std::vector<std::string>& names) {
  std::vector<Stream> loads;
  for (const std::string& name : names) {
    if (!Scenes().Find(name)) loads.push_back(SceneLoad(name, LoadMode::Additive));
  }
  return Stream::Concat(std::move(loads));
}

}  // namespace ember
