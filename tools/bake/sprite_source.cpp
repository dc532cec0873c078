/*
 * Splits an SVG sheet into sprites, each a complete SVG document of its own plus the numbers
 * needed to place it. A sprite is copied out of its sheet, takes over the sheet's attributes, and
 * gets copies of all the gradients, shapes and other definitions it refers to, from the sheet or
 * else from the palette. Its measures are then read and checked, and last its size is rewritten in
 * texels. The order matters: inherited attributes can hold references and settings too, and the
 * measures must be read before the size is replaced.
 */
#include "bake/sprite_source.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>

#include <fmt/format.h>

#include "bake/page_layout.h"

namespace ember::bake {
namespace {

// Texels for each unit of a sprite's width and height, unless data-scale says otherwise.
constexpr double kDefaultScale = 1.5;
constexpr double kDefaultUnit = 100;
constexpr const char* kDrawnSmall = "data-drawn-small";

using Numbers = std::vector<double>;

/// The numbers of an attribute: as many as in `fallback`, which stands in when the attribute is absent.
Numbers ReadNumbers(pugi::xml_node node, const char* name, Numbers fallback, bool oneForAll = false) {
  if (!node.attribute(name)) return fallback;
  std::string text = node.attribute(name).value();
  std::ranges::replace(text, ',', ' ');
  std::istringstream stream(text);
  Numbers numbers;
  // Stops at the end of the text or at the first thing that is no number. The check for the end
  // below tells these apart, so "12px" is refused rather than read as 12.
  for (double number = 0; stream >> number;) numbers.push_back(number);
  // One number can stand for all: "8" becomes 8, 8, 8, 8. The braces make a copy, since `assign`
  // must not be given a reference into the vector that it overwrites.
  if (oneForAll && numbers.size() == 1) numbers.assign(fallback.size(), double{numbers[0]});
  if (!stream.eof() || numbers.size() != fallback.size()) {
    throw std::runtime_error(fmt::format("{} must be {} plain number(s)", name, fallback.size()));
  }
  return numbers;
}

// With the default fallback of 0 the attribute is required, because its absence fails the same
// check as a zero.
double ReadPositive(pugi::xml_node node, const char* name, double fallback = 0) {
  const double number = ReadNumbers(node, name, {fallback})[0];
  if (number <= 0) throw std::runtime_error(fmt::format("needs a positive {}", name));
  return number;
}

template <typename Value>
void Set(pugi::xml_node node, const char* name, Value value) {
  (node.attribute(name) ? node.attribute(name) : node.append_attribute(name)).set_value(value);
}

// Searches everything below `root` and returns the first match in document order, or an empty
// node.
pugi::xml_node FindById(pugi::xml_node root, const std::string& id) {
  return root.find_node([&](pugi::xml_node node) { return id == node.attribute("id").value(); });
}

void CollectReferences(pugi::xml_node node, std::set<std::string>& ids) {
  constexpr std::string_view kUrl = "url(#";
  const std::string_view tag = node.name();
  // Both would depend on things outside the file: installed fonts, other files.
  if (tag == "text" || tag == "image") throw std::runtime_error(fmt::format("<{}> is not allowed", tag));
  for (const pugi::xml_attribute attribute : node.attributes()) {
    const std::string_view value = attribute.value();
    // Covers both href and xlink:href. A link that does not start with '#' is kept whole and
    // looked up like any other id, so a link to another file normally ends in an error.
    if (std::string_view(attribute.name()).ends_with("href")) ids.emplace(value.substr(value.starts_with('#') ? 1 : 0));
    // Moves past each match before searching on, so a value with several url(#...) parts yields
    // every id.
    for (auto at = value.find(kUrl); at != std::string_view::npos; at = value.find(kUrl, at)) {
      at += kUrl.size();
      ids.emplace(value.substr(at, value.find(')', at) - at));
    }
  }
  for (const pugi::xml_node child : node.children()) CollectReferences(child, ids);
}

/// Copies into `defs` whatever `node` refers to, directly or not, that its document lacks.
void AddDefinitions(pugi::xml_node node, pugi::xml_node defs, pugi::xml_node sheet, pugi::xml_node palette) {
  std::set<std::string> ids;
  CollectReferences(node, ids);
  for (const std::string& id : ids) {
    // Checks the whole new document, including what the sprite brought along. Each definition is
    // copied before its own references are followed, so one used twice is copied once, and two
    // that refer to each other do not recurse forever.
    if (FindById(defs.root(), id)) continue;
    pugi::xml_node definition = FindById(sheet, id);
    // The sheet comes first, so its own definition takes the place of one with the same id in the
    // palette.
    if (!definition) definition = FindById(palette, id);
    if (!definition) throw std::runtime_error(fmt::format("nothing is called #{}", id));
    AddDefinitions(defs.append_copy(definition), defs, sheet, palette);
  }
}

// Lets a sheet set things such as a fill or data-scale once for all its sprites. What a sprite
// sets itself wins, and the sheet's own size, view and id are not passed on.
void InheritAttributes(pugi::xml_node svg, pugi::xml_node sheet) {
  for (const pugi::xml_attribute attribute : sheet.attributes()) {
    const std::string_view name = attribute.name();
    const bool isOwn = name == "width" || name == "height" || name == "viewBox" || name == "id";
    if (!isOwn && !svg.attribute(attribute.name())) svg.append_copy(attribute);
  }
}

void CheckAttributeNames(pugi::xml_node svg) {
  constexpr std::array<std::string_view, 5> kKnown{"data-pivot", "data-border", "data-unit", "data-scale", kDrawnSmall};
  for (const pugi::xml_attribute attribute : svg.attributes()) {
    const std::string_view name = attribute.name();
    // A misspelt name would otherwise be ignored and its default used without a word.
    if (name.starts_with("data-") && std::ranges::count(kKnown, name) == 0) {
      throw std::runtime_error(fmt::format("unknown attribute {}", name));
    }
  }
}

bool ReadFlag(pugi::xml_node svg, const char* name) {
  const std::string_view value = svg.attribute(name).value();
  if (value.empty() || value == "false") return false;
  if (value == "true") return true;
  throw std::runtime_error(fmt::format("{} must be true or false", name));
}

// The attribute lists left, top, right, bottom, but the result is left, bottom, right, top: "4 8 4
// 2" becomes 4, 2, 4, 8. Left and right together must be less than the width, so 5 and 5 on a
// width of 10 are refused.
std::array<double, 4> ReadBorder(pugi::xml_node svg, double width, double height) {
  const Numbers border = ReadNumbers(svg, "data-border", {0, 0, 0, 0}, true);
  const double left = border[0], top = border[1], right = border[2], bottom = border[3];
  if (std::ranges::min(border) < 0 || left + right >= width || top + bottom >= height) {
    throw std::runtime_error("data-border must leave a middle to stretch");
  }
  return {left, bottom, right, top};
}

// Rounds to whole texels but never to none: 33 at 1.5 is 49.5 and becomes 50. The limit is 2040,
// which a length of 1360 just reaches at the default scale.
int TexelCount(double length, double scale) {
  const double count = std::max(std::round(length * scale), 1.0);
  if (count > kLargestSprite) {
    throw std::runtime_error(fmt::format("{} texels is more than {}: lower data-scale", count, kLargestSprite));
  }
  return static_cast<int>(count);
}

SpriteSource ReadSprite(pugi::xml_node original, pugi::xml_node sheet, pugi::xml_node palette) {
  // Works on a copy in a new document, so the sheet stays unchanged for the sprites that follow.
  pugi::xml_document document;
  pugi::xml_node svg = document.append_copy(original);
  InheritAttributes(svg, sheet);
  CheckAttributeNames(svg);
  AddDefinitions(svg, svg.prepend_child("defs"), sheet, palette);

  const double width = ReadPositive(svg, "width");
  const double height = ReadPositive(svg, "height");
  const double scale = ReadPositive(svg, "data-scale", kDefaultScale);
  const Numbers view = ReadNumbers(svg, "viewBox", {0, 0, width, height});
  if (view[2] <= 0 || view[3] <= 0) throw std::runtime_error("viewBox is empty");
  const Numbers pivot = ReadNumbers(svg, "data-pivot", {view[0] + view[2] / 2, view[1] + view[3] / 2});

  SpriteSource sprite;
  sprite.size = {width, height};
  // Turns view coordinates, with y down, into shares of the sprite with y up. In a viewBox of 0 0
  // 200 100, a pivot at 50 100 becomes 0.25 and 0, a point on the bottom edge.
  sprite.pivot = {(pivot[0] - view[0]) / view[2], 1 - (pivot[1] - view[1]) / view[3]};
  sprite.border = ReadBorder(svg, width, height);
  sprite.unit = ReadPositive(svg, "data-unit", kDefaultUnit);
  sprite.isDrawnSmall = ReadFlag(svg, kDrawnSmall);
  // It decides how the page is kept, not how the sprite is drawn.
  svg.remove_attribute(kDrawnSmall);

  // Where a sprite lies on its sheet does not affect its picture, so moving it there leaves this
  // text the same.
  svg.remove_attribute("x");
  svg.remove_attribute("y");
  // A nested <svg> takes its namespace from the root, which the copy no longer has around it.
  Set(svg, "xmlns", "http://www.w3.org/2000/svg");
  // Written out even when the source has none, because width and height are about to become texel
  // counts and the drawing must stretch to fill them.
  Set(svg, "viewBox", fmt::format("{}", fmt::join(view, " ")).c_str());
  Set(svg, "width", TexelCount(width, scale));
  Set(svg, "height", TexelCount(height, scale));
  // Rounding to whole texels must not leave a clear sliver along one side.
  Set(svg, "preserveAspectRatio", "none");
  std::ostringstream text;
  document.save(text);
  sprite.svg = std::move(text).str();
  return sprite;
}

}  // namespace

pugi::xml_document LoadSvg(const Path& file) {
  const std::string text = ReadFile(file);
  pugi::xml_document document;
  if (const pugi::xml_parse_result result = document.load_buffer(text.data(), text.size()); !result) {
    // Counts the line breaks before the spot where parsing failed, so the message points at a
    // line.
    const auto line = std::ranges::count(text.substr(0, static_cast<std::size_t>(result.offset)), '\n') + 1;
    throw std::runtime_error(fmt::format("{}:{}: {}", file.string(), line, result.description()));
  }
  if (!document.child("svg")) throw std::runtime_error(file.string() + ": has no <svg> root");
  return document;
}

// Every <svg> directly below the root is a sprite and needs an id. A file without any is a single
// sprite named after the file. The results hold text and numbers only, so they outlive the parsed
// document.
std::vector<SpriteSource> ReadSprites(const Path& file, const pugi::xml_document& palette) {
  const pugi::xml_document document = LoadSvg(file);
  const pugi::xml_node root = document.child("svg");
  std::vector<SpriteSource> sprites;
  const auto add = [&](pugi::xml_node node, const std::string& id) {
    if (id.empty()) throw std::runtime_error(file.string() + ": a sprite of the sheet has no id");
    sprites.push_back(At(file.string() + ": " + id, [&] { return ReadSprite(node, root, palette.root()); }));
    sprites.back().file = file;
    sprites.back().id = id;
  };
  for (const pugi::xml_node child : root.children("svg")) add(child, child.attribute("id").value());
  if (sprites.empty()) add(root, file.stem().string());
  return sprites;
}

}  // namespace ember::bake
