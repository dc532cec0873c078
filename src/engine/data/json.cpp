/*
 * Parses text into `Json` trees, gives checked access to their values and turns them back into
 * text, leaving tokens and formatting to nlohmann::json. `Builder` receives the parser's events,
 * keeps a stack of the open containers, and puts each value into the innermost one, marked with
 * its line. Whole numbers are kept signed whenever they fit, and both the accessors and the
 * comparison count on that. The accessors throw `DataError` when the kind is wrong. For output,
 * the tree is first rebuilt as a library value.
 */
#include "engine/data/json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>
#include <string_view>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "engine/core/error.h"

namespace ember {
namespace {

using LibraryJson = nlohmann::ordered_json;

// Bounds the nesting of parsed data, and with it the recursion of `ToLibrary` over a parsed tree.
constexpr std::size_t kMaxDepth = 200;
/// 2^63, the first whole number beyond a 64-bit integer.
constexpr double kIntegerLimit = 9223372036854775808.0;

/// Counts the lines that the parser has read. A line break counts only once something follows it, because the parser
/// reads one character beyond a number.
class LineCounter final {
 public:
  using iterator_category = std::input_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  // Copies of the iterator share one counter through the pointer, so the count is right however
  // the parser passes them around.
  LineCounter(const char* position, int& line) : _position(position), _line(&line) {}

  reference operator*() const { return *_position; }
  LineCounter& operator++() {
    if (_isAfterBreak) ++*_line;
    _isAfterBreak = *_position++ == '\n';
    return *this;
  }
  bool operator==(const LineCounter& other) const { return _position == other._position; }

 private:
  const char* _position;
  int* _line;
  bool _isAfterBreak = false;
};

double ShortestDouble(float value) {
  char digits[32];
  const char* end = std::to_chars(std::begin(digits), std::end(digits), value).ptr;
  double widened = value;
  std::from_chars(digits, end, widened);
  return widened;
}

LibraryJson ToLibrary(const Json& json) {
  if (json.IsBool()) return json.AsBool();
  // Numbers from 2^63 up would make `AsInteger` throw, so all that are not negative go out
  // unsigned. This test must come before `IsNumber`, which is true for whole numbers as well.
  if (json.IsInteger()) return json.AsNumber() < 0 ? LibraryJson(json.AsInteger()) : LibraryJson(json.AsUnsigned());
  if (json.IsNumber()) return json.AsNumber();
  if (json.IsString()) return json.AsString();
  if (json.IsArray()) {
    LibraryJson items = LibraryJson::array();
    for (const Json& item : json.AsArray()) items.push_back(ToLibrary(item));
    return items;
  }
  if (json.IsObject()) {
    // The library's own insertion looks through all the members before each new one, which takes a large object
    // from a download or a save minutes to write. A key that came before is passed over, as the library would.
    LibraryJson::object_t members;
    members.reserve(json.AsObject().size());
    std::unordered_set<std::string_view> keys;
    keys.reserve(json.AsObject().size());
    for (const Json::Member& member : json.AsObject()) {
      // The set holds views of the keys in `json`, which stays unchanged meanwhile. Of two members
      // with one key, the first is written.
      if (keys.insert(member.key).second) members.emplace_back(member.key, ToLibrary(member.value));
    }
    return members;
  }
  return nullptr;
}

}  // namespace

/// Receives the parser's events.
class Json::Builder final : public nlohmann::json_sax<LibraryJson> {
 public:
  explicit Builder(std::string_view source) : _source(source) {}

  // The result of `sax_parse` can be ignored because bad text leaves by an exception from `Fail`.
  // A builder serves for one text, since its root is moved out.
  Json Build(std::string_view text) {
    LibraryJson::sax_parse(LineCounter(text.data(), _line), LineCounter(text.data() + text.size(), _line), this);
    return std::move(_root);
  }

  bool null() override { return Put({}); }
  bool boolean(bool value) override { return Put(value); }
  bool number_integer(std::int64_t value) override { return Put(value); }
  bool number_unsigned(std::uint64_t value) override { return Put(value); }
  // Whole numbers too large for 64 bits also arrive here, as the nearest double.
  bool number_float(double value, const std::string&) override { return Put(value); }
  bool string(std::string& value) override { return Put(std::move(value)); }
  bool binary(binary_t&) override { return false; }
  bool start_array(std::size_t) override { return Open(Array{}); }
  bool start_object(std::size_t) override { return Open(Members{}); }

