/*
 * Steps that look at the game without touching it: they compare a text, print the tree of nodes or
 * save a picture.
 */
#include <stdexcept>

#include <fmt/core.h>

#include "engine/scene/behaviour.h"
#include "engine/scene/scene_manager.h"
#include "playtest/playthrough.h"
#include "playtest/screen.h"
#include "playtest/script/steps.h"

namespace ember::playtest {
namespace {

void PrintTree(const Node& node, int depth) {
  // An inactive node hides everything below it too, even children that are active themselves.
  if (!node.IsActive()) return;
  std::string line = std::string(2 * depth, ' ') + node.name;
  for (const auto& behaviour : node.Behaviours()) {
    // Through a reference, typeid gives the actual class of the object instead of Behaviour.
    const Behaviour& held = *behaviour;
    line += fmt::format(" [{}]", TypeName(typeid(held)));
  }
  // Only the node's own label counts here, so that a text is not repeated on each of its parents.
  if (const std::optional<std::string> text = OwnText(node)) line += fmt::format(" \"{}\"", *text);
  fmt::print("{}\n", line);
  for (const Node* child : node.Children()) PrintTree(*child, depth + 1);
}

}  // namespace

void ExpectTextStep(Playthrough&, Arguments arguments) {
  const std::string shown = ShownText(ActiveNode(arguments[0]));
  // The whole text must match, with its case and blanks.
  if (shown == arguments[1]) return;
  throw std::runtime_error(fmt::format("{} shows \"{}\", not \"{}\"", arguments[0], shown, arguments[1]));
}

void TreeStep(Playthrough&, Arguments arguments) {
  if (!arguments.empty()) return PrintTree(ActiveNode(arguments[0]), 0);
  for (const Scene* scene : Scenes().Everywhere()) {
    fmt::print("scene {}\n", scene->Name());
    for (const Node* root : scene->Roots()) PrintTree(*root, 1);
  }
}

void ShotStep(Playthrough& game, Arguments arguments) {
  game.platform.files.Write(arguments[0], EncodePng(game.TakePicture()));
}

}  // namespace ember::playtest
