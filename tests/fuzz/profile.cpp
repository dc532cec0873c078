// The nodes of the server's profile, read all at once as the game reads them before any replaces a saved file.
//
// The input holds the nodes one after another, each its name, a line break and its text, ended by the byte 0x1E.
#include "engine/data/json.h"
#include "persistence/saving/server_saves.h"
#include "protocol/torvix_profile_save_data.h"
#include "support/fuzz_support.h"

using namespace ember;

/// Each stored chapter as the server's profile would hold it, with the shipped calendar.
std::vector<std::string> fuzz::Seeds() {
  const std::string calendar = fuzz::ContentFile("game-p1/settings/events_calendar_v2.dat");
  std::vector<std::string> seeds;
  for (const std::string& path : fuzz::ShippedFiles("_BrantokeSaves")) {
    const Json::Array items = Json::Parse(fuzz::ShippedFile(path)).AsArray();
    std::string seed;
    const char* names[] = {"objects", "resources", "quests", "characters"};
    for (std::size_t index = 0; index < std::size(names) && index < items.size(); ++index) {
      seed += std::string(names[index]) + "\n" +
              (items[index].IsString() ? items[index].AsString() : items[index].Dump()) + "\x1e";
    }
    seeds.push_back(seed + "calendar\n" + calendar + "\x1eplayer_name\nAnna\x1e");
  }
  return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::StartEngine();
  std::string_view rest = fuzz::Text(data, size);
  TorvixProfileSaveData::Nodes nodes;
  while (!rest.empty()) {
    const std::string_view node = rest.substr(0, rest.find('\x1e'));
    rest.remove_prefix(std::min(rest.size(), node.size() + 1));
    const std::size_t nameEnd = std::min(node.find('\n'), node.size());
    nodes[std::string(node.substr(0, nameEnd))] = std::string(node.substr(std::min(node.size(), nameEnd + 1)));
  }
  TorvixProfileSaveData profile;
  profile.Init(std::move(nodes));
  fuzz::Reads([&] { ServerSaves::Read(profile); });
  return 0;
}
