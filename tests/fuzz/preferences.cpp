// The preferences file, read as the game reads it when it starts.
#include "engine/assets/preferences.h"

#include <filesystem>

#include "engine/engine.h"
#include "platform/file_system.h"
#include "platform/platform.h"
#include "support/fuzz_support.h"

using namespace ember;

std::vector<std::string> fuzz::Seeds() {
  return {R"({"aes_key": "bm90IGEga2V5", "aes_IV": "", "TestLevel": 3, "TestTimeScale": 1.5, "replay": "last"})", "{}"};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::StartEngine();
  const std::string path = fuzz::DataFolder() + "/preferences.json";
  std::filesystem::remove(path + ".unreadable");
  CurrentPlatform().GetFiles().Write(path, fuzz::Text(data, size));

  const fuzz::LoggedComplaints complaints;
  fuzz::Reads([] { Preferences preferences; });
  // A file that could not be read is set aside, and that is said in the log.
  if (std::filesystem::exists(path + ".unreadable") && complaints.Count() == 0) {
    fuzz::Fault("the preferences were set aside without a word in the log");
  }
  return 0;
}
