/*
 * Shows one look of a character at a time and points the character's own view at the parts of that
 * look. OnCreate stores one view per entry of goSkin, so both lists share an index. SetSkin lets
 * Refusal check that index against both lists before it changes anything.
 */
#include "town/characters/actions/skin_chooser.h"

#include <fmt/format.h>

#include "engine/scene/scene_fields.h"
#include "foundation/log.h"
#include "town/characters/character_view_instance.h"

namespace ember {

void SkinChooser::SetSkin(int skinNdx) {
  // Before the first choice currentSkin is -1, so a call with -1 ends here without a log line.
  if (skinNdx == currentSkin) return;
  if (const std::string refusal = Refusal(skinNdx); !refusal.empty()) {
    Log::Message(fmt::format("{}SkinChooser.SetSkin({}) ABORT", refusal, skinNdx));
    return;
  }
  for (const Ref<Node>& skin : goSkin) {
    if (skin) skin->SetActive(false);
  }
  currentSkin = skinNdx;
  goSkin[skinNdx]->SetActive(true);
  LendParts(*_skinCvi[skinNdx]);
  Log::Message(fmt::format("SkinChooser.SetSkin({}) OK", skinNdx));
}

// Both sizes are tested before either list is indexed. With three skins, 3 gives "skinNdx:3 >=
// skinCvi.Length:3 "; the space at the end separates it from the text SetSkin appends.
std::string SkinChooser::Refusal(int skinNdx) const {
  if (skinNdx < 0) return fmt::format("skinNdx:{} < 0 ", skinNdx);
  if (_skinCvi.empty()) return "skinCvi == null ";
  if (skinNdx >= std::ssize(_skinCvi)) return fmt::format("skinNdx:{} >= skinCvi.Length:{} ", skinNdx, _skinCvi.size());
  if (goSkin.empty()) return "goSkin == null ";
  if (skinNdx >= std::ssize(goSkin)) return fmt::format("skinNdx:{} >= goSkin.Length:{} ", skinNdx, goSkin.size());
  if (!goSkin[skinNdx] || !_skinCvi[skinNdx] || !_cviMain) return fmt::format("skin {} is empty ", skinNdx);
  return {};
}

void SkinChooser::LendParts(const CharacterViewInstance& skin) const {
  CharacterViewInstance& main = *_cviMain;
  // Parts are overwritten even where the skin has none, so none of these stays behind from the
  // previous skin.
  main.Animator = skin.Animator;
  main.SyncRotationTransform = skin.SyncRotationTransform;
  main.Director = skin.Director;
  main.JumpOffAnimation = skin.JumpOffAnimation;
  main.JumpToAnimation = skin.JumpToAnimation;
  main.HandBone = skin.HandBone;
  main.HandBoneLeft = skin.HandBoneLeft;
  main.ThumbBone = skin.ThumbBone;
  main.ThumbBoneLeft = skin.ThumbBoneLeft;
  main.MiddleFingerBone = skin.MiddleFingerBone;
  main.MiddleFingerBoneLeft = skin.MiddleFingerBoneLeft;
  main.HeadBone = skin.HeadBone;
  main.HeadRotationOffset = skin.HeadRotationOffset;
  main.LocalPoints = skin.LocalPoints;
}

void SkinChooser::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("goSkin", goSkin);
  fields("skinName", skinName);
}

void SkinChooser::OnCreate() {
  _cviMain = GetNode().Get<CharacterViewInstance>();
  _skinCvi.clear();
  for (const Ref<Node>& skin : goSkin) {
    // An empty entry gets a null view, which keeps the later indices in step with goSkin.
    _skinCvi.emplace_back(skin ? skin->GetInChildren<CharacterViewInstance>(Among::All) : nullptr);
  }
  currentSkin = -1;
}

}  // namespace ember
