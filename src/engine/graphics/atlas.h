/// The baked sprites and their pages, as every "art/*.json" lists them. Reached as `Service<SpriteCatalog>()`.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/graphics/sprite_ref.h"
#include "engine/graphics/texture.h"

namespace ember {

class AtlasPage final {
 public:
  /// Ten seconds at sixty pictures a second: longer than a popup takes to fly in and out, shorter than a level.
  static constexpr int kIdlePicturesBeforeRelease = 600;

  /// A reducible page is drawn well below its size, and keeps copies of a half and a quarter of it for that.
  AtlasPage(std::string path, Vec2i size, bool isReducible)
      : _path(std::move(path)), _size(size), _isReducible(isReducible) {}

  Vec2i Size() const { return _size; }
  /// Whether its texture holds the smaller copies below the page (`ReducedCopyArea`).
  bool HasReducedCopies() const;
  /// Premultiplied, top row first. Throws `DataError` when the file is missing or has another length.
  std::string ReadTexels() const;

  /// Loads the page on first use, and keeps no copy: it is read and handed over a band of rows at a time, so that its
  /// file is never in memory whole beside the texture.
  TextureId Resolve(Renderer& renderer);
  /// Called after each picture. A page that a number of pictures in a row have not drawn from lets its texture go, and
  /// is loaded again when it next shows: a scene that has left, a comic that has ended, a popup that has closed.
  void EndPicture();

 private:
  /// A multiple of four, as the rows written to a texture with copies must be.
  static constexpr int kRowsPerRead = 128;

  void Upload(Renderer& renderer);

  std::string _path;
  Vec2i _size;
  bool _isReducible;
  UploadedTexture _uploaded;
  bool _isDrawnFrom = false;
  int _idlePictures = 0;
};

class SpriteCatalog final {
 public:
  SpriteCatalog();

  const SpriteFacts* Find(std::string_view name) const;
  /// Sorted.
  std::vector<std::string> NamesStartingWith(std::string_view prefix) const;
  /// Lets the pages that have not been drawn from for a while go. Called after each picture.
  void EndPicture();

 private:
  void AddIndex(const std::string& path);

  std::deque<AtlasPage> _pages;
  std::map<std::string, SpriteFacts, std::less<>> _sprites;
};

}  // namespace ember
