/// The state of one pass over JSON data: where it is, how strict it is, and what its references refer to.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/json.h"

namespace ember {

class AssetPack;
class Node;

enum class Strictness {
  /// For saves and a peer's answers: unknown fields and nulls are passed over.
  Lenient,
  /// For authored data: an unknown field is an error.
  Strict,
};

class Reader final {
 public:
  Reader(std::string source, Strictness strictness) : _source(std::move(source)), _strictness(strictness) {}

  bool IsStrict() const { return _strictness == Strictness::Strict; }

  /// Runs `read` one level down, at a field or an item. An error from it leaves with the file and the place in front.
  void Within(std::string_view step, const Json& json, const std::function<void()>& read);

  /// For what is too dear to test while loading, such as a reference that is only followed later. The check throws
  /// when it fails, and runs only while a `DataChecks` exists.
  void CheckLater(std::function<void()> check) const;
  /// The same, for what only the shipped data can promise: a download may count on a text that comes in another one.
  void CheckLaterIfShipped(std::function<void()> check) const;

  /// The pack in which references to assets are looked up first; null for the built-in one.
  std::shared_ptr<AssetPack> pack;
  /// While a behaviour is read: its node, and the root of the file that is being read.
  Node* node = nullptr;
  Node* root = nullptr;

 private:
  std::string Place() const;

  std::string _source;
  Strictness _strictness;
  std::vector<std::string_view> _steps;
  int _line = 0;
  /// The error that is on its way out already names its place.
  bool _hasPlacedError = false;
};

enum class DataOrigin { Shipped, Downloaded };

/// Collects the postponed checks of everything that is read while it exists. For downloaded data it also limits how
/// much is read, because small files that extend each other can multiply into any amount of work.
class DataChecks final {
 public:
  explicit DataChecks(DataOrigin origin = DataOrigin::Shipped);
  DataChecks(const DataChecks&) = delete;
  DataChecks& operator=(const DataChecks&) = delete;
  ~DataChecks();

  /// Runs the checks, and those that they bring up. Returns one message for each failure; for downloaded data only
  /// the first, because a bad file that refers to itself would bring up checks without end.
  std::vector<std::string> Run();

 private:
  friend class Reader;

  struct Check {
    std::string place;
    std::function<void()> run;
  };

  void CountValue();

  DataOrigin _origin;
  int _valuesRead = 0;
  std::vector<Check> _checks;
};

}  // namespace ember
