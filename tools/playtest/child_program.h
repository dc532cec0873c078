/// Runs another program without a shell and waits for it.
#pragma once

#include <string>
#include <vector>

namespace ember::playtest {

/// The exit status, or 128 plus the signal that ended it; -1 when it could not start. Its output goes to `outputPath`,
/// and what it writes on standard error to `errorPath`, or to ours when that is empty.
int RunProgram(const std::vector<std::string>& command, const std::string& outputPath,
               const std::string& errorPath = {});

}  // namespace ember::playtest
