/*
 * Reads, writes and copies whole lists of type-erased fields, and finds a single field or action
 * by its name. Each lookup runs `Describe` again, and the entries it yields point into the
 * described object, so they are good only while that object lives and stays in place. Reading
 * matches fields by name, but copying matches them by position, so both instances must list the
 * same fields in the same order.
 */
#include "engine/data/fields.h"

#include <algorithm>

#include "engine/core/error.h"

namespace ember {
namespace {

[[noreturn]] void ThrowUnknownField(std::string_view key, std::span<const Fields::Entry> fields) {
  std::string known;
  for (const Fields::Entry& entry : fields) known.append(known.empty() ? "" : ", ").append(entry.name);
  throw DataError(fmt::format("unknown field \"{}\" (there are: {})", key, known));
}

}  // namespace

void detail::ThrowUnwritable(const std::type_info& type) {
  throw EngineError(fmt::format("A field of type {} cannot be written", TypeName(type)));
}

void Field::CopyFrom(const Field& original, const Counterparts& counterparts) const {
  // Each type, or pair of type and check, has one operations table, so equal addresses prove equal
  // types. The casts from `void*` inside `copy` depend on this.
  if (_operations != original._operations) throw EngineError("Two instances of one type describe different fields");
  _operations->copy(original._value, _value, counterparts);
}

std::span<float> Field::Floats() const {
  // The pointer is used only after `As` has confirmed the type. The spans rely on the components
  // lying one after another from the start of the value.
  float* first = static_cast<float*>(_value);
  if (As<float>()) return {first, 1};
  if (As<Vec2>()) return {first, 2};
  if (As<Vec3>()) return {first, 3};
  if (As<Vec4>() || As<Rgba>()) return {first, 4};
  return {};
}

std::optional<Field> Fields::FindField(Record& record, std::string_view name) {
  for (const Entry& entry : Of(record)) {
    if (entry.name == name) return entry.field;
  }
  return std::nullopt;
}

NamedAction Fields::FindAction(Record& record, std::string_view name) {
  Fields fields;
  // `Action` stores only the operation with this name. If a name is listed twice, the later one
  // replaces the earlier.
  fields._wantedAction = name;
  record.Describe(fields);
  return std::move(fields._action);
}

void Fields::Insert(std::string_view name, Field field) {
  constexpr std::size_t kUsualCount = 16;
  if (_entries.empty()) _entries.reserve(kUsualCount);
  _entries.push_back({name, field});
}

void ReadFields(std::span<const Fields::Entry> fields, const Json& json, Reader& reader) {
  for (const Json::Member& member : json.AsObject()) {
    if (member.key.starts_with('$')) continue;
    const auto entry = std::ranges::find(fields, member.key, &Fields::Entry::name);
    // A reader that is not strict passes over unknown keys and nulls, so such a null leaves the
    // field as it was and does not reset an optional. A strict one goes on, and the unknown key is
    // reported inside `Within`, which knows the place.
    if (!reader.IsStrict() && (entry == fields.end() || member.value.IsNull())) continue;
    reader.Within(member.key, member.value, [&] {
      if (entry == fields.end()) ThrowUnknownField(member.key, fields);
      entry->field.Read(member.value, reader);
    });
  }
}

Json WriteFields(std::span<const Fields::Entry> fields) {
  Json::Members members;
  members.reserve(fields.size());
  for (const Fields::Entry& entry : fields) members.push_back({std::string(entry.name), entry.field.Write()});
  return members;
}

void CopyFields(std::span<const Fields::Entry> from, std::span<const Fields::Entry> to,
                const Counterparts& counterparts) {
  // Checked before anything is copied, as the loop indexes both lists with one counter.
  if (from.size() != to.size()) throw EngineError("Two instances of one type describe different fields");
  for (std::size_t index = 0; index < from.size(); ++index) to[index].field.CopyFrom(from[index].field, counterparts);
}

}  // namespace ember
