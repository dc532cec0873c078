/// A comic as the story authors it: a row of phrases, each one page with one or two portraits.
#pragma once

#include <string>
#include <vector>

#include "engine/data/fields.h"

namespace ember {

enum class ComicsPhraseType {
  /// One speaker, on the left, with an optional picture behind the whole page.
  Monologue = 0,
  /// Two speakers; the left one talks.
  LeftDialogue = 1,
  /// Two speakers; the right one talks.
  RightDialogue = 2,
};

struct ComicsPhraseDescription {
  ember::ComicsPhraseType ComicsPhraseType = ember::ComicsPhraseType::Monologue;
  /// The key of the phrase's text.
  std::string PhraseId;
  /// Characters by id, and their emotions by name.
  std::string LeftCharacter;
  std::string RightCharacter;
  std::string LeftCharacterEmotion;
  std::string RightCharacterEmotion;
  /// Kept for the authors; the player does not read them.
  std::string LeftBallon;
  std::string RightBallon;
  /// Sprite ids; empty, or the sprite registry's error id, for none.
  std::string LeftBackgroundSprite;
  std::string RightBackgroundSprite;
  /// Raised when the page is left, or when the comic is skipped; empty for none.
  std::string EventOnFinish;

  void Describe(Fields& fields);
};

struct ComicsDescription {
  std::vector<ComicsPhraseDescription> Phrases;

  bool IsEmpty() const { return Phrases.empty(); }

  void Describe(Fields& fields);
};

}  // namespace ember
