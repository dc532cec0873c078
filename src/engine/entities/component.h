/// How entities hold their components, and what listeners are told about a change.
///
/// A component is an index into its context's table. One with fields has a plain record; a flag has none.
#pragma once

#include <bitset>
#include <string>

namespace ember {

inline constexpr int kMaxComponents = 128;
using ComponentSet = std::bitset<kMaxComponents>;

namespace detail {

class AnyRecordBox {
 public:
  virtual ~AnyRecordBox() = default;
  /// Lets go of whatever the record holds, before it waits for its next use.
  virtual void Reset() = 0;
  /// Empty unless the record has a `ToString`.
  virtual std::string Text() const = 0;
};

template <class Data>
class RecordBox final : public AnyRecordBox {
 public:
  void Reset() override { data = Data{}; }
  std::string Text() const override {
    if constexpr (requires { data.ToString(); }) {
      return data.ToString();
    } else {
      return {};
    }
  }

  Data data{};
};

[[noreturn]] void ThrowNoSuchRecord();

}  // namespace detail

/// The component whose addition, replacement or removal caused an event.
class ComponentChange final {
 public:
  ComponentChange(int componentIndex, const detail::AnyRecordBox* previous, const detail::AnyRecordBox* current)
      : index(componentIndex), _previous(previous), _current(current) {}

  /// The record that was replaced or removed. Throws `MissingError` when there is none of that type.
  template <class Data>
  const Data& Previous() const {
    return Open<Data>(_previous);
  }
  /// The record that was added or put in its place. Throws `MissingError` when there is none of that type.
  template <class Data>
  const Data& Current() const {
    return Open<Data>(_current);
  }

  const int index;

 private:
  template <class Data>
  static const Data& Open(const detail::AnyRecordBox* box) {
    const auto* typed = dynamic_cast<const detail::RecordBox<Data>*>(box);
    if (!typed) detail::ThrowNoSuchRecord();
    return typed->data;
  }

  const detail::AnyRecordBox* _previous;
  const detail::AnyRecordBox* _current;
};

}  // namespace ember
