/*
 * Turns the weights of a draw table into whole counts and takes one off at each draw. The counts
 * match the table's rows by position, so rows must not be removed or reordered between a fill and
 * the draws that follow it.
 */
#include "puzzle/features/generation/probability/equable_pool.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "puzzle/rules/random/m3_random.h"

namespace ember {

EquablePool::EquablePool(const std::vector<Probability>& probabilities) : _probabilities(&probabilities) { Fill(); }

int EquablePool::DecimalPlaces(float value) {
  const std::string text = fmt::format("{:.6g}", std::fabs(static_cast<double>(value)));
  const std::size_t exponentAt = text.find('e');
  const std::string mantissa = text.substr(0, exponentAt);
  const int exponent = exponentAt == std::string::npos ? 0 : std::stoi(text.substr(exponentAt + 1));
  const std::size_t point = mantissa.find('.');
  const int mantissaDecimals = point == std::string::npos ? 0 : static_cast<int>(mantissa.size() - point - 1);
  // 0.05 gives 2; 0.00001 prints as 1e-05, with no mantissa decimals and an exponent of -5, and
  // gives 5.
  return std::clamp(mantissaDecimals - exponent, 0, kMaxDecimals);
}

void EquablePool::Fill() {
  int decimals = 0;
  for (const Probability& row : *_probabilities) decimals = std::max(decimals, DecimalPlaces(row.OriginalValue));
  const double scale = std::pow(10.0, decimals);
  _copies.clear();
  long long total = 0;
  for (const Probability& row : *_probabilities) {
    // Weights 0.5 and 0.25 share the scale 100 and become 50 and 25 copies. Rounding keeps 0.29,
    // which a float stores slightly low, at 29 instead of 28.
    const auto copies = static_cast<long long>(std::nearbyint(row.OriginalValue * scale));
    _copies.push_back(std::max(copies, 0LL));
    total += _copies.back();
  }
  _capacity = _remaining = static_cast<int>(std::min<long long>(total, std::numeric_limits<int>::max()));
}

std::optional<ItemData> EquablePool::GetItem() {
  if (_remaining == 0) Fill();
  if (_remaining == 0) return std::nullopt;
  // With counts 50 and 25, position 60 passes the first row, becomes 10 and falls in the second.
  long long position = M3Random::Next(0, _remaining);
  for (std::size_t row = 0; row < _copies.size(); ++row) {
    if (position < _copies[row]) {
      --_copies[row];
      --_remaining;
      return (*_probabilities)[row].ItemData;
    }
    position -= _copies[row];
  }
  return std::nullopt;
}

}  // namespace ember
