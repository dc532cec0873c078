/// Texts by term, in the player's language. Reached as `Service<Localization>()`.
///
/// The languages are listed in "config/languages.json". Each file below "text/" holds the terms of one area:
///
///     {"Local/Play": {"en": "Play", "ru": "Играть"}}
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/run_local.h"
#include "engine/data/fields.h"

namespace ember {

class AssetPack;

struct TextLanguage {
  /// "English".
  std::string name;
  /// "en".
  std::string code;

  void Describe(Fields& fields);
};

/// All terms of one pack, in all languages.
class TextTable final {
 public:
  /// Throws `DataError` for a malformed file or a term that two files define.
  static std::shared_ptr<TextTable> Load(AssetPack& pack);

  /// Null when the term has no text in that language.
  const std::string* Find(std::string_view term, std::string_view languageCode) const;
  void Set(const std::string& term, const std::string& languageCode, std::string text);
  /// Sorted.
  std::vector<std::string> Terms() const;

 private:
  using Translations = std::map<std::string, std::string, std::less<>>;

  std::map<std::string, Translations, std::less<>> _terms;
};

class Localization final {
 public:
  /// Starts in the first language, with the built-in texts.
  Localization();

  const std::vector<TextLanguage>& Languages() const { return _languages; }
  const TextLanguage& Language() const { return _languages[_languageIndex]; }
  int LanguageIndex() const { return _languageIndex; }
  /// Throws for an index outside `Languages`.
  void SetLanguage(int index);

  /// The text in the present language, else in the first one, else null. It is the text as written: what the player
  /// is shown is `TextKey::Text`.
  const std::string* Find(std::string_view term) const;

  /// The game's last touch on every text that it shows, such as the player's name put in for its placeholder. One at a
  /// time; `owner` takes it away again.
  using Filler = std::function<std::string(std::string)>;
  void SetFiller(const void* owner, Filler filler);
  void RemoveFiller(const void* owner);
  /// The text as the player sees it.
  std::string Fill(std::string text) const { return _filler ? _filler(std::move(text)) : text; }

  TextTable& Table() const { return *_table; }
  void SetTable(std::shared_ptr<TextTable> table);

  /// Raised whenever shown texts must be looked up again: for another language, and for another table.
  Event<> languageChanged;

 private:
  std::vector<TextLanguage> _languages;
  int _languageIndex = 0;
  std::shared_ptr<TextTable> _table;
  const void* _fillerOwner = nullptr;
  Filler _filler;
};

/// A field that names a term in full. The check of the shipped data requires its text in every language.
///
/// `Text` is how every text that the game shows is made, whether a template names it or code asks for it.
struct TextKey {
  std::string term;

  explicit operator bool() const { return !term.empty(); }
  bool operator==(const TextKey&) const = default;
  /// Whether the term has a text in some language.
  bool Exists() const;
  /// The text as shown, or the term itself when there is none.
  std::string Text() const;
};

template <>
struct FieldType<TextKey> {
  static void Read(TextKey& key, const Json& json, Reader& reader);
  static Json Write(const TextKey& key) { return key.term; }
};

}  // namespace ember
