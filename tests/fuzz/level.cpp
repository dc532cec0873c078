// A level file, from the shipped levels or a downloaded bundle.
#include "puzzle/board/level/level_file.h"
#include "support/fuzz_support.h"

using namespace ember;

std::vector<std::string> fuzz::Seeds() {
  std::vector<std::string> seeds;
  for (const std::string& path : fuzz::ShippedFiles("Level_Assets")) seeds.push_back(fuzz::ShippedFile(path));
  return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::StartEngine();
  LevelDesign design;
  if (!fuzz::Reads([&] { design = level_file::Parse(fuzz::Text(data, size), "level"); })) return 0;
  // The editor saves a level by writing it, and every field must read back equal.
  std::string written;
  if (!fuzz::Reads([&] { written = level_file::Dump(design); })) return 0;
  LevelDesign again;
  if (!fuzz::Reads([&] { again = level_file::Parse(written, "written level"); })) {
    fuzz::Fault("the level does not read back as it was written: " + written.substr(0, 400));
  }
  if (!(again == design)) fuzz::Fault("the level reads back different: " + written.substr(0, 400));
  return 0;
}
