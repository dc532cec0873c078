/*
 * Helpers for the board: conversion between cells, board positions and the interface, plane vector
 * maths, walks over child nodes, and text. The two cell conversions undo each other only while
 * `SlotOffset` stays the same, as each reads it from the project settings when called.
 */
#include "puzzle/board/utils/utils.h"

#include <algorithm>
#include <numbers>
#include <stdexcept>

#include "engine/core/pattern.h"
#include "engine/core/random.h"
#include "engine/graphics/ortho_camera.h"
#include "engine/scene/node.h"
#include "engine/widgets/canvas.h"
#include "puzzle/board/project.h"

namespace ember {

// Half a cell is added to reach the centre: with an offset of 2, cell (3, 0) is at (7, 1).
Vec2 Utils::SlotPosToTransformPos(Vec2i position) {
  const float offset = Project::Settings().SlotOffset;
  return {(static_cast<float>(position.x) + 0.5f) * offset, (static_cast<float>(position.y) + 0.5f) * offset};
}

// The nearest centre wins, also left of and below the origin, where a plain cast would round
// towards zero. With an offset of 2, x = 7 gives 3 and x = -0.2 gives -1.
Vec2i Utils::TransformPosToSlotPos(Vec2 position) {
  const float offset = Project::Settings().SlotOffset;
  return {static_cast<int>(std::nearbyint(position.x / offset - 0.5f)),
          static_cast<int>(std::nearbyint(position.y / offset - 0.5f))};
}

// The limit itself counts: (3, 4) is within 5. The test per axis also makes a negative `d` answer
// false, which its square would hide.
bool Utils::DistanceIsLessThen(Vec2 v, float d) {
  if (std::abs(v.x) > d || std::abs(v.y) > d) return false;
  return v.x * v.x + v.y * v.y <= d * d;
}

Vec2i Utils::ParseVector2Int(std::string_view text) {
  static const Pattern pattern(R"(\((-?\d+)\,\s*(-?\d+)\))");
  const std::optional<std::vector<std::string>> match = pattern.Search(text);
  if (!match) {
    throw std::invalid_argument("Can't to parse \"" + std::string(text) +
                                "\" to int2 format. It must have next format: (int,int)");
  }
  return {std::stoi((*match)[1]), std::stoi((*match)[2])};
}

std::optional<Vec2> Utils::BoardPointUnder(const Node& inInterface) {
  return BoardPointUnder(inInterface, Canvas::RootOf(inInterface));
}

std::optional<Vec2> Utils::BoardPointUnder(const Node& inInterface, const Canvas* canvas) {
  const OrthoCamera* camera = OrthoCamera::Main();
  // The point goes from the canvas to the screen and from there through the main camera to the
  // board, so it needs both; a canvas in world mode has no answer here.
  if (!canvas || canvas->mode == CanvasMode::World || !camera) return std::nullopt;
  return camera->ScreenToWorld(canvas->WorldToScreen(Vec2(inInterface.Position())));
}

std::string Utils::Join(const std::vector<std::string>& values, std::string_view separator) {
  std::string joined;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) joined += separator;
    joined += values[i];
  }
  return joined;
}

Vec2 Utils::To2D(Vec3 v, Asix2 plane, bool swap) {
  Vec2 result;
  switch (plane) {
    case Asix2::XY:
      result = {v.x, v.y};
      break;
    case Asix2::XZ:
      result = {v.x, v.z};
      break;
    case Asix2::YZ:
      result = {v.y, v.z};
      break;
    default:
      return {0, 0};
  }
  return swap ? Vec2(result.y, result.x) : result;
}

// Undoes `To2D` given the same plane and swap, with `z` as the dropped coordinate: (1, 2, 3) on XZ
// swapped is (3, 1), and (3, 1) with 2 gives (1, 2, 3) again.
Vec3 Utils::To3D(Vec2 v, float z, Asix2 plane, bool swap) {
  const Vec2 p = swap ? Vec2(v.y, v.x) : v;
  switch (plane) {
    case Asix2::XY:
      return {p.x, p.y, z};
    case Asix2::XZ:
      return {p.x, z, p.y};
    case Asix2::YZ:
      return {z, p.x, p.y};
    default:
      return {0, 0, 0};
  }
}

Vec2 Utils::Rotate(Vec2 v, float degrees) {
  const float radians = degrees * std::numbers::pi_v<float> / 180;
  const float cos = std::cos(radians);
  const float sin = std::sin(radians);
  return {cos * v.x - sin * v.y, sin * v.x + cos * v.y};
}

