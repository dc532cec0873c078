/// Small values that stay on this device, reached as `Prefs()`. Every change is written through to one file.
///
/// A value is an integer, a 32-bit float or a text; asking for another kind gives the fallback. A write that fails is
/// logged, the value holds for this run, and the next change or `Save` tries again.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace ember {

class Preferences final {
 public:
  /// Reads the file. One that cannot be read is set aside and logged.
  Preferences();

  bool HasKey(std::string_view key) const { return _values.contains(key); }
  int GetInt(std::string_view key, int fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0) const;
  std::string GetString(std::string_view key, std::string fallback = {}) const;
  /// A value of any kind, written out; empty when there is none.
  std::string GetAsText(std::string_view key) const;

  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string value);
  void DeleteKey(std::string_view key);
  void DeleteAll();

  /// Makes several changes with one write, so that the file gets all of them or none.
  void ChangeTogether(const std::function<void()>& change);

  /// For callers that must know: throws `FileError` unless every change has reached the file.
  void Save();

 private:
  using Value = std::variant<int, float, std::string>;

  template <class T>
  T Get(std::string_view key, T fallback) const;
  void Set(std::string_view key, Value value);
  void Load();
  void NoteChange();
  void TrySave();

  std::string _path;
  std::map<std::string, Value, std::less<>> _values;
  bool _hasUnsavedChanges = false;
  bool _isGathering = false;
};

Preferences& Prefs();

}  // namespace ember
