/// Turns one table, with a line for each component, into a context's records and accessors.
///
///     #define EMBER_FARM_COMPONENTS(ROW, DECLARED)
///       ROW(Plain, Crop, crop, (std::string, kind), (int, height))
///       ROW(Flag, Ripe)
///       ROW(UniqueFlag, Raining, raining)
///       DECLARED(Unique, Barn, barn, (Ref<Node>, value))
///
///     EMBER_DECLARE_COMPONENTS(Farm, EMBER_FARM_COMPONENTS)  // in the header
///     class FarmContext final : public FarmContextBase {};
///
///     EMBER_DEFINE_COMPONENTS(Farm, EMBER_FARM_COMPONENTS)   // in a .cpp file of its own
///
/// A `ROW` also makes the record, `struct CropComponent { std::string kind; int height; }`. The record of a `DECLARED`
/// line is written by hand, because it has constants or serves two contexts. A line has up to five fields; a type with
/// a comma in it needs an alias.
///
/// - Plain: the entity has crop(), hasCrop(), AddCrop(…), ReplaceCrop(…) and RemoveCrop().
/// - Unique: as Plain; the context has barnEntity(), barn(), hasBarn(), SetBarn(…), ReplaceBarn(…) and RemoveBarn().
/// - Flag: the entity has isRipe() and SetRipe(bool).
/// - UniqueFlag: as Flag; the context has rainingEntity(), isRaining() and SetRaining(bool).
///
/// Every component also has its matcher, `FarmMatcher::Crop()`, and its index, `FarmComponentsLookup::Crop`. Through
/// the context a unique component lives on an entity of its own: `Set` makes it and throws when there is one already,
/// `Replace` makes it when needed, and `Remove` destroys it. Reading or removing an absent one throws `MissingError`.
///
/// The header only declares, which keeps it cheap to include.
#pragma once

#include <utility>

#include "engine/entities/context.h"

// clang-format off

#define EMBER_DECLARE_COMPONENTS(Context, TABLE)                                                                \
  class Context##Entity;                                                                                        \
  TABLE(EMBER_ROW_RECORD, EMBER_NOTHING)                                                                        \
  struct Context##ComponentsLookup {                                                                            \
    enum : int { TABLE(EMBER_ROW_INDEX, EMBER_ROW_INDEX) TotalComponents };                                     \
    static constexpr const char* componentNames[] = {TABLE(EMBER_ROW_NAME, EMBER_ROW_NAME)};                    \
    static_assert(TotalComponents <= kMaxComponents);                                                           \
  };                                                                                                            \
  class Context##Entity final : public AnyEntity {                                                              \
   public:                                                                                                      \
    TABLE(EMBER_ROW_ENTITY, EMBER_ROW_ENTITY)                                                                   \
  };                                                                                                            \
  struct Context##Matcher : detail::MatcherMaker<Context##Entity> {                                             \
    TABLE(EMBER_ROW_MATCHER, EMBER_ROW_MATCHER)                                                                 \
  };                                                                                                            \
  class Context##ContextBase : public EntityContext<Context##Entity> {                                          \
   public:                                                                                                      \
    Context##ContextBase();                                                                                     \
    TABLE(EMBER_ROW_CONTEXT, EMBER_ROW_CONTEXT)                                                                 \
  };

