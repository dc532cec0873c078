/// When a popup may open by itself: no scene is changing, no popup is open or asked for, the story has no task waiting
/// to play, and the town is the scene in front. The daily bonus, the return bonus, the wheel, the premium offers, the
/// live events and the rate-us prompt wait for it.
///
/// Whatever opens a popup unasked does so through `TryOpen`, so that two of them that wait for the same moment never
/// open together, nor over the story. What a feature waits for besides this stays with the feature.
#pragma once

namespace ember {

class Contexts;
class GameUIEntity;

class QuietMoment final {
 public:
  static bool IsQuiet(Contexts& contexts);
  /// The town is the scene in front, with no scene change under way and no loading screen over it.
  static bool IsTownShown(const Contexts& contexts);
  /// Asks for the popup to open when the moment is quiet, and says whether it did. The request counts as an open popup
  /// from then on, also before its view has been built.
  static bool TryOpen(Contexts& contexts, GameUIEntity& popup);
};

}  // namespace ember
