/*
 * Checks the graph that links places in a scene by one-way and two-way relations. Nodes are
 * compared by value, and a search that finds no way still gives start and goal as a pair.
 */
#include "town/characters/paths/scene_pathfinding_graph.h"

#include <cmath>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace ember {
namespace {

using testing::ElementsAre;

const GraphNode kA{1, {0, 0, 0}};
const GraphNode kB{2, {1, 0, 0}};
const GraphNode kC{3, {1, 1, 0}};
const GraphNode kD{4, {5, 5, 0}};
const GraphNode kE{5, {2, 1, 0}};

TEST(ScenePathfindingGraph, TakesTheCheapestWayAlongOneWayAndTwoWayRelations) {
  ScenePathfindingGraph graph;
  for (const GraphNode& node : {kA, kB, kC, kD, kE}) graph.AddNode(node);
  graph.AddRelation(kA, kB, true);
  graph.AddRelation(kB, kE, false);
  graph.AddRelation(kA, kD, false);
  graph.AddRelation(kD, kE, false);
  graph.AddRelation(kE, kC, true);

  // By distance the way over B and E is about 1 + 1.41 + 1 = 3.41, while the one over D is about
  // 7.07 + 5 + 1 = 13.07.
  EXPECT_THAT(graph.FindPath(kA, kC), ElementsAre(kA, kB, kE, kC));
  // The relation from B to E is one way only.
  EXPECT_THAT(graph.FindPath(kE, kA), ElementsAre(kE, kA));
  EXPECT_FALSE(graph.HasRelation(kE, kB));
}

TEST(ScenePathfindingGraph, RelatedNodesNeedNoSearchAndUnconnectedOnesGiveTheTwoAlone) {
  ScenePathfindingGraph graph;
  // Relations are added here without adding their nodes first.
  graph.AddRelation(kA, kD, false);
  graph.AddRelation(kA, kB, false);
  graph.AddRelation(kB, kD, false);
  EXPECT_THAT(graph.GetPath(kA, kD), ElementsAre(kA, kD));
  // Neither C nor E is in this graph, and that is no error.
  EXPECT_THAT(graph.GetPath(kC, kE), ElementsAre(kC, kE));
}

TEST(ScenePathfindingGraph, NodesDifferWhenTheirPositionsDifferInTheLastBit) {
  // Same id, and an x one float step above zero: comparison is exact, so the graph keeps two
  // nodes.
  const GraphNode near{1, {std::nextafter(0.0f, 1.0f), 0, 0}};
  EXPECT_NE(kA, near);
  ScenePathfindingGraph graph;
  graph.AddNode(kA);
  graph.AddNode(near);
  EXPECT_EQ(graph.Nodes.size(), 2u);
}

}  // namespace
}  // namespace ember