// Expands the table a second time, into the bodies of what the header declared. A line is not told
// which context it belongs to, so the `Table…` aliases give the row macros fixed names for its
// types. Those aliases and `kTableLayout` would clash with a second table's in the same namespace,
// which is why each table needs a .cpp file of its own.
#define EMBER_DEFINE_COMPONENTS(Context, TABLE)                                                                 \
  using TableLookup = Context##ComponentsLookup;                                                                \
  using TableEntity = Context##Entity;                                                                          \
  using TableMatcher = Context##Matcher;                                                                        \
  using TableContext = Context##ContextBase;                                                                    \
  constexpr ContextLayout kTableLayout = detail::LayoutOf<TableEntity>(#Context, TableLookup::componentNames);  \
  Context##ContextBase::Context##ContextBase() : EntityContext(kTableLayout) {}                                 \
  TABLE(EMBER_ROW_DEFINE, EMBER_ROW_DEFINE)

// What a line becomes in each place.
#define EMBER_NOTHING(...)
// The kind is pasted onto a prefix to pick the macro for the line: `ROW(Plain, Crop, crop, …)`
// becomes `EMBER_RECORD_Plain(Crop, crop, …)`. A new kind therefore needs a macro under each of
// the prefixes `EMBER_RECORD_`, `EMBER_ENTITY_`, `EMBER_CONTEXT_` and `EMBER_DEFINE_`.
#define EMBER_ROW_RECORD(Kind, ...) EMBER_RECORD_##Kind(__VA_ARGS__)
// A line's position is its index. In the example above Crop is 0, Ripe 1, Raining 2 and Barn 3,
// which leaves `TotalComponents` at 4. Inserting a line renumbers those after it.
#define EMBER_ROW_INDEX(Kind, Name, ...) Name,
// Goes through the same lines in the same order as the indices, so `componentNames[i]` is the name
// of component `i`.
#define EMBER_ROW_NAME(Kind, Name, ...) #Name,
#define EMBER_ROW_MATCHER(Kind, Name, ...) static MatcherType Name();
#define EMBER_ROW_ENTITY(Kind, ...) EMBER_ENTITY_##Kind(__VA_ARGS__)
#define EMBER_ROW_CONTEXT(Kind, ...) EMBER_CONTEXT_##Kind(__VA_ARGS__)
// The matcher is the same for every kind; the rest depends on the kind. `TableLookup::` is needed
// in the body, because a bare `Crop` would there mean the matcher's own function.
#define EMBER_ROW_DEFINE(Kind, Name, ...)                                                                       \
  TableMatcher::MatcherType TableMatcher::Name() { return AllOf(TableLookup::Name); }                           \
  EMBER_DEFINE_##Kind(Name, __VA_ARGS__)

// Records are written out before the entity class is complete, so a field can point to an entity
// of the same context but not contain one.
#define EMBER_RECORD_Plain(Name, name, ...) struct Name##Component { EMBER_MEMBERS(__VA_ARGS__) };
// An alias without parameters: the argument list that follows it in the row goes to the macro it
// names.
#define EMBER_RECORD_Unique EMBER_RECORD_Plain
#define EMBER_RECORD_Flag EMBER_NOTHING
#define EMBER_RECORD_UniqueFlag EMBER_NOTHING

// The accessor is const yet returns a changeable reference. Writing a field through it does not
// pass through `Put`, as `Add` and `Replace` do.
#define EMBER_ENTITY_Plain(Name, name, ...)                                                                     \
  Name##Component& name() const;                                                                                \
  bool has##Name() const;                                                                                       \
  void Add##Name(EMBER_PARAMETERS(__VA_ARGS__));                                                                \
  void Replace##Name(EMBER_PARAMETERS(__VA_ARGS__));                                                            \
  void Remove##Name();
#define EMBER_ENTITY_Unique EMBER_ENTITY_Plain
// The `...` takes in the lower-case name that a `UniqueFlag` line brings along, so that both kinds
// can share this macro.
#define EMBER_ENTITY_Flag(Name, ...)                                                                            \
  bool is##Name() const;                                                                                        \
  void Set##Name(bool isSet);
#define EMBER_ENTITY_UniqueFlag EMBER_ENTITY_Flag

#define EMBER_CONTEXT_Plain EMBER_NOTHING
// `EntityType` stands for the context's entity here, as the line does not know its name. It must
// be the same type as `TableEntity`, with which the definitions are written.
#define EMBER_CONTEXT_Unique(Name, name, ...)                                                                   \
  Ref<EntityType> name##Entity() const;                                                                         \
  Name##Component& name() const;                                                                                \
  bool has##Name() const;                                                                                       \
  EntityType& Set##Name(EMBER_PARAMETERS(__VA_ARGS__));                                                         \
  void Replace##Name(EMBER_PARAMETERS(__VA_ARGS__));                                                            \
  void Remove##Name();
#define EMBER_CONTEXT_Flag EMBER_NOTHING
#define EMBER_CONTEXT_UniqueFlag(Name, name)                                                                    \
  Ref<EntityType> name##Entity() const;                                                                         \
  bool is##Name() const;                                                                                        \
  void Set##Name(bool isSet);

// `Add` and `Replace` differ only in the `Write` mode. The record is filled by position:
// `AddCrop("wheat", 3)` builds `CropComponent{"wheat", 3}`. A hand-written record of a `DECLARED`
// line must therefore accept its fields in braces in the order of the line.
#define EMBER_DEFINE_Plain(Name, name, ...)                                                                     \
  Name##Component& TableEntity::name() const { return Read<Name##Component>(TableLookup::Name); }               \
  bool TableEntity::has##Name() const { return Has(TableLookup::Name); }                                        \
  void TableEntity::Add##Name(EMBER_PARAMETERS(__VA_ARGS__)) {                                                  \
    Put(TableLookup::Name, Write::Add, Name##Component{EMBER_ARGUMENTS(__VA_ARGS__)});                          \
  }                                                                                                             \
  void TableEntity::Replace##Name(EMBER_PARAMETERS(__VA_ARGS__)) {                                              \
    Put(TableLookup::Name, Write::AddOrReplace, Name##Component{EMBER_ARGUMENTS(__VA_ARGS__)});                 \
  }                                                                                                             \
  void TableEntity::Remove##Name() { Take(TableLookup::Name); }

// The entity's functions are those of a plain component; the context's find or make the holder and
// forward to them. The casts to `TableEntity` rely on the factory in `LayoutOf`, which makes
// entities of that type. The context's `Remove` destroys the holder with everything else on it,
// whereas the entity's own takes away just the one component.
#define EMBER_DEFINE_Unique(Name, name, ...)                                                                    \
  EMBER_DEFINE_Plain(Name, name, __VA_ARGS__)                                                                   \
  EMBER_DEFINE_HOLDER(Name, name)                                                                               \
  Name##Component& TableContext::name() const {                                                                 \
    return static_cast<TableEntity&>(RequireHolder(TableLookup::Name)).name();                                  \
  }                                                                                                             \
  bool TableContext::has##Name() const { return Holder(TableLookup::Name) != nullptr; }                         \
  TableEntity& TableContext::Set##Name(EMBER_PARAMETERS(__VA_ARGS__)) {                                         \
    auto& holder = static_cast<TableEntity&>(MakeHolder(TableLookup::Name));                                    \
    holder.Add##Name(EMBER_ARGUMENTS(__VA_ARGS__));                                                             \
    return holder;                                                                                              \
  }                                                                                                             \
  void TableContext::Replace##Name(EMBER_PARAMETERS(__VA_ARGS__)) {                                             \
    auto* holder = static_cast<TableEntity*>(Holder(TableLookup::Name));                                        \
    (holder ? *holder : CreateEntity()).Replace##Name(EMBER_ARGUMENTS(__VA_ARGS__));                            \
  }                                                                                                             \
  void TableContext::Remove##Name() { RequireHolder(TableLookup::Name).Destroy(); }

