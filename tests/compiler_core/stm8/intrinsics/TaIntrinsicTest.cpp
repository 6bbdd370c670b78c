// The STM8 intrinsic table, the matching of descriptions, and the recognition of declared
// functions as intrinsics by name and prototype.
#include "compiler_core/stm8/intrinsics/TaIntrinsic.h"

#include "compiler_core/parser/tqf_specific/objects/PaSymbolTQF.h"
#include "tests/compiler_core/stm8/function/TaTypesFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Parameters = std::vector<std::pair<TcType::Number, int32_t>>;

// One expected table entry. The parameters are pairs of type code and marker in declaration order,
// so an empty list stands for an intrinsic without arguments.
struct Row {
  int32_t number;
  const char* name;
  TcType::Number resultType;
  Parameters parameters;
};

TEST(TaIntrinsic, RegistersTheThirteenIntrinsics) {
  // The three bit intrinsics share one signature: a near pointer first, then an unsigned char,
  // neither of them marked.
  const Parameters bit = {{TcType::kNearPointer, 0}, {TcType::kUnsignedChar, 0}};
  const Row rows[] = {{0, "__no_operation", TcType::kVoid, {}},
                      {1, "__halt", TcType::kVoid, {}},
                      {2, "__trap", TcType::kVoid, {}},
                      {3, "__wait_for_event", TcType::kVoid, {}},
                      {4, "__wait_for_interrupt", TcType::kVoid, {}},
                      {5, "__enable_interrupt", TcType::kVoid, {}},
                      {6, "__disable_interrupt", TcType::kVoid, {}},
                      {7, "__get_interrupt_state", TcType::kUnsignedChar, {}},
                      {8, "__set_interrupt_state", TcType::kVoid, {{TcType::kUnsignedChar, 1}}},
                      {9, "__BCPL", TcType::kVoid, bit},
                      {10, "__BRES", TcType::kVoid, bit},
                      {11, "__BSET", TcType::kVoid, bit},
                      {13, "__low_level_init", TcType::kShort, {}}};
  TaIntrinsic intrinsics;
  for (const Row& row : rows) {
    // The handle tests false for a number without an entry, so the assertion must come before the
    // first dereference.
    IntrinsicHandle description = intrinsics.FindByNumber(row.number);
    ASSERT_TRUE(description) << row.name;
    EXPECT_TRUE(description->Registered());
    EXPECT_EQ(description->Name(), row.name);
    EXPECT_EQ(description->ResultType(), row.resultType) << row.name;
    EXPECT_EQ(description->ClassWord(), 0);
    // Rebuilding the whole list lets one comparison check count, order, types and markers
    // together; number 8 must give the single pair of kUnsignedChar and 1.
    Parameters parameters;
    for (size_t i = 0; i < description->ParameterCount(); ++i)
      parameters.emplace_back(description->ParameterType(i), description->ParameterMarker(i));
    EXPECT_EQ(parameters, row.parameters) << row.name;
  }
  // The numbering has a hole: 11 is followed by 13. A lookup of 12, or of 14 past the end, must
  // give an empty handle and not a neighbouring entry.
  EXPECT_FALSE(intrinsics.FindByNumber(12));
  EXPECT_FALSE(intrinsics.FindByNumber(14));
}

TEST(TaIntrinsic, OnlyTheInterruptStateArgumentIsMarked) {
  TaIntrinsic intrinsics;
  struct Case {
    int32_t number;
    size_t parameter;
    bool marked;
  } cases[] = {{8, 0, true}, {8, 1, false}, {9, 0, false}, {9, 1, false}, {12, 0, false}, {1, 0, false}};
  // The question has an answer for bad input too: a parameter index past the end (8, 1), an
  // intrinsic without parameters (1, 0) and a number without an entry (12) all count as unmarked.
  for (const Case& c : cases)
    EXPECT_EQ(intrinsics.IntrinsicParameterMarked(c.number, c.parameter), c.marked) << c.number << ' ' << c.parameter;
}

// A description as a declaration gives it: no number, every parameter of any marker.
IntrinsicHandle Declared(const char* name, TcType::Number resultType, std::vector<TcType::Number> types) {
  // The description is never passed to Register, so its -1 does not take part in matching. The
  // wildcard marker is what lets it match number 8, whose parameter carries marker 1.
  IntrinsicHandle declaration = TtIntrinsicHandler::Describe(-1, name, resultType, 0);
  for (TcType::Number type : types) declaration->AddParameter(type, IntrinsicDescriptor::kAnyMarker);
  return declaration;
}

