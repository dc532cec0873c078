/// Works out which of the reactions each character may show where it is now.
#pragma once

namespace ember {

class Contexts;

class ReactionProcessor final {
 public:
  /// Gives each character the reactions of the player's reaction manager that fit it.
  // TODO(#6): assign the reactions once the reaction manager holds them.
  static void Parse(Contexts& /*contexts*/) {}
};

}  // namespace ember
