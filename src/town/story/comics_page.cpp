/*
 * Lays out one reused page for each phrase of a comic and types its text. `Set` picks the
 * monologue or dialogue layout, which fills in portraits, names and backgrounds, and then starts
 * the typing; `StopText` cuts that short. Since the same widgets serve every phrase, each layout
 * has to undo what the other may have left: visibility, sprites and scale tweens still running.
 * `Foresee` follows the same choice of sprites ahead of time without touching the widgets.
 */
#include "town/story/comics_page.h"

#include "ecs/contexts.h"
#include "engine/animation/timelines/timeline_director.h"
#include "engine/animation/tweens/tweens.h"
#include "engine/data/field_types.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_fields.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/ui_image.h"
#include "engine/widgets/ui_text.h"
#include "foundation/registries/sprite_manager_wrapper.h"
#include "foundation/text/localization_wrapper.h"
#include "town/characters/character_description_collection.h"
#include "town/story/comics_description.h"

namespace ember {
namespace {

// Tells a real sprite id from the two ways of saying none, so that a background without a picture
// is hidden instead of being given an error sprite.
bool HasSprite(const std::string& spriteId) { return !spriteId.empty() && spriteId != SpriteManagerWrapper::ErrorID; }

void SetShown(const Ref<Node>& node, bool isShown) {
  if (node) node->SetActive(isShown);
}

template <class T>
void SetShown(const Ref<T>& part, bool isShown) {
  if (part) part->GetNode().SetActive(isShown);
}

// The first pair with the exact emotion name wins; an unknown emotion gives an empty id.
std::string EmotionSprite(const CharacterDescription& character, const std::string& emotion) {
  for (const EmotionSpritePair& pair : character.Emotions) {
    if (pair.Emotion == emotion) return pair.Sprite;
  }
  return {};
}

}  // namespace

void ComicsPage::Describe(Fields& fields) {
  InjectableBehavour::Describe(fields);
  fields("Director", Director);
  fields("Show", Show);
  fields("Hide", Hide);
  fields("OtherCharacterScale", OtherCharacterScale);
  fields("OtherBackgroundScale", OtherBackgroundScale);
  fields("AnimationTime", AnimationTime);
  fields("ScaleCurve", ScaleCurve);
  fields("SymbolTypeTime", SymbolTypeTime);
  fields("Icon1", Icon1);
  fields("Icon2", Icon2);
  fields("IconCanvasGroup", IconCanvasGroup);
  fields("BackgroundImage1", BackgroundImage1);
  fields("BackgroundImage2", BackgroundImage2);
  fields("BackgroundImageFullScreen", BackgroundImageFullScreen);
  fields("BottomLine", BottomLine);
  fields("BackgroundCanvasGroup", BackgroundCanvasGroup);
  fields("Phrase", Phrase);
  fields("LeftCharacterName", LeftCharacterName);
  fields("RightCharacterName", RightCharacterName);
  fields("LeftNameGO", LeftNameGO);
  fields("RightNameGO", RightNameGO);
  fields("LeftNameGOImage", LeftNameGOImage);
  fields("RightNameGOImage", RightNameGOImage);
  fields("titleSpriteFocus", titleSpriteFocus);
  fields("titleSpriteNoFocus", titleSpriteNoFocus);
  fields("LeftArrow", LeftArrow);
  fields("RightArrow", RightArrow);
  fields("MonoEnableObjects", MonoEnableObjects);
  fields("FullEnableObjects", FullEnableObjects);
  // Offers `StopText` by name as an action, so that scene data can call it.
  fields.Action("StopText", this, &ComicsPage::StopText);
}

void ComicsPage::Set(const ComicsPhraseDescription& phrase, bool isFirstPage) {
  // Hidden first because only a monologue with a background turns it on again; a dialogue does not
  // touch it.
  SetShown(BottomLine, false);
  if (phrase.ComicsPhraseType == ComicsPhraseType::Monologue) {
    SetMonologue(phrase);
  } else {
    SetDialogue(phrase);
  }

  // The typing of the previous phrase has to end before the new one starts. Its closing step makes
  // all characters visible, and coming later it would reveal the new phrase at once.
  Tweens::Complete(*Phrase);
  TypeText(_contexts->Localization()->GetText(phrase.PhraseId));

  for (const Ref<CanvasGroup>& group : {IconCanvasGroup, BackgroundCanvasGroup}) {
    if (!group) continue;
    if (isFirstPage) {
      // Only the first page fades in. Later pages set the alpha outright, as the pictures are
      // already on screen and should not blink at each turn.
      Tweens::Fade(*group, 1, AnimationTime);
    } else {
      group->alpha = 1;
    }
  }
  // The page's show timeline brings the text in.
  if (isFirstPage) Phrase->color.a = 0;
}

void ComicsPage::SetMonologue(const ComicsPhraseDescription& phrase) {
  const auto speaker = _contexts->CharacterDescriptionCollection().ById(phrase.LeftCharacter);
  Icon1->sprite = _contexts->SpriteManager().ById(EmotionSprite(*speaker, phrase.LeftCharacterEmotion));
  LeftCharacterName->text = _contexts->Localization()->GetText(speaker->Name);

  SetShown(BackgroundImage1, false);
  SetShown(BackgroundImage2, false);
  const bool hasBackground = HasSprite(phrase.LeftBackgroundSprite);
  // The sprite is assigned only when there is one; otherwise the image keeps its old sprite and is
  // hidden by the next line.
  if (hasBackground) BackgroundImageFullScreen->sprite = _contexts->SpriteManager().ById(phrase.LeftBackgroundSprite);
  SetShown(BackgroundImageFullScreen, hasBackground);
  SetShown(BottomLine, hasBackground);

  SetShown(LeftNameGO, !speaker->Name.empty());
  // A monologue has its speaker on the left, so the left side takes the focus and its arrow.
  SetFocus(true);
  SetShown(RightNameGO, false);
  SetShown(Icon1, true);
  for (const Ref<Node>& node : MonoEnableObjects) SetShown(node, true);
  for (const Ref<Node>& node : FullEnableObjects) SetShown(node, false);

  // A dialogue just before may still be shrinking this portrait towards 0.7. Without the kill,
  // that tween would go on and overwrite the full scale set below.
  Tweens::Kill(Icon1->GetNode());
  Icon1->GetNode().SetLocalScale(1);
  SetShown(Icon2, false);
}

void ComicsPage::SetDialogue(const ComicsPhraseDescription& phrase) {
  const CharacterDescriptionCollection& cast = _contexts->CharacterDescriptionCollection();
  const auto left = cast.ById(phrase.LeftCharacter);
  const auto right = cast.ById(phrase.RightCharacter);
  SpriteManagerWrapper& sprites = _contexts->SpriteManager();
  const LocalizationWrapper& texts = *_contexts->Localization();

  // The two lists are switched before the single parts, so in a dialogue the calls below have the
  // last word on a node that is also in a list.
  for (const Ref<Node>& node : MonoEnableObjects) SetShown(node, false);
  for (const Ref<Node>& node : FullEnableObjects) SetShown(node, true);
  SetShown(BackgroundImageFullScreen, false);

  SetShown(Icon1, true);
  SetShown(Icon2, true);
  // A character without a name gets no name plate, though the portrait is still shown.
  SetShown(LeftNameGO, !left->Name.empty());
  SetShown(RightNameGO, !right->Name.empty());
  Icon1->sprite = sprites.ById(EmotionSprite(*left, phrase.LeftCharacterEmotion));
  Icon2->sprite = sprites.ById(EmotionSprite(*right, phrase.RightCharacterEmotion));
  LeftCharacterName->text = texts.GetText(left->Name);
  RightCharacterName->text = texts.GetText(right->Name);

  // Each side decides on its own, so a dialogue may have a picture behind one speaker and none
  // behind the other.
  const auto setBackground = [&sprites](const Ref<UiImage>& image, const std::string& spriteId) {
    const bool isShown = HasSprite(spriteId);
    if (isShown) image->sprite = sprites.ById(spriteId);
    SetShown(image, isShown);
  };
  setBackground(BackgroundImage1, phrase.LeftBackgroundSprite);
  setBackground(BackgroundImage2, phrase.RightBackgroundSprite);

  // The speaker is drawn whole, the listener smaller; the right portrait always faces left.
  const bool isLeft = phrase.ComicsPhraseType == ComicsPhraseType::LeftDialogue;
  SetFocus(isLeft);
  const float leftIcon = isLeft ? 1 : OtherCharacterScale;
  const float leftBackground = isLeft ? 1 : OtherBackgroundScale;
  const float rightIcon = isLeft ? OtherCharacterScale : 1;
  const float rightBackground = isLeft ? OtherBackgroundScale : 1;
  // The old tween is killed first so that two do not pull at the same node. The new one starts
  // from the current scale, which makes a change of speaker grow one side while the other shrinks.
  const auto scaleTo = [this](Node& node, Vec3 scale) {
    Tweens::Kill(node);
    Tweens::Scale(node, scale, AnimationTime).Eased(ScaleCurve);
  };
  scaleTo(Icon1->GetNode(), Vec3(leftIcon));
  scaleTo(BackgroundImage1->GetNode(), Vec3(leftBackground));
  // The negative x mirrors the portrait. With the default scales, a left dialogue ends at 1 for
  // the left portrait and (-0.7, 0.7, 0.7) for the right; a right dialogue ends at 0.7 and (-1, 1,
  // 1).
  scaleTo(Icon2->GetNode(), Vec3(-rightIcon, rightIcon, rightIcon));
  // Backgrounds are scaled without mirroring: the listener's goes to 0.85 by default.
  scaleTo(BackgroundImage2->GetNode(), Vec3(rightBackground));
}

// The arrow and the focused plate go to the side that talks, and the other side gets the plain
// plate. Plate images are optional.
void ComicsPage::SetFocus(bool isLeft) {
  SetShown(LeftArrow, isLeft);
  SetShown(RightArrow, !isLeft);
  if (LeftNameGOImage) LeftNameGOImage->sprite = isLeft ? titleSpriteFocus : titleSpriteNoFocus;
  if (RightNameGOImage) RightNameGOImage->sprite = isLeft ? titleSpriteNoFocus : titleSpriteFocus;
}

void ComicsPage::TypeText(const std::string& text) {
  Phrase->text = text;
  Phrase->visibleCharacters = 0;
  // Counted after the text is set, so that it is the new phrase that is measured.
  const int count = Phrase->CharacterCount();
  const Ref<UiText> label = Phrase;
  // The time grows with the length, which keeps the pace even: at the default 0.04 seconds, 50
  // characters take 2 seconds. The cast rounds down, so a letter appears only once its full share
  // of time has passed.
  Tweens::Between<float>(*Phrase, 0, static_cast<float>(count), SymbolTypeTime * static_cast<float>(count),
                         [label](float shown) { label->visibleCharacters = static_cast<int>(shown); })
      .Eased(Ease::Linear)
      .WhenDone(this, [label] { label->visibleCharacters = TextBlock::kAllCharacters; });
}

void ComicsPage::Foresee(const ComicsPhraseDescription& phrase) {
  SpriteManagerWrapper& sprites = _contexts->SpriteManager();
  const CharacterDescriptionCollection& cast = _contexts->CharacterDescriptionCollection();
  const bool isMonologue = phrase.ComicsPhraseType == ComicsPhraseType::Monologue;
  const auto foresee = [&sprites](const std::string& spriteId, bool needsItsSize) {
    // Ids the registry does not know are skipped here, so looking ahead asks for nothing that
    // cannot be found.
    if (HasSprite(spriteId) && sprites.HasId(spriteId)) sprites.ById(spriteId).Foresee(needsItsSize);
  };
  const auto foreseePortrait = [&](const std::string& characterId, const std::string& emotion) {
    // Only those known by their exact id: the page itself warns of the others when it shows them.
    if (cast.HasId(characterId)) foresee(EmotionSprite(*cast.ById(characterId), emotion), true);
  };
  for (const SpriteRef& plate : {titleSpriteFocus, titleSpriteNoFocus}) plate.Foresee();
  // Portraits are drawn at about their size; the pictures are not drawn small enough for copies to serve.
  foreseePortrait(phrase.LeftCharacter, phrase.LeftCharacterEmotion);
  foresee(phrase.LeftBackgroundSprite, false);
  // A monologue shows nothing of the right side, so whatever the phrase names there is not
  // fetched.
  if (isMonologue) return;
  foreseePortrait(phrase.RightCharacter, phrase.RightCharacterEmotion);
  foresee(phrase.RightBackgroundSprite, false);
}

void ComicsPage::StopText() {
  // Completing the tween runs its closing step, which makes every character visible.
  if (Phrase) Tweens::Complete(*Phrase);
}

}  // namespace ember
