/*
 * Maps the graph to its stored fields and, after reading, checks the start and both ends of each
 * transition against the states, so that StateAnimator can look up these names without testing
 * them again.
 */
#include "engine/animation/clips/state_graph.h"

namespace ember {

void StateTransition::Describe(Fields& fields) {
  fields("from", from);
  fields("to", to);
  fields("on", trigger);
  fields("if", condition);
  fields("fade", fade);
}

void StateGraph::Describe(Fields& fields) {
  DataAsset::Describe(fields);
  fields("start", start);
  fields("fade", fade);
  fields("states", states);
  fields("transitions", transitions);
}

void StateGraph::AfterRead() {
  const auto require = [this](const std::string& state) {
    if (!states.contains(state)) throw DataError(fmt::format("there is no state \"{}\"", state));
  };
  if (!start.empty()) require(start);
  for (const StateTransition& transition : transitions) {
    if (!transition.from.empty()) require(transition.from);
    require(transition.to);
  }
}

void StateGraph::CheckFit(Node& root) const {
  for (const auto& [name, clip] : states) {
    // A state without a clip stands for the rest pose and fits any tree.
    if (clip) clip->CheckFit(root);
  }
}

}  // namespace ember
