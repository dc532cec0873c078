/// The diary of the network layer. Entries go to the engine log, and the latest are kept as one text for the developer
/// tools. Put a message into an entry only through `MaskedText`.
#pragma once

#include <cstddef>
#include <string>

#include "engine/core/run_local.h"

namespace ember {

class ServerLog final {
 public:
  /// The kept text never has more bytes than this; the oldest make room.
  static constexpr std::size_t kMaxLength = 500'000;

  /// Cleared by every kept entry; set by whoever has shown the text.
  static inline RunLocal<bool> debugDumped;

  /// With `onlyLog` the entry is not kept. Once the session manager exists any thread may call this; the entries of
  /// other threads appear in the next frame.
  static void SetMessage(std::string text, bool onlyLog = false);

  static const std::string& getLog();
};

}  // namespace ember
