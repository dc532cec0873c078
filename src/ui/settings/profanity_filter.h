/// The words that a player's name may not hold, in any language. Case, digits and punctuation hide nothing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset_pack.h"

namespace ember {

class ProfanityFilter final : public DataAsset {
 public:
  bool ContainsBadWord(std::string_view text) const;

  void Describe(Fields& fields) override;

 private:
  /// In lower case. These count only as whole words, because harmless names hold them.
  std::vector<std::string> _words;
  /// These count anywhere in a word.
  std::vector<std::string> _stems;
};

}  // namespace ember
