// Everything that ships is named somewhere: by the data, by the code, or by the calendar of live events that the
// content holds. A sprite, sound, template or text that nothing names is dead weight, or a name that was mistyped.
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>

#include "economy/reward_type.h"
#include "engine/assets/asset_pack.h"
#include "engine/core/pattern.h"
#include "engine/core/type_name.h"
#include "engine/data/json.h"
#include "persistence/booster_type.h"
#include "platform/host/locations.h"
#include "social/facebook_message_type.h"
#include "support/game/game_test.h"

namespace ember {
namespace {

namespace fs = std::filesystem;

/// The folders whose files may name what ships: the data, the content's settings and the game's code. The tools and
/// the tests are left out: that a test names a sprite does not make the game show it.
constexpr const char* kNamingFolders[] = {"assets", "content", "src"};
/// Art, sound and texts are named by what uses them, not by themselves.
constexpr const char* kNamedFolders[] = {"assets/art", "assets/sound", "assets/text"};

/// The tree that the build tree's shared folder links to.
fs::path SourceTree() { return fs::canonical(fs::path(ShareFolder()) / "assets").parent_path(); }

bool IsWithin(const fs::path& path, const fs::path& folder) {
  const auto [end, _] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
  return end == folder.end();
}

/// Every string in double quotes: the keys and values of JSON, and the literals of C++.
std::set<std::string> QuotedStrings() {
  static const Pattern quoted(R"re("((?:[^"\\\n]|\\.)*)")re");
  const fs::path root = SourceTree();
  std::set<std::string> strings;
  for (const char* folder : kNamingFolders) {
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / folder)) {
      if (!entry.is_regular_file()) continue;
      if (std::ranges::any_of(kNamedFolders, [&](const char* named) { return IsWithin(entry.path(), root / named); })) {
        continue;
      }
      std::ifstream file(entry.path(), std::ios::binary);
      std::string content;
      // A comment of the code names nothing that the game shows, as the examples of a header do not.
      const bool isCode = entry.path().extension() == ".h" || entry.path().extension() == ".cpp";
      for (std::string line; std::getline(file, line);) {
        const std::size_t start = line.find_first_not_of(" \t");
        if (isCode && start != std::string::npos && line.compare(start, 2, "//") == 0) continue;
        content += line;
        content += '\n';
      }
      for (const std::vector<std::string>& match : quoted.SearchAll(content)) strings.insert(match[1]);
    }
  }
  return strings;
}

/// The names of an enumeration's values, each after `prefix`.
template <class Enum>
void AddNamesOfValues(std::set<std::string>& strings, std::string_view prefix) {
  for (int value = -1; value <= 128; ++value) {
    const std::string name = EnumName(static_cast<Enum>(value));
    if (!name.empty() && !std::isdigit(static_cast<unsigned char>(name.back())))
      strings.insert(std::string(prefix) + name);
  }
}

/// Ids that the code or a lesson makes, rather than names whole.
void AddMadeNames(std::set<std::string>& strings) {
  // The icon of a reward or a booster is "reward" and the name of its kind.
  AddNamesOfValues<RewardType>(strings, "reward");
  AddNamesOfValues<BoosterType>(strings, "reward");
  // The friends' popups take their texts by the kind of message and the place, as "AskLivesTitleKey".
  for (const char* place : {"TitleKey", "ButtonKey", "WarningKey", "DescriptionKey"}) {
    for (const FacebookMessageType kind :
         {FacebookMessageType::AskLives, FacebookMessageType::SendLives, FacebookMessageType::AcceptLives}) {
      strings.insert(EnumName(kind) + place);
    }
  }
  // A reminder draws one of three wordings of its kind, each with a title and a body.
  constexpr int kReminderWordings = 3;
  for (const char* kind : {"daily", "life_restore", "extra_roulette"}) {
    for (int wording = 1; wording <= kReminderWordings; ++wording) {
      for (const char* part : {"title", "body"})
        strings.insert(fmt::format("notif_text_{}_{:02}_{}", kind, wording, part));
    }
  }
  // A lesson names each line by a token inside the text of its dialogue.
  static const Pattern token(R"re(text_token=\\"([^"\\]+)\\")re");
  std::set<std::string> lines;
  for (const std::string& text : strings) {
    for (const std::vector<std::string>& match : token.SearchAll(text)) lines.insert("match3_tutorial/" + match[1]);
  }
  strings.merge(lines);
}

/// A name counts as named by itself, by its last step (ids are the names of files and sprites) or, for a text, without
/// its area ("Local/Play" is asked for as "Play").
bool IsNamed(const std::set<std::string>& strings, const std::string& name) {
  if (strings.contains(name)) return true;
  const std::size_t lastSlash = name.rfind('/');
  if (lastSlash != std::string::npos && strings.contains(name.substr(lastSlash + 1))) return true;
  const std::size_t firstSlash = name.find('/');
  return firstSlash != std::string::npos && strings.contains(name.substr(firstSlash + 1));
}

std::vector<std::string> KeysOfEach(AssetPack& pack, std::string_view folder, std::string_view member) {
  std::vector<std::string> keys;
  for (const std::string& path : pack.ListFiles(folder)) {
    if (!path.ends_with(".json")) continue;
    const Json& json = pack.ReadJson(path);
    const Json* entries = member.empty() ? &json : json.Find(member);
    if (!entries || !entries->IsObject()) continue;
    for (const auto& [key, _] : entries->AsObject()) keys.push_back(key);
  }
  return keys;
}

class ShippedAssets : public GameTest {
 public:
  ShippedAssets() {
    for (const std::string& folder : TestResourceFolders()) std::erase(settings.resourceFolders, folder);
    Restart();
  }

  /// What ships, each with its kind in front.
  std::vector<std::string> Shipped() {
    AssetPack& pack = BuiltInAssets();
    std::vector<std::string> shipped;
    const auto add = [&](std::string_view kind, const std::vector<std::string>& names) {
      for (const std::string& name : names) shipped.push_back(fmt::format("{} {}", kind, name));
    };
    add("sprite", KeysOfEach(pack, "art", "sprites"));
    add("sound", KeysOfEach(pack, "sound", "sounds"));
    add("text", KeysOfEach(pack, "text", ""));
    std::vector<std::string> templates;
    constexpr std::string_view kTemplates = "templates/";
    for (const std::string& path : pack.ListFiles("templates")) {
      if (path.ends_with(".json"))
        templates.push_back(path.substr(kTemplates.size(), path.size() - 5 - kTemplates.size()));
    }
    add("template", templates);
    return shipped;
  }
};

TEST_F(ShippedAssets, EachIsNamedSomewhere) {
  std::set<std::string> strings = QuotedStrings();
  AddMadeNames(strings);
  const std::vector<std::string> shipped = Shipped();
  EXPECT_GT(shipped.size(), 1000U) << "the shipped assets were not found";
  for (const std::string& entry : shipped) {
    const std::string name = entry.substr(entry.find(' ') + 1);
    EXPECT_TRUE(IsNamed(strings, name)) << "nothing names the " << entry;
  }
}

}  // namespace
}  // namespace ember