TEST(TaIntrinsic, DeclarationsMatchOnlyTheRegisteredSignature) {
  TaIntrinsic intrinsics;
  // The returned handle is a temporary, so these references rely on the table holding its
  // descriptions for the rest of the test.
  const IntrinsicDescriptor& set = *intrinsics.FindByNumber(8);
  const IntrinsicDescriptor& bset = *intrinsics.FindByNumber(11);
  struct Case {
    IntrinsicHandle declaration;
    const IntrinsicDescriptor& registered;
    bool matches;
  };
  // Each row that must not match differs from its registered description in one respect: parameter
  // type, result type, parameter count, pointer kind or name. A failure therefore points to the
  // comparison that broke.
  const Case cases[] = {
      {Declared("__set_interrupt_state", TcType::kVoid, {TcType::kUnsignedChar}), set, true},
      {Declared("__set_interrupt_state", TcType::kVoid, {TcType::kChar}), set, false},
      {Declared("__set_interrupt_state", TcType::kShort, {TcType::kUnsignedChar}), set, false},
      {Declared("__set_interrupt_state", TcType::kVoid, {}), set, false},
      {Declared("__BSET", TcType::kVoid, {TcType::kNearPointer, TcType::kUnsignedChar}), bset, true},
      {Declared("__BSET", TcType::kVoid, {TcType::kFarPointer, TcType::kUnsignedChar}), bset, false},
      {Declared("__BRES", TcType::kVoid, {TcType::kNearPointer, TcType::kUnsignedChar}), bset, false},
  };
  for (const Case& c : cases) {
    // Matching is asked both ways round, because the wildcard marker must count on whichever side
    // it stands.
    EXPECT_EQ(IntrinsicDescriptorMatch(*c.declaration, c.registered), c.matches) << c.declaration->Name();
    EXPECT_EQ(IntrinsicDescriptorMatch(c.registered, *c.declaration), c.matches) << c.declaration->Name();
  }
}

// Numbers count only between registered descriptions; exact markers and class words always.
TEST(TaIntrinsic, NumbersMarkersAndClassWordsDecideBetweenDescriptions) {
  TtIntrinsicHandler handler;
  // Registers the same handle that it returns, so both sides of the comparisons below count as
  // registered. Name, result and parameter type are fixed, which leaves number, class word and
  // marker to decide.
  auto registered = [&](int32_t number, int32_t classWord, int32_t marker) {
    IntrinsicHandle description = TtIntrinsicHandler::Describe(number, "f", TcType::kVoid, classWord);
    description->AddParameter(TcType::kChar, marker);
    handler.Register(description);
    return description;
  };
  IntrinsicHandle a = registered(8, 0, 0);
  EXPECT_FALSE(IntrinsicDescriptorMatch(*a, *registered(9, 0, 0)));
  EXPECT_FALSE(IntrinsicDescriptorMatch(*a, *registered(8, 0, 1)));
  EXPECT_FALSE(IntrinsicDescriptorMatch(*a, *registered(8, 1, 0)));
  // Two separate descriptions with equal contents match, so the comparison goes by value and not
  // by identity.
  EXPECT_TRUE(IntrinsicDescriptorMatch(*a, *registered(8, 0, 0)));
  // This one carries 9 against the 8 of a, yet matches: it was not registered, so its number is
  // ignored.
  IntrinsicHandle unnumbered = TtIntrinsicHandler::Describe(9, "f", TcType::kVoid, 0);
  unnumbered->AddParameter(TcType::kChar, 0);
  EXPECT_TRUE(IntrinsicDescriptorMatch(*a, *unnumbered));
}

