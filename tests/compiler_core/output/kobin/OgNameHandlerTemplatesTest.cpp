// The name handler's template descriptions over hand-made front-end records: a template
// template parameter's own list numbered at its parameter and built before the next one, a
// non-type parameter typed by another parameter taking the type of the instance's constant,
// and the arguments that name entities: a variable through a pointer (3) or a reference (4),
// a routine's address or member pointer (6) and a template (1); the loud stop of a function
// template instance.
#include "compiler_core/output/dwarf/types/OgTypeHandler.h"
#include "compiler_core/output/generator/OgNameHandler.h"
#include "compiler_core/output/kobin/OgKobinTypes.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"
#include "compiler_core/parser/tqf/templates/template_records.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbolTQF.h"
#include "compiler_core/parser/tqf_specific/objects/PaTemplateParameters.h"
#include "tests/compiler_core/output/dwarf/types/FrontEndTypesFixture.h"
#include "tests/support/ConsoleStop.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

using ListEntries = std::vector<std::tuple<std::uint32_t, std::uint32_t, std::uint32_t>>;

// Flattens a parameter list into (kind, nameIndex, extra) tuples, so a whole list compares with a
// literal in one expectation. In the lists below, kind 0 is a type parameter with extra 0, kind 1
// a template template parameter whose extra is its own list's index, and kind 2 a non-type
// parameter whose extra is its type's number.
ListEntries Entries(const OgNameHandlerTemplateParameterList& list) {
  ListEntries entries;
  for (const auto& entry : list.entries) entries.emplace_back(entry.kind, entry.nameIndex, entry.extra);
  return entries;
}

// The parameter lists and the class instances' arguments of a replay, by index.
class TemplateCalls final : public OgNameHandlerVisitor {
 public:
  // The keys are the indices the name handler gave out. They match because each callback moves at_
  // on by one, including those that record nothing; a callback that left at_ alone would shift
  // every later key.
  std::map<std::uint32_t, ListEntries> lists;
  std::map<std::uint32_t, ListEntries> instanceArgs;
  std::map<std::uint32_t, std::uint32_t> instanceLists;

  void Name(const std::string&, std::uint32_t) override { ++at_; }
  void TypedFunction(std::uint32_t, std::uint32_t) override { ++at_; }
  void Block(std::uint32_t, std::uint32_t) override { ++at_; }
  void ClassInstance(std::uint32_t, std::uint32_t list, const OgNameHandlerTemplateArgs& args) override {
    instanceLists[at_] = list;
    // These tuples are (kind, flag, value), not the (kind, nameIndex, extra) of the parameter
    // lists. An instance without arguments leaves no key in instanceArgs, though instanceLists
    // still has one.
    for (const auto& entry : args.entries) instanceArgs[at_].emplace_back(entry.kind, entry.flag, entry.value);
    ++at_;
  }
  void MemberInstance(std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t,
                      const OgNameHandlerTemplateArgs&) override {
    ++at_;
  }
  void FunctionInstance(std::uint32_t, std::uint32_t, std::uint32_t, const OgNameHandlerTemplateArgs&) override {
    ++at_;
  }
  void WrappedName(std::uint32_t) override { ++at_; }
  void Signature(const OgNameHandlerTemplateSignature&) override { ++at_; }
  void ParameterList(const OgNameHandlerTemplateParameterList& list) override { lists[at_++] = Entries(list); }

 private:
  // Index of the entry being replayed. It is not reset between replays, so each Accept needs a
  // fresh visitor.
  std::uint32_t at_ = 0;
};

// Offers two ways to describe a template: PaTemplateParameter values handed straight to
// ParameterListIndex, and linked front-end records that the handler reaches through an instance's
// type. The second kind point at each other by raw pointer, so the fixture keeps those it does not
// get from an alloc function.
class NameHandlerTemplates : public FrontEndTypes {
 protected:
  static PaTemplateParameter Typed(const char* name) { return {PaTemplateParameter::kType, name, nullptr, nullptr}; }
  static PaTemplateParameter Valued(const char* name, type_entry* type) {
    return {PaTemplateParameter::kNonType, name, pa_type_for(type), nullptr};
  }
  static PaTemplateParameter Template(const char* name, std::shared_ptr<const PaTemplateParameterList> own) {
    return {PaTemplateParameter::kTemplate, name, nullptr, std::move(own)};
  }
  std::uint32_t TypeNumber(type_entry* type) { return typeNames.TypeIndex(pa_type_for(type)); }

