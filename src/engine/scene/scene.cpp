/*
 * Makes a scene around one hidden node, marked as holding its roots.
 */
#include "engine/scene/scene.h"

namespace ember {

Scene::Scene(std::string name) : _name(std::move(name)), _holder(new Node(_name)) { _holder->_holdsRoots = this; }

Scene::~Scene() = default;

}  // namespace ember
