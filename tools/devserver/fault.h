/// The ways in which the development server can be told to misbehave, and the table that says where it does.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ember::devserver {

enum class FaultKind {
  /// No answer, until the client gives up or the faults are cleared.
  Silence,
  /// A successful answer whose bytes mean nothing.
  Garbage,
  /// The call fails with `Fault::code`: an HTTP status, or a gRPC status code.
  ErrorStatus,
  /// The answer stops halfway.
  Truncated,
  /// The connection or the call ends before anything is answered.
  Dropped,
  /// Game protocol only: a well-formed reply that reports the error `Fault::code`.
  Refusal,
  /// Game protocol only: a well-formed reply that says `no_error` and has no body.
  Hollow,
};

struct Fault {
  static constexpr int kAlways = -1;

  FaultKind kind = FaultKind::Silence;
  /// 0 picks a typical one.
  int code = 0;
  /// How many requests it strikes before it is spent.
  int times = kAlways;
};

/// What `FaultKind::Garbage` answers with: neither JSON, nor an archive, nor a message.
inline constexpr std::string_view kGarbage = "\xFF\xFF{<not what you asked for\x07\xFF";

/// Reads "silence", "garbage", "status", "truncated", "dropped", "refusal" or "hollow", with an optional ":CODE".
std::optional<Fault> ParseFault(std::string_view text);

/// In `pattern`, "*" stands for any text.
bool Matches(const std::string& pattern, const std::string& name);

/// Faults by the name of a request. It has no lock of its own.
class FaultTable final {
 public:
  /// Of several patterns that match, the latest strikes.
  void Add(std::string pattern, Fault fault);
  void Clear();

  /// The fault that strikes a request of this name, if any.
  std::optional<Fault> Take(const std::string& name);
  /// Grows with every `Clear`, which is how a silenced request learns that it may go on.
  int TimesCleared() const { return _timesCleared; }

 private:
  struct Entry {
    std::string pattern;
    Fault fault;
  };

  std::vector<Entry> _entries;
  int _timesCleared = 0;
};

}  // namespace ember::devserver
