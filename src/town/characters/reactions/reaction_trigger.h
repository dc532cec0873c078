/// The conditions of a reaction. A trigger answers one question about the world and the character; it is made by a
/// factory asset of its kind from the record of a data asset, or from no record for the kinds that need none.
#pragma once

#include <memory>

#include "engine/assets/asset_pack.h"
#include "engine/assets/asset_ref.h"

namespace ember {

class CharactersEntity;
class Contexts;

/// The base of the parameter records.
struct ReactionTriggerData {
  virtual ~ReactionTriggerData() = default;
};

class IReactionTrigger {
 public:
  virtual ~IReactionTrigger() = default;

  /// Throws `DataError` for a record of another kind.
  virtual void Init(std::shared_ptr<ReactionTriggerData> data) = 0;
  virtual bool Correct(Contexts& contexts, const CharactersEntity& character) const = 0;
};

/// Holds one parameter record.
class ReactionTriggerDataAsset : public DataAsset {
 public:
  virtual std::shared_ptr<ReactionTriggerData> Create() const = 0;
};

/// `Create` gives the very record that it holds.
template <class T>
class TypedReactionTriggerDataAsset : public ReactionTriggerDataAsset {
 public:
  std::shared_ptr<T> Data = std::make_shared<T>();

  std::shared_ptr<ReactionTriggerData> Create() const override { return Data; }
  void Describe(Fields& fields) override { fields("Data", *Data); }
};

class ReactionTriggerAsset : public DataAsset {
 public:
  /// A new trigger of the asset's kind, given the record.
  virtual std::unique_ptr<IReactionTrigger> Create(std::shared_ptr<ReactionTriggerData> triggerData) const = 0;
  /// A new, empty data asset of the kind that the trigger needs, or none.
  virtual std::unique_ptr<ReactionTriggerDataAsset> GetInstance() const = 0;
};

struct ReactionTriggerDescription {
  AssetRef<ReactionTriggerAsset> Asset;
  /// None for the kinds without parameters.
  AssetRef<ReactionTriggerDataAsset> Data;

  /// Throws when the asset is missing or the record is of the wrong kind.
  std::shared_ptr<const IReactionTrigger> Create() const;

  void Describe(Fields& fields);
};

}  // namespace ember
