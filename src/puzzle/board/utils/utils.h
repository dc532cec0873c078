/// The puzzle's small shared operations: grid and world positions and distances, collection operations with fixed
/// tie-breaks, vectors and transforms, and text.
///
/// Cells are unit squares scaled by the scene's `SlotOffset`: cell (x, y) covers [x, x + 1) × [y, y + 1) before
/// scaling, y growing upwards.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "puzzle/board/grid/side.h"

namespace ember {

class Canvas;
class Node;

enum class Asix2 { XY = 0, XZ = 1, YZ = 2 };

class Utils final {
 public:
  // Grid and world positions.

  /// The world place of a cell's centre.
  static Vec2 SlotPosToTransformPos(Vec2i position);
  /// The cell of a world place; halves go to the even integer.
  static Vec2i TransformPosToSlotPos(Vec2 position);
  static Vec2i WithSide(Vec2i position, Side side) { return position + SideExtension::ToVector2Int(side); }
  static Vec2i LeftIndex(Vec2i p) { return {p.x - 1, p.y}; }
  static Vec2i RightIndex(Vec2i p) { return {p.x + 1, p.y}; }
  static Vec2i TopIndex(Vec2i p) { return {p.x, p.y + 1}; }
  static Vec2i DownIndex(Vec2i p) { return {p.x, p.y - 1}; }
  static bool IsItHit(Vec2i p, int minX, int minY, int maxX, int maxY) {
    return minX <= p.x && p.x <= maxX && minY <= p.y && p.y <= maxY;
  }
  /// Manhattan distance.
  static int FourSideDistanceTo(Vec2i a, Vec2i b) { return std::abs(a.x - b.x) + std::abs(a.y - b.y); }
  /// Chebyshev distance.
  static int EightSideDistanceTo(Vec2i a, Vec2i b) { return std::max(std::abs(a.x - b.x), std::abs(a.y - b.y)); }
  static bool DistanceIsLessThen(Vec2 v, float d);
  static bool DistanceIsMoreThen(Vec2 v, float d) { return !DistanceIsLessThen(v, d); }
  /// Reads "(3, -1)"; throws `std::invalid_argument` for any other form.
  static Vec2i ParseVector2Int(std::string_view text);
  /// The point of the board that the main camera draws under a node of an interface laid out on the screen, such as a
  /// goal's counter; none for a node of the world or of a canvas in it.
  static std::optional<Vec2> BoardPointUnder(const Node& inInterface);
  /// As above, for a caller that knows the node's outermost canvas (or that it has none).
  static std::optional<Vec2> BoardPointUnder(const Node& inInterface, const Canvas* canvas);

  // Collections. The first of equal scores wins.

  template <class Map, class Key>
  static typename Map::mapped_type Get(const Map& map, const Key& key) {
    const auto found = map.find(key);
    return found == map.end() ? typename Map::mapped_type{} : found->second;
  }
  /// The element at `index`, or the default outside the list.
  template <class T>
  static T Get(const std::vector<T>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)] : T{};
  }
  /// A copy with the two elements exchanged; throws `std::out_of_range` for an index outside the list.
  template <class T>
  static std::vector<T> Swap(const std::vector<T>& list, int from, int to) {
    std::vector<T> swapped = list;
    std::swap(swapped.at(static_cast<std::size_t>(from)), swapped.at(static_cast<std::size_t>(to)));
    return swapped;
  }
  /// The element with the largest score; an element must score above the smallest 32-bit integer to count.
  template <class T>
  static std::optional<T> GetMax(const std::vector<T>& list, const std::function<int(const T&)>& score) {
    std::optional<T> best;
    int bestScore = std::numeric_limits<int>::min();
    for (const T& item : list) {
      const int itemScore = score(item);
      if (itemScore > bestScore) {
        best = item;
        bestScore = itemScore;
      }
    }
    return best;
  }
  /// Float scores start from -2^31, as the integers do.
  template <class T>
  static std::optional<T> GetMaxByFloat(const std::vector<T>& list, const std::function<float(const T&)>& score) {
    std::optional<T> best;
    float bestScore = kFloatScoreFloor;
    for (const T& item : list) {
      const float itemScore = score(item);
      if (itemScore > bestScore) {
        best = item;
        bestScore = itemScore;
      }
    }
    return best;
  }
  template <class T>
  static std::optional<T> GetMin(const std::vector<T>& list, const std::function<int(const T&)>& score) {
    std::optional<T> best;
    int bestScore = std::numeric_limits<int>::max();
    for (const T& item : list) {
      const int itemScore = score(item);
      if (itemScore < bestScore) {
        best = item;
        bestScore = itemScore;
      }
    }
    return best;
  }
  template <class T>
  static std::optional<T> GetMinByFloat(const std::vector<T>& list, const std::function<float(const T&)>& score) {
    std::optional<T> best;
    float bestScore = std::numeric_limits<float>::max();
    for (const T& item : list) {
      const float itemScore = score(item);
      if (itemScore < bestScore) {
        best = item;
        bestScore = itemScore;
      }
    }
    return best;
  }
  static std::string Join(const std::vector<std::string>& values, std::string_view separator);

  // Vectors, transforms and text.

  static Vec2 To2D(Vec3 v, Asix2 plane, bool swap);
  static Vec3 To3D(Vec2 v, float z, Asix2 plane, bool swap);
  static Vec3 Scale(Vec3 v, float x, float y, float z) { return {v.x * x, v.y * y, v.z * z}; }
  /// Counter-clockwise.
  static Vec2 Rotate(Vec2 v, float degrees);
  /// From the +x axis, 0 to 360 degrees.
  static float Angle(Vec2 v);
  /// The children in order; with `all`, each followed by its descendants.
  static std::vector<Node*> AllChild(const Node& node, bool all);
  /// Follows names separated by "\" or "/"; null when a part is missing or the path is empty.
  static Node* GetChildByPath(const Node& node, std::string_view path);
  /// The node and every descendant, inactive ones included, in tree order.
  static void RunOnChildrenRecursive(Node* node, const std::function<void(Node&)>& action);
  static void Reset(Node& node);
  /// A blank before every capital that is not the first character: "Simple Chip".
  static std::string NameFormat(std::string_view name);
  static std::string NameFormat(std::string_view name, std::string_view prefix, std::string_view suffix,
                                bool addSpaces);
  static double CheckSum(std::string_view text);
  /// Letters and digits drawn with the engine's general generator; never for puzzle logic.
  static std::string GenerateKey(int length);

 private:
  static constexpr float kFloatScoreFloor = -2147483648.0f;
};

}  // namespace ember
