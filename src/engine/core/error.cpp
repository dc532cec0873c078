/*
 * Turns the exception being handled into a log line with its type, message and place.
 */
#include "engine/core/error.h"

#include "engine/core/engine_log.h"
#include "engine/core/type_name.h"

namespace ember {
namespace {

void Report(const std::exception& error, std::string place) {
  EngineLog::Write(
      {LogKind::Exception, fmt::format("{}: {}", TypeName(typeid(error)), error.what()), std::move(place)});
}

}  // namespace

void ReportCurrentError(std::string_view place) {
  try {
    // Rethrows to recover the type; with no exception in flight this would end the process.
    // EngineError must be caught before its base std::exception, or its origin would be lost.
    throw;
  } catch (const EngineError& error) {
    Report(error, fmt::format("{}:{}, in {}", error.Origin().file_name(), error.Origin().line(), place));
  } catch (const std::exception& error) {
    Report(error, fmt::format("in {}", place));
  } catch (...) {
    EngineLog::Write({LogKind::Exception, "An error of unknown type", fmt::format("in {}", place)});
  }
}

}  // namespace ember
