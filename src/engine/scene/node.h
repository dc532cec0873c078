/// An object of a scene: a named transform with children and behaviours.
///
/// Activation is synchronous: behaviours are created, enabled and disabled before the call returns. Destruction waits
/// for the end of the tick, so a plain pointer is good within a tick; anything that is kept longer is a `Ref`.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/scratch_list.h"
#include "engine/scene/cast_memo.h"
#include "engine/scene/transform.h"

namespace ember {

class Behaviour;
class Scene;

/// Which nodes a search looks at. The node at which it starts always counts.
enum class Among { Active, All };

/// What a node keeps when it gets another parent.
enum class Keep { WorldPlace, LocalPlace };

class Node final : public Object, public Transform {
 public:
  /// An empty, active node: the last child of `parent`, or a root of the active scene.
  static Node& Create(std::string name, Node* parent = nullptr);
  ~Node() override;

  /// Copies this node, live or of a template, with all below it. The copy keeps the name and the local place,
  /// references inside the tree lead into the copy, and it wakes before this returns if it is active.
  Node& Instantiate(Node* parent = nullptr) const;

  /// Disables and destroys the node and all below it at the end of the tick. Until then it is as it was.
  void Destroy();

  std::string name;
  std::string tag;
  /// Cameras and picking choose nodes by their layer.
  std::string layer = "Default";

  /// "/UI/TopPanel/Coins".
  std::string Path() const;

  void SetActive(bool isActive);
  bool IsActiveSelf() const { return _isActiveSelf; }
  /// Whether it is in a scene, and it and all its ancestors are active.
  bool IsActive() const { return _isActive; }

  /// Null for a node of a template.
  Scene* GetScene() const;
  /// Makes it a root that no scene load or unload takes away.
  void MakePersistent();

  /// Null for a root.
  Node* Parent() const { return _parent && !_parent->_holdsRoots ? _parent : nullptr; }
  /// Becomes the last child of `parent`, or with null a root of its scene.
  void SetParent(Node* parent, Keep keep = Keep::WorldPlace);
  /// True for the node itself too.
  bool IsInside(const Node& ancestor) const;
  /// Changes whenever any node is given a parent, so that what is found by walking up the tree can be kept until then.
  static std::uint64_t LineageVersion();

  int ChildCount() const { return static_cast<int>(_children.size()); }
  Node& Child(int index) const {
    // The drawing walks every node's children in each picture: the check stays, and only its throw is out of line.
    if (index < 0 || index >= ChildCount()) ThrowNoChild(index);
    return *_children[index];
  }
  /// A snapshot, safe to walk while the tree changes.
  std::vector<Node*> Children() const;
  int SiblingIndex() const;
  /// An index outside the siblings means the first or the last place.
  void SetSiblingIndex(int index);
  void SetAsLastSibling();

  /// Follows names separated by "/", inactive nodes included; "." and ".." work as in a file path. Null if there is
  /// none.
  Node* Find(std::string_view path) const;
  /// As `Find`, but throws `MissingError`.
  Node& At(std::string_view path) const;

  /// Adds a behaviour, which is created and enabled at once if the node is active.
  template <class T, class... Args>
  T& Add(Args&&... args) {
    return static_cast<T&>(Attach(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  /// Disables and destroys one behaviour at the end of the tick.
  void Remove(Behaviour& behaviour);
  const std::vector<std::unique_ptr<Behaviour>>& Behaviours() const { return _behaviours; }
  /// How many of its behaviours have a say in what is drawn: the drawing, which looks at every node in each picture,
  /// passes over those without any, and stops looking at the behaviours of one once it has met them all.
  int PicturePartCount() const { return _picturePartCount; }
  /// Of its first `kPartSlots` behaviours, a bit for each that has a say in what is drawn, lowest first: the drawing
  /// goes straight to those, as a load of each behaviour in between would cost more than the parts themselves.
  std::uint32_t PicturePartSlots() const { return _picturePartSlots; }
  static constexpr std::size_t kPartSlots = 32;

  /// The first behaviour of a class or an interface, or null.
  template <class T>
  T* Get() const {
    return static_cast<T*>(First(&CastTo<T>));
  }
  /// As `Get`, but throws `MissingError`.
  template <class T>
  T& Require() const {
    T* found = Get<T>();
    if (!found) ThrowMissing(typeid(T));
    return *found;
  }
  template <class T>
  std::vector<T*> GetAll() const {
    std::vector<T*> found;
    Collect(&CastTo<T>, Among::All, false, AppendTo<T>, &found);
    return found;
  }
  /// Searches this node and then those below it, depth first.
  template <class T>
  T* GetInChildren(Among among = Among::Active) const {
    return static_cast<T*>(FirstInChildren(&CastTo<T>, among));
  }
  template <class T>
  std::vector<T*> GetAllInChildren(Among among = Among::Active) const {
    std::vector<T*> found;
    Collect(&CastTo<T>, among, true, AppendTo<T>, &found);
    return found;
  }
  /// Searches this node and then its ancestors, active or not.
  template <class T>
  T* GetInParents() const {
    for (const Node* node = this; node; node = node->Parent()) {
      if (T* found = node->Get<T>()) return found;
    }
    return nullptr;
  }

 private:
  friend class Scene;
  friend class SceneManager;
  friend class Transform;
  friend class TreeBuilder;
  friend class TreeCopier;

  using Cast = void* (*)(Behaviour*);
  using Append = void (*)(void* list, void* item);

  template <class T>
  static void* CastTo(Behaviour* behaviour) {
    return CastMemo<T>::Cast(behaviour);
  }
  template <class T>
  static void AppendTo(void* list, void* item) {
    static_cast<std::vector<T*>*>(list)->push_back(static_cast<T*>(item));
  }

  explicit Node(std::string nodeName);

  void* First(Cast cast) const;
  void* FirstInChildren(Cast cast, Among among) const;
  void Collect(Cast cast, Among among, bool deep, Append append, void* list) const;
  [[noreturn]] void ThrowMissing(const std::type_info& type) const;
  [[noreturn]] void ThrowNoChild(int index) const;

  Behaviour& Attach(std::unique_ptr<Behaviour> behaviour);
  /// Takes a behaviour out of the node's list, for its destruction.
  std::unique_ptr<Behaviour> DetachBehaviour(const Behaviour& behaviour);
  /// Links a child without waking it; `RefreshActivity` does that.
  Node& Adopt(std::unique_ptr<Node> child);
  /// Takes the node out of its parent's children. It still knows that parent, until another adopts it.
  std::unique_ptr<Node> Detach();
  void MoveUnder(Node& holder, Keep keep);
  void RefreshActivity();
  void SpreadActivity(ScratchList<Behaviour*>& affected);
  /// Runs the last hooks of the tree and makes its handles absent; the memory stays for the caller to free.
  void TearDown();
  void ExpireTree();

  Node* _parent = nullptr;
  std::vector<std::unique_ptr<Node>> _children;
  std::vector<std::unique_ptr<Behaviour>> _behaviours;
  /// Set on the hidden node that is the parent of a scene's roots.
  Scene* _holdsRoots = nullptr;
  std::uint32_t _picturePartSlots = 0;
  std::uint16_t _picturePartCount = 0;
  bool _isActiveSelf = true;
  bool _isActive = false;
  bool _isTearingDown = false;
};

}  // namespace ember
