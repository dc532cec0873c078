/// The one page of the comics player, laid out anew for each phrase: the portraits, their names and backgrounds, and
/// the phrase typed out letter by letter.
#pragma once

#include <vector>

#include "engine/animation/key_curve.h"
#include "engine/assets/asset_ref.h"
#include "engine/graphics/sprite_ref.h"
#include "foundation/injectable_behavour.h"

namespace ember {

class CanvasGroup;
class Node;
class TimelineAsset;
class TimelineDirector;
class UiImage;
class UiText;
struct ComicsPhraseDescription;

class ComicsPage final : public InjectableBehavour {
 public:
  Ref<TimelineDirector> Director;
  AssetRef<TimelineAsset> Show;
  AssetRef<TimelineAsset> Hide;

  /// The silent side is drawn smaller.
  float OtherCharacterScale = 0.7f;
  float OtherBackgroundScale = 0.85f;
  float AnimationTime = 0.5f;
  KeyCurve ScaleCurve;
  /// Seconds for each character of the phrase.
  float SymbolTypeTime = 0.04f;

  Ref<UiImage> Icon1;
  Ref<UiImage> Icon2;
  Ref<CanvasGroup> IconCanvasGroup;
  Ref<UiImage> BackgroundImage1;
  Ref<UiImage> BackgroundImage2;
  Ref<UiImage> BackgroundImageFullScreen;
  Ref<Node> BottomLine;
  Ref<CanvasGroup> BackgroundCanvasGroup;

  Ref<UiText> Phrase;
  Ref<UiText> LeftCharacterName;
  Ref<UiText> RightCharacterName;
  Ref<Node> LeftNameGO;
  Ref<Node> RightNameGO;
  Ref<UiImage> LeftNameGOImage;
  Ref<UiImage> RightNameGOImage;
  SpriteRef titleSpriteFocus;
  SpriteRef titleSpriteNoFocus;
  Ref<Node> LeftArrow;
  Ref<Node> RightArrow;

  std::vector<Ref<Node>> MonoEnableObjects;
  std::vector<Ref<Node>> FullEnableObjects;

  /// Lays the page out for one phrase. The first page of a comic fades its pictures in and starts with its text
  /// unseen, for the page's show timeline to bring in.
  void Set(const ComicsPhraseDescription& phrase, bool isFirstPage);
  /// Shows the whole phrase at once.
  void StopText();
  /// Has the pages of the phrase's portraits and pictures brought in ahead, while an earlier page is read, so that
  /// turning to it does not wait for them.
  void Foresee(const ComicsPhraseDescription& phrase);

  void Describe(Fields& fields) override;

 private:
  void SetMonologue(const ComicsPhraseDescription& phrase);
  void SetDialogue(const ComicsPhraseDescription& phrase);
  void SetFocus(bool isLeft);
  void TypeText(const std::string& text);

  /// The whole text being typed, and how much of it shows.
  std::string _fullText;
};

}  // namespace ember
