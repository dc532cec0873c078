/*
 * Follows a read down through nested JSON and puts the place of an error in front of its message.
 * Postponed checks go to the `DataChecks` that is open in this run, found through a run-local
 * pointer, and wait there until `Run`; with none open they are dropped.
 */
#include "engine/data/reader.h"

#include <utility>

#include "engine/core/error.h"
#include "engine/core/run_local.h"

namespace ember {
namespace {

constexpr int kMaxDownloadedValues = 2'000'000;

RunLocal<DataChecks*> openChecks;

}  // namespace

void Reader::Within(std::string_view step, const Json& json, const std::function<void()>& read) {
  const int outerLine = std::exchange(_line, json.Line());
  const auto leave = [&] {
    _steps.pop_back();
    _line = outerLine;
  };
  _steps.push_back(step);
  _hasPlacedError = false;
  try {
    if (*openChecks) (*openChecks)->CountValue();
    read();
  } catch (const std::exception& error) {
    // Only the innermost level adds the place, such as `shop.json:12: items.price: …`. It sets the
    // flag, and the outer levels pass the message on as it is.
    const std::string message = _hasPlacedError ? error.what() : fmt::format("{}: {}", Place(), error.what());
    _hasPlacedError = true;
    leave();
    throw DataError(message);
  }
  leave();
}

void Reader::CheckLater(std::function<void()> check) const {
  // The place is put into text now, because the steps will have been popped when the check runs.
  if (DataChecks* checks = *openChecks) checks->_checks.push_back({Place(), std::move(check)});
}

void Reader::CheckLaterIfShipped(std::function<void()> check) const {
  if (*openChecks && (*openChecks)->_origin == DataOrigin::Shipped) CheckLater(std::move(check));
}

std::string Reader::Place() const {
  std::string path;
  for (const std::string_view step : _steps) {
    if (!step.empty()) path.append(path.empty() ? ": " : ".").append(step);
  }
  return fmt::format("{}:{}{}", _source, _line, path);
}

DataChecks::DataChecks(DataOrigin origin) : _origin(origin) { *openChecks = this; }

DataChecks::~DataChecks() { *openChecks = nullptr; }

void DataChecks::CountValue() {
  if (_origin == DataOrigin::Downloaded && ++_valuesRead > kMaxDownloadedValues) throw DataError("too much data");
}

std::vector<std::string> DataChecks::Run() {
  std::vector<std::string> failures;
  while (!_checks.empty()) {
    // The list is taken out first, since a check may append to `_checks` while it runs; such
    // additions get the next round.
    for (const Check& check : std::exchange(_checks, {})) {
      try {
        check.run();
      } catch (const std::exception& error) {
        failures.push_back(fmt::format("{}: {}", check.place, error.what()));
        if (_origin == DataOrigin::Downloaded) return failures;
      }
    }
  }
  return failures;
}

}  // namespace ember