  // The member starts with a null value, which the next event fills in through `NextPlace`.
  bool key(std::string& key) override {
    std::get<Members>(_open.back()->_value).push_back({std::move(key), {}});
    return true;
  }

  bool end_array() override {
    _open.pop_back();
    return true;
  }

  bool end_object() override {
    // Only at the end of the object are all its keys known. It must happen before the pop, while
    // the object is still on the stack.
    RefuseDoubledKeys(_open.back()->AsObject());
    _open.pop_back();
    return true;
  }

  bool parse_error(std::size_t, const std::string&, const LibraryJson::exception& error) override {
    // The library's own account of the place comes before the first colon.
    const std::string_view message = error.what();
    const std::size_t colon = message.find(": ");
    Fail(_line, colon == std::string_view::npos ? message : message.substr(colon + 2));
  }

 private:
  Json& NextPlace() {
    if (_open.empty()) return _root;
    // Growing a container may move its elements, but `_open` holds only the containers around the
    // current place, never a finished element of the innermost one. No pointer on the stack is
    // left dangling.
    if (auto* items = std::get_if<Array>(&_open.back()->_value)) return items->emplace_back();
    return std::get<Members>(_open.back()->_value).back().value;
  }

  Json& Place(Json value) {
    // The line is set on the value first because the assignment below replaces the whole target,
    // its line included.
    value._line = _line;
    return NextPlace() = std::move(value);
  }

  bool Put(Json value) {
    Place(std::move(value));
    return true;
  }

  bool Open(Json container) {
    // With 200 containers open, the next one is refused before it is stored.
    if (_open.size() == kMaxDepth) Fail(_line, "nested too deeply");
    _open.push_back(&Place(std::move(container)));
    return true;
  }

  void RefuseDoubledKeys(const Members& members) const {
    std::vector<const Member*> sorted;
    for (const Member& member : members) sorted.push_back(&member);
    // Pointers are sorted, so the members keep their order. The stable sort leaves equal keys in
    // text order, so `first[1]` is the repetition: for {"a": 1, "b": 2, "a": 3} the error gives
    // the line of the 3.
    std::ranges::stable_sort(sorted, {}, &Member::key);
    const auto first = std::ranges::adjacent_find(sorted, {}, &Member::key);
    if (first != sorted.end()) Fail(first[1]->value.Line(), fmt::format("the key \"{}\" is doubled", first[1]->key));
  }

  [[noreturn]] void Fail(int line, std::string_view message) const {
    throw DataError(fmt::format("{}:{}: {}", _source, line, message));
  }

