/*
 * Loads the game's texts and its list of languages, and finds the text for a term.
 * `TextTable::Load` merges all text files of a pack into one map, from term to language code to
 * text. `Localization` looks in the present language and falls back to the first, and
 * `TextKey::Text` passes the result through the filler. A new language, table or filler raises
 * `languageChanged`, after the change has been made, so listeners already see the new state.
 */
#include "engine/assets/localization.h"

#include "engine/assets/asset_pack.h"
#include "engine/data/field_types.h"

namespace ember {
namespace {

constexpr std::string_view kLanguagesPath = "config/languages.json";
constexpr std::string_view kTextFolder = "text";

void RequireInEveryLanguage(const std::string& term) {
  // Asks the service and its present table, not the table being loaded. It can therefore run only
  // once the service exists, which is why `Load`, called from the constructor of `Localization`,
  // puts it off.
  const Localization& localization = Service<Localization>();
  for (const TextLanguage& language : localization.Languages()) {
    if (!localization.Table().Find(term, language.code)) {
      throw DataError(fmt::format("\"{}\" has no {} text", term, language.name));
    }
  }
}

}  // namespace

void TextLanguage::Describe(Fields& fields) {
  fields("name", name);
  fields("code", code);
}

std::shared_ptr<TextTable> TextTable::Load(AssetPack& pack) {
  auto table = std::make_shared<TextTable>();
  for (const std::string& path : pack.ListFiles(kTextFolder)) {
    // Not through the pack's cache of parsed files, which would keep every text twice.
    const Json json = Json::Parse(pack.ReadFile(path).value_or(""), pack.SourceName(path));
    Reader reader(pack.SourceName(path), Strictness::Strict);
    reader.Within({}, json, [&] {
      for (const Json::Member& member : json.AsObject()) {
        reader.Within(member.key, member.value, [&] {
          // All files share one map, so a term that an earlier file defined is not new here.
          const auto [entry, isNew] = table->_terms.try_emplace(member.key);
          if (!isNew) throw DataError("another file defines this term too");
          ReadValue(entry->second, member.value, reader);
          // The term is copied because `json` is gone by the time the check runs.
          reader.CheckLaterIfShipped([term = member.key] { RequireInEveryLanguage(term); });
        });
      }
    });
  }
  return table;
}

const std::string* TextTable::Find(std::string_view term, std::string_view languageCode) const {
  const auto translations = _terms.find(term);
  if (translations == _terms.end()) return nullptr;
  const auto text = translations->second.find(languageCode);
  // Points into the table, so it is good only while the table and this entry last. An empty text
  // counts as found.
  return text == translations->second.end() ? nullptr : &text->second;
}

void TextTable::Set(const std::string& term, const std::string& languageCode, std::string text) {
  _terms[term][languageCode] = std::move(text);
}

std::vector<std::string> TextTable::Terms() const {
  std::vector<std::string> terms;
  terms.reserve(_terms.size());
  for (const auto& entry : _terms) terms.push_back(entry.first);
  return terms;
}

Localization::Localization() : _table(TextTable::Load(BuiltInAssets())) {
  const Json& json = BuiltInAssets().ReadJson(kLanguagesPath);
  Reader reader(std::string(kLanguagesPath), Strictness::Strict);
  reader.Within({}, json, [&] {
    ReadValue(_languages, json, reader);
    // `Language` and the fallback in `Find` take the first entry without a check.
    if (_languages.empty()) throw DataError("there must be at least one language");
  });
}

void Localization::SetLanguage(int index) {
  if (index < 0 || index >= std::ssize(_languages)) throw MissingError(fmt::format("There is no language {}", index));
  // Choosing the language that is already set raises nothing: going from 0 to 1 does, from 1 to 1
  // does not.
  if (std::exchange(_languageIndex, index) != index) languageChanged.Raise();
}

const std::string* Localization::Find(std::string_view term) const {
  const std::string* text = _table->Find(term, Language().code);
  // With English first and Russian set, a term that has only English text gives the English one.
  return text ? text : _table->Find(term, _languages.front().code);
}

void Localization::SetTable(std::shared_ptr<TextTable> table) {
  // Must not be null, as lookups follow it unchecked. Texts found earlier point into the old
  // table, which is freed here if nothing else holds it.
  _table = std::move(table);
  languageChanged.Raise();
}

void Localization::SetFiller(const void* owner, Filler filler) {
  // Replaces any earlier filler, whoever set it. The owner is only ever compared, never followed.
  _fillerOwner = owner;
  _filler = std::move(filler);
  languageChanged.Raise();
}

void Localization::RemoveFiller(const void* owner) {
  // An owner whose filler has since been replaced must not take away its successor's.
  if (owner != _fillerOwner) return;
  _fillerOwner = nullptr;
  _filler = nullptr;
}

bool TextKey::Exists() const { return Service<Localization>().Find(term) != nullptr; }

std::string TextKey::Text() const {
  const Localization& texts = Service<Localization>();
  const std::string* text = texts.Find(term);
  // A term without text is shown as itself, and goes through the filler as well.
  return texts.Fill(text ? *text : term);
}

void FieldType<TextKey>::Read(TextKey& key, const Json& json, Reader& reader) {
  key.term = json.IsNull() ? "" : json.AsString();
  // An empty key is allowed and names no text, so there is nothing to check.
  if (key) reader.CheckLaterIfShipped([term = key.term] { RequireInEveryLanguage(term); });
}

}  // namespace ember
