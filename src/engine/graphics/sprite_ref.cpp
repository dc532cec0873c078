/*
 * Resolves sprite names to facts held by the `SpriteCatalog` and passes on requests to load pages
 * early. A handle is just a pointer to those facts, null when empty, so two handles are equal when
 * they point at the same facts.
 */
#include "engine/graphics/sprite_ref.h"

#include "engine/core/error.h"
#include "engine/core/run_local.h"
#include "engine/graphics/atlas.h"

namespace ember {

SpriteRef::SpriteRef(std::string_view name) : SpriteRef(Find(name)) {
  if (!_facts) throw DataError(fmt::format("there is no sprite \"{}\"", name));
}

SpriteRef SpriteRef::Find(std::string_view name) {
  SpriteRef sprite;
  sprite._facts = Service<SpriteCatalog>().Find(name);
  return sprite;
}

// `operator->` goes through here too, so following an empty handle throws either way.
const SpriteFacts& SpriteRef::operator*() const {
  if (!_facts) throw MissingError("an empty sprite reference was followed");
  return *_facts;
}

void SpriteRef::Foresee(bool needsItsSize, Foresight foresight) const {
  if (_facts && _facts->page) Service<SpriteCatalog>().ForeseeAfterThePicture(*_facts->page, needsItsSize, foresight);
}

void SpriteRef::ForeseeSmall(Foresight foresight) const {
  if (_facts && _facts->page) Service<SpriteCatalog>().ForeseeAfterThePicture(*_facts->page, false, foresight, true);
}

// Null gives an empty handle, but an unknown name throws.
void FieldType<SpriteRef>::Read(SpriteRef& sprite, const Json& json, Reader&) {
  sprite = json.IsNull() ? SpriteRef() : SpriteRef(json.AsString());
}

Json FieldType<SpriteRef>::Write(const SpriteRef& sprite) { return sprite ? Json(sprite->name) : Json(); }

}  // namespace ember
