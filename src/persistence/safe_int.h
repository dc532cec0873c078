/// An integer that never sits in memory as itself, so that a memory editor cannot search for it. Every new value gets
/// a new random offset. Arithmetic wraps around at 32 bits.
#pragma once

#include <compare>
#include <cstdint>
#include <string>

namespace ember {

class Fields;

class SafeInt final {
 public:
  SafeInt() = default;
  /// Keeps the low 32 bits. It stands for a number, and converts from one as freely.
  SafeInt(std::int64_t value);  // NOLINT(google-explicit-constructor)

  int Data() const { return static_cast<int>(std::int64_t{_valueInt} - _delta); }
  std::string ToString() const { return std::to_string(Data()); }

  SafeInt operator+(int amount) const { return std::int64_t{Data()} + amount; }
  SafeInt operator+(const SafeInt& amount) const { return *this + amount.Data(); }
  SafeInt operator-(int amount) const { return std::int64_t{Data()} - amount; }
  SafeInt& operator--() { return *this = *this - 1; }

  bool operator==(int other) const { return Data() == other; }
  bool operator==(const SafeInt& other) const { return Data() == other.Data(); }
  std::strong_ordering operator<=>(int other) const { return Data() <=> other; }
  std::strong_ordering operator<=>(const SafeInt& other) const { return Data() <=> other.Data(); }

  void Describe(Fields& fields);

 private:
  int _valueInt = 0;
  int _delta = 0;
};

}  // namespace ember
