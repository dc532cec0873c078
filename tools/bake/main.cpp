/*
 * Bakes art and then sound through one Oven, writes an index for each, copies the fonts and sweeps
 * what this run did not keep. A standard exception on the way is printed and turns into exit code
 * 1.
 */
#include <cstdio>

#include <CLI/CLI.hpp>

#include "bake/art.h"
#include "bake/sound.h"

int main(int argc, char** argv) {
  using namespace ember::bake;

  std::string sources, output, cache, palette, soundFont;
  std::string index = "index.json";
  std::vector<std::string> fonts;
  CLI::App app("Bakes SVG art into atlases, and ABC scores and sox recipes into sound files.");
  app.add_option("--sources", sources, "Folder that holds art/ and sound/")->required();
  app.add_option("--output", output, "Folder for what the game reads")->required();
  app.add_option("--cache", cache, "Folder for what is kept between runs, and for previews")->required();
  app.add_option("--sound-font", soundFont, "Instruments for the scores")->required()->check(CLI::ExistingFile);
  app.add_option("--palette", palette, "SVG definitions that every sprite may use")->check(CLI::ExistingFile);
  app.add_option("--font", fonts, "Font to copy into fonts/")->check(CLI::ExistingFile);
  app.add_option("--index", index, "File name of the two indices")->capture_default_str();
  CLI11_PARSE(app, argc, argv);

  try {
    Oven oven(output, cache);
    // The index is put only after its bake has returned, so a failed bake leaves the previous
    // index in place.
    oven.Put("art/" + index, BakeArt(oven, Path(sources) / "art", palette).dump());
    oven.Put("sound/" + index, BakeSound(oven, Path(sources) / "sound", soundFont).dump());
    for (const std::string& font : fonts) oven.Put("fonts" / Path(font).filename(), ReadFile(font));
    // Has to follow every Bake and Put: items baked below it would find their receipts swept and
    // be made again on each run.
    oven.SweepStaleFiles();
    if (oven.BakedCount() > 0) std::printf("Baked %d items into %s\n", oven.BakedCount(), output.c_str());
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
}
