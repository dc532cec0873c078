/// Starts the game again from a stored chapter, or afresh for the first chapter.
///
/// The stored chapter is read whole before anything is wiped: a chapter that is missing or cannot be read leaves the
/// saves, the preferences and the running game as they were. Chapter and day must be digits, so that what is typed
/// can only ever name a resource of the stored chapters' folder; the first chapter needs no day.
#pragma once

#include <string_view>

namespace ember {

class Contexts;

class ChapterReset final {
 public:
  /// The chapter that means the story's beginning: a plain new game.
  static constexpr std::string_view kFirstChapter = "1";

  enum class Outcome {
    /// Chapter or day is not digits; nothing changed.
    Refused,
    /// No stored chapter of that name can be read; nothing changed.
    Missing,
    /// Saves and preferences are wiped.
    Afresh,
    /// Saves and preferences are wiped and the stored chapter written in their place.
    Stored
  };

  /// Does the wipe and puts the chapter in place; the caller then starts again, as `StartAgain` does.
  static Outcome Prepare(Contexts& contexts, std::string_view chapter, std::string_view day);
  /// Puts the town to sleep and loads the first scene of the game, with a new session.
  static void StartAgain();
};

}  // namespace ember
