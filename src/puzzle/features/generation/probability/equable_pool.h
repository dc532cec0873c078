/// The rows of a draw table, and the shuffle bag that draws them exactly in proportion.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "puzzle/board/level/item_color_fwd.h"

namespace ember {

/// What a draw gives: the chip's template and its colour.
struct ItemData {
  std::string Name;
  ItemColor Color{};

  bool operator==(const ItemData& other) const = default;
};

/// One row of a draw table: one chip in one colour, drawn for r in (MinNormalized, MaxNormalized].
struct Probability {
  Probability(std::string name, ItemColor color) : ItemData{std::move(name), color} {}

  std::string ToString() const;

  ember::ItemData ItemData;
  float OriginalValue = 0;
  float NormalizedValue = 0;
  float MinNormalized = 0;
  float MaxNormalized = 0;
  int MinOnField = 0;
  int MaxOnField = 0;
};

/// Holds each row as many times as its weight has units of its table's finest decimal, and draws without putting
/// back, so that every full bag gives each row exactly that many times.
class EquablePool final {
 public:
  /// Weights are counted to at most this many decimals, which keeps a bag of weights near 1 below a million items.
  static constexpr int kMaxDecimals = 6;

  /// Fills at once. `probabilities` must outlive the bag.
  explicit EquablePool(const std::vector<Probability>& probabilities);

  /// One draw of `M3Random`; refills an empty bag first. None when even a full bag is empty.
  std::optional<ItemData> GetItem();
  int Capacity() const { return _capacity; }
  int Remaining() const { return _remaining; }

  /// The decimal places of a weight's shortest form once it is rounded to six significant digits, so that the noise
  /// of single precision (0.1 × 0.1 = 0.010000001) does not count.
  static int DecimalPlaces(float value);

 private:
  void Fill();

  const std::vector<Probability>* _probabilities;
  /// The copies left of each row of the draw list. All copies of a row are alike and lie together in the bag, so the
  /// bag is its counts in row order.
  std::vector<long long> _copies;
  int _remaining = 0;
  int _capacity = 0;
};

}  // namespace ember
