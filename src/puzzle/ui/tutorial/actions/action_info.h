/// One step of a level's dialogue script. A script is an XML document whose root's child elements are the steps, in
/// order; an element's name is the step's kind and its attributes are the step's settings:
///
///     <dialogue>
///       <ActionLimitInteraction slots="(3, 4);(4, 4)"/>
///       <ActionDialog text_token="swap_intro" align="2"/>
///       <ActionDelay>1.5</ActionDelay>
///     </dialogue>
///
/// The dialogue that plays the script calls the hooks of every step around each one that runs: the start hooks of
/// all, then for each step `OnActionStart` on all, its `Logic`, `OnActionComplete` on all, and at last the completion
/// hooks of all. An element of an unknown kind, or one whose values do not read, is left out.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/routines/routine.h"

namespace pugi {
class xml_node;
}  // namespace pugi

namespace ember {

class Dialogue;
class Node;
class ALiveContent;

class ActionInfo {
 public:
  using State = std::vector<std::pair<std::string, std::string>>;

  explicit ActionInfo(std::string_view className);
  virtual ~ActionInfo() = default;
  ActionInfo(const ActionInfo&) = delete;
  ActionInfo& operator=(const ActionInfo&) = delete;

  /// The step that the element describes, or null when its kind is unknown or a value does not read.
  static std::unique_ptr<ActionInfo> Parse(const pugi::xml_node& element);
  /// Appends an element named after the step's kind, holding its settings, to `parent`.
  static void ToXML(const ActionInfo& action, pugi::xml_node& parent);
  /// "ActionHighlightSlots" is shown as "Highlight Slots".
  static std::string GetName(std::string_view raw);
  /// The kinds that a script may name, in the order of their names.
  static const std::vector<std::string_view>& KindNames();

  const std::string& ClassName() const { return _className; }
  virtual std::string ToString() const { return name; }
  virtual void Serialize(pugi::xml_node& element) const = 0;
  /// Throws when a value does not read.
  virtual void Deserialize(const pugi::xml_node& element) = 0;
  virtual Routine Logic() = 0;
  virtual void OnDialogueStart() {}
  virtual void OnActionStart(ActionInfo& /*current*/) {}
  virtual void OnActionComplete(ActionInfo& /*current*/) {}
  virtual void OnDialogueComplete() {}
  virtual void OnDialogueCreated() {}
  virtual State GetState() const { return {}; }
  /// A short summary for the authoring tools.
  virtual std::string GetDetails() const { return {}; }

  /// Riddle bombs are known by their template's name.
  static constexpr std::string_view kRiddleBombName = "RiddleBomb";

  /// Dims every riddle bomb that is neither a cell the player may touch nor a highlighted one.
  void FadeRiddles();
  void UnfadeRiddles();
  /// Puts `node` and everything below it into the render layer `layer`.
  static void UpdateLayer(Node& node, std::string_view layer);

  /// The dialogue that plays the step; set when it starts.
  Ref<ember::Dialogue> dialogue;
  /// Where the step reaches the board from; set when the dialogue is set up.
  Ref<ember::Dialogue> root;
  std::string name;

 protected:
  /// The riddle bombs that this step has dimmed.
  std::vector<Ref<ALiveContent>> _riddles;

 private:
  std::string _className;
};

}  // namespace ember
