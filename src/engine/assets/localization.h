/// Texts by term, in the player's language. Reached as `Service<Localization>()`.
///
/// The languages are listed in "config/languages.json". Each file below "text/" holds the terms of one area:
///
///     {"Local/Play": {"en": "Play", "ru": "Играть"}}
#pragma once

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

  /// The text in the present language, else in the first one, else null.
  const std::string* Find(std::string_view term) const;

  TextTable& Table() const { return *_table; }
  void SetTable(std::shared_ptr<TextTable> table);

  /// Raised whenever shown texts must be looked up again: for another language, and for another table.
  Event<> languageChanged;

 private:
  std::vector<TextLanguage> _languages;
  int _languageIndex = 0;
  std::shared_ptr<TextTable> _table;
};

/// A field that names a term in full. The check of the shipped data requires its text in every language.
struct TextKey {
  std::string term;

  explicit operator bool() const { return !term.empty(); }
  bool operator==(const TextKey&) const = default;
  /// The text, or the term itself when there is none.
  const std::string& Text() const;
};

template <>
struct FieldType<TextKey> {
  static void Read(TextKey& key, const Json& json, Reader& reader);
  static Json Write(const TextKey& key) { return key.term; }
};

}  // namespace ember
