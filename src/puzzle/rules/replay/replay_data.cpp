/*
 * Holds a recording in memory and converts it to and from the replay file's text. While recording,
 * Record and its sister methods append to lists that ToJson writes out in a fixed order and Save
 * puts on disk behind a byte-order mark. On the way back, Load finds and reads the file, and Parse
 * checks the text and fills a new object. The playback then asks for actions by index and time,
 * and has each random draw compared with the recorded one.
 */
#include "puzzle/rules/replay/replay_data.h"

#include <cmath>
#include <limits>

#include <fmt/core.h>

#include "engine/core/engine_log.h"
#include "engine/core/error.h"
#include "engine/core/type_name.h"
#include "engine/data/field_types.h"
#include "engine/data/json.h"
#include "engine/engine.h"
#include "foundation/paths.h"
#include "persistence/boosters/booster_data.h"
#include "platform/file_system.h"
#include "platform/platform.h"
#include "puzzle/rules/replay/replay_json.h"

namespace ember {
namespace {

using namespace replay_json;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
/// Cells of a board side; a replay that names another cell is not one of ours.
constexpr int kBoardSize = 9;
// Draws are written with fifteen significant digits, so a value read back can differ slightly from
// the one drawn: 0.123456789012345678 comes back as 0.123456789012346. An exact comparison would
// reject such a faithful playback.
constexpr double kRandomTolerance = 1e-9;

/// The inventory as the file has it, the booster states by name.
std::string BoosterDataText(const BoosterData& boosters) {
  Json json = WriteValue(boosters);
  const auto nameState = [](Json& info) {
    if (const Json* state = info.Find("State")) {
      info.Set("State", EnumName(static_cast<BoosterState>(state->AsInteger())));
    }
  };
  Json infos = json.At("Infos");
  Json named;
  for (const Json& info : infos.AsArray()) {
    Json copy = info;
    nameState(copy);
    named.Push(std::move(copy));
  }
  // With no infos nothing was pushed and the value is still null, so an empty array is written in
  // its place to keep the member a list.
  json.Set("Infos", named.IsNull() ? Json(Json::Array{}) : std::move(named));
  if (const Json* temporary = json.Find("TemporaryBooster"); temporary && !temporary->IsNull()) {
    Json copy = *temporary;
    nameState(copy);
    json.Set("TemporaryBooster", std::move(copy));
  }
  return json.Dump();
}

std::shared_ptr<BoosterData> ReadBoosterData(const Json& json, const std::string& source) {
  // A recording saved before the board was made has null here, which stays a null inventory and
  // not an empty one.
  if (json.IsNull()) return nullptr;
  auto boosters = std::make_shared<BoosterData>();
  Reader reader(source, Strictness::Lenient);
  reader.Within("_boosterData", json, [&] { ReadValue(*boosters, json, reader); });
  return boosters;
}

const Json::Array& ListAt(const Json& json, std::string_view key) {
  const Json* list = json.Find(key);
  if (!list) throw DataError(fmt::format("\"{}\" is missing", key));
  return list->AsArray();
}

int ReadInt(const Json& json) {
  const std::int64_t value = json.AsInteger();
  // The check comes before the narrowing, which would otherwise turn 4294967297 into 1 without a
  // word.
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
    throw DataError("a whole number is out of range");
  }
  return static_cast<int>(value);
}

}  // namespace

ReplayData::ReplayData(int randomSeed, std::string levelName)
    : LevelName(std::move(levelName)), DevInfo(DevVerInfo::Load().value_or(DevVerInfo{})), Seed(randomSeed) {
  // Must come after the members are set, since it writes them all. From here on the previous
  // "last" is replaced by a replay with empty lists.
  Save();
}

ReplayData::~ReplayData() = default;

std::string ReplayData::ReplaysPath() { return Paths::InDataFolder("/Replays"); }

std::unique_ptr<ReplayData> ReplayData::Load(const std::string& fileName) {
  const FileSystem& files = CurrentPlatform().GetFiles();
  const std::vector<std::string> names = files.List(ReplaysPath());
  // Only a name that the folder's own listing holds is opened, so the name must be a plain entry
  // of that folder.
  if (std::ranges::find(names, fileName) == names.end()) {
    EngineLog::Warning("Replay not found: " + fileName);
    return nullptr;
  }
  const std::string path = ReplaysPath() + "/" + fileName;
  try {
    return Parse(files.Read(path).value_or(""), path);
  } catch (const std::exception& error) {
    EngineLog::Warning(fmt::format("Replay not found: {} ({})", fileName, error.what()));
    return nullptr;
  }
}