// Function declarations as the front end has them, with STM8 type codes.
class IntrinsicDeclarations : public TaTypesFixture {
protected:
  static PaSymbol* Declaration(const char* name, PaType* result, std::vector<PaType*> parameters,
                               bool prototyped = true) {
    // Builds the type before the routine entry: result, prototype flag, parameter list, and then a
    // symbol for a routine of that type.
    type_entry* type = FunctionReturning(result)->FrontEndType();
    // Only the flag depends on prototyped; the parameters are linked in either way. The
    // unprototyped case below thus differs from the matching one in nothing but this flag.
    if (prototyped) type->routine.supplement->routine_flags |= rf_prototyped;
    param_type_entry** tail = &type->routine.supplement->param_types;
    for (PaType* parameter : parameters) {
      *tail = alloc_param_type(parameter->FrontEndType());
      // Moving tail to the next link appends each parameter at the end, which keeps the order and
      // needs no special case for an empty list.
      tail = &(*tail)->next;
    }
    routine_entry* routine = alloc_routine();
    routine->type = type;
    // The entry keeps the pointer and makes no copy, so the name must outlive it; the tests pass
    // string literals.
    routine->header.name = const_cast<char*>(name);
    return FunctionSymbolFor(routine);
  }
  static PaType* UnsignedChar() { return integer(ik_unsigned_char); }

  // The intrinsic number, -1 for an ordinary function.
  int32_t NumberOf(PaSymbol* declaration) const {
    int32_t number = -1;
    // The number is read only after the call has returned true, so a refused declaration gives -1
    // whatever was written to it.
    return intrinsics.IntrinsicNumberOf(declaration, &number) ? number : -1;
  }

  // As a member of the derived fixture it is constructed after the base constructor has handed
  // over the type map.
  TaIntrinsic intrinsics;
};

// The refused declarations fail on a wrong parameter, result or pointer kind, a missing prototype,
// or an unregistered name. Int has the type code kShort here, which is why int
// __low_level_init(void) matches entry 13.
TEST_F(IntrinsicDeclarations, ANameAndAMatchingPrototypeMakeAnIntrinsic) {
  struct Case {
    const char* what;
    PaSymbol* declaration;
    int32_t number;
  } cases[] = {
      {"__halt(void)", Declaration("__halt", Void(), {}), 1},
      {"__halt(int)", Declaration("__halt", Void(), {Int()}), -1},
      {"int __halt(void)", Declaration("__halt", Int(), {}), -1},
      {"__set_interrupt_state(unsigned char)", Declaration("__set_interrupt_state", Void(), {UnsignedChar()}), 8},
      {"__set_interrupt_state()", Declaration("__set_interrupt_state", Void(), {UnsignedChar()}, false), -1},
      {"__BSET(__near *, unsigned char)", Declaration("__BSET", Void(), {PointerInto(5), UnsignedChar()}), 11},
      {"__BSET(__far *, unsigned char)", Declaration("__BSET", Void(), {PointerInto(6), UnsignedChar()}), -1},
      {"int __low_level_init(void)", Declaration("__low_level_init", Int(), {}), 13},
      {"halt(void)", Declaration("halt", Void(), {}), -1},
  };
  for (const Case& c : cases) EXPECT_EQ(NumberOf(c.declaration), c.number) << c.what;
}

// An unmatched declaration is an ordinary function: its own, unregistered description.
TEST_F(IntrinsicDeclarations, AnUnmatchedDeclarationDescribesItself) {
  // Find still gives a handle when nothing matches: __halt is registered without parameters, so
  // the int makes this an ordinary function.
  IntrinsicHandle description = intrinsics.Find(Declaration("__halt", Void(), {Int()}));
  ASSERT_TRUE(description);
  EXPECT_FALSE(description->Registered());
  EXPECT_EQ(description->Name(), "__halt");
  ASSERT_EQ(description->ParameterCount(), 1u);
  EXPECT_EQ(description->ParameterType(0), TcType::kShort);
  EXPECT_EQ(description->ParameterMarker(0), IntrinsicDescriptor::kAnyMarker);

  // A handler that refuses unmatched declarations gives nothing for them.
  class Refusing final : public TtIntrinsicHandler {
   public:
    // Find consults this override for a declaration without a match; true turns the self-made
    // description into an empty handle.
    bool RejectUnmatched(PaSymbol*) const override { return true; }
  } refusing;
  refusing.Register(TtIntrinsicHandler::Describe(1, "__halt", TcType::kVoid, 0));
  EXPECT_FALSE(refusing.Find(Declaration("__halt", Void(), {Int()})));
  // The refusal must not touch declarations that do match: these still get the registered
  // description.
  EXPECT_TRUE(refusing.Find(Declaration("__halt", Void(), {}))->Registered());
}

}  // namespace