  // Front-end records, kept for the test.
  template_param_entry* Parameter(const char* name, uint8_t kind, void* entity) {
    // Builds the chain parameter, symbol, identifier. The symbol's kind says what entity points
    // to: null for sk_type, a constant carrying the type for sk_constant, a template supplement
    // for sk_class_template.
    identifier_entry& identifier = identifiers.emplace_back();
    identifier.spelling = name;
    symbol_entry& symbol = symbols.emplace_back();
    symbol.kind = kind;
    symbol.identifier = &identifier;
    template_param_entry& parameter = parameters.emplace_back();
    parameter.symbol = &symbol;
    parameter.entity = entity;
    return &parameter;
  }
  template_param_list* List(std::vector<template_param_entry*> entries) {
    template_param_list& list = lists.emplace_back();
    // Walks backwards so that pushing at the front keeps the given order: for {P, R}, R becomes
    // first, then P with next set to R. The link lives in the parameter itself, so a parameter can
    // stand in one list at a time.
    for (auto at = entries.rbegin(); at != entries.rend(); ++at) {
      (*at)->next = list.first;
      list.first = *at;
    }
    return &list;
  }
  static constant_entry* Constant(type_entry* type) {
    // Sets the type alone; the value stays as the allocation leaves it, since the tests look at
    // the constant's type.
    constant_entry* constant = alloc_constant(ck_integer);
    constant->type = type;
    return constant;
  }
  // The address kind must agree with the entity, which is passed untyped: a variable_entry for
  // ak_variable, a routine_entry for ak_routine.
  static constant_entry* Address(type_entry* type, uint8_t kind, void* entity) {
    constant_entry* constant = alloc_constant(ck_address);
    constant->type = type;
    constant->address.address_kind = kind;
    constant->address.entity = entity;
    return constant;
  }
  // Takes the rest of the list as next, so a list is written as nested calls with its first
  // argument outermost. The kind decides what value[0] points to: a type, a constant or a
  // template.
  static template_arg_entry* Argument(uint8_t kind, void* value, template_arg_entry* next) {
    template_arg_entry* argument = alloc_template_arg(kind);
    argument->value[0] = value;
    argument->next = next;
    return argument;
  }
  // The instance of a class template that the instantiation leaves with these arguments.
  type_entry* ClassInstance(const char* name, symbol_entry& primary, template_arg_entry* arguments) {
    type_entry* instance = alloc_type(tk_struct);
    instance->header.name = name;
    // Or-ed in, so that other class flags set by the allocation survive.
    instance->class_type.class_flags[1] |= cf2_template_instance;
    instance->class_type.supplement->template_args = arguments;
    class_symbol_supplement& info = classInfos.emplace_back();
    info.template_class = &primary;
    symbol_entry& symbol = symbols.emplace_back();
    symbol.kind = sk_class_or_struct;
    symbol.word2.class_info = &info;
    // Completes the way from an instance to its parameters: type, symbol, class_info,
    // template_class, and from there the primary's template_info with its param_list.
    instance->header.symbol = &symbol;
    return instance;
  }
  static routine_entry* StaticRoutine(const char* name) {
    routine_entry* routine = alloc_routine();
    routine->header.name = name;
    // Static storage gives the routine internal linkage, so its name is looked up under
    // "<internal>" and not at the top level.
    routine->storage_kind = stk_static;
    return routine;
  }

  // Declaration order matters here: typeNames is constructed over types, and intPointer is built
  // from intType.
  OgTypeHandler types{8};
  OgKobinTypeNames typeNames{types};
  type_entry* intType = cached_integer_type(ik_int);
  type_entry* longType = cached_integer_type(ik_long);
  type_entry* intPointer = pointer(intType);
  // Deques, because adding at the end leaves earlier elements where they are. A vector would move
  // them as it grows and leave the pointers between these records dangling.
  std::deque<identifier_entry> identifiers;
  std::deque<symbol_entry> symbols;
  std::deque<template_param_entry> parameters;
  std::deque<template_param_list> lists;
  std::deque<class_symbol_supplement> classInfos;
};

