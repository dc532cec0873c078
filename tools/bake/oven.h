/// The folders of one run and its memory of earlier runs. A product is made again only when the hash of its
/// ingredients changes or one of its files is gone; files that no product asked for are swept away at the end.
/// Safe to use from several threads.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <set>

#include <nlohmann/json.hpp>

#include "bake/system.h"

namespace ember::bake {

using Json = nlohmann::json;

std::string HashOf(std::string_view bytes);

struct Product {
  std::vector<Path> files;
  Json facts;  ///< Whatever an index has to say about it.
};

class Oven final {
 public:
  /// Waits for any other run on the same cache: all build presets share one output.
  Oven(Path output, Path cache);

  Path Output(const Path& name) const { return _output / name; }
  Path Cache(const Path& name) const { return _cache / name; }

  /// The facts of the product called `name`, from `make` or from the last run that had the same ingredients.
  Json Bake(const std::string& name, std::string_view ingredients, const std::function<Product()>& make);

  /// Writes an output that is cheap enough to make every time.
  void Put(const Path& name, std::string_view bytes);

  void SweepStaleFiles();
  int BakedCount() const { return _bakedCount; }

 private:
  void Keep(const Path& file);

  Path _output;
  Path _cache;
  FolderLock _lock;
  std::mutex _mutex;
  std::set<Path> _kept;
  std::atomic<int> _bakedCount = 0;
};

}  // namespace ember::bake
