/// Builds the nodes of a scene or a template from its file; docs/content.md describes the format.
///
/// First the whole tree is put up, a base template before what extends it. Then the behaviours' fields are read in the
/// same order, so references can point anywhere and a later layer changes only the fields it names.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/data/reader.h"

namespace ember {

class Behaviour;

class TreeBuilder final {
 public:
  /// Both throw `DataError`. Nothing wakes.
  static std::unique_ptr<Node> BuildTemplate(AssetPack& pack, const std::string& name);
  static void BuildScene(AssetPack& pack, const std::string& path, Node& holder);
  /// Reads the file, and those of the templates that it extends at any depth, ahead of a build, which then takes
  /// less time. Throws `DataError` for a file that cannot be read.
  static void ReadAhead(AssetPack& pack, const std::string& path);

 private:
  struct Layer {
    Behaviour* behaviour;
    const Json::Member* fields;
    Reader* reader;
  };

  Reader& OpenFile(AssetPack& pack, const std::string& path, Node& root);
  void ApplyTemplate(Node& node, AssetPack& pack, const std::string& name);
  void Apply(Node& node, const Json& json, Reader& reader);
  void ApplyKey(Node& node, const Json::Member& member, Reader& reader);
  void AddChildren(Node& parent, const Json& json, Reader& reader);
  void AddBehaviours(Node& node, const Json& json, Reader& reader);
  void ApplyOverrides(Node& node, const Json& json, Reader& reader);
  void ReadLayers();
  static void FinishBehaviours(const Node& root);

  std::vector<std::unique_ptr<Reader>> _readers;
  std::vector<Layer> _layers;
  int _depth = 0;
  int _applied = 0;
};

}  // namespace ember
