/// The trial that a bundle must pass before the game reads from it, so that it is taken whole or not at all.
#pragma once

namespace ember {

class BundleArchive;

/// Loads every asset, template and text into a pack that is then thrown away, and follows what they refer to. Throws
/// `DataError`, with file and place, for the first thing that is wrong.
void CheckBundle(const BundleArchive& bundle);

}  // namespace ember
