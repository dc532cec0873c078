/*
 * Finds the shortest walk through related points by always expanding the open node with the least
 * distance from the start. GetPath answers directly related pairs at once and leaves the rest to
 * FindPath, which records costs and parents for MinNode and RetracePath to read. These maps are
 * members cleared at the start of each search, so one graph can run only one search at a time.
 */
#include "town/characters/paths/scene_pathfinding_graph.h"

#include <algorithm>
#include <limits>
#include <tuple>

#include <fmt/format.h>

namespace ember {
namespace {

template <class Map>
float ValueOr(const Map& map, const GraphNode& node, float fallback) {
  const auto found = map.find(node);
  return found == map.end() ? fallback : found->second;
}

}  // namespace

bool GraphNode::operator<(const GraphNode& other) const {
  // The id decides first and the position only between equal ids, matching equality, which also
  // looks at both.
  return std::tie(Id, Position.x, Position.y, Position.z) <
         std::tie(other.Id, other.Position.x, other.Position.y, other.Position.z);
}

std::string GraphNode::ToString() const {
  return fmt::format("{}:({}, {}, {})", Id, Position.x, Position.y, Position.z);
}

void ScenePathfindingGraph::AddRelation(const GraphNode& node, const GraphNode& node2, bool twoWays) {
  // Creates the node's entry when needed; the set ignores a relation added twice.
  _relations[node].insert(node2);
  if (twoWays) _relations[node2].insert(node);
}

bool ScenePathfindingGraph::HasRelation(const GraphNode& node, const GraphNode& node2) const {
  const auto found = _relations.find(node);
  return found != _relations.end() && found->second.contains(node2);
}

std::vector<GraphNode> ScenePathfindingGraph::GetPath(const GraphNode& from, const GraphNode& to) {
  // No detour can be shorter than the straight line between the two, so no search is needed.
  if (HasRelation(from, to)) return {from, to};
  return FindPath(from, to);
}

std::vector<GraphNode> ScenePathfindingGraph::FindPath(const GraphNode& from, const GraphNode& to) {
  _parentDictionary.clear();
  _costs.clear();
  _hCosts.clear();
  std::vector<GraphNode> open{from};
  std::set<GraphNode> closed;

  while (!open.empty()) {
    // A copy, because the erase that follows shifts the elements of the list.
    const GraphNode current = MinNode(open);
    open.erase(std::ranges::find(open, current));
    closed.insert(current);
    // Checked on taking the node out, when its cost is final. If both ends are the same node, the
    // path holds that node once.
    if (current == to) return RetracePath(from, to);

    const auto related = _relations.find(current);
    if (related == _relations.end()) continue;
    for (const GraphNode& next : related->second) {
      // Distances are never negative, so a closed node cannot be reached more cheaply later.
      if (closed.contains(next)) continue;
      const float costHere = ValueOr(_costs, current, 0);
      // An unseen node counts as endlessly far, while the start, which has no cost either, counts
      // as 0 above.
      const float known = ValueOr(_costs, next, std::numeric_limits<float>::max());
      const float cost = costHere + GetDistance(current, next);
      const bool isOpen = std::ranges::find(open, next) != open.end();
      // A node known at 10 is taken over by a route of 4 + 5 = 9, and its parent changes with its
      // cost.
      if (cost < known || !isOpen) {
        _costs[next] = cost;
        _hCosts[next] = GetDistance(next, to);
        _parentDictionary.insert_or_assign(next, current);
        if (!isOpen) open.push_back(next);
      }
    }
  }
  return {from, to};
}

float ScenePathfindingGraph::GetDistance(const GraphNode& node1, const GraphNode& node2) {
  return glm::distance(node1.Position, node2.Position);
}

GraphNode ScenePathfindingGraph::MinNode(const std::vector<GraphNode>& open) const {
  // The list must not be empty. Among equal costs the node opened first wins.
  const GraphNode* best = &open.front();
  for (const GraphNode& node : open) {
    if (ValueOr(_costs, node, 0) < ValueOr(_costs, *best, 0)) best = &node;
  }
  return *best;
}

std::vector<GraphNode> ScenePathfindingGraph::RetracePath(const GraphNode& startNode, const GraphNode& endNode) const {
  std::vector<GraphNode> path;
  for (GraphNode node = endNode; node != startNode;) {
    path.push_back(node);
    // Throws when a parent is missing, so this may run only after the search has reached the end
    // node.
    node = _parentDictionary.at(node);
  }
  path.push_back(startNode);
  std::ranges::reverse(path);
  return path;
}

}  // namespace ember
