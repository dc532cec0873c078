#include "bake/oven.h"

#include <algorithm>
#include <cstdint>

#include <fmt/core.h>

namespace ember::bake {
namespace {

// Raise this when the tool makes something different from the same sources.
constexpr int kRevision = 2;

/// Returns the one true spelling of its path, which is what receipts and the sweep compare.
Path MakeFolder(const Path& folder) {
  create_directories(folder);
  return canonical(folder);
}

bool IsFresh(const Json& receipt, const std::string& key) {
  return receipt.is_object() && receipt.value("key", "") == key &&
         std::ranges::all_of(receipt.at("files"), [](const Json& file) { return exists(file.get<Path>()); });
}

}  // namespace

std::string HashOf(std::string_view bytes) {
  constexpr std::uint64_t kFnvOffset = 0xcbf29ce484222325;
  constexpr std::uint64_t kFnvPrime = 0x100000001b3;
  std::uint64_t hash = kFnvOffset;
  for (const char byte : bytes) hash = (hash ^ static_cast<std::uint8_t>(byte)) * kFnvPrime;
  return fmt::format("{:016x}", hash);
}

Oven::Oven(Path output, Path cache) : _output(MakeFolder(output)), _cache(MakeFolder(cache)), _lock(_cache) {}

Json Oven::Bake(const std::string& name, std::string_view ingredients, const std::function<Product()>& make) {
  const Path receiptFile = Cache("receipts/" + name + ".json");
  const std::string key = fmt::format("{} {} {}", kRevision, HashOf(ingredients), _output.string());
  Json receipt = exists(receiptFile) ? Json::parse(ReadFile(receiptFile), nullptr, false) : Json();
  if (!IsFresh(receipt, key)) {
    // If `make` stops half way, the old receipt must not vouch for the new files.
    remove(receiptFile);
    const Product product = make();
    receipt = {{"key", key}, {"files", product.files}, {"facts", product.facts}};
    WriteFile(receiptFile, receipt.dump());
    ++_bakedCount;
  }
  Keep(receiptFile);
  for (const Json& file : receipt["files"]) Keep(file.get<Path>());
  return receipt["facts"];
}

void Oven::Put(const Path& name, std::string_view bytes) {
  WriteFile(Output(name), bytes);
  Keep(Output(name));
}

void Oven::SweepStaleFiles() {
  // Only our own sub-folders, so that a mistyped output folder costs nobody their files.
  for (const Path& folder : {Output("art"), Output("sound"), Output("fonts"), Cache("receipts"), Cache("sprites"),
                             Cache("previews"), Cache("sounds")}) {
    for (const Path& file : ListFiles(folder)) {
      if (!_kept.contains(file)) remove(file);
    }
  }
}

void Oven::Keep(const Path& file) {
  const std::scoped_lock lock(_mutex);
  _kept.insert(file);
}

}  // namespace ember::bake
