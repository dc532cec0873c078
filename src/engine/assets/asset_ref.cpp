/*
 * Turns names in data into loaded assets and templates, on first use, and keeps what was found in
 * the reference itself. `ReadName` only records the name and the pack and makes sure that the file
 * exists. `Loaded` and `Root` do the loading when the reference is first followed.
 */
#include "engine/assets/asset_ref.h"

namespace ember {

void ResourceRef::ReadName(const Json& json, const Reader& reader, const std::string& path) {
  _name = json.AsString();
  _pack = reader.pack;
  if (!Provider(path).HasFile(path)) throw DataError(fmt::format("there is no file {}", path));
}

AssetPack& ResourceRef::Provider(const std::string& path) const {
  const std::shared_ptr<AssetPack> pack = _pack.lock();
  // Once the pack has gone, the name is looked up among the built-in resources alone.
  return pack ? pack->Provider(path) : BuiltInAssets();
}

const std::shared_ptr<DataAsset>& UntypedAssetRef::Loaded() const {
  if (_asset) return _asset;
  if (_name.empty()) throw MissingError("The asset that was asked for is not set");
  _asset = Provider(AssetPack::AssetPath(_name)).LoadAsset(_name);
  if (!_asset) throw MissingError(fmt::format("There is no asset \"{}\"", _name));
  return _asset;
}

void UntypedAssetRef::ReadInPlace(std::shared_ptr<DataAsset> asset, const Json& json, Reader& reader) {
  // `_asset` is set last: if reading or `OnLoad` throws, the reference does not hold a half-read
  // asset.
  ReadValue(*asset, json, reader);
  asset->OnLoad();
  _asset = std::move(asset);
}

void UntypedAssetRef::ThrowWrongType(const std::type_info& wanted) const {
  throw DataError(fmt::format("The asset \"{}\" is no {}", _name, TypeName(wanted)));
}

Node& UntypedTemplateRef::Root() const {
  if (_root && !_rootPack.expired()) return *_root;
  if (_name.empty()) throw MissingError("The template that was asked for is not set");
  AssetPack& pack = Provider(AssetPack::TemplatePath(_name));
  Node* root = pack.LoadTemplate(_name);
  if (!root) throw MissingError(fmt::format("There is no template \"{}\"", _name));
  // This is the pack that owns the tree, which may be the built-in one and not `_pack`. When it
  // expires, `_root` counts for nothing and the name is looked up again.
  _rootPack = pack.weak_from_this();
  _root = root;
  return *root;
}

}  // namespace ember
