/// What the fuzz targets share. Each target reads one kind of outside bytes as the game does, and ends the run where
/// the game must not go with them: a crash, a hang, an allocation without bound, or a refusal without a clear message.
///
/// A clear refusal is one of the engine's errors, whose message names the data and the place in it, and which the game
/// logs with its type. Any other exception, such as a standard container's range check, is a fault of the reader.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/data/json_mapper.h"

namespace ember::fuzz {

/// The target's seeds, made from the shipped files. With EMBER_FUZZ_SEEDS set to a folder, the target writes them there
/// and ends instead of fuzzing; the build does that for each target, into fuzz_corpus/ of the build tree.
std::vector<std::string> Seeds();

/// The text of a shipped resource, or of a file of the shipped content; empty when it is missing.
std::string ShippedFile(std::string_view path);
std::string ContentFile(std::string_view path);
/// The paths of the shipped resources in `folder`.
std::vector<std::string> ShippedFiles(std::string_view folder);

/// A headless engine with the shipped resources, the game's types and an empty data folder. The first call makes it,
/// and it lasts for the whole run.
void StartEngine();
/// The engine's data folder.
const std::string& DataFolder();

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

/// Runs `read` over one input. Returns false when it ended with an engine error; any other exception is a fault.
bool Reads(const std::function<void()>& read);

/// Reads the record as the game reads a saved file, then writes it and reads that back, which must work: a save that
/// the game accepted and then wrote is lost if it cannot read it the next time.
template <class T>
void ReadAndRoundTrip(std::string_view text, const std::string& source);

/// Ends the run as a fault.
[[noreturn]] void Fault(std::string_view complaint);

/// Counts the warnings and errors that the engine logs while it exists.
class LoggedComplaints final {
 public:
  LoggedComplaints();
  int Count() const { return _count; }

 private:
  int _count = 0;
  Lifetime _listening;
};

template <class T>
void ReadAndRoundTrip(std::string_view text, const std::string& source) {
  T first{};
  if (!Reads([&] { first = FromJson<T>(text, source); })) return;
  const std::string written = ToJson(first);
  if (!Reads([&] { ToJson(FromJson<T>(written, source + ", written again")); })) {
    Fault(source + " does not read back as it was written: " + written.substr(0, 400));
  }
}

}  // namespace ember::fuzz
