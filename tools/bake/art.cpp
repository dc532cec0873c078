#include "bake/art.h"

#include <map>
#include <optional>

#include <fmt/core.h>

#include "bake/outline.h"
#include "bake/page_layout.h"
#include "bake/pieces.h"
#include "bake/sprite_source.h"

namespace ember::bake {
namespace {

constexpr Texel kWhite{255, 255, 255, 255};
/// In layout pixels. Below it, more triangles cost more than they save.
constexpr double kLeastOutlinedArea = 80 * 80;
/// In layout pixels: a backdrop, a cloud bank.
constexpr double kLeastPiecedArea = 400 * 400;

/// Raise this when an atlas is put together differently from the same pictures; the pictures are not drawn again.
constexpr int kAssemblyRevision = 5;

/// Sprites by their full names.
using Atlas = std::map<std::string, SpriteSource>;

struct Cutout {
  std::string name;
  Picture picture;
  Json facts;
  bool isDrawnSmall = false;
};

std::map<std::string, Atlas> ReadAtlases(const Path& folder, const Path& paletteFile) {
  const pugi::xml_document palette = paletteFile.empty() ? pugi::xml_document() : LoadSvg(paletteFile);
  std::map<std::string, Atlas> atlases;
  for (const Path& file : ListFiles(folder)) {
    if (!paletteFile.empty() && equivalent(file, paletteFile)) continue;
    const Path inner = file.lexically_relative(folder);
    if (file.extension() != ".svg" || !inner.has_parent_path()) {
      throw std::runtime_error(file.string() + ": art must be an .svg file in the folder of an atlas");
    }
    const std::string atlas = inner.begin()->string();
    for (const SpriteSource& sprite : ReadSprites(file, palette)) {
      const auto [first, isNew] = atlases[atlas].emplace(atlas + "/" + sprite.id, sprite);
      if (!isNew) {
        throw std::runtime_error(
            fmt::format("{}: {} is also in {}", file.string(), first->first, first->second.file.string()));
      }
    }
  }
  return atlases;
}

std::string CacheName(const std::string& spriteName) { return "sprites/" + HashOf(spriteName); }

Product Draw(const Oven& oven, const std::string& name, const SpriteSource& sprite) {
  const Path svg = oven.Cache(CacheName(name) + ".svg");
  const Path png = oven.Cache(CacheName(name) + ".png");
  WriteFile(svg, sprite.svg);
  At(sprite.file.string() + ": " + sprite.id, [&] {
    RunProgram({"rsvg-convert", "--output", png, svg});
    // rsvg-convert reports success when it drops a shape whose filter it does not know.
    if (Picture::LoadPng(png).VisibleBox().width == 0) throw std::runtime_error("draws nothing");
  });
  return {{png}, {}};
}

void DrawSprites(Oven& oven, const std::map<std::string, Atlas>& atlases) {
  std::vector<const Atlas::value_type*> entries;
  for (const auto& [name, atlas] : atlases) {
    for (const auto& entry : atlas) entries.push_back(&entry);
  }
  InParallel(entries.size(), [&](std::size_t index) {
    const std::string& name = entries[index]->first;
    const SpriteSource& sprite = entries[index]->second;
    oven.Bake(CacheName(name), sprite.svg, [&] { return Draw(oven, name, sprite); });
  });
}

/// The part of a sliced sprite between its borders, which is stretched, with what filtering reaches around it, also in
/// the smaller copies of a page; none when that comes near the sprite's edge, since the copies blend it with what lies
/// beside the sprite.
std::optional<Box> MiddleReach(const Picture& whole, const SpriteSource& sprite) {
  const auto texels = [&](double pixels, int side, double size) { return static_cast<int>(pixels * side / size); };
  const int left = texels(sprite.border[0], whole.Width(), sprite.size[0]) - kFilterReachOfCopies;
  const int right = whole.Width() - texels(sprite.border[2], whole.Width(), sprite.size[0]) + kFilterReachOfCopies;
  const int top = texels(sprite.border[3], whole.Height(), sprite.size[1]) - kFilterReachOfCopies;
  const int bottom = whole.Height() - texels(sprite.border[1], whole.Height(), sprite.size[1]) + kFilterReachOfCopies;
  if (left < 0 || top < 0 || right > whole.Width() || bottom > whole.Height()) return std::nullopt;
  return Box{left, top, right - left, bottom - top};
}

Json TexelJson(Texel texel) { return {texel.red, texel.green, texel.blue, texel.alpha}; }

/// What lets the game draw a sprite, or the middle of a sliced one, without blending or without its page: whether the
/// middle is opaque, and the one colour of the sprite or of its middle where it has only one.
void AddFill(const Picture& whole, const Picture& cutout, const SpriteSource& sprite, Json& facts) {
  if (const std::optional<Texel> colour = cutout.OnlyTexelIn(cutout.Whole())) facts["colour"] = TexelJson(*colour);
  if (!sprite.IsSliced()) return;
  const std::optional<Box> middle = MiddleReach(whole, sprite);
  if (!middle) return;
  if (whole.IsOpaqueIn(*middle)) facts["opaqueMiddle"] = true;
  if (const std::optional<Texel> colour = whole.OnlyTexelIn(*middle)) facts["middleColour"] = TexelJson(*colour);
}

Cutout CutOut(const Oven& oven, const std::string& name, const SpriteSource& sprite) {
  const Picture whole = Picture::LoadPng(oven.Cache(CacheName(name) + ".png"));
  const Box box = sprite.IsSliced() ? whole.Whole() : whole.VisibleBox();
  const auto across = [&](int texels) { return texels * sprite.size[0] / whole.Width(); };
  const auto up = [&](int texels) { return texels * sprite.size[1] / whole.Height(); };
  Cutout cutout{name,
                whole.Cropped(box),
                {{"size", sprite.size},
                 {"trim", {across(box.x), up(whole.Height() - box.y - box.height), across(box.width), up(box.height)}},
                 {"pivot", sprite.pivot},
                 {"border", sprite.border},
                 {"unit", sprite.unit},
                 {"opaque", whole.IsOpaque()}},
                sprite.isDrawnSmall};
  AddFill(whole, cutout.picture, sprite, cutout.facts);
  const double area = across(box.width) * up(box.height);
  if (!sprite.IsSliced() && area >= kLeastPiecedArea) {
    if (const std::vector<Piece> pieces = PiecesOf(cutout.picture, sprite.isDrawnSmall); !pieces.empty()) {
      cutout.facts["pieces"] = pieces;
      return cutout;
    }
  }
  if (!sprite.IsSliced() && area >= kLeastOutlinedArea) {
    if (const Outline outline = OutlineOf(cutout.picture); !outline.empty()) cutout.facts["outline"] = outline;
  }
  return cutout;
}

/// The pieces of a sprite that is not itself drawn small reach only as far as filtering on the page does; on a page
/// that has copies, its samples may take in more.
void WidenPiecesForCopies(const std::vector<Cutout>& cutouts, const PageLayout& layout, Json& sprites) {
  for (const auto& [index, box] : layout.placements) {
    const Cutout& cutout = cutouts[index];
    Json& entry = sprites[cutout.name];
    if (cutout.isDrawnSmall || !entry.contains("pieces")) continue;
    const std::vector<Piece> pieces = PiecesOf(cutout.picture, true);
    if (pieces.empty()) {
      entry.erase("pieces");
    } else {
      entry["pieces"] = pieces;
    }
  }
}

/// Its facts are an index of this atlas alone.
Product Assemble(const Oven& oven, const std::string& atlasName, const Atlas& atlas) {
  std::vector<Cutout> cutouts;
  std::vector<Placement> boxes;
  for (const auto& [name, sprite] : atlas) {
    cutouts.push_back(CutOut(oven, name, sprite));
    boxes.push_back({boxes.size(), cutouts.back().picture.Whole()});
  }

  Product product;
  for (const PageLayout& layout : LayOutPages(boxes)) {
    const std::size_t number = product.facts["pages"].size();
    Picture page(layout.width, layout.height);
    page.Paste(Picture(kWhiteBlock, kWhiteBlock, kWhite), 0, 0, 0);
    bool isDrawnSmall = false;
    for (const auto& [index, box] : layout.placements) {
      const Cutout& cutout = cutouts[index];
      isDrawnSmall = isDrawnSmall || cutout.isDrawnSmall;
      page.Paste(cutout.picture, box.x, box.y, kExtrusion);
      Json& entry = product.facts["sprites"][cutout.name] = cutout.facts;
      entry["page"] = number;
      entry["rect"] = {box.x, box.y, box.width, box.height};
    }

    const std::string file = fmt::format("{}-{}.rgba", atlasName, number);
    WriteFile(product.files.emplace_back(oven.Output("art/" + file)), page.Bytes());
    page.SavePreview(product.files.emplace_back(oven.Cache("previews/" + file).replace_extension(".png")));
    Json& facts = product.facts["pages"].emplace_back(Json{{"file", file},
                                                           {"width", layout.width},
                                                           {"height", layout.height},
                                                           {"white", {kWhiteBlock / 2, kWhiteBlock / 2}}});
    // Copies cost half as much again as the page, so only a page that is seen shrunk, and would shimmer, has them.
    if (isDrawnSmall) {
      facts["reduced"] = true;
      WidenPiecesForCopies(cutouts, layout, product.facts["sprites"]);
    }
  }
  return product;
}

std::string IngredientsOf(const Atlas& atlas) {
  Json all = {{"$revision", kAssemblyRevision}};
  for (const auto& [name, sprite] : atlas) all[name] = {HashOf(sprite.svg), sprite.size, sprite.isDrawnSmall};
  return all.dump();
}

Json JoinIndices(const std::vector<Json>& parts) {
  Json index = {{"pages", Json::array()}, {"sprites", Json::object()}};
  for (const Json& part : parts) {
    for (const auto& [name, sprite] : part["sprites"].items()) {
      Json& entry = index["sprites"][name] = sprite;
      entry["page"] = index["pages"].size() + sprite["page"].get<std::size_t>();
    }
    for (const Json& page : part["pages"]) index["pages"].push_back(page);
  }
  return index;
}

}  // namespace

Json BakeArt(Oven& oven, const Path& folder, const Path& palette) {
  const std::map<std::string, Atlas> atlases = ReadAtlases(folder, palette);
  DrawSprites(oven, atlases);

  std::vector<Json> parts(atlases.size());
  InParallel(parts.size(), [&](std::size_t index) {
    const auto entry = std::next(atlases.begin(), static_cast<std::ptrdiff_t>(index));
    parts[index] = oven.Bake("atlases/" + entry->first, IngredientsOf(entry->second),
                             [&] { return Assemble(oven, entry->first, entry->second); });
  });
  return JoinIndices(parts);
}

}  // namespace ember::bake
