/// The parts of an error report that say where it comes from, shared by the report forms and the puzzle's own
/// report of an error.
#pragma once

#include <string>

namespace ember {

/// The call stack of this moment, one frame a line, each beginning with "at ".
std::string CurrentCallStack();

/// Each frame of a stack trace as what follows its last slash, so that no folder of the machine goes into a report.
std::string CompactStackTrace(const std::string& stackTrace);

/// The device's model, its system, the app's version and, when the build record exists, its build number, each
/// followed by an empty line.
std::string DeviceReportLines();

}  // namespace ember
