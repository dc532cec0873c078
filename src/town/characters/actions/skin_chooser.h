/// The other looks of a character, each a child of its object with a view of its own. A chosen skin lends its parts
/// to the character's own view, so that the actions move that skin.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/behaviour.h"

namespace ember {

class CharacterViewInstance;

class SkinChooser final : public Behaviour {
 public:
  std::vector<Ref<Node>> goSkin;
  /// Only for the reader of the data.
  std::vector<std::string> skinName;

  /// The index of the skin on show; -1 until one is set.
  int CurrentSkin() const { return currentSkin; }
  /// Does nothing for the skin on show, and logs and leaves all as it was for one that does not exist.
  void SetSkin(int skinNdx);

  void Describe(Fields& fields) override;

 private:
  void OnCreate() override;
  /// Why a skin cannot be set, or empty.
  std::string Refusal(int skinNdx) const;
  void LendParts(const CharacterViewInstance& skin) const;

  Ref<CharacterViewInstance> _cviMain;
  std::vector<Ref<CharacterViewInstance>> _skinCvi;
  int currentSkin = -1;
};

}  // namespace ember
