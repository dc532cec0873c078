/// References to assets and templates. They load their target on first use, so naming many costs nothing.
///
/// In data a reference is the target's name; an asset can also be written in place, as an object. Following an empty
/// reference throws `MissingError`, and following one to bad data `DataError`.
#pragma once

#include <memory>
#include <string>

#include "engine/assets/asset_pack.h"
#include "engine/data/field_types.h"
#include "engine/scene/behaviour.h"

namespace ember {

/// A name, and the bundle in which to look first.
class ResourceRef {
 public:
  const std::string& Name() const { return _name; }

 protected:
  ResourceRef() = default;
  explicit ResourceRef(std::string name) : _name(std::move(name)) {}

  void ReadName(const Json& json, const Reader& reader, const std::string& path);
  AssetPack& Provider(const std::string& path) const;

  std::string _name;
  std::weak_ptr<AssetPack> _pack;
};

class UntypedAssetRef : public ResourceRef {
 public:
  explicit operator bool() const { return _asset || !_name.empty(); }

 protected:
  using ResourceRef::ResourceRef;

  const std::shared_ptr<DataAsset>& Loaded() const;
  void ReadInPlace(std::shared_ptr<DataAsset> asset, const Json& json, Reader& reader);
  [[noreturn]] void ThrowWrongType(const std::type_info& wanted) const;

  mutable std::shared_ptr<DataAsset> _asset;
};

template <class T>
class AssetRef final : public UntypedAssetRef {
 public:
  AssetRef() = default;
  explicit AssetRef(std::string name) : UntypedAssetRef(std::move(name)) {}
  // An asset made in code goes wherever a reference to a named one does.
  AssetRef(std::shared_ptr<T> asset) { _asset = std::move(asset); }  // NOLINT(google-explicit-constructor)

  /// Null for an empty reference.
  T* Get() const { return *this ? &**this : nullptr; }
  T* operator->() const { return &**this; }
  T& operator*() const {
    T* asset = dynamic_cast<T*>(Loaded().get());
    if (!asset) ThrowWrongType(typeid(T));
    return *asset;
  }

 private:
  friend struct FieldType<AssetRef>;
};

template <class T>
struct FieldType<AssetRef<T>> {
  static void Read(AssetRef<T>& ref, const Json& json, Reader& reader) {
    ref = {};
    if (json.IsObject()) {
      ref.ReadInPlace(detail::MakeFor<T>(json), json, reader);
    } else if (!json.IsNull()) {
      ref.ReadName(json, reader, AssetPack::AssetPath(json.AsString()));
      reader.CheckLater([ref] { static_cast<void>(*ref); });
    }
  }
  static Json Write(const AssetRef<T>& ref) { return ref.Name().empty() ? Json() : Json(ref.Name()); }
};

class UntypedTemplateRef : public ResourceRef {
 public:
  explicit operator bool() const { return !_name.empty(); }

  /// The root of the template's own tree.
  Node& Root() const;

 protected:
  using ResourceRef::ResourceRef;

 private:
  // Found once: effects ask for their templates at every match. A pack keeps the trees that it built for as long as
  // it lives, so the root stays good while the pack that holds it does.
  mutable std::weak_ptr<AssetPack> _rootPack;
  mutable Node* _root = nullptr;
};

/// A template whose root is, or carries, a `T`.
template <class T = Node>
class TemplateRef final : public UntypedTemplateRef {
 public:
  TemplateRef() = default;
  explicit TemplateRef(std::string name) : UntypedTemplateRef(std::move(name)) {}

  /// The template's own `T`, to be read without instantiating anything.
  T& operator*() const { return From(Root()); }
  T* operator->() const { return &**this; }

  T& Instantiate(Node* parent = nullptr) const { return From(Root().Instantiate(parent)); }

 private:
  friend struct FieldType<TemplateRef>;

  static T& From(Node& root) {
    if constexpr (std::same_as<T, Node>) {
      return root;
    } else {
      return root.Require<T>();
    }
  }
};

template <class T>
struct FieldType<TemplateRef<T>> {
  static void Read(TemplateRef<T>& ref, const Json& json, Reader& reader) {
    ref = {};
    if (json.IsNull()) return;
    ref.ReadName(json, reader, AssetPack::TemplatePath(json.AsString()));
    reader.CheckLater([ref] { static_cast<void>(*ref); });
  }
  static Json Write(const TemplateRef<T>& ref) { return ref ? Json(ref.Name()) : Json(); }
};

}  // namespace ember
