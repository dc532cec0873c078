// The dialogue script that a level's record carries: its steps, as elements of an XML document.
#include "puzzle/ui/tutorial/dialogue.h"

#include <pugixml.hpp>

#include "engine/data/json.h"
#include "puzzle/board/level/level_extension_info.h"
#include "puzzle/board/level/level_parameter.h"
#include "puzzle/ui/tutorial/actions/action_info.h"
#include "support/fuzz_support.h"

using namespace ember;

namespace {

void CollectScripts(const Json& json, std::vector<std::string>& scripts) {
  if (json.IsArray()) {
    for (const Json& item : json.AsArray()) CollectScripts(item, scripts);
  } else if (json.IsObject()) {
    const Json* name = json.Find("name");
    const Json* text = json.Find("Text");
    if (name && *name == Json("actions") && text && text->IsString()) scripts.push_back(text->AsString());
    for (const auto& member : json.AsObject()) CollectScripts(member.value, scripts);
  }
}

}  // namespace

/// The scripts of the shipped levels.
std::vector<std::string> fuzz::Seeds() {
  std::vector<std::string> scripts;
  for (const std::string& path : fuzz::ShippedFiles("Level_Assets")) {
    CollectScripts(Json::Parse(fuzz::ShippedFile(path)), scripts);
  }
  return scripts;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::StartEngine();
  const std::string script(fuzz::Text(data, size));
  // A script is kept as a C string, so it ends at the first NUL, as it would in the game.
  const std::string kept = script.substr(0, script.find('\0'));

  LevelExtensionInfo info;
  Dialogue::GetActionParameter(info).Text = kept;
  const fuzz::LoggedComplaints complaints;
  Dialogue::Actions actions;
  if (!fuzz::Reads([&] { actions = Dialogue::GetActionList(info); })) return 0;

  // Each step that is left out is named in the log.
  pugi::xml_document document;
  std::size_t steps = 0;
  if (document.load_string(kept.c_str())) {
    for (const pugi::xml_node element : document.document_element().children()) {
      steps += element.type() == pugi::node_element;
    }
  }
  if (actions.size() < steps && complaints.Count() == 0) {
    fuzz::Fault("a dialogue step was left out without a word in the log");
  }
  if (!kept.empty() && steps == 0 && !document.load_string(kept.c_str()) && complaints.Count() == 0) {
    fuzz::Fault("a dialogue script that does not read was passed over without a word in the log");
  }
  return 0;
}
