/*
 * Turns each score or recipe into one finished sound file by running outside programs and editing
 * their output in memory. Sources are found and checked first, then baked in parallel, and the
 * index is put together once all are done. Each sound goes through a raw file of its own in the
 * cache: a synthesizer writes it, it is loaded, trimmed or looped, levelled, written back and
 * encoded. Any line that cannot be played as written stops the bake with an error instead of
 * giving a wrong sound.
 */
#include "bake/sound.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <set>
#include <sstream>

#include <fmt/core.h>

#include "bake/midi.h"
#include "bake/recording.h"

namespace ember::bake {
namespace {

constexpr double kMusicDecibels = -19;
constexpr double kEffectDecibels = -16;
/// Raised whenever a sound is made differently from the same source, so that every sound is made again.
constexpr std::string_view kMakingVersion = "2";

using Words = std::vector<std::string>;

// `name` is the path below the sound folder without its extension, such as effects/door. It names
// the output file and is the key in the index.
struct SoundSource {
  Path file;
  std::string name;
  bool isMusic = false;
};

// A blank line gives an empty entry rather than none, so an index plus one is still the line
// number for error messages.
std::vector<Words> SplitLines(const std::string& text) {
  std::vector<Words> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) {
    std::istringstream words(line);
    lines.emplace_back(std::istream_iterator<std::string>(words), std::istream_iterator<std::string>());
  }
  return lines;
}

// Reads a line such as "% level -3" in a score or "# level -3" in a recipe, a comment to the rest
// of the code, as decibels on top of the common loudness. The first such line counts.
double LevelOffset(const std::vector<Words>& lines) {
  for (const Words& words : lines) {
    if (words.size() == 3 && (words[0] == "%" || words[0] == "#") && words[1] == "level") {
      return At("level", [&] { return std::stod(words[2]); });
    }
  }
  return 0;
}

/// sox draws these shapes from a phase that runs backwards while an exponential sweep falls, and plays a flat line.
bool IsFallingExponentialSweep(const std::string& shape, const std::string& frequencies) {
  static const std::set<std::string> kShapesThatBreak{"square", "sawtooth", "triangle", "trapezium", "exp"};
  // In sox a slash between two frequencies asks for an exponential sweep; other separators are not
  // affected.
  const std::size_t slash = frequencies.find('/');
  if (!kShapesThatBreak.contains(shape) || slash == std::string::npos) return false;
  // Reads "2k" as 2000. So "1k/200" falls from 1000 to 200 and is caught, while "200/1k" rises and
  // passes.
  const auto hertz = [](const std::string& text) {
    char* end = nullptr;
    const double number = std::strtod(text.c_str(), &end);
    return *end == 'k' ? number * 1000 : number;
  };
  return hertz(frequencies.substr(slash + 1)) < hertz(frequencies.substr(0, slash));
}

// Looks at every pair of neighbouring words, because one synth effect can list several shapes,
// each followed by its frequency.
void CheckSweeps(const Words& effects) {
  for (std::size_t i = 0; i + 1 < effects.size(); ++i) {
    if (IsFallingExponentialSweep(effects[i], effects[i + 1])) {
      throw std::runtime_error(
          fmt::format("sox draws {} {} as a flat line; sweep it down with ':' instead", effects[i], effects[i + 1]));
    }
  }
}

/// -R makes noise and dither the same on every run.
Words SoxCommand(const std::vector<Words>& parts) {
  Words command{"sox", "-R"};
  for (const Words& part : parts) command.insert(command.end(), part.begin(), part.end());
  return command;
}

// Raw samples have no header, so sox must be told their format, whether the file is its input or
// its output.
Words RawFile(const Path& file, std::size_t channels) {
  return {"-t", "f32", "-r", std::to_string(kSampleRate), "-c", std::to_string(channels), file};
}

// Plays each line as a separate mono sound and lays them all over one another from time zero. The
// runs share one raw file, which is loaded before the next line overwrites it.
Recording PlayRecipe(const std::vector<Words>& lines, const Path& raw) {
  Recording mix(1);
  for (std::size_t index = 0; index < lines.size(); ++index) {
    Words effects = lines[index];
    // Cuts the line at the first word that begins with '#'. A line that is all comment, the level
    // line included, becomes empty and is skipped.
    effects.erase(std::ranges::find_if(effects, [](const std::string& word) { return word[0] == '#'; }), effects.end());
    if (effects.empty()) continue;
    At(fmt::format("line {}", index + 1), [&] {
      // Without a length, sox would play until the disk is full.
      if (effects.size() < 2 || effects[0] != "synth" || std::strtod(effects[1].c_str(), nullptr) <= 0) {
        throw std::runtime_error("must start with synth and a length in seconds");
      }
      CheckSweeps(effects);
      // -n stands for no input file: synth makes the sound from nothing.
      RunProgram(SoxCommand({{"-r", std::to_string(kSampleRate), "-n"}, RawFile(raw, 1), effects}));
      mix.Mix(Recording::LoadRaw(raw, 1));
    });
  }
  return mix;
}

Recording PlayScore(const SoundSource& source, const Path& soundFont, const Path& raw) {
  const Path midi = raw.string() + ".mid";
  // A file left from an earlier run would make the check for existence below pass even if nothing
  // was written this time.
  remove(midi);
  // abc2midi exits with success whatever it finds, and a bar of the wrong length is only a warning to it.
  const std::string printed = RunProgram({"abc2midi", absolute(source.file), "-o", midi});
  if (printed.find("Error in") != std::string::npos || printed.find("Warning in") != std::string::npos ||
      !exists(midi)) {
    throw std::runtime_error(printed);
  }
  RunProgram({"fluidsynth", "-niq", "-f", "/dev/null", "-g", "0.5", "-r", std::to_string(kSampleRate), "-T", "raw",
              "-O", "float", "-F", raw, soundFont, midi});
  Recording recording = Recording::LoadRaw(raw, 2);
  if (!source.isMusic) return recording.Mono();
  // Notes still ringing after the last bar are moved onto the start, so the file lasts exactly as
  // long as the score and repeats without a gap.
  recording.FoldIntoLoop(ScoreSeconds(ReadFile(midi)));
  return recording;
}

Product Record(const Oven& oven, const SoundSource& source, const Path& soundFont) {
  const std::vector<Words> lines = SplitLines(ReadFile(source.file));
  // Names are unique and each has its own raw file, so sounds recorded at the same time do not
  // overwrite one another.
  const Path raw = oven.Cache("sounds/" + HashOf(source.name));
  create_directories(raw.parent_path());
  Recording recording = source.file.extension() == ".sox" ? PlayRecipe(lines, raw) : PlayScore(source, soundFont, raw);
  // Music is left alone, as trimming would change the length of its loop and fade its end.
  if (!source.isMusic) recording.TrimTail();
  // One step, so that a sound held back by the ceiling at the common loudness still lands on its own level.
  recording.Level((source.isMusic ? kMusicDecibels : kEffectDecibels) + LevelOffset(lines));
  // Replaces what the synthesizer wrote with the edited samples, which sox then encodes.
  WriteFile(raw, recording.Bytes());

  const std::string extension = source.isMusic ? ".ogg" : ".wav";
  const std::string encoded = raw.string() + extension;
  // Music becomes Ogg Vorbis at quality 4, effects 16-bit WAV.
  const Words quality = source.isMusic ? Words{"-C", "4"} : Words{"-b", "16", "-e", "signed-integer"};
  RunProgram(SoxCommand({RawFile(raw, recording.Channels()), quality, {encoded}}));
  const Path output = oven.Output("sound/" + source.name + extension);
  WriteFile(output, ReadFile(encoded));
  return {{output}, {{"file", source.name + extension}, {"seconds", recording.Seconds()}}};
}

std::vector<SoundSource> FindSources(const Path& folder) {
  std::vector<SoundSource> sources;
  for (const Path& file : ListFiles(folder)) {
    const std::string name = file.lexically_relative(folder).replace_extension().string();
    const bool isScore = file.extension() == ".abc";
    const bool isMusic = name.starts_with("music/") && isScore;
    const bool isEffect = name.starts_with("effects/") && (isScore || file.extension() == ".sox");
    if (!isMusic && !isEffect) {
      throw std::runtime_error(file.string() + ": a sound must be music/*.abc, effects/*.abc or effects/*.sox");
    }
    // The extension is not part of the name, so effects/door.abc and effects/door.sox would clash
    // in the index.
    if (std::ranges::count(sources, name, &SoundSource::name) > 0) {
      throw std::runtime_error(fmt::format("{}: there is already a sound called {}", file.string(), name));
    }
    sources.push_back({file, name, isMusic});
  }
  return sources;
}

}  // namespace

Json BakeSound(Oven& oven, const Path& folder, const Path& soundFont) {
  const std::vector<SoundSource> sources = FindSources(folder);
  // Given a missing file, fluidsynth would quietly play some other instruments.
  const std::string instruments = sources.empty() ? "" : HashOf(ReadFile(soundFont));
  // Has its full size before the work starts, so each task writes only its own element and needs
  // no lock.
  std::vector<Json> facts(sources.size());
  InParallel(sources.size(), [&](std::size_t index) {
    const SoundSource& source = sources[index];
    facts[index] = At(source.file.string(), [&] {
      // The source text, the instruments and the making version together decide whether the sound
      // is made again. A changed sound font therefore remakes every sound, recipes included.
      return oven.Bake("sounds/" + source.name, std::string(kMakingVersion) + instruments + ReadFile(source.file),
                       [&] { return Record(oven, source, soundFont); });
    });
  });

  // Starts as an object, so that a folder without sounds gives {} and not null.
  Json sounds = Json::object();
  for (std::size_t index = 0; index < sources.size(); ++index) sounds[sources[index].name] = facts[index];
  return {{"sounds", sounds}};
}

}  // namespace ember::bake