std::unique_ptr<ReplayData> ReplayData::Parse(std::string_view text, const std::string& source) {
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  const Json json = Json::Parse(text, source);
  if (!json.IsObject()) throw DataError(source + ": a replay is an object");

  // The private default constructor is out of reach for std::make_unique. Unlike the public one it
  // does not save, so reading a replay leaves "last" as it is.
  std::unique_ptr<ReplayData> replay(new ReplayData());
  const Json::Array& actions = ListAt(json, "_actions");
  const Json::Array& timings = ListAt(json, "_timings");
  // Actions and timings are paired by index, and GetAction reads a timing after checking only the
  // number of actions. Lists of different length would break that.
  if (actions.size() != timings.size()) {
    throw DataError(fmt::format("{}: {} actions but {} timings", source, actions.size(), timings.size()));
  }
  for (std::size_t index = 0; index < actions.size(); ++index) {
    // Cells must lie within 0 to 8 on both axes, given the board size of 9.
    replay->_actions.push_back(ReplayableAction::Read(actions[index], kBoardSize));
    replay->_timings.push_back(static_cast<float>(timings[index].AsNumber()));
  }
  for (const Json& value : ListAt(json, "_randoms")) replay->_randoms.push_back(value.AsNumber());
  if (const Json* boosters = json.Find("_boosterData")) replay->_boosterData = ReadBoosterData(*boosters, source);
  replay->LevelName = json.At("LevelName").AsString();
  // The build information may be missing or null and then keeps its defaults; it describes the
  // recording and is not needed to play it.
  if (const Json* info = json.Find("DevInfo"); info && !info->IsNull()) {
    replay->DevInfo.ver = ReadInt(info->At("ver"));
    replay->DevInfo.commit = info->At("commit").AsString();
  }
  replay->Seed = ReadInt(json.At("Seed"));
  return replay;
}

void ReplayData::Record(std::unique_ptr<ReplayableAction> action, float time) {
  // Both lists grow together here, which keeps an action and its time at the same index.
  _actions.push_back(std::move(action));
  _timings.push_back(time);
}

void ReplayData::RecordRandomValue(double value) { _randoms.push_back(value); }

void ReplayData::RecordBoosterData(const BoosterData& boosters) { _boosterData = boosters.Clone(); }

void ReplayData::Save() const {
  try {
    CurrentPlatform().GetFiles().Write(ReplaysPath() + "/" + kLastFileName, std::string(kByteOrderMark) + ToJson());
  } catch (const FileError& error) {
    EngineLog::Warning(std::string("The replay could not be written: ") + error.what());
  }
}

std::string ReplayData::ToJson() const {
  std::string out = "{";
  AppendKey(out, "_actions");
  out += '[';
  for (std::size_t index = 0; index < _actions.size(); ++index) {
    if (index > 0) out += ',';
    out += _actions[index]->ToJson();
  }
  out += "],";
  AppendKey(out, "_timings");
  out += '[';
  for (std::size_t index = 0; index < _timings.size(); ++index) {
    if (index > 0) out += ',';
    // Fifteen digits are more than a float needs, so the time read back is the same float, and the
    // playback can compare it with its own timer without a tolerance. 1.1f, for example, is
    // written as 1.10000002384186.
    AppendReal(out, static_cast<double>(_timings[index]));
  }
  out += "],";
  AppendKey(out, "_randoms");
  out += '[';
  for (std::size_t index = 0; index < _randoms.size(); ++index) {
    if (index > 0) out += ',';
    AppendReal(out, _randoms[index]);
  }
  out += "],";
  AppendKey(out, "_boosterData");
  out += _boosterData ? BoosterDataText(*_boosterData) : "null";
  out += ',';
  AppendKey(out, "LevelName");
  AppendText(out, LevelName);
  out += ',';
  AppendKey(out, "DevInfo");
  // Doubled braces stand for one brace in the format string: version 7 gives {"ver":7,"commit":
  // and the object is closed after the commit text.
  out += fmt::format(R"({{"ver":{},"commit":)", DevInfo.ver);
  AppendText(out, DevInfo.commit);
  out += "},";
  AppendKey(out, "Seed");
  out += std::to_string(Seed);
  out += ',';
  // The shared members carry no comma at either end, so one is added before them and none after,
  // as they close the object.
  out += kBaseMembers;
  out += '}';
  return out;
}

const ReplayableAction* ReplayData::GetAction(int index) const {
  return index >= 0 && index < Length() ? _actions[static_cast<std::size_t>(index)].get() : nullptr;
}

const ReplayableAction* ReplayData::GetAction(float time, int index) const {
  // This call also does the bounds check: for an index outside the list it gives null, and the
  // timing is not read.
  const ReplayableAction* action = GetAction(index);
  return action && _timings[static_cast<std::size_t>(index)] <= time ? action : nullptr;
}

bool ReplayData::IsValidRandomValue(double value, int index) const {
  // A draw past the end of the recorded list counts as wrong, so a playback that draws more values
  // than the recording did is invalid too.
  return index >= 0 && index < RandomCount() &&
         std::abs(_randoms[static_cast<std::size_t>(index)] - value) < kRandomTolerance;
}

}  // namespace ember