// `EMBER_ROW_DEFINE` puts a comma after the name even when nothing follows, so `ROW(Flag, Ripe)`
// arrives with an empty second argument, which the `...` accepts.
#define EMBER_DEFINE_Flag(Name, ...)                                                                            \
  bool TableEntity::is##Name() const { return Has(TableLookup::Name); }                                         \
  void TableEntity::Set##Name(bool isSet) { PutFlag(TableLookup::Name, isSet); }

#define EMBER_DEFINE_UniqueFlag(Name, name)                                                                     \
  EMBER_DEFINE_Flag(Name)                                                                                       \
  EMBER_DEFINE_HOLDER(Name, name)                                                                               \
  bool TableContext::is##Name() const { return Holder(TableLookup::Name) != nullptr; }                          \
  void TableContext::Set##Name(bool isSet) { PutUniqueFlag(TableLookup::Name, isSet); }

// Does not go through `RequireHolder`, so an absent component gives a null reference here where
// the accessor of a `Unique` one throws. The cast keeps a null pointer null.
#define EMBER_DEFINE_HOLDER(Name, name)                                                                         \
  Ref<TableEntity> TableContext::name##Entity() const { return static_cast<TableEntity*>(Holder(TableLookup::Name)); }

// A line's fields, each `(Type, name)`, as members, as parameters and as arguments.
#define EMBER_MEMBERS(...) EMBER_FIELDS_1(EMBER_MEMBER, EMBER_NOTHING, __VA_ARGS__)
// `(std::string, kind), (int, height)` becomes `std::string new_kind, int new_height`.
#define EMBER_PARAMETERS(...) EMBER_FIELDS_1(EMBER_PARAMETER, EMBER_COMMA, __VA_ARGS__)
// Gives the same fields in the same order as `EMBER_PARAMETERS`, as `std::move(new_kind),
// std::move(new_height)`. Use it once in a body, since the parameters have been moved from
// afterwards.
#define EMBER_ARGUMENTS(...) EMBER_FIELDS_1(EMBER_ARGUMENT, EMBER_COMMA, __VA_ARGS__)
// The braces give a number the value 0 and a pointer null, so a default-made record has no
// undefined fields.
#define EMBER_MEMBER(Type, name) Type name{};
// The prefix keeps a parameter from hiding a function of the entity that has the same name as the
// field.
#define EMBER_PARAMETER(Type, name) Type new_##name
#define EMBER_ARGUMENT(Type, name) std::move(new_##name)
// A bare comma would split the macro arguments it is passed in. This name travels as one argument
// and turns into a comma only where `THEN()` is expanded.
#define EMBER_COMMA() ,
// Puts `AS` in front of the first field, which makes a macro call of it: `EMBER_MEMBER (int,
// height)` gives `int height{};`. The others go on to the next step. `__VA_OPT__` yields nothing
// after the last field, so no separator trails. Each depth has its own macro because a macro is
// not expanded again inside itself. At least one field is needed, or the name in `AS` is left over
// without arguments.
#define EMBER_FIELDS_1(AS, THEN, field, ...) AS field __VA_OPT__(THEN() EMBER_FIELDS_2(AS, THEN, __VA_ARGS__))
#define EMBER_FIELDS_2(AS, THEN, field, ...) AS field __VA_OPT__(THEN() EMBER_FIELDS_3(AS, THEN, __VA_ARGS__))
#define EMBER_FIELDS_3(AS, THEN, field, ...) AS field __VA_OPT__(THEN() EMBER_FIELDS_4(AS, THEN, __VA_ARGS__))
#define EMBER_FIELDS_4(AS, THEN, field, ...) AS field __VA_OPT__(THEN() EMBER_FIELDS_5(AS, THEN, __VA_ARGS__))
// The end of the chain takes no further arguments, so a sixth field does not compile. Allowing
// more means giving this step the form of the others and adding a new last one.
#define EMBER_FIELDS_5(AS, THEN, field) AS field

// clang-format on

namespace ember::detail {

// The base of each context's matcher. It gives the type one name, `MatcherType`, that the rows can
// use whatever the context is called.
template <class E>
struct MatcherMaker {
  using MatcherType = Matcher<E>;

  // The rows call this with a single index for the matcher of one component. Being inherited, it
  // can also be called as `FarmMatcher::AllOf(…)`.
  template <class... Components>
  static MatcherType AllOf(const Components&... components) {
    return MatcherType::All(components...);
  }
  template <class... Components>
  static MatcherType AnyOf(const Components&... components) {
    return MatcherType::Any(components...);
  }
};

// Describes a context at compile time by its names and two factories. `E` appears only inside the
// lambdas, which return base pointers, so code that uses the layout can make entities and groups
// of the right type without knowing it. The names are passed as a view, not copied; the lookup's
// array is static and so outlives every context.
template <class E>
constexpr ContextLayout LayoutOf(const char* name, std::span<const char* const> componentNames) {
  return {
      name, componentNames, []() -> std::shared_ptr<AnyEntity> { return std::make_shared<E>(); },
      [](const ComponentRule& rule) -> std::unique_ptr<AnyGroup> { return std::make_unique<EntityGroup<E>>(rule); }};
}

}  // namespace ember::detail
