#include "puzzle/board/utils/utils.h"

#include <regex>
#include <stdexcept>

#include "engine/scene/node.h"
#include "puzzle/board/project.h"

namespace ember {

Vec2 Utils::SlotPosToTransformPos(Vec2i position) {
  const float offset = Project::Settings().SlotOffset;
  return {(static_cast<float>(position.x) + 0.5f) * offset, (static_cast<float>(position.y) + 0.5f) * offset};
}

Vec2i Utils::TransformPosToSlotPos(Vec2 position) {
  const float offset = Project::Settings().SlotOffset;
  return {static_cast<int>(std::nearbyint(position.x / offset - 0.5f)),
          static_cast<int>(std::nearbyint(position.y / offset - 0.5f))};
}

bool Utils::DistanceIsLessThen(Vec2 v, float d) {
  if (std::abs(v.x) > d || std::abs(v.y) > d) return false;
  return v.x * v.x + v.y * v.y <= d * d;
}

Vec2i Utils::ParseVector2Int(std::string_view text) {
  static const std::regex pattern(R"(\((-?\d+)\,\s*(-?\d+)\))");
  std::match_results<std::string_view::const_iterator> match;
  if (!std::regex_search(text.begin(), text.end(), match, pattern)) {
    throw std::invalid_argument("Can't to parse \"" + std::string(text) +
                                "\" to int2 format. It must have next format: (int,int)");
  }
  return {std::stoi(match[1].str()), std::stoi(match[2].str())};
}

std::string Utils::Join(const std::vector<std::string>& values, std::string_view separator) {
  std::string joined;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) joined += separator;
    joined += values[i];
  }
  return joined;
}

Vec2 Utils::To2D(Vec3, Asix2, bool) { return {0, 0}; }
Vec3 Utils::To3D(Vec2, float, Asix2, bool) { return {0, 0, 0}; }
Vec2 Utils::Rotate(Vec2 v, float) { return v; }
float Utils::Angle(Vec2) { return 0; }
std::vector<Node*> Utils::AllChild(const Node&, bool) { return {}; }
Node* Utils::GetChildByPath(const Node&, std::string_view) { return nullptr; }
void Utils::RunOnChildrenRecursive(Node*, const std::function<void(Node&)>&) {}
void Utils::Reset(Node&) {}
std::string Utils::NameFormat(std::string_view name) { return std::string(name); }
std::string Utils::NameFormat(std::string_view name, std::string_view, std::string_view, bool) {
  return std::string(name);
}
double Utils::CheckSum(std::string_view) { return 0; }
std::string Utils::GenerateKey(int) { return {}; }

}  // namespace ember
