/// A loaded scene: a name and its root nodes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/node.h"

namespace ember {

class Scene final : public Object {
 public:
  explicit Scene(std::string name);
  ~Scene() override;

  /// As its file is spelt, however it was asked for.
  const std::string& Name() const { return _name; }
  std::vector<Node*> Roots() const { return _holder->Children(); }

  /// Follows a path that begins with a root's name, inactive nodes included.
  Node* Find(std::string_view path) const { return _holder->Find(path); }

  template <class T>
  T* FindFirst(Among among = Among::Active) const {
    return _holder->GetInChildren<T>(among);
  }
  template <class T>
  std::vector<T*> FindAll(Among among = Among::Active) const {
    return _holder->GetAllInChildren<T>(among);
  }

 private:
  friend class Node;
  friend class SceneManager;

  std::string _name;
  std::unique_ptr<Node> _holder;
};

}  // namespace ember