// Degrees counterclockwise from the x axis. The arc cosine covers only 0 to 180, so a negative y
// takes the rest of the circle: (0, -1) gives 360 - 90 = 270.
float Utils::Angle(Vec2 v) {
  const float length = glm::length(v);
  if (length == 0) return 0;
  // Rounding can push the ratio just past 1, where `std::acos` would give NaN.
  const float unsignedAngle = std::acos(std::clamp(v.x / length, -1.0f, 1.0f)) * 180 / std::numbers::pi_v<float>;
  return v.y < 0 ? 360 - unsignedAngle : unsignedAngle;
}

// Without `all`, direct children only; with it, each child is followed at once by everything below
// it. The node itself is not listed.
std::vector<Node*> Utils::AllChild(const Node& node, bool all) {
  std::vector<Node*> children;
  for (Node* child : node.Children()) {
    children.push_back(child);
    if (all) {
      for (Node* below : AllChild(*child, true)) children.push_back(below);
    }
  }
  return children;
}

// Follows names down from `node`, split at either slash. Empty parts are skipped, so "/a//b/"
// means "a/b", and a path without names gives null, not the node itself.
Node* Utils::GetChildByPath(const Node& node, std::string_view path) {
  const Node* current = &node;
  bool moved = false;
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t end = path.find_first_of("/\\", start);
    const std::string_view part = path.substr(start, end == std::string_view::npos ? path.size() - start : end - start);
    if (!part.empty()) {
      const Node* next = nullptr;
      for (const Node* child : current->Children()) {
        if (child->name == part) {
          next = child;
          // The first child of that name is taken for good: if the rest of the path fails below
          // it, a namesake after it is not tried.
          break;
        }
      }
      if (!next) return nullptr;
      current = next;
      moved = true;
    }
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return moved ? const_cast<Node*>(current) : nullptr;
}

void Utils::RunOnChildrenRecursive(Node* node, const std::function<void(Node&)>& action) {
  if (!node) return;
  // The action runs on the node before its children are read, so children it adds here are visited
  // too.
  action(*node);
  for (Node* child : node->Children()) RunOnChildrenRecursive(child, action);
}

void Utils::Reset(Node& node) {
  node.SetLocalRotation(Quat(1, 0, 0, 0));
  node.SetLocalPosition(Vec3(0, 0, 0));
  node.SetLocalScale(Vec3(1, 1, 1));
}

std::string Utils::NameFormat(std::string_view name) {
  std::string spaced;
  for (std::size_t i = 0; i < name.size(); ++i) {
    // Each capital but a leading one gets a space: "SimpleChip" becomes "Simple Chip", and "HUD"
    // becomes "H U D".
    if (i > 0 && name[i] >= 'A' && name[i] <= 'Z') spaced += ' ';
    spaced += name[i];
  }
  return spaced;
}

// The suffix is looked for in what the prefix left, and each is cut once at most: "UIMainPanel"
// without "UI" and "Panel" is "Main".
std::string Utils::NameFormat(std::string_view name, std::string_view prefix, std::string_view suffix, bool addSpaces) {
  if (!prefix.empty() && name.starts_with(prefix)) name.remove_prefix(prefix.size());
  if (!suffix.empty() && name.ends_with(suffix)) name.remove_suffix(suffix.size());
  return addSpaces ? NameFormat(name) : std::string(name);
}

// Weighs each byte by its place and the byte before it, so order counts: "ab" gives 98 + 2 * 98 *
// 99 = 19502, "ba" 19503. Empty text gives 0.
double Utils::CheckSum(std::string_view text) {
  double sum = 0;
  double previous = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Through unsigned char, so bytes above 127 count the same where char is signed.
    const auto code = static_cast<double>(static_cast<unsigned char>(text[i]));
    sum += static_cast<double>(i + 1) * (previous + 1) * (code + 1);
    previous = code;
  }
  return sum;
}

std::string Utils::GenerateKey(int length) {
  static constexpr std::string_view kAlphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890";
  // One draw from the shared generator seeds a local one, so the shared sequence moves on equally
  // whatever the key's length.
  RandomGenerator generator(Random().NextBits());
  std::string key;
  for (int i = 0; i < length; ++i) {
    key += kAlphabet[static_cast<std::size_t>(generator.Range(0, static_cast<int>(kAlphabet.size())))];
  }
  return key;
}

}  // namespace ember
