/*
 * Keeps a tree in which each node owns its children and behaviours, and carries activity, moves
 * and destruction through it. Adopt and Detach change the links, and RefreshActivity has to follow
 * an adoption for behaviours to wake or sleep. A node's activity is worked out from its parent's
 * and cached; a change spreads through the tree before any hook runs. Destroy and Remove only
 * queue on the SceneManager, which later runs the last hooks and frees the pieces.
 */
#include "engine/scene/node.h"

#include <algorithm>

#include "engine/core/error.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/tree_copier.h"

namespace ember {
namespace {

// Goes up with each adoption, so a stored copy that still equals it means that no node was adopted
// since.
std::uint64_t lineageVersion = 1;

// Activity changes and teardowns walk lists of behaviours and children many times a tick: these keep their storage.
// They are never destroyed, as a tree may still be torn down while the process exits.
std::vector<Behaviour*>& behaviourBuffer = *new std::vector<Behaviour*>();
std::vector<Node*>& childBuffer = *new std::vector<Node*>();

Node* FindChild(const Node& parent, std::string_view name) {
  for (int index = 0; index < parent.ChildCount(); ++index) {
    if (parent.Child(index).name == name) return &parent.Child(index);
  }
  return nullptr;
}

}  // namespace

Node::Node(std::string nodeName) : name(std::move(nodeName)) {}

Node::~Node() = default;

Node& Node::Create(std::string name, Node* parent) {
  Node& node = (parent ? *parent : *Scenes().Active()._holder).Adopt(std::unique_ptr<Node>(new Node(std::move(name))));
  node.RefreshActivity();
  return node;
}

Node& Node::Instantiate(Node* parent) const {
  Node& copy = (parent ? *parent : *Scenes().Active()._holder).Adopt(TreeCopier::Copy(*this));
  copy.RefreshActivity();
  return copy;
}

void Node::Destroy() {
  if (!GetScene()) throw EngineError(fmt::format("{} belongs to a template and cannot be destroyed", Path()));
  Scenes()._doomedNodes.push_back(this);
}

std::string Node::Path() const { return (Parent() ? Parent()->Path() : std::string()) + "/" + name; }

void Node::SetActive(bool isActive) {
  _isActiveSelf = isActive;
  RefreshActivity();
}

Scene* Node::GetScene() const {
  const Node* top = this;
  while (top->_parent) top = top->_parent;
  return top->_holdsRoots;
}

void Node::MakePersistent() { MoveUnder(*Scenes().Persistent()._holder, Keep::WorldPlace); }

void Node::SetParent(Node* parent, Keep keep) {
  if (parent) {
    MoveUnder(*parent, keep);
  } else if (Parent() && GetScene()) {
    MoveUnder(*GetScene()->_holder, keep);
  }
}

bool Node::IsInside(const Node& ancestor) const {
  return this == &ancestor || (_parent && _parent->IsInside(ancestor));
}

void Node::ThrowNoChild(int index) const { throw MissingError(fmt::format("{} has no child {}", Path(), index)); }

std::vector<Node*> Node::Children() const {
  std::vector<Node*> children;
  children.reserve(_children.size());
  for (const std::unique_ptr<Node>& child : _children) children.push_back(child.get());
  return children;
}

int Node::SiblingIndex() const {
  if (!_parent) return 0;
  const auto& siblings = _parent->_children;
  return static_cast<int>(std::ranges::find(siblings, this, &std::unique_ptr<Node>::get) - siblings.begin());
}

void Node::SetSiblingIndex(int index) {
  if (!_parent) return;
  auto& siblings = _parent->_children;
  std::unique_ptr<Node> self = Detach();
  // The node is already out of the list here, so the index counts the others: in A B C D, moving A
  // to 2 leaves B C D and gives B C A D. The clamp stops at the shortened size, which is the end.
  siblings.insert(siblings.begin() + std::clamp(index, 0, static_cast<int>(siblings.size())), std::move(self));
}

void Node::SetAsLastSibling() { SetSiblingIndex(std::numeric_limits<int>::max()); }

// Walks one step at a time from this node; a leading "/" is an empty step that is skipped, not a
// jump to the root. "UI/Coins" takes "UI" and cuts three characters, then takes "Coins" and cuts
// what is left. Of several children with one name the first is followed, with no way back.
Node* Node::Find(std::string_view path) const {
  // Nodes are handed out changeable whichever way they are reached.
  Node* node = const_cast<Node*>(this);
  while (node && !path.empty()) {
    const std::string_view step = path.substr(0, path.find('/'));
    path.remove_prefix(std::min(path.size(), step.size() + 1));
    if (step == "..") {
      node = node->_parent;
    } else if (!step.empty() && step != ".") {
      node = FindChild(*node, step);
    }
  }
  // The ".." of a root leads to the hidden holder, from which "../Other" reaches another root;
  // ending on the holder itself counts as nothing found.
  return node && !node->_holdsRoots ? node : nullptr;
}

Node& Node::At(std::string_view path) const {
  Node* found = Find(path);
  if (!found) throw MissingError(fmt::format("{} has no node \"{}\"", Path(), path));
  return *found;
}

void Node::Remove(Behaviour& behaviour) {
  if (behaviour._node != this) throw EngineError(fmt::format("That behaviour is not on {}", Path()));
  Scenes()._doomedBehaviours.push_back(&behaviour);
}

void* Node::First(Cast cast) const {
  for (const std::unique_ptr<Behaviour>& behaviour : _behaviours) {
    if (void* found = cast(behaviour.get())) return found;
  }
  return nullptr;
}

void* Node::FirstInChildren(Cast cast, Among among) const {
  if (void* found = First(cast)) return found;
  for (const std::unique_ptr<Node>& child : _children) {
    // Asks for the child's own flag, not IsActive, so that a search that starts in an inactive
    // tree or a template still looks below its first node.
    if (among == Among::Active && !child->_isActiveSelf) continue;
    if (void* found = child->FirstInChildren(cast, among)) return found;
  }
  return nullptr;
}

void Node::Collect(Cast cast, Among among, bool deep, Append append, void* list) const {
  for (const std::unique_ptr<Behaviour>& behaviour : _behaviours) {
    if (void* found = cast(behaviour.get())) append(list, found);
  }
  if (!deep) return;
  for (const std::unique_ptr<Node>& child : _children) {
    if (among == Among::All || child->_isActiveSelf) child->Collect(cast, among, deep, append, list);
  }
}

void Node::ThrowMissing(const std::type_info& type) const {
  throw MissingError(fmt::format("{} has no {}", Path(), TypeName(type)));
}

Behaviour& Node::Attach(std::unique_ptr<Behaviour> behaviour) {
  Behaviour& attached = *_behaviours.emplace_back(std::move(behaviour));
  attached._node = this;
  if (attached.IsPicturePart()) {
    ++_picturePartCount;
    // The new behaviour sits at size - 1: the third one sets bit 2. From the 33rd on, only the
    // count includes it.
    if (_behaviours.size() <= kPartSlots) _picturePartSlots |= 1u << (_behaviours.size() - 1);
  }
  // Comes last, since its hooks may add more behaviours to this node. The reference stays good
  // when the list grows, as it leads to the object and not to its owner.
  attached.Refresh();
  return attached;
}

// The behaviour must be on this node. IsPicturePart has to answer as it did in Attach, or the
// count drifts.
std::unique_ptr<Behaviour> Node::DetachBehaviour(const Behaviour& behaviour) {
  const auto place = std::ranges::find(_behaviours, &behaviour, &std::unique_ptr<Behaviour>::get);
  std::unique_ptr<Behaviour> detached = std::move(*place);
  const auto slot = static_cast<std::size_t>(place - _behaviours.begin());
  _behaviours.erase(place);
  if (detached->IsPicturePart()) --_picturePartCount;
  if (slot < kPartSlots) {
    // The slots above the one that went move down by one, and the first behaviour beyond them comes into the last.
    const std::uint32_t below = (1u << slot) - 1;
    // Removing slot 1 from 1101 gives below = 0001: bit 0 stays, 1101 shifted is 0110, and
    // together they make 0111.
    _picturePartSlots = (_picturePartSlots & below) | ((_picturePartSlots >> 1) & ~below);
    if (_behaviours.size() >= kPartSlots && _behaviours[kPartSlots - 1]->IsPicturePart()) {
      _picturePartSlots |= 1u << (kPartSlots - 1);
    }
  }
  return detached;
}

std::uint64_t Node::LineageVersion() { return lineageVersion; }

Node& Node::Adopt(std::unique_ptr<Node> child) {
  child->_parent = this;
  ++lineageVersion;
  child->Invalidate();
  return *_children.emplace_back(std::move(child));
}

std::unique_ptr<Node> Node::Detach() {
  auto& siblings = _parent->_children;
  const auto place = siblings.begin() + SiblingIndex();
  std::unique_ptr<Node> self = std::move(*place);
  siblings.erase(place);
  return self;
}

void Node::MoveUnder(Node& holder, Keep keep) {
  // Being put under the same parent again keeps the place among the siblings and runs no hook.
  if (&holder == _parent) return;
  if (!GetScene() || !holder.GetScene()) throw EngineError(fmt::format("{}: a template cannot be rearranged", Path()));
  // A loop of parents would leave GetScene walking for ever.
  if (holder.IsInside(*this)) throw EngineError(fmt::format("{} cannot be put inside itself", Path()));

  // Read before the node changes hands, since world values are worked out through the parent.
  const Vec3 position = Position();
  const Quat rotation = Rotation();
  const Vec3 scale = WorldScale();
  holder.Adopt(Detach());
  if (keep == Keep::WorldPlace) RestoreWorldPlace(position, rotation, scale);
  RefreshActivity();
  // By index: a hook may add behaviours.
  for (std::size_t index = 0, count = _behaviours.size(); index < count; ++index) {
    _behaviours[index]->RunHook(&Behaviour::OnParentChanged, "OnParentChanged");
  }
}

void Node::RefreshActivity() {
  // The whole tree has its new state before the first hook runs, and each hook looks at the state anew.
  ScratchList<Behaviour*> affected(behaviourBuffer);
  SpreadActivity(affected);
  for (std::size_t index = 0; index < affected.Size(); ++index) affected[index]->Refresh();
}

void Node::SpreadActivity(ScratchList<Behaviour*>& affected) {
  // A node without a parent is active only if it holds a scene's roots, so a template's tree stays
  // inactive throughout.
  const bool isActive = _isActiveSelf && !_isTearingDown && (_parent ? _parent->_isActive : _holdsRoots != nullptr);
  // Nothing below needs a visit when this node has not changed: the children's states rest on this
  // one and their own flags, and SetActive starts a refresh at the node it changes.
  if (isActive == _isActive) return;
  _isActive = isActive;
  for (const std::unique_ptr<Behaviour>& behaviour : _behaviours) {
    if (!isActive) behaviour->StopAllRoutines();
    affected.Add(behaviour.get());
  }
  for (const std::unique_ptr<Node>& child : _children) child->SpreadActivity(affected);
}

void Node::TearDown() {
  // Holds the tree inactive even if a hook calls SetActive(true). Only the top node gets the flag
  // here, so a child that a hook moves elsewhere can be active there.
  _isTearingDown = true;
  RefreshActivity();
  for (Behaviour* behaviour : GetAllInChildren<Behaviour>(Among::All)) {
    // An earlier hook may have rescued it.
    if (behaviour->GetNode().IsInside(*this)) behaviour->Finish();
  }
  ExpireTree();
}

void Node::ExpireTree() {
  // The ends of subscriptions run their owners' code, which may change the tree: walk what was there.
  {
    ScratchList<Behaviour*> behaviours(behaviourBuffer);
    for (const std::unique_ptr<Behaviour>& behaviour : _behaviours) behaviours.Add(behaviour.get());
    for (std::size_t index = 0; index < behaviours.Size(); ++index) behaviours[index]->Expire();
  }
  {
    ScratchList<Node*> children(childBuffer);
    for (const std::unique_ptr<Node>& child : _children) children.Add(child.get());
    for (std::size_t index = 0; index < children.Size(); ++index) children[index]->ExpireTree();
  }
  Expire();
}

}  // namespace ember
