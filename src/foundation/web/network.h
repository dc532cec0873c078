/// Requests as routines that report their progress, and a queue of bundle downloads. `progress` may be empty; it hears
/// the downloaded share every frame and 1 at the end.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/assets/bundle_cache.h"
#include "foundation/web/task_manager.h"

namespace ember {

class Network final {
 public:
  using Progress = std::function<void(float)>;
  using Response = std::function<void(const HttpResponse&)>;

  static Routine WebRequest(HttpRequest request, Progress progress, Response response);
  static Routine WebRequestBundle(std::string url, BundleHash hash, Progress progress,
                                  std::function<void(BundleTransfer&)> response);
  static Routine WebRequestPost(std::string url, const std::map<std::string, std::string>& formFields,
                                Progress progress, Response response);
  /// `data` is JSON.
  static Routine WebRequestPost(std::string url, std::string data, Progress progress, Response response);

  /// Queues a download. `response` gets null when it failed.
  void Request(std::string url, BundleHash hash, Progress progress,
               std::function<void(std::shared_ptr<AssetPack>)> response,
               TaskPriorityEnum priority = TaskPriorityEnum::Default);

 private:
  TaskManager _taskManager;
};

}  // namespace ember
