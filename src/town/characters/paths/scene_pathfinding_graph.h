/// A path search over numbered points in space joined by one-way or two-way relations, cheapest first by the distance
/// walked. It stands beside the walk grids as a utility; characters walk by the grid search.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace ember {

/// Two nodes are the same only when their ids and positions are exactly equal.
struct GraphNode {
  std::uint32_t Id = 0;
  Vec3 Position{0, 0, 0};

  bool operator==(const GraphNode&) const = default;
  /// Orders the sets and maps of the graph, so that walking them is the same on every run.
  bool operator<(const GraphNode& other) const;
  std::string ToString() const;
};

class ScenePathfindingGraph final {
 public:
  std::set<GraphNode> Nodes;

  void AddNode(const GraphNode& node) { Nodes.insert(node); }
  /// Relations leave `Nodes` as it is.
  void AddRelation(const GraphNode& node, const GraphNode& node2, bool twoWays);
  bool HasRelation(const GraphNode& node, const GraphNode& node2) const;

  /// The two alone when they are related; else the cheapest path, or the two alone when there is none.
  std::vector<GraphNode> GetPath(const GraphNode& from, const GraphNode& to);
  std::vector<GraphNode> FindPath(const GraphNode& from, const GraphNode& to);
  static float GetDistance(const GraphNode& node1, const GraphNode& node2);

 private:
  GraphNode MinNode(const std::vector<GraphNode>& open) const;
  std::vector<GraphNode> RetracePath(const GraphNode& startNode, const GraphNode& endNode) const;

  std::map<GraphNode, std::set<GraphNode>> _relations;
  std::map<GraphNode, float> _costs;
  std::map<GraphNode, float> _hCosts;
  std::map<GraphNode, GraphNode> _parentDictionary;
};

}  // namespace ember
