/*
 * Encrypts JSON files with AES-256 in CBC mode, under a fresh key and IV for each write, and keeps
 * the keys in the preferences. Because keys and file are stored separately, a write can stop
 * between them; the previous pair is therefore kept beside the latest, and reading tries both. A
 * pair counts as the right one only if the result parses as JSON. `WriteFile` first finds the pair
 * of the file in place, then stores the keys, and replaces the file last.
 */
#include "persistence/saving/aes_tool.h"

#include <memory>
#include <vector>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include "engine/assets/preferences.h"
#include "engine/core/error.h"
#include "engine/core/run_local.h"
#include "engine/core/strings.h"
#include "engine/data/json.h"
#include "engine/engine.h"
#include "platform/file_system.h"
#include "platform/platform.h"

namespace ember {
namespace {

constexpr std::size_t kKeySize = 32;
// Also the size of the IV in CBC mode.
constexpr std::size_t kBlockSize = 16;

const unsigned char* Bytes(std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); }
unsigned char* Bytes(std::string& text) { return reinterpret_cast<unsigned char*>(text.data()); }
int SizeOf(std::string_view text) { return static_cast<int>(text.size()); }

std::string ToBase64(std::string_view bytes) {
  // Four characters for every three bytes begun, plus the terminating zero that `EVP_EncodeBlock`
  // writes: 32 bytes need 44 + 1.
  std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
  text.resize(EVP_EncodeBlock(Bytes(text), Bytes(bytes), SizeOf(bytes)));
  return text;
}

std::optional<std::string> FromBase64(std::string_view text) {
  text = Trim(text);
  std::string bytes(text.size(), '\0');
  // Every four characters yield three bytes, padding included: the 44 characters of a 32-byte key
  // give 33, and the one "=" then takes off the last.
  const int size = EVP_DecodeBlock(Bytes(bytes), Bytes(text), SizeOf(text));
  // Malformed text gives -1 and empty text gives 0.
  if (size <= 0) return std::nullopt;
  // The padding comes out as bytes of its own.
  bytes.resize(size - text.ends_with("=") - text.ends_with("=="));
  return bytes;
}

std::string RandomBytes(std::size_t count) {
  std::string bytes(count, '\0');
  if (RAND_bytes(Bytes(bytes), SizeOf(bytes)) != 1) throw EngineError("There is no randomness to make a key from");
  return bytes;
}

// The values are those of the `enc` argument of `EVP_CipherInit_ex`.
enum class Direction { Decrypt = 0, Encrypt = 1 };

/// Both halves in Base64. The empty pair stands for a text in the clear.
struct KeyPair {
  std::string key;
  std::string iv;

  bool IsEmpty() const { return key.empty() && iv.empty(); }

  std::optional<std::string> Apply(Direction direction, std::string_view input) const {
    const std::string keyBytes = FromBase64(key).value_or("");
    const std::string ivBytes = FromBase64(iv).value_or("");
    // OpenSSL reads 32 and 16 bytes whatever the strings hold, so the sizes are checked first. A
    // half that failed to decode is empty here and is turned away too.
    if (keyBytes.size() != kKeySize || ivBytes.size() != kBlockSize) return std::nullopt;

    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> cipher(EVP_CIPHER_CTX_new(),
                                                                                 EVP_CIPHER_CTX_free);
    // Padding adds 1 to 16 bytes, so one extra block is enough: 32 bytes of input become 48.
    std::string output(input.size() + kBlockSize, '\0');
    int bodySize = 0;
    int tailSize = 0;
    const bool isDone = cipher &&
                        EVP_CipherInit_ex(cipher.get(), EVP_aes_256_cbc(), nullptr, Bytes(keyBytes), Bytes(ivBytes),
                                          static_cast<int>(direction)) &&
                        EVP_CipherUpdate(cipher.get(), Bytes(output), &bodySize, Bytes(input), SizeOf(input)) &&
                        EVP_CipherFinal_ex(cipher.get(), Bytes(output) + bodySize, &tailSize);
    // When decrypting, the final step also fails on wrong padding, which is how most wrong keys
    // show themselves.
    if (!isDone) return std::nullopt;
    output.resize(bodySize + tailSize);
    return output;
  }

  std::optional<std::string> Decrypt(std::string_view cipherText) const {
    const std::optional<std::string> bytes = FromBase64(cipherText);
    return bytes ? Apply(Direction::Decrypt, *bytes) : std::nullopt;
  }
};

/// The two preferences that hold a pair.
struct KeySlot {
  const char* keyName;
  const char* ivName;

  // A stored empty pair counts as filled. In the previous slot this means that the file was in the
  // clear, whereas a cleared slot means there is no pair to try.
  bool IsFilled() const { return Prefs().HasKey(keyName); }
  KeyPair Read() const { return {Prefs().GetString(keyName), Prefs().GetString(ivName)}; }

  void Write(const KeyPair& pair) const {
    Prefs().ChangeTogether([&] {
      Prefs().SetString(keyName, pair.key);
      Prefs().SetString(ivName, pair.iv);
    });
  }

