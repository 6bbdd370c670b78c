// The target's checks of variable and routine declarations: what the adapter reports itself
// (__no_init with an initializer, object attributes on automatic variables), the target's
// verdict with its "illegal declaration", a target's rejection by Failure, refused literals, and the
// target's verdicts on calls and inline-assembly operands; a segment operator's constant judged
// as a declaration; names that "#pragma weak" named before their declaration.
#include "compiler_core/parser/tqf/decls/decl_marks.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/types/types.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/lower_il/lowering_marks.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"
#include "compiler_core/parser/tqf_specific/hooks/PaDeclarationChecks.h"
#include "compiler_core/parser/tqf_specific/hooks/PaWeakNames.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbolTQF.h"
#include "tests/compiler_core/parser/tqf_specific/hooks/HookConsoleFixture.h"
#include "tests/support/ConsoleStop.h"

#include <gtest/gtest.h>

#include <deque>

namespace {

enum class Verdict { Accept, Refuse, FailAfterError, FailSilently };

class JudgingTarget final : public CountingTargetControl {
public:
  bool CheckDataDeclaration(bool ignoreSegmentPragmas, bool initialized, PaSymbol* variable, PaSymbol* routine,
                            const DiSourceRange&) override {
    ++questions;
    askedIgnoring = ignoreSegmentPragmas;
    askedInitialized = initialized;
    askedVariable = variable;
    askedRoutine = routine;
    PaType* type = variable->Type();
    if (givenMemory >= 0 && !type->HasMemoryAttribute())
      variable->AsVariableSymbol()->SetType(type->WithMemoryAttribute(uint8_t(givenMemory)));
    switch (verdict) {
      case Verdict::Accept: return true;
      case Verdict::Refuse: return false;
      case Verdict::FailAfterError: ++front_end_error_count; throw Failure();
      case Verdict::FailSilently: throw Failure();
    }
    return true;
  }
  bool CheckRoutineDeclaration(PaSymbol* routine, const DiSourceRange&) override {
    ++questions;
    askedRoutine = routine;
    return decide();
  }
  bool CheckStaticObject(PaSymbol* object, const source_position*) override {
    askedVariable = object;
    return verdict == Verdict::Accept;
  }
  bool AddressUsableInStaticInit(PaSymbol* symbol, const source_position*) override {
    askedVariable = symbol;
    return decide();
  }

  bool CheckAsmArgument(const char* text, PaType* type, PaSymbol* routine, const DiSourceRange&, bool flag) override {
    askedText = text;
    askedType = type;
    askedRoutine = routine;
    askedFlag = flag;
    return decide();
  }

  bool CheckCallThroughType(PaSymbol* caller, PaType* type, const DiSourceRange&, PaSymbol* called) override {
    askedCalled = called;
    return CheckCallOfType(caller, type, DiSourceRange());
  }
  bool CheckCallOfType(PaSymbol* caller, PaType* type, const DiSourceRange&) override {
    ++questions;
    askedRoutine = caller;
    askedType = type;
    return decide();
  }

  std::optional<std::string> GenericIntrinsicName(const char* name, PaType* type) override {
    if (decide() && type->AsInteger()) return std::string(name) + "_int";
    return std::nullopt;
  }

  // The verdict as an answer: a failure after the target's own error, else acceptance.
  bool decide() {
    if (verdict == Verdict::FailAfterError) {
      ++front_end_error_count;
      throw Failure();
    }
    return verdict == Verdict::Accept;
  }

  Verdict verdict = Verdict::Accept;
  PaSymbol* askedCalled = nullptr;
  // The memory the target gives a variable declared without one; -1 for none.
  int givenMemory = -1;
  int questions = 0;
  const char* askedText = nullptr;
  PaType* askedType = nullptr;
  bool askedFlag = false;
  bool askedIgnoring = true;
  bool askedInitialized = false;
  PaSymbol* askedVariable = nullptr;
  PaSymbol* askedRoutine = nullptr;
};

class VariableCheck : public HookConsoleFixture {
protected:
  VariableCheck() {
    PaTargetStuff::Install(judge);
    object("__no_init", 0);
    object("__root", 1);
  }

  static void object(const char* text, uint32_t number) {
    pa_register_keyword(pa_object_attribute_token, PaAttributeKind::Data, text, number, true, true, nullptr, false,
                        false);
  }
  static variable_entry* variable(uint8_t storage, uint32_t attribute = pa_no_slot) {
    variable_entry* record = alloc_variable(storage);
    record->type = cached_integer_type(ik_int);
    if (attribute != pa_no_slot) pa_set_object_attribute(record->object_attributes, PaAttributeKind::Data, attribute);
    return record;
  }