TEST_F(NameHandlerTemplates, ATemplateTemplateParameterListsItsOwnParametersBeforeTheNextOne) {
  OgNameHandler names(&typeNames);
  // The addresses of these two ints identify the lists, so they must differ and outlive the calls;
  // their values do not matter.
  int outerIdentity = 0;
  int ownIdentity = 0;
  auto own = std::make_shared<PaTemplateParameterList>(
      PaTemplateParameterList{&ownIdentity, {Typed("U"), Valued("N", intType)}});
  const PaTemplateParameterList outer{&outerIdentity, {Typed("T"), Template("C", own), Valued("V", longType)}};

  EXPECT_EQ(names.ParameterListIndex(outer, PaTemplateArgument(nullptr)), 0u);
  // Known lists keep their index, the own list too.
  EXPECT_EQ(names.ParameterListIndex(outer, PaTemplateArgument(nullptr)), 0u);
  EXPECT_EQ(names.ParameterListIndex(*own, PaTemplateArgument(nullptr)), 3u);
  // Seven entries in order of creation: outer list 0, "T" 1, "C" 2, own list 3, "U" 4, "N" 5, "V"
  // 6. The own list is finished before "V" gets its index.
  EXPECT_EQ(names.Count(), 7u);

  TemplateCalls calls;
  names.Accept(calls);
  auto name = [&](const char* text) { return names.ExistingNameIndex(text, OgNameHandler::kNoParent); };
  EXPECT_EQ(name("T"), 1u);
  EXPECT_EQ(name("C"), 2u);
  EXPECT_EQ(name("U"), 4u);
  EXPECT_EQ(name("V"), 6u);
  EXPECT_EQ(calls.lists[0], (ListEntries{{0, 1, 0}, {1, 2, 3}, {2, 6, TypeNumber(longType)}}));
  EXPECT_EQ(calls.lists[3], (ListEntries{{0, 4, 0}, {2, name("N"), TypeNumber(intType)}}));
}

TEST_F(NameHandlerTemplates, TemplateTemplateParametersNestDeeplyWithoutRecursion) {
  OgNameHandler names(&typeNames);
  constexpr int kDepth = 20000;
  // Sized once up front, so each list has an identity address of its own that never moves.
  std::vector<int> identities(kDepth);
  // Innermost first; released outermost first, so that no release runs down the chain.
  std::vector<std::shared_ptr<const PaTemplateParameterList>> chain{
      std::make_shared<PaTemplateParameterList>(PaTemplateParameterList{&identities[0], {Typed("T")}})};
  for (int depth = 1; depth < kDepth; ++depth)
    chain.push_back(std::make_shared<PaTemplateParameterList>(
        PaTemplateParameterList{&identities[depth], {Template("C", chain.back())}}));
  EXPECT_EQ(names.ParameterListIndex(*chain.back(), PaTemplateArgument(nullptr)), 0u);
  // One list per level, the names "C" and "T" once each.
  EXPECT_EQ(names.Count(), std::uint32_t(kDepth + 2));
  TemplateCalls calls;
  names.Accept(calls);
  // The outermost list is 0 and "C" is 1, so the second list is 2 and refers to "C" and to the
  // third list, 3.
  EXPECT_EQ(calls.lists[2], (ListEntries{{1, 1, 3}}));
  // The highest list index belongs to the innermost list, the one holding the type parameter "T".
  EXPECT_EQ(calls.lists.rbegin()->second, (ListEntries{{0, names.ExistingNameIndex("T", OgNameHandler::kNoParent), 0}}));
  while (!chain.empty()) chain.pop_back();
}

TEST_F(NameHandlerTemplates, AParameterTypedByAParameterTakesTheTypeOfTheInstancesConstant) {
  type_entry* parameterType = alloc_type(tk_template_param);
  int identity = 0;
  const PaTemplateParameterList list{&identity, {Typed("T"), Valued("V", parameterType)}};
  // <long, 7L>; a pack start before them stands for no argument.
  template_arg_entry* arguments = Argument(
      tak_pack_start, nullptr, Argument(tak_type, longType, Argument(tak_nontype, Constant(longType), nullptr)));

  OgNameHandler names(&typeNames);
  EXPECT_EQ(names.ParameterListIndex(list, PaTemplateArgument(arguments)), 0u);
  TemplateCalls calls;
  names.Accept(calls);
  // V is declared with the type of a template parameter, yet its extra is the number of long,
  // taken from the constant in the arguments. Without them there would be no concrete type to
  // record.
  EXPECT_EQ(calls.lists[0], (ListEntries{{0, 1, 0}, {2, 2, TypeNumber(longType)}}));
}