  void Clear() const {
    Prefs().DeleteKey(keyName);
    Prefs().DeleteKey(ivName);
  }
};

constexpr KeySlot kLatest{"aes_key", "aes_IV"};
constexpr KeySlot kPrevious{"aes_key_previous", "aes_IV_previous"};
constexpr KeySlot kSetAside{"aes_key_unreadable", "aes_IV_unreadable"};

bool IsJson(std::string_view text) {
  try {
    Json::Parse(text);
    return true;
  } catch (const DataError&) {
    return false;
  }
}

struct OpenedText {
  KeyPair pair;
  std::string json;
};

// Tries the latest pair, then the previous one, which is needed when the keys were saved but the
// file was not replaced. With an empty pair the text is taken as it is.
std::optional<OpenedText> OpenWithStoredPairs(const std::string& text) {
  std::vector<KeyPair> pairs{kLatest.Read()};
  if (kPrevious.IsFilled()) pairs.push_back(kPrevious.Read());
  for (const KeyPair& pair : pairs) {
    const std::optional<std::string> plain = pair.IsEmpty() ? text : pair.Decrypt(text);
    // One wrong key in 256 gets past the padding.
    if (plain && IsJson(*plain)) return OpenedText{pair, *plain};
  }
  return std::nullopt;
}

FileSystem& Files() { return CurrentPlatform().GetFiles(); }

/// The text that this run last wrote, and its pair. A file that still holds it, while that pair is still the latest,
/// is known to open with it: saving again need not decrypt and parse the file to learn so.
struct WrittenText {
  std::string path;
  std::string cipherText;
  KeyPair pair;
};

RunLocal<std::optional<WrittenText>> lastWritten;

/// The pair that opens the text now in a file, if any does.
std::optional<KeyPair> PairOfPresent(const std::string& path, const std::string& present) {
  const std::optional<WrittenText>& written = *lastWritten;
  if (written && written->path == path && written->cipherText == present) {
    // `Encrypt` replaces the latest pair for any caller, so the remembered pair counts only while
    // it is still the stored one.
    const KeyPair latest = kLatest.Read();
    if (latest.key == written->pair.key && latest.iv == written->pair.iv) return latest;
  }
  std::optional<OpenedText> opened = OpenWithStoredPairs(present);
  return opened ? std::optional(std::move(opened->pair)) : std::nullopt;
}

}  // namespace

std::string AESTool::Encrypt(std::string_view plainText) {
  if (plainText.empty()) throw EngineError("plainText is empty");
  const KeyPair pair{ToBase64(RandomBytes(kKeySize)), ToBase64(RandomBytes(kBlockSize))};
  const std::optional<std::string> bytes = pair.Apply(Direction::Encrypt, plainText);
  if (!bytes) throw EngineError("The text could not be encrypted");
  // Stored only after the encryption succeeded, so a failure leaves the old pair in place. From
  // here on, text from an earlier call no longer opens with the latest pair.
  kLatest.Write(pair);
  return ToBase64(*bytes);
}

// Returns false and hands the text back unchanged when no key was ever stored. It uses the latest
// pair alone and does not check for JSON.
bool AESTool::TryDecrypt(std::string_view cipherText, std::string& plainText) {
  if (!kLatest.IsFilled()) {
    plainText = cipherText;
    return false;
  }
  if (cipherText.empty()) throw DataError("cipherText is empty");
  std::optional<std::string> decrypted = kLatest.Read().Decrypt(cipherText);
  if (!decrypted) throw DataError("The text is damaged, or was encrypted with another key");
  plainText = std::move(*decrypted);
  return true;
}

// Say the file opens with pair A. The write stores A as previous and a new B as latest; if
// replacing the file then fails, A still opens it. The next write finds A again, keeps it as
// previous, and B gives way to C.
void AESTool::WriteFile(const std::string& path, std::string_view json) {
  // Only the file can tell which pair is its own: the last write may have failed before or after replacing it.
  const std::optional<std::string> present = Files().Read(path);
  const std::optional<KeyPair> presentPair = present ? PairOfPresent(path, *present) : std::nullopt;

  std::string cipherText;
  Prefs().ChangeTogether([&] {
    presentPair ? kPrevious.Write(*presentPair) : kPrevious.Clear();
    cipherText = Encrypt(json);
  });
  // The keys must be saved before the file is replaced, or an interruption could leave a file
  // whose key was never stored.
  Prefs().Save();
  *lastWritten = std::nullopt;
  Files().Write(path, cipherText);
  *lastWritten = WrittenText{path, std::move(cipherText), kLatest.Read()};
}

// An absent file gives nothing, while one that no stored pair opens throws, so callers can tell
// the two apart.
std::optional<std::string> AESTool::ReadFile(const std::string& path) {
  const std::optional<std::string> text = Files().Read(path);
  if (!text) return std::nullopt;
  std::optional<OpenedText> opened = OpenWithStoredPairs(*text);
  if (!opened) throw DataError(path + ": it is damaged, or was encrypted with another key");
  return std::move(opened->json);
}

void AESTool::SetFileAside(const std::string& path) {
  kSetAside.Write(kLatest.Read());
  // Saved before the rename, so the renamed file does not end up without its stored pair.
  Prefs().Save();
  Files().Rename(path, path + ".unreadable");
}

}  // namespace ember