  std::string_view _source;
  Json _root;
  // These point into `_root`, which must stay where it is until parsing ends.
  std::vector<Json*> _open;
  int _line = 1;
};

Json::Json() = default;
Json::Json(bool value) : _value(value) {}
Json::Json(std::int64_t value) : _value(value) {}
Json::Json(std::uint64_t value) : _value(value) {
  // Only numbers from 2^63 up stay unsigned. Otherwise a signed 5 and an unsigned 5 would be
  // different alternatives and compare as unequal.
  if (std::in_range<std::int64_t>(value)) _value = static_cast<std::int64_t>(value);
}
Json::Json(float value) : _value(ShortestDouble(value)) {}
Json::Json(double value) : _value(value) {}
Json::Json(std::string value) : _value(std::move(value)) {}
// Without this overload a text literal would turn into a bool, since that built-in conversion is
// preferred to making a `std::string`.
Json::Json(const char* value) : _value(std::string(value)) {}
Json::Json(Array items) : _value(std::move(items)) {}
Json::Json(Members members) : _value(std::move(members)) {}
Json::Json(const Json&) = default;
Json::Json(Json&&) noexcept = default;
Json& Json::operator=(const Json&) = default;
Json& Json::operator=(Json&&) noexcept = default;
Json::~Json() = default;

Json Json::Parse(std::string_view text, std::string_view source) { return Builder(source).Build(text); }

std::string Json::Dump(int indent) const {
  // Text that is not valid UTF-8 gets replacement characters instead of making the library throw.
  // Other non-ASCII characters are written as they are.
  return ToLibrary(*this).dump(indent, ' ', false, LibraryJson::error_handler_t::replace);
}

bool Json::IsNull() const { return std::holds_alternative<std::monostate>(_value); }
bool Json::IsBool() const { return std::holds_alternative<bool>(_value); }
bool Json::IsInteger() const {
  return std::holds_alternative<std::int64_t>(_value) || std::holds_alternative<std::uint64_t>(_value);
}
bool Json::IsNumber() const { return IsInteger() || std::holds_alternative<double>(_value); }
bool Json::IsString() const { return std::holds_alternative<std::string>(_value); }
bool Json::IsArray() const { return std::holds_alternative<Array>(_value); }
bool Json::IsObject() const { return std::holds_alternative<Members>(_value); }

bool Json::AsBool() const {
  if (!IsBool()) ThrowExpected("true or false");
  return std::get<bool>(_value);
}

std::int64_t Json::AsInteger() const {
  if (const auto* integer = std::get_if<std::int64_t>(&_value)) return *integer;
  const auto* number = std::get_if<double>(&_value);
  // A double passes when it is whole: 3.0 gives 3, while 3.5 and NaN throw. The limit keeps the
  // cast below defined, as 2^63 itself does not fit. An unsigned value stored as such also ends up
  // here and throws.
  if (!number || std::trunc(*number) != *number || std::abs(*number) >= kIntegerLimit) ThrowExpected("a whole number");
  return static_cast<std::int64_t>(*number);
}

std::uint64_t Json::AsUnsigned() const {
  if (const auto* large = std::get_if<std::uint64_t>(&_value)) return *large;
  // `AsInteger` has already refused fractions and other kinds, so only the sign is left to check.
  if (AsInteger() < 0) ThrowExpected("a number that is not negative");
  return static_cast<std::uint64_t>(AsInteger());
}

double Json::AsNumber() const {
  // Beyond 2^53 a double cannot hold every whole number, so large ones may be rounded.
  if (const auto* integer = std::get_if<std::int64_t>(&_value)) return static_cast<double>(*integer);
  if (const auto* large = std::get_if<std::uint64_t>(&_value)) return static_cast<double>(*large);
  if (!IsNumber()) ThrowExpected("a number");
  return std::get<double>(_value);
}

const std::string& Json::AsString() const {
  if (!IsString()) ThrowExpected("a text");
  return std::get<std::string>(_value);
}

const Json::Array& Json::AsArray() const {
  if (!IsArray()) ThrowExpected("a list");
  return std::get<Array>(_value);
}

const Json::Members& Json::AsObject() const {
  if (!IsObject()) ThrowExpected("an object");
  return std::get<Members>(_value);
}

// Null means that the key is absent or that this is no object; a member whose value is null still
// gives a pointer. The search is linear, and the pointer lasts only until the members change.
const Json* Json::Find(std::string_view key) const {
  if (!IsObject()) return nullptr;
  const auto member = std::ranges::find(AsObject(), key, &Member::key);
  return member == AsObject().end() ? nullptr : &member->value;
}

const Json& Json::At(std::string_view key) const {
  const Json* member = Find(key);
  if (!member) throw DataError(fmt::format("\"{}\" is missing", key));
  return *member;
}

void Json::Set(std::string_view key, Json value) {
  // A null value becomes an object on first use, while any other kind is refused. A key that
  // exists keeps its position, and so its place in the output.
  if (IsNull()) _value = Members{};
  if (!IsObject()) ThrowExpected("an object");
  Members& members = std::get<Members>(_value);
  const auto member = std::ranges::find(members, key, &Member::key);
  if (member == members.end()) {
    members.push_back({std::string(key), std::move(value)});
  } else {
    member->value = std::move(value);
  }
}

void Json::Push(Json value) {
  if (IsNull()) _value = Array{};
  if (!IsArray()) ThrowExpected("a list");
  std::get<Array>(_value).push_back(std::move(value));
}

// The line is left out, so equal data from different places compares equal. The kind counts: 1 and
// 1.0 are different.
bool Json::operator==(const Json& other) const { return _value == other._value; }

void Json::ThrowExpected(std::string_view expected) const {
  // Only the kind is named: the value could be long, or secret.
  constexpr const char* kKinds[] = {"null",     "a boolean", "a number", "a number",
                                    "a number", "a text",    "a list",   "an object"};
  // The names are picked by the index of the variant's alternative, so both must keep the same
  // order. The three equal entries stand for signed, unsigned and floating-point numbers.
  throw DataError(fmt::format("expected {}, not {}", expected, kKinds[_value.index()]));
}

}  // namespace ember