// template <int* P, int& R, int* F, int M, template <class> class C> struct S;
// S<&x, x, &f, &A::g, Box> at the top level, made by hand as the instantiation leaves it.
TEST_F(NameHandlerTemplates, EntityArgumentsAreIndicesOfTheirSymbolsAndTemplates) {
  type_entry* reference = alloc_type(tk_pointer);
  reference->pointer.pointed_to_type = intType;
  // A reference is a pointer type with this flag; it is what separates argument kind 4 from kind 3
  // for the same variable x.
  reference->pointer.pointer_flags = pf_reference;
  template_symbol_supplement templateOfC{};
  templateOfC.param_list = List({Parameter("U", sk_type, nullptr)});
  template_symbol_supplement templateOfS{};
  templateOfS.param_list = List({Parameter("P", sk_constant, Constant(intPointer)),
                                 Parameter("R", sk_constant, Constant(reference)),
                                 Parameter("F", sk_constant, Constant(intPointer)),
                                 Parameter("M", sk_constant, Constant(intType)),
                                 Parameter("C", sk_class_template, &templateOfC)});
  symbol_entry primary{};
  primary.kind = sk_class_template;
  primary.value.template_info = &templateOfS;

  variable_entry* x = alloc_variable(stk_external);
  x->header.name = "x";
  x->type = intType;
  routine_entry* f = StaticRoutine("f");
  constant_entry* memberPointer = alloc_constant(ck_ptr_to_member);
  memberPointer->type = intType;
  // Marks the member as a routine, so the argument is expected with kind 6, just like the plain
  // address of f.
  memberPointer->ptr_to_member.flags = pmf_routine_member;
  memberPointer->ptr_to_member.member = StaticRoutine("g");
  template_entry* box = alloc_template();
  box->header.name = "Box";
  template_arg_entry* arguments = Argument(
      tak_nontype, Address(intPointer, ak_variable, x),
      Argument(tak_nontype, Address(reference, ak_variable, x),
               Argument(tak_nontype, Address(intPointer, ak_routine, f),
                        Argument(tak_nontype, memberPointer, Argument(tak_template, box, nullptr)))));
  // Set on the first argument alone, which is why just the first expected tuple has flag 1.
  arguments->flags |= taf_explicit;

  type_entry* instance = ClassInstance("S", primary, arguments);

  OgNameHandler names(&typeNames);
  // The instance takes index 1 and its parameter list follows at 2, which the expectations below
  // use as keys.
  ASSERT_EQ(names.TypeIndex(pa_type_for(instance)), 1u);
  TemplateCalls calls;
  names.Accept(calls);
  auto top = [&](const char* text) { return names.ExistingNameIndex(text, OgNameHandler::kNoParent); };
  // Exists because f and g are static; looking them up needs this index as the parent.
  const std::uint32_t internal = top("<internal>");
  EXPECT_EQ(calls.instanceLists[1], 2u);
  EXPECT_EQ(calls.instanceArgs[1], (ListEntries{{3, 1, top("x")},
                                                {4, 0, top("x")},
                                                {6, 0, names.ExistingNameIndex("f", internal)},
                                                {6, 0, names.ExistingNameIndex("g", internal)},
                                                {1, 0, top("Box")}}));
  // The template template parameter's list comes right after its name.
  EXPECT_EQ(calls.lists[2], (ListEntries{{2, top("P"), TypeNumber(intPointer)},
                                         {2, top("R"), TypeNumber(reference)},
                                         {2, top("F"), TypeNumber(intPointer)},
                                         {2, top("M"), TypeNumber(intType)},
                                         {1, top("C"), top("C") + 1}}));
  EXPECT_EQ(calls.lists[top("C") + 1], (ListEntries{{0, top("U"), 0}}));
}

// A record the front end never makes: a non-type parameter without its type, a template
// template parameter without its list, an instance argument of no known kind.
TEST_F(NameHandlerTemplates, ParametersAndArgumentsOfNoKnownShapeStop) {
  int identity = 0;
  for (const PaTemplateParameter& parameter : {Valued("N", nullptr), Template("C", nullptr)}) {
    // A new handler for each case: both lists share one identity, and a handler that already knew
    // it could answer without looking at the second parameter.
    OgNameHandler names(&typeNames);
    const PaTemplateParameterList list{&identity, {Typed("T"), parameter}};
    EXPECT_STOP(names.ParameterListIndex(list, PaTemplateArgument(nullptr)), "Template parameter has illegal type");
  }

  template_symbol_supplement templateOfS{};
  templateOfS.param_list = List({Parameter("T", sk_type, nullptr)});
  symbol_entry primary{};
  primary.kind = sk_class_template;
  primary.value.template_info = &templateOfS;
  template_arg_entry* argument = Argument(tak_type, intType, nullptr);
  // Changed after the allocation, so that alloc_template_arg itself sees a valid kind.
  argument->kind = tak_pack_start + 1;
  OgNameHandler names(&typeNames);
  EXPECT_STOP(names.TypeIndex(pa_type_for(ClassInstance("S", primary, argument))), "Unexpected template arg kind");
}

// Their names need the signatures the front end cannot form yet: the handler stops rather than
// name an instance like a plain function.
TEST_F(NameHandlerTemplates, AFunctionTemplateInstanceStopsLoudly) {
  routine_entry* routine = alloc_routine();
  routine->header.name = "twice";
  routine->storage_kind = stk_external;
  // The argument list is what makes this routine a template instance; the name and storage alone
  // would describe a plain external function.
  routine->template_args = Argument(tak_type, intType, nullptr);
  OgNameHandler names(&typeNames);
  EXPECT_STOP(names.SymbolIndex(FunctionSymbolFor(routine), ""), "function template instances: not built yet");
}

}  // namespace
