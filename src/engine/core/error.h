/// Misuse and bad data are errors that can be caught. An error ends the routine, system step or callback that raised
/// it, is written to the engine log with its type and place, and the game goes on.
#pragma once

#include <source_location>
#include <stdexcept>
#include <string>
#include <string_view>

#include <fmt/core.h>

namespace ember {

/// The base of the engine's errors. Remembers where it was thrown.
class EngineError : public std::runtime_error {
 public:
  explicit EngineError(const std::string& message, std::source_location origin = std::source_location::current())
      : std::runtime_error(message), _origin(origin) {}

  const std::source_location& Origin() const { return _origin; }

 private:
  std::source_location _origin;
};

/// A handle was followed although its target is absent, or something that was required is not there.
class MissingError final : public EngineError {
 public:
  using EngineError::EngineError;
};

/// Data could not be read. The message begins with the file and the place in it.
class DataError final : public EngineError {
 public:
  using EngineError::EngineError;
};

/// Writes the error that is being handled to the engine log. Call it only from a catch block.
void ReportCurrentError(std::string_view place);

/// Runs a callback and logs its error instead of passing it on. Returns whether the callback ran to its end.
template <class Callback>
bool Guard(std::string_view place, Callback&& callback) {
  try {
    callback();
    return true;
  } catch (...) {
    ReportCurrentError(place);
    return false;
  }
}

}  // namespace ember