  // What the console printed, as one line per message.
  std::string shown() const { return FoldedText(printed.str()); }

  JudgingTarget judge;
};

// A class declared in a memory places its static objects there before the target judges them;
// automatic objects and objects that name their memory keep their type.
TEST_F(VariableCheck, AStaticObjectOfAClassInAMemoryIsPlacedThere) {
  type_entry* near_class = structure_of(tk_struct, 2, 1, {cached_integer_type(ik_int)});
  near_class->class_type.supplement->class_qualifiers = with_memory_attribute({}, near_memory);
  variable_entry* placed = variable(1);
  placed->type = near_class;
  EXPECT_TRUE(PaCheckVariableDeclaration(placed, false));
  ASSERT_TRUE(judge.askedVariable->Type()->HasMemoryAttribute());
  EXPECT_EQ(judge.askedVariable->Type()->MemoryAttribute(), near_memory);
  EXPECT_EQ(of(placed->type)->MemoryAttribute(), near_memory);

  variable_entry* automatic = variable(2);
  automatic->type = near_class;
  EXPECT_TRUE(PaCheckVariableDeclaration(automatic, false));
  EXPECT_EQ(automatic->type, near_class);
}

TEST_F(VariableCheck, TheTargetJudgesTheVariableItsSymbolStandsFor) {
  variable_entry* record = variable(1);
  EXPECT_TRUE(PaCheckVariableDeclaration(record, true));
  EXPECT_EQ(judge.questions, 1);
  EXPECT_FALSE(judge.askedIgnoring);
  EXPECT_TRUE(judge.askedInitialized);
  EXPECT_EQ(judge.askedVariable, static_cast<PaSymbol*>(VariableSymbolFor(record)));
  // Outside a routine body no routine encloses the declaration.
  EXPECT_EQ(judge.askedRoutine, nullptr);
  EXPECT_EQ(record->type, cached_integer_type(ik_int));
  EXPECT_EQ(printed.str(), "");
  // A variable the compiler made is one no segment pragma placed.
  variable_entry* temporary = variable(2);
  temporary->flags[3] |= vf3_compiler_generated;
  EXPECT_TRUE(PaCheckVariableDeclaration(temporary, false));
  EXPECT_TRUE(judge.askedIgnoring);
}

TEST_F(VariableCheck, ErroneousTypesNeverReachTheTarget) {
  variable_entry* record = variable(1);
  record->type = cached_error_type();
  EXPECT_TRUE(PaCheckVariableDeclaration(record, false));
  EXPECT_EQ(judge.questions, 0);
}

TEST_F(VariableCheck, ARefusedVariableIsAnIllegalDeclarationOfTheErrorType) {
  judge.verdict = Verdict::Refuse;
  variable_entry* record = variable(1);
  EXPECT_FALSE(PaCheckVariableDeclaration(record, false));
  EXPECT_NE(shown().find("Error[Pa004]: illegal declaration"), std::string::npos) << shown();
  EXPECT_EQ(record->type, cached_error_type());
}

TEST_F(VariableCheck, ATargetFailureNeedsTheTargetsOwnError) {
  judge.verdict = Verdict::FailAfterError;
  variable_entry* record = variable(1);
  EXPECT_FALSE(PaCheckVariableDeclaration(record, false));
  // The target has said why: no second message.
  EXPECT_EQ(printed.str(), "");
  front_end_error_count = 0;
  judge.verdict = Verdict::FailSilently;
  StopReport([&] { PaCheckVariableDeclaration(variable(1), false); });
  EXPECT_NE(shown().find("PaTargetControl inconsistency: Failure thrown, but no errors issued."), std::string::npos)
      << shown();
}

TEST_F(VariableCheck, NoInitIsDroppedFromAnInitializedVariable) {
  variable_entry* record = variable(1, 0);
  EXPECT_TRUE(PaCheckVariableDeclaration(record, true));
  EXPECT_NE(shown().find("Warning[Pa034]: initialized variable can not have __no_init attribute, discarded"),
            std::string::npos)
      << shown();
  EXPECT_FALSE(VariableSymbolFor(record)->HasAttributeNoInit());
  printed.str("");
  // Without an initializer it stays.
  record = variable(1, 0);
  EXPECT_TRUE(PaCheckVariableDeclaration(record, false));
  EXPECT_TRUE(VariableSymbolFor(record)->HasAttributeNoInit());
  EXPECT_EQ(printed.str(), "");
}

TEST_F(VariableCheck, RootAndWeakNeedStaticStorage) {
  struct Case {
    uint8_t storage;
    bool weak;
    const char* message;
  } cases[] = {
      {2, false, "Error[Pa094]: the object attribute \"__root\" is not allowed here"},
      {2, true, "Error[Pa094]: the object attribute \"__weak\" is not allowed here"},
      {1, true, nullptr},
      {3, false, nullptr},
  };
  for (const Case& c : cases) {
    printed.str("");
    variable_entry* record = variable(c.storage, 1);
    if (c.weak) record->flags[0] |= vf0_weak;
    PaCheckVariableDeclaration(record, false);
    if (c.message) EXPECT_NE(shown().find(c.message), std::string::npos) << shown();
    else EXPECT_EQ(printed.str(), "") << int(c.storage);
  }
}


TEST_F(VariableCheck, ALiteralTheTargetRefusesIsAnErrorConstant) {
  constant_entry* literal = alloc_constant(ck_integer);
  literal->type = cached_integer_type(ik_int);
  EXPECT_TRUE(PaCheckStaticObject(literal));
  EXPECT_EQ(judge.askedVariable, static_cast<PaSymbol*>(ConstantSymbolFor(literal)));
  judge.verdict = Verdict::Refuse;
  EXPECT_FALSE(PaCheckStaticObject(literal));
  EXPECT_NE(shown().find("Error[Pa005]: illegal literal"), std::string::npos) << shown();
  EXPECT_EQ(literal->kind, ck_error);
}

// An operand's copy of a literal is judged through a symbol of the check's own: the copy keeps
// no symbol that would outlive it, and a refusal still makes it the error constant.
TEST_F(VariableCheck, AnOperandsCopyOfALiteralKeepsNoSymbol) {
  constant_entry* copy = alloc_constant(ck_string);
  copy->type = cached_integer_type(ik_char);
  EXPECT_TRUE(PaCheckTemporaryConstant(copy));
  ASSERT_NE(judge.askedVariable, nullptr);
  EXPECT_EQ(copy->back_end_symbol, nullptr);
  judge.verdict = Verdict::Refuse;
  EXPECT_FALSE(PaCheckTemporaryConstant(copy));
  EXPECT_NE(shown().find("Error[Pa005]: illegal literal"), std::string::npos) << shown();
  EXPECT_EQ(copy->kind, ck_error);
  EXPECT_EQ(copy->back_end_symbol, nullptr);
}

TEST_F(VariableCheck, TheTargetSaysWhichAddressesStaticInitializersMayHold) {
  variable_entry* record = variable(1);
  constant_entry* address = alloc_constant(ck_address);
  address->address.address_kind = ak_variable;
  address->address.entity = record;
  EXPECT_FALSE(PaCheckConstantAddress(address, true));
  EXPECT_EQ(judge.askedVariable, static_cast<PaSymbol*>(VariableSymbolFor(record)));

  judge.verdict = Verdict::Refuse;
  // Asked quietly first, the refusal is only reported when asked to report.
  EXPECT_TRUE(PaCheckConstantAddress(address, false));
  EXPECT_EQ(printed.str(), "");
  EXPECT_TRUE(PaCheckConstantAddress(address, true));
  EXPECT_NE(shown().find("Error[Pa114]: the address of this object cannot be used in static initialization"),
            std::string::npos)
      << shown();

  // A target's Failure counts as a refusal.
  printed.str("");
  judge.verdict = Verdict::FailAfterError;
  EXPECT_TRUE(PaCheckConstantAddress(address, true));
  EXPECT_EQ(printed.str(), "");

  // Only addresses are judged.
  judge.askedVariable = nullptr;
  constant_entry* number = alloc_constant(ck_integer);
  number->type = cached_integer_type(ik_int);
  EXPECT_FALSE(PaCheckConstantAddress(number, true));
  EXPECT_EQ(judge.askedVariable, nullptr);
}

TEST_F(VariableCheck, OnlyPlacedNoInitVariablesNeedNoDefinition) {
  struct Case {
    uint8_t location;
    bool no_init;
    bool placed_without_initialization;
  } cases[] = {
      {elk_absolute, true, true},   {elk_section, true, true},    {elk_absolute, false, false},
      {elk_segment, true, false},   {elk_none, true, false},
  };
  for (const Case& c : cases) {
    variable_entry* record = variable(1, c.no_init ? 0 : pa_no_slot);
    record->location.kind = c.location;
    EXPECT_EQ(pa_placed_without_initialization(record), c.placed_without_initialization)
        << int(c.location) << " " << c.no_init;
  }
}

TEST_F(VariableCheck, TheTargetJudgesADeclaredRoutine) {
  routine_entry* routine = alloc_routine();
  routine->type = routine_type();
  EXPECT_TRUE(PaCheckRoutineDeclaration(routine));
  EXPECT_EQ(judge.askedRoutine, static_cast<PaSymbol*>(FunctionSymbolFor(routine)));
  judge.verdict = Verdict::Refuse;
  EXPECT_FALSE(PaCheckRoutineDeclaration(routine));
  EXPECT_NE(shown().find("Error[Pa004]: illegal declaration"), std::string::npos) << shown();
  // After the target's own error its Failure is a refusal without a second message.
  printed.str("");
  judge.verdict = Verdict::FailAfterError;
  EXPECT_FALSE(PaCheckRoutineDeclaration(routine));
  EXPECT_EQ(printed.str(), "");
  // The error type is never the target's business.
  int asked = judge.questions;
  routine->type = cached_error_type();
  EXPECT_TRUE(PaCheckRoutineDeclaration(routine));
  EXPECT_EQ(judge.questions, asked);
}

TEST_F(VariableCheck, RedeclarationsSeeTheTypeWithoutTheMemoryTheTargetGave) {
  constexpr uint8_t kGiven = 5;
  constexpr uint8_t kOther = 6;
  judge.givenMemory = kGiven;
  variable_entry* record = variable(1);
  type_entry* written = record->type;
  EXPECT_TRUE(PaCheckVariableDeclaration(record, false));
  type_entry* given = record->type;
  ASSERT_TRUE(of(given)->HasMemoryAttribute());
  EXPECT_EQ(PaTypeAsWritten(record, false, given), written);
  // A later declaration that keeps the given memory (a block-scope extern) leaves it given.
  EXPECT_TRUE(PaCheckVariableDeclaration(record, false));
  EXPECT_EQ(PaTypeAsWritten(record, false, record->type), written);
  // One that writes another memory makes the memory the declaration's own.
  record->type = of(written)->WithMemoryAttribute(kOther)->FrontEndType();
  EXPECT_TRUE(PaCheckVariableDeclaration(record, false));
  EXPECT_EQ(PaTypeAsWritten(record, false, record->type), record->type);
  EXPECT_EQ(PaTypeAsWritten(record, false, given), given);
  // The target gave nothing to an entity it never judged.
  EXPECT_EQ(PaTypeAsWritten(variable(1), false, given), given);
}

TEST_F(VariableCheck, TheTargetJudgesInlineAssemblyOperands) {
  type_entry* int_type = cached_integer_type(ik_int);
  source_position at{};
  EXPECT_TRUE(PaCheckAsmArgument(int_type, "r", &at, false));
  EXPECT_STREQ(judge.askedText, "r");
  EXPECT_EQ(judge.askedType, of(int_type));
  EXPECT_EQ(judge.askedRoutine, nullptr);
  // A clobber has no expression and so no type.
  EXPECT_TRUE(PaCheckAsmArgument(nullptr, "memory", &at, true));
  EXPECT_EQ(judge.askedType, nullptr);
  EXPECT_TRUE(judge.askedFlag);
  EXPECT_EQ(printed.str(), "");
  judge.verdict = Verdict::Refuse;
  EXPECT_FALSE(PaCheckAsmArgument(int_type, "q", &at, false));
  EXPECT_NE(shown().find("Error[Pa132]: unrecognized inline asm argument"), std::string::npos) << shown();
  printed.str("");
  judge.verdict = Verdict::FailAfterError;
  EXPECT_FALSE(PaCheckAsmArgument(int_type, "q", &at, false));
  EXPECT_EQ(printed.str(), "");
}

TEST_F(VariableCheck, TheTargetJudgesCalls) {
  routine_entry* caller = alloc_routine();
  caller->type = routine_type();
  routine_entry* called = alloc_routine();
  called->type = routine_type();
  source_position at{};
  EXPECT_TRUE(PaCheckCall(caller, called->type, &at, called));
  EXPECT_EQ(judge.askedRoutine, static_cast<PaSymbol*>(FunctionSymbolFor(caller)));
  EXPECT_EQ(judge.askedCalled, static_cast<PaSymbol*>(FunctionSymbolFor(called)));
  EXPECT_EQ(judge.askedType, of(called->type));
  // A call through a pointer, outside any routine.
  judge.askedCalled = nullptr;
  EXPECT_TRUE(PaCheckCall(nullptr, called->type, &at, nullptr));
  EXPECT_EQ(judge.askedRoutine, nullptr);
  EXPECT_EQ(judge.askedCalled, nullptr);
  // A refusal is the target's to report; a target failure after its error lets the call be.
  judge.verdict = Verdict::Refuse;
  EXPECT_FALSE(PaCheckCall(caller, called->type, &at, called));
  judge.verdict = Verdict::FailAfterError;
  EXPECT_TRUE(PaCheckCall(caller, called->type, &at, called));
  EXPECT_EQ(printed.str(), "");
  int asked = judge.questions;
  EXPECT_TRUE(PaCheckCall(caller, cached_error_type(), &at, nullptr));
  EXPECT_EQ(judge.questions, asked);
}

// The constant of a segment operator is judged as a declaration of the segment: the target may
// move the segment into a memory, or refuse it at the pragma that declared the segment.
TEST_F(VariableCheck, TheTargetJudgesASegmentOperatorsConstant) {
  PaType* void_type = of(cached_void_type());
  constant_entry* begin = alloc_constant(ck_address);
  begin->address.address_kind = ak_function_name;
  auto* record = make_function_name_record("DATA", 0, void_type->PointerToAsIs()->FrontEndType());
  begin->address.entity = record;
  begin->type = static_cast<type_entry*>(record->entity);
  source_position pragma_position{};

  judge.givenMemory = 1;
  EXPECT_TRUE(PaCheckSegmentConstant(begin, pragma_position));
  EXPECT_EQ(judge.questions, 1);
  PaType* placed = void_type->WithMemoryAttribute(1);
  EXPECT_TRUE(of(static_cast<type_entry*>(record->entity))->PointedToType()->IsSame(placed));
  EXPECT_TRUE(of(begin->type)->PointedToType()->IsSame(placed));
  // The check caches no symbol in the constant, which may be an operand's copy.
  EXPECT_EQ(begin->back_end_symbol, nullptr);
  EXPECT_EQ(printed.str(), "");

  judge.verdict = Verdict::Refuse;
  EXPECT_FALSE(PaCheckSegmentConstant(begin, pragma_position));
  EXPECT_NE(shown().find("Error[Pa004]: illegal declaration"), std::string::npos) << shown();
}

// A name the weak pragma named before any declaration: its first declaration of static
// storage becomes weak; an automatic variable of the name is another entity.
TEST_F(VariableCheck, ADeclarationTakesTheWeakMarkOfAnEarlierWeakPragma) {
  identifier_entry identifier{};
  identifier.spelling = "late";
  std::deque<symbol_entry> symbols;
  auto declared = [&](variable_entry* record) {
    symbol_entry& symbol = symbols.emplace_back();
    symbol.identifier = &identifier;
    symbol.kind = sk_variable;
    symbol.value.variable = record;
    record->header.symbol = &symbol;
    return record;
  };
  pa_remember_pending_weak("late", nullptr, source_position{});
  variable_entry* automatic = declared(variable(2));
  PaCheckVariableDeclaration(automatic, false);
  EXPECT_FALSE(VariableSymbolFor(automatic)->IsWeak());
  variable_entry* external = declared(variable(3));
  PaCheckVariableDeclaration(external, false);
  EXPECT_TRUE(VariableSymbolFor(external)->IsWeak());
  // The name is answered once: a later entity of that name is not weak.
  const char* alias = nullptr;
  source_position where{};
  EXPECT_FALSE(pa_pending_weak("late", &alias, &where));
  variable_entry* later = declared(variable(3));
  PaCheckVariableDeclaration(later, false);
  EXPECT_FALSE(VariableSymbolFor(later)->IsWeak());
  EXPECT_EQ(printed.str(), "");
}

// The variant of a generic intrinsic is the target's choice for the selector's type (none is
// Pa108: lit generic-intrinsics.c).
TEST_F(VariableCheck, TheTargetNamesTheVariantOfAGenericIntrinsic) {
  identifier_entry identifier{};
  identifier.spelling = "rotate";
  curr_token.locator.identifier = &identifier;
  EXPECT_STREQ(PaGenericIntrinsicName(cached_integer_type(ik_int)), "rotate_int");
  EXPECT_EQ(printed.str(), "");
  judge.verdict = Verdict::FailAfterError;
  EXPECT_EQ(PaGenericIntrinsicName(cached_integer_type(ik_int)), nullptr);
  EXPECT_EQ(printed.str(), "");
  curr_token = {};
}

}  // namespace
