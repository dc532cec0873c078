/*
 * Resolves sprite ids and loads the sprites on first use. _dictionary says which ids are known and
 * holds what has been loaded, while _dictionaryPath says where to load the rest from. AfterRead
 * fills both from the list, and sprites registered in code join them later.
 */
#include "foundation/registries/sprite_manager_wrapper.h"

#include <algorithm>

namespace ember {

void SpriteManagerWrapper::Pair::Describe(Fields& fields) {
  fields("Id", Id);
  fields("SpriteType", SpriteType);
  fields("SpritePath", SpritePath);
  fields("Index", Index);
}

bool SpriteManagerWrapper::TellsOfAMissingSprite(const LogLine& line) {
  // The empty-id warning is compared whole, the other by its beginning, because ById appends the
  // id to it.
  return line.kind == LogKind::Warning && (line.text == kEmptyIdWarning || line.text.starts_with(kUnknownIdWarning));
}

SpriteRef SpriteManagerWrapper::ById(const std::string& iconId) {
  if (!HasId(iconId)) {
    // The error sprite stands in, so that the screen still works; a developer has to hear of it.
    EngineLog::Warning(iconId.empty() ? std::string(kEmptyIdWarning) : std::string(kUnknownIdWarning) + iconId);
    return ErrorSprite;
  }
  SpriteRef& sprite = _dictionary[iconId];
  // A sprite that was not found stays empty here, so the next request searches again.
  if (!sprite) sprite = SpriteRef::Find(_dictionaryPath[iconId]);
  return sprite;
}

SpriteManagerWrapper::Pair& SpriteManagerWrapper::RegisterSprite(const std::string& spriteId, SpriteRef sprite) {
  Pair pair{.Id = spriteId};
  if (const auto known = std::ranges::find(_sprites, spriteId, &Pair::Id); known != _sprites.end()) {
    // A known id keeps its type, path and index; the copy is taken before erase ends the old
    // pair's life.
    pair = *known;
    _sprites.erase(known);
  }
  pair.Sprite = sprite;
  _dictionary[pair.Id] = sprite;
  setPathSprites(pair.Id, {});
  return _sprites.emplace_back(std::move(pair));
}

void SpriteManagerWrapper::RegisterSpriteWithType(const std::string& spriteId, SpriteRef sprite, SpriteType type) {
  RegisterSprite(spriteId, sprite).SpriteType = type;
}

void SpriteManagerWrapper::RemoveSprite(const Pair& spriteObject) {
  // The argument may be an element of _sprites itself, so its id is copied before the erasing.
  const std::string id = spriteObject.Id;
  std::erase_if(_sprites, [&](const Pair& pair) { return pair.Id == id; });
  _dictionary.erase(id);
}

void SpriteManagerWrapper::Describe(Fields& fields) {
  fields("ErrorSprite", ErrorSprite);
  fields("_sprites", _sprites);
}

void SpriteManagerWrapper::AfterRead() {
  for (const Pair& pair : _sprites) {
    // The empty entry makes the id known to HasId without loading anything.
    _dictionary[pair.Id] = {};
    setPathSprites(pair.Id, pair.SpritePath);
  }
}

}  // namespace ember
