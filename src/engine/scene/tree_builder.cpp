/*
 * Turns JSON into nodes in two passes. Apply walks a node's object: its base template goes on
 * first, then its own keys, which may set values, add children and behaviours, or reach into nodes
 * that already stand. The fields of a behaviour are only queued as a Layer on the way. ReadLayers
 * then works through the queue, and OnBuilt is called last. The layers point into the JSON and at
 * the builder's readers, so both must stay in place until ReadLayers is done.
 */
#include "engine/scene/tree_builder.h"

#include <charconv>
#include <set>

#include "engine/assets/asset_pack.h"
#include "engine/core/run_local.h"
#include "engine/scene/scene_fields.h"

namespace ember {
namespace {

// Templates that extend or nest each other in a circle, or multiply without end, run into these.
constexpr int kMaxDepth = 64;
// Counts the calls of Apply in one build, so base templates and overrides count as well as nodes.
// It catches growth in width that the depth misses: ten children at each of five levels below the
// root would take 111,111 calls.
constexpr int kMaxNodes = 100'000;
constexpr std::size_t kMaxBehavioursPerNode = 64;

// `value` is what the reading starts from, so a part that ReadValue leaves alone keeps what was
// passed in.
template <class T>
T ValueOf(const Json& json, Reader& reader, T value = {}) {
  ReadValue(value, json, reader);
  return value;
}

// Two numbers put both anchors on one point: [0.5, 1] gives {{0.5, 1}, {0.5, 1}}. The rectangle
// then does not stretch, and its size is `SizeDelta` alone. The word "stretch" spans the whole
// parent.
Rect AnchorsOf(const Json& json, Reader& reader) {
  if (json.IsString() && json.AsString() == "stretch") return {{0, 0}, {1, 1}};
  if (json.AsArray().size() != 2) return ValueOf<Rect>(json, reader);
  const Vec2 point = ValueOf<Vec2>(json, reader);
  return {point, point};
}

// A bare number is a turn about z, so 90 means (0, 0, 90).
Vec3 AnglesOf(const Json& json, Reader& reader) {
  return json.IsNumber() ? Vec3(0, 0, ValueOf<float>(json, reader)) : ValueOf<Vec3>(json, reader);
}

// A bare number scales all three axes alike: 2 means (2, 2, 2). Otherwise the reading starts from
// 1 rather than 0, which would flatten the node.
Vec3 ScaleOf(const Json& json, Reader& reader) {
  return json.IsNumber() ? Vec3(ValueOf<float>(json, reader)) : ValueOf(json, reader, Vec3(1));
}

// The file's x and y count from the anchors, its z from the parent. The first call is there for z,
// and the second then replaces the x and y that it set. In the opposite order the anchored
// position would be lost.
void SetPlace(Node& node, Vec3 position) {
  node.SetLocalPosition({0, 0, position.z});
  node.SetAnchoredPosition(Vec2(position));
}

/// The keys of a node that hold one value.
const std::map<std::string_view, void (*)(Node&, const Json&, Reader&)> kProperties{
    {"name", [](Node& node, const Json& json, Reader&) { node.name = json.AsString(); }},
    {"tag", [](Node& node, const Json& json, Reader&) { node.tag = json.AsString(); }},
    {"layer", [](Node& node, const Json& json, Reader&) { node.layer = json.AsString(); }},
    {"active", [](Node& node, const Json& json, Reader&) { node.SetActive(json.AsBool()); }},
    {"position", [](Node& node, const Json& json, Reader& in) { SetPlace(node, ValueOf<Vec3>(json, in)); }},
    {"rotation",
     [](Node& node, const Json& json, Reader& in) { node.SetLocalRotation(FromEuler(AnglesOf(json, in))); }},
    {"scale", [](Node& node, const Json& json, Reader& in) { node.SetLocalScale(ScaleOf(json, in)); }},
    {"anchors", [](Node& node, const Json& json, Reader& in) { node.SetAnchors(AnchorsOf(json, in)); }},
    {"pivot", [](Node& node, const Json& json, Reader& in) { node.SetPivot(ValueOf<Vec2>(json, in)); }},
    {"size", [](Node& node, const Json& json, Reader& in) { node.SetSizeDelta(ValueOf<Vec2>(json, in)); }},
};

/// "UiImage" is the node's first behaviour of that type and "UiImage#2" its second. Null when it has not as many.
Behaviour* FindBehaviour(const Node& node, std::string_view key) {
  // Without a '#', `find` gives npos and the whole key is the type.
  const std::string_view type = key.substr(0, key.find('#'));
  int ordinal = 1;
  // Starts just behind the '#'. The ordinal stays 1 if no number can be read there.
  if (type.size() < key.size()) std::from_chars(key.data() + type.size() + 1, key.data() + key.size(), ordinal);
  for (const std::unique_ptr<Behaviour>& behaviour : node.Behaviours()) {
    // The ordinal counts down on behaviours of the right type alone. For "UiImage#2" the first
    // UiImage brings it to 1 and the second to 0, whatever stands between them.
    if (Service<TypeRegistry>().NameOf(*behaviour) == type && --ordinal == 0) return behaviour.get();
  }
  return nullptr;
}

// The ordinal plays no part here: "UiImage" and "UiImage#2" both make a UiImage.
std::unique_ptr<Behaviour> MakeBehaviour(std::string_view key) {
  const std::string_view type = key.substr(0, key.find('#'));
  std::unique_ptr<Record> record = Service<TypeRegistry>().Make(type);
  if (!record) throw DataError(fmt::format("unknown type \"{}\"", type));
  return detail::Downcast<Behaviour>(std::move(record));
}

/// Reads each template that `json` extends at any depth and that is not in `read` yet, as a build would find it.
void ReadTemplatesOf(AssetPack& pack, const Json& json, std::set<std::string, std::less<>>& read) {
  if (json.IsArray()) {
    for (const Json& item : json.AsArray()) ReadTemplatesOf(pack, item, read);
  }
  if (!json.IsObject()) return;
  for (const Json::Member& member : json.AsObject()) {
    // An "extends" that is not a string names no template and is searched like any other value.
    if (member.key != "extends" || !member.value.IsString()) {
      ReadTemplatesOf(pack, member.value, read);
    } else if (read.insert(member.value.AsString()).second) {
      // The name went into `read` before its file is opened, so templates that extend each other
      // in a circle end the recursion instead of feeding it.
      const std::string path = AssetPack::TemplatePath(member.value.AsString());
      // Names inside the template are looked up from the pack that provides it, just as
      // ApplyTemplate does through `reader.pack`.
      AssetPack& provider = pack.Provider(path);
      ReadTemplatesOf(provider, provider.ReadJson(path), read);
    }
  }
}

}  // namespace

// A path with a leading '/' starts at the node that the file was opened for. In a template that is
// the node it was applied to, not the top of the scene. Other paths start at the behaviour's own
// node, which ReadLayers sets.
Node& ResolveNodePath(std::string_view path, const Reader& reader) {
  if (!reader.node) throw DataError("only a behaviour can refer to a node");
  return (path.starts_with('/') ? reader.root : reader.node)->At(path);
}

std::unique_ptr<Node> TreeBuilder::BuildTemplate(AssetPack& pack, const std::string& name) {
  std::unique_ptr<Node> root(new Node({}));
  TreeBuilder builder;
  builder.ApplyTemplate(*root, pack, name);
  builder.ReadLayers();
  FinishBehaviours(*root);
  return root;
}

// The new nodes go straight under `holder`, not into a tree of their own that is handed over at
// the end.
void TreeBuilder::BuildScene(AssetPack& pack, const std::string& path, Node& holder) {
  TreeBuilder builder;
  const Json& json = pack.ReadJson(path);
  Reader& reader = builder.OpenFile(pack, path, holder);
  reader.Within({}, json, [&] {
    for (const Json::Member& member : json.AsObject()) {
      if (member.key != "nodes" && !member.key.starts_with('$')) {
        throw DataError(fmt::format("unknown field \"{}\" (a scene has only \"nodes\")", member.key));
      }
    }
    builder.AddChildren(holder, json.At("nodes"), reader);
  });
  builder.ReadLayers();
  FinishBehaviours(holder);
}

void TreeBuilder::ReadAhead(AssetPack& pack, const std::string& path) {
  std::set<std::string, std::less<>> read;
  ReadTemplatesOf(pack, pack.ReadJson(path), read);
}

// Runs after ReadLayers in both builds, so OnBuilt finds the fields of the other behaviours read
// too, not just its own.
void TreeBuilder::FinishBehaviours(const Node& root) {
  for (Behaviour* behaviour : root.GetAllInChildren<Behaviour>(Among::All)) behaviour->OnBuilt();
}

// A file gets a new reader each time it is applied, because `root` differs from one use to the
// next. The readers are allocated one by one, so the references in the layers hold when the vector
// grows.
Reader& TreeBuilder::OpenFile(AssetPack& pack, const std::string& path, Node& root) {
  Reader& reader = *_readers.emplace_back(std::make_unique<Reader>(pack.SourceName(path), Strictness::Strict));
  // Shares ownership, so the pack lives at least as long as the reader. The pack must itself be
  // held by a shared_ptr.
  reader.pack = pack.shared_from_this();
  reader.root = &root;
  return reader;
}

void TreeBuilder::ApplyTemplate(Node& node, AssetPack& pack, const std::string& name) {
  const std::string path = AssetPack::TemplatePath(name);
  AssetPack& provider = pack.Provider(path);
  const Json& json = provider.ReadJson(path);
  Reader& reader = OpenFile(provider, path, node);
  reader.Within({}, json, [&] { Apply(node, json, reader); });
  // Comes after Apply, so it replaces a name that a base template gave. "ui/button" becomes
  // "button"; without a slash, npos + 1 is 0 and the whole name is kept. A name in the object that
  // extends this template is applied later and wins.
  if (!json.Find("name")) node.name = name.substr(name.rfind('/') + 1);
}

void TreeBuilder::Apply(Node& node, const Json& json, Reader& reader) {
  // A child that extends a template counts twice towards the depth, once for its own object and
  // once for the template's.
  if (++_depth > kMaxDepth || ++_applied > kMaxNodes) throw DataError("the templates nest without end");
  // The base must go first wherever "extends" stands in the object, so that the node's own keys
  // overwrite it and its overrides find the base's children.
  if (const Json* base = json.Find("extends")) {
    reader.Within("extends", *base, [&] { ApplyTemplate(node, *reader.pack, base->AsString()); });
  }
  for (const Json::Member& member : json.AsObject()) {
    if (member.key != "extends" && !member.key.starts_with('$')) ApplyKey(node, member, reader);
  }
  --_depth;
}

void TreeBuilder::ApplyKey(Node& node, const Json::Member& member, Reader& reader) {
  reader.Within(member.key, member.value, [&] {
    if (member.key == "children") return AddChildren(node, member.value, reader);
    if (member.key == "behaviours") return AddBehaviours(node, member.value, reader);
    if (member.key == "override") return ApplyOverrides(node, member.value, reader);
    // The three keys above change the structure and need the builder; the rest set one value. A
    // misspelt key stops the build rather than being passed over.
    const auto property = kProperties.find(member.key);
    if (property == kProperties.end()) throw DataError(fmt::format("unknown field \"{}\" of a node", member.key));
    property->second(node, member.value, reader);
  });
}

// Adds to the children that a base template brought and never replaces them, even when names
// match. An existing child is changed through "override".
void TreeBuilder::AddChildren(Node& parent, const Json& json, Reader& reader) {
  for (const Json& childJson : json.AsArray()) {
    Node& child = parent.Adopt(std::unique_ptr<Node>(new Node({})));
    // Taken as it is at this moment. A layer that the parent gets later does not reach the child,
    // while the child's own "layer" key replaces it.
    child.layer = parent.layer;
    const Json* name = childJson.Find("name");
    reader.Within(name && name->IsString() ? name->AsString() : "?", childJson,
                  [&] { Apply(child, childJson, reader); });
  }
}

void TreeBuilder::AddBehaviours(Node& node, const Json& json, Reader& reader) {
  for (const Json::Member& member : json.AsObject()) {
    reader.Within(member.key, member.value, [&] {
      if (node.Behaviours().size() > kMaxBehavioursPerNode) throw DataError("the node has too many behaviours");
      // A behaviour that a base template attached is used again. If both name "UiImage", one
      // UiImage gets two layers, the base's first.
      Behaviour* known = FindBehaviour(node, member.key);
      _layers.push_back({known ? known : &node.Attach(MakeBehaviour(member.key)), &member, &reader});
    });
  }
}

// The keys are paths from `node`, and the values may hold whatever a node's object may, "extends"
// included. Keys run in order, so children from the same object can be reached only if "children"
// comes before "override".
void TreeBuilder::ApplyOverrides(Node& node, const Json& json, Reader& reader) {
  for (const Json::Member& member : json.AsObject()) {
    reader.Within(member.key, member.value, [&] { Apply(node.At(member.key), member.value, reader); });
  }
}

void TreeBuilder::ReadLayers() {
  for (const Layer& layer : _layers) {
    Reader& reader = *layer.reader;
    // One reader serves all the behaviours of its file, so its node must be set anew for each
    // layer before a reference is resolved.
    reader.node = &layer.behaviour->GetNode();
    reader.Within(fmt::format("{} on {}", layer.fields->key, reader.node->Path()), layer.fields->value,
                  [&] { ReadValue(*layer.behaviour, layer.fields->value, reader); });
  }
}

}  // namespace ember
