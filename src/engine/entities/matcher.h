/// Says which entities belong to a group: those with all of some components, any of some more and none of others.
///
///     GameUIMatcher::AllOf(GameUIMatcher::Open(), GameUIMatcher::PopupPrefab()).NoneOf(GameUIMatcher::Instance())
///
/// A matcher is a small value; equal matchers give the same group. Components are named by their matchers or indices.
#pragma once

#include "engine/entities/component.h"

namespace ember {

struct ComponentRule {
  ComponentSet all;
  ComponentSet any;
  ComponentSet none;

  bool Matches(const ComponentSet& held) const {
    return (held & all) == all && (any.none() || (held & any).any()) && (held & none).none();
  }
  ComponentSet Mentioned() const { return all | any | none; }
  bool operator==(const ComponentRule&) const = default;
};

template <class E>
class Matcher final {
 public:
  template <class... Components>
  static Matcher All(const Components&... components) {
    return Matcher({.all = (SetOf(components) | ...)});
  }
  template <class... Components>
  static Matcher Any(const Components&... components) {
    return Matcher({.any = (SetOf(components) | ...)});
  }

  template <class... Components>
  Matcher AnyOf(const Components&... components) const {
    return Matcher({_rule.all, (_rule.any | ... | SetOf(components)), _rule.none});
  }
  template <class... Components>
  Matcher NoneOf(const Components&... components) const {
    return Matcher({_rule.all, _rule.any, (_rule.none | ... | SetOf(components))});
  }

  const ComponentRule& Rule() const { return _rule; }
  bool operator==(const Matcher&) const = default;

 private:
  explicit Matcher(const ComponentRule& rule) : _rule(rule) {}

  static ComponentSet SetOf(int index) { return ComponentSet().set(index); }
  static ComponentSet SetOf(const Matcher& matcher) { return matcher._rule.Mentioned(); }

  ComponentRule _rule;
};

}  // namespace ember
