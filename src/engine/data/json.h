/// A JSON value. Objects keep their order, parsed values know their line, and numbers never depend on the locale.
/// Asking for the wrong kind or a missing member throws `DataError`.
#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace ember {

class Json final {
 public:
  struct Member;
  using Array = std::vector<Json>;
  using Members = std::vector<Member>;

  Json();
  // A value of any of these kinds is written where a Json is wanted, as in `{"name", name}`, so they convert freely.
  // NOLINTBEGIN(google-explicit-constructor)
  Json(bool value);
  Json(std::int64_t value);
  Json(std::uint64_t value);
  template <std::integral Integer>
  Json(Integer value) : Json(static_cast<std::int64_t>(value)) {}
  /// Keeps the shortest digits that give the same float: 0.1f is written as 0.1.
  Json(float value);
  Json(double value);
  Json(std::string value);
  Json(const char* value);
  Json(Array items);
  Json(Members members);
  // NOLINTEND(google-explicit-constructor)
  Json(const Json&);
  Json(Json&&) noexcept;
  Json& operator=(const Json&);
  Json& operator=(Json&&) noexcept;
  ~Json();

  /// Throws `DataError`, beginning with `source` and the line, for bad syntax, a doubled key or absurd nesting.
  static Json Parse(std::string_view text, std::string_view source = "JSON");
  /// On one line, or indented by `indent` blanks a level.
  std::string Dump(int indent = -1) const;

  bool IsNull() const;
  bool IsBool() const;
  bool IsInteger() const;
  /// True for integers too.
  bool IsNumber() const;
  bool IsString() const;
  bool IsArray() const;
  bool IsObject() const;

  bool AsBool() const;
  /// Accepts 3.0 but not 3.5.
  std::int64_t AsInteger() const;
  std::uint64_t AsUnsigned() const;
  double AsNumber() const;
  const std::string& AsString() const;
  const Array& AsArray() const;
  const Members& AsObject() const;

  /// The member, or null when it is missing or this is no object.
  const Json* Find(std::string_view key) const;
  const Json& At(std::string_view key) const;

  /// Replaces or appends a member; null becomes an object.
  void Set(std::string_view key, Json value);
  /// Appends an item; null becomes an array.
  void Push(Json value);

  /// The line of the parsed text on which the value begins; 0 for a value made in code.
  int Line() const { return _line; }

  bool operator==(const Json& other) const;

 private:
  class Builder;

  [[noreturn]] void ThrowExpected(std::string_view expected) const;

  std::variant<std::monostate, bool, std::int64_t, std::uint64_t, double, std::string, Array, Members> _value;
  int _line = 0;
};

struct Json::Member {
  std::string key;
  Json value;

  bool operator==(const Member&) const = default;
};

}  // namespace ember
