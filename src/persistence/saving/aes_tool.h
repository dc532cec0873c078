/// Encrypts the saved resources: AES-256 in CBC mode, as one line of Base64. Every encryption makes a new key and
/// initialization vector, and keeps them in the preferences.
///
/// A file and its key cannot be replaced in one step. `WriteFile` therefore stores the pair that opens the present file
/// beside the new pair, and `ReadFile` tries both: wherever a write is cut off, the old text or the new can be read.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ember {

class AESTool final {
 public:
  /// Throws `EngineError` for an empty text.
  static std::string Encrypt(std::string_view plainText);
  /// Uses the latest pair. Without one the result is false, and `plainText` is the text as it came. Throws `DataError`
  /// for an empty text, and for one that cannot be decrypted.
  static bool TryDecrypt(std::string_view cipherText, std::string& plainText);

  /// Throws `FileError` when the pair or the file cannot be written. There is only one pair, so only one such file.
  static void WriteFile(const std::string& path, std::string_view json);
  /// The JSON in a file, which is in the clear if it was never encrypted; nothing when there is no file. Throws
  /// `FileError` or `DataError` when it cannot be read.
  static std::optional<std::string> ReadFile(const std::string& path);
  /// Moves a file that cannot be read out of the way of the next write, and keeps its key for whoever tries to mend it.
  static void SetFileAside(const std::string& path);
};

}  // namespace ember
