/// Reads the one thing that looping needs from a MIDI file: how long the score is, closing rests included.
#pragma once

#include <string_view>

namespace ember::bake {

/// Throws if the tempo changes or the file is cut short.
double ScoreSeconds(std::string_view midi);

}  // namespace ember::bake
