// What routine and variable symbols answer from their records: the special kind in the back
// end's numbering, the generated names of unnamed symbols, and which routine definitions the
// back end may go without, what GNU attributes give them, and which variables are read-only,
// referenced or made by the compiler, and what a segment operator's constant answers.
#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/parser/tqf/decls/linkage.h"
#include "compiler_core/parser/tqf/decls/routine_decl.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/lower_il/lowering_marks.h"
#include "compiler_core/parser/tqf/scope_stk/scope_wrapup.h"
#include "compiler_core/parser/tqf/symbol_refs/symbol_refs.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"
#include "compiler_core/parser/tqf_specific/objects/PaFunctionEffects.h"
#include "compiler_core/parser/tqf_specific/objects/PaLibraryAnnotation.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbolTQF.h"
#include "compiler_core/parser/tqf_specific/objects/PaTemporariesMemory.h"
#include "compiler_core/parser/tqf_specific/target_pragmas/PaRoutinePragmas.h"
#include "compiler_core/parser/tqf_specific/setup/PaInit.h"
#include "tests/compiler_core/parser/tqf_specific/objects/ObjectsFixture.h"
#include "tests/support/ConsoleStop.h"
#include "tests/support/FrontEndSetup.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>

namespace {

class SymbolAnswers : public ObjectsFixture {
protected:
  label_entry* label() { return &labels.emplace_back(); }
  std::deque<label_entry> labels;
};

TEST_F(SymbolAnswers, SpecialKindsInTheBackEndsNumbering) {
  struct Case {
    uint8_t frontEnd;
    uint8_t backEnd;
  };
  // The front end numbers conversion functions before operator functions; the back end the
  // other way round.
  const Case cases[] = {{rsk_ordinary, 0}, {rsk_constructor, 1}, {rsk_destructor, 2},
                        {rsk_conversion, 4}, {rsk_operator, 3},   {9, 0}};
  for (const Case& c : cases) {
    routine_entry* routine = alloc_routine();
    routine->special_kind = c.frontEnd;
    EXPECT_EQ(FunctionSymbolFor(routine)->SpecialKind(), c.backEnd) << int(c.frontEnd);
  }
}

TEST_F(SymbolAnswers, AnUnnamedVariableIsNamedByItsSerialNumber) {
  variable_entry* variable = alloc_variable(1);
  variable->number = 17;
  EXPECT_EQ(VariableSymbolFor(variable)->UniqueName(), "<Var 17>");
}

TEST_F(SymbolAnswers, ANamedEntityIsNamedByTheFrontEndsTextOfIt) {
  variable_entry* variable = alloc_variable(1);
  variable->header.name = "counter";
  EXPECT_EQ(VariableSymbolFor(variable)->UniqueName(), "counter");
  routine_entry* routine = alloc_routine();
  routine->header.name = "f";
  routine->type = alloc_type(tk_routine);
  routine->type->routine.return_type = cached_void_type();
  EXPECT_EQ(FunctionSymbolFor(routine)->UniqueName(), "f");
}

// A routine read in C++ mode has C linkage only when declared with it; one read in C mode
// unless it has C++ linkage.
TEST_F(SymbolAnswers, CLinkageDependsOnTheModeTheRoutineWasReadIn) {
  constexpr uint8_t kReadInCpp = 0x04;
  struct Case {
    bool readInCpp;
    uint8_t linkage;
    bool cLinkage;
  } cases[] = {{true, 3, true}, {true, 2, false}, {true, 1, false},
               {false, 2, false}, {false, 3, true}, {false, 1, true}};
  for (const Case& c : cases) {
    routine_entry* routine = alloc_routine();
    routine->flags[1] = c.readInCpp ? kReadInCpp : 0;
    routine->header.flags_a = uint8_t(c.linkage << 4);
    EXPECT_EQ(FunctionSymbolFor(routine)->HasCLinkage(), c.cLinkage) << c.readInCpp << ' ' << int(c.linkage);
  }
}

// A C++ routine's unique name carries its parameters, read through the layer that gives its
// type a memory; its plain name is the one it was declared with, not the external one.
TEST_F(SymbolAnswers, ACppRoutineIsNamedWithItsParameters) {
  type_entry* function = routine_type();
  function->routine.supplement->routine_flags |= rf_prototyped;
  function->routine.supplement->param_types = alloc_param_type(cached_integer_type(ik_int));
  type_entry* placed = alloc_type(tk_typeref);
  placed->typeref.referenced_type = function;
  routine_entry* routine = alloc_routine();
  routine->type = placed;
  routine->flags[1] |= 0x04;
  routine->header.flags_a = uint8_t(2 << 4);
  routine->header.name = "scale";
  PaFunctionSymbolTQF* symbol = FunctionSymbolFor(routine);
  EXPECT_EQ(symbol->UniqueName(), "scale(int)");

  routine->header.second_name = "scale";
  routine->header.name = "_Z5scalei";
  routine->header.flags_b |= 0x04;
  EXPECT_EQ(symbol->Name(), "scale");
  EXPECT_FALSE(symbol->IsUnnamed());
}

TEST_F(SymbolAnswers, OtherUnnamedSymbolsKeepTheNumberTheyWereFirstGiven) {
  PaLabelSymbolTQF* a = LabelSymbolFor(label());
  PaLabelSymbolTQF* b = LabelSymbolFor(label());
  std::string first = b->UniqueName();
  std::string second = a->UniqueName();
  ASSERT_EQ(first.rfind("<Unnamed ", 0), 0u) << first;
  unsigned long number = std::stoul(first.substr(9));
  EXPECT_EQ(second, "<Unnamed " + std::to_string(number + 1) + ">");
  EXPECT_EQ(a->UniqueName(), second);
  EXPECT_EQ(b->UniqueName(), first);
}

TEST_F(SymbolAnswers, OnlyUnremarkableStaticRoutinesMayGoWithoutTheirDefinition) {
  pa_register_keyword(pa_object_attribute_token, PaAttributeKind::Function, "__root", 1, true, true, nullptr, false,
                      false);
  pa_register_keyword(pa_type_attribute_token, PaAttributeKind::Function, "__interrupt", 0, true, true, nullptr,
                      false, false);
  type_entry* plain = alloc_type(tk_routine);
  plain->routine.return_type = cached_void_type();
  type_entry* interrupt = of(plain)->WithInterrupt()->FrontEndType();
  auto routine = [&](uint8_t storage, type_entry* type) {
    routine_entry* record = alloc_routine();
    record->storage_kind = storage;
    record->type = type;
    return record;
  };

  EXPECT_TRUE(pa_routine_definition_omittable(routine(1, plain)));
  EXPECT_FALSE(pa_routine_definition_omittable(routine(3, plain)));
  EXPECT_FALSE(pa_routine_definition_omittable(routine(0, plain)));
  EXPECT_FALSE(pa_routine_definition_omittable(routine(1, interrupt)));
  routine_entry* rooted = routine(1, plain);
  FunctionSymbolFor(rooted)->SetAttributeRoot();
  EXPECT_FALSE(pa_routine_definition_omittable(rooted));
  routine_entry* kept = routine(1, plain);
  FunctionSymbolFor(kept)->MarkKeepDefinition();
  EXPECT_FALSE(pa_routine_definition_omittable(kept));
  routine_entry* main = routine(1, plain);
  main_routine = main;
  EXPECT_FALSE(pa_routine_definition_omittable(main));
  main_routine = nullptr;
  // A routine the lowering made (or gave code of its own) is never left out.
  routine_entry* made = routine(1, plain);
  EXPECT_FALSE(FunctionSymbolFor(made)->HasRoutineMarkA());
  made->flags[2] |= rf2_lowering_made_or_changed;
  EXPECT_TRUE(FunctionSymbolFor(made)->HasRoutineMarkA());
  EXPECT_FALSE(pa_routine_definition_omittable(made));
  // Nothing is known of a routine of the error type: the back end never needs it.
  EXPECT_TRUE(pa_routine_definition_omittable(routine(3, cached_error_type())));
}

// Without a target's own answer, only routines nobody calls have an entry of their own.
TEST_F(SymbolAnswers, MainInterruptAndTaskRoutinesNeedASpecialEntry) {
  pa_register_keyword(pa_type_attribute_token, PaAttributeKind::Function, "__interrupt", 0, true, true, nullptr,
                      false, false);
  pa_register_keyword(pa_type_attribute_token, PaAttributeKind::Function, "__task", 3, true, true, nullptr, false,
                      false);
  type_entry* plain = alloc_type(tk_routine);
  plain->routine.return_type = cached_void_type();
  auto routine = [&](type_entry* type) {
    routine_entry* record = alloc_routine();
    record->storage_kind = 3;
    record->type = type;
    return record;
  };
  PaTargetControl& generic = target;
  auto special = [&](routine_entry* record) { return generic.NeedsSpecialEntry(FunctionSymbolFor(record)); };

  EXPECT_FALSE(special(routine(plain)));
  EXPECT_TRUE(special(routine(of(plain)->WithInterrupt()->FrontEndType())));
  EXPECT_TRUE(special(routine(of(plain)->WithTask()->FrontEndType())));
  main_routine = routine(plain);
  EXPECT_TRUE(special(main_routine));
  main_routine = nullptr;
}

// Only a routine whose type has an object class is a member function: a static member function's
// type has none; the typedef layer that gives a routine its memory is looked through.
TEST_F(SymbolAnswers, AMemberFunctionIsOneWithAnObject) {
  type_entry* member = routine_type();
  member->routine.supplement->member_class_type = structure_of(tk_struct, 2, 1, {cached_integer_type(ik_int)});
  type_entry* placed = alloc_type(tk_typeref);
  placed->typeref.referenced_type = member;
  auto routine = [](type_entry* type) {
    routine_entry* record = alloc_routine();
    record->type = type;
    return FunctionSymbolFor(record);
  };
  EXPECT_TRUE(routine(member)->IsMemberFunction());
  EXPECT_TRUE(routine(placed)->IsMemberFunction());
  EXPECT_FALSE(routine(routine_type())->IsMemberFunction());
}

// Temporaries get the memory the target gives a compiler-declared automatic of a routine (they
// live in its frame); the target is asked once in the run, and a refusal stops it.
TEST_F(SymbolAnswers, TemporariesTakeTheMemoryTheTargetGivesAFakeVariableOnce) {
  struct TemporariesTarget final : CountingTargetControl {
    bool CheckDataDeclaration(bool recordFlag, bool initialized, PaSymbol* variable, PaSymbol* routine,
                              const DiSourceRange&) override {
      ++questions;
      asked = recordFlag && !initialized && routine && routine->AsFunctionSymbol() && variable->Type()->AsInteger() &&
              variable->AsVariableSymbol()->IsAutomatic();
      if (!accept) return false;
      variable->AsVariableSymbol()->SetType(variable->Type()->WithMemoryAttribute(near_memory));
      return true;
    }
    bool accept = false;
    bool asked = false;
    int questions = 0;
  } temporaries;
  PaTargetStuff::Install(temporaries);
  EXPECT_NE(StopReport([] { PaTQF::MemoryForTemps(); }).find("MemoryForTemps -- not ok"), std::string::npos);
  temporaries.accept = true;
  routine_entry* routine = alloc_routine();
  routine->type = routine_type();
  EXPECT_EQ(FunctionSymbolFor(routine)->MemoryForTemps(), near_memory);
  EXPECT_TRUE(temporaries.asked);
  EXPECT_EQ(PaTQF::MemoryForTemps(), near_memory);
  EXPECT_EQ(temporaries.questions, 2);
  // A temporary's pointer points into that memory unless the type names its own.
  auto memoryPointedTo = [](type_entry* pointer) {
    return memory_attribute_of(cumulative_type_qualifiers(type_pointed_to(pointer), false));
  };
  type_entry* plain = cached_integer_type(ik_int);
  EXPECT_EQ(memoryPointedTo(pa_temporary_pointer_type(plain, routine)), near_memory);
  EXPECT_EQ(memoryPointedTo(pa_temporary_pointer_type_here(plain)), near_memory);
  type_entry* own = qualified_type(plain, with_memory_attribute(empty_qualifier_set, 3).qualifiers, 0);
  EXPECT_EQ(memoryPointedTo(pa_temporary_pointer_type(own, routine)), 3u);
  EXPECT_EQ(temporaries.questions, 2);
  PaTargetStuff::Install(target);
}

// What "#pragma function_effects" left in the routine's two bytes, as a call's effects: only a
// routine whose pragma said something gives a handle, and only its handle restricts a call.
TEST_F(SymbolAnswers, FunctionEffectsRestrictOnlyWhatThePragmaSaid) {
  struct Case {
    const char* what;
    uint8_t notRead;  // byte A
    uint8_t others;   // byte B
    bool handle;
    bool read0, read1, write0, write1, stateOrErrno, state;
  };
  const Case cases[] = {
      {"nothing said", 0, 0, false, true, true, true, true, true, true},
      {"the first parameter not read", 0x20, 0, true, false, true, true, true, true, true},
      {"the second parameter not written", 0, 0x02, true, true, true, true, false, true, true},
      {"no errno alone", 0, pa_effect_no_errno, true, true, true, true, true, true, true},
      {"no state and no errno", 0, pa_effect_no_state | pa_effect_no_errno, true, true, true, true, true, false, false},
      {"the library mark is no effect", pa_default_requirements_mark, 0, false, true, true, true, true, true, true},
      {"returning a parameter is no effect", 0, 1 << pa_effect_returns_shift, false, true, true, true, true, true, true},
  };
  for (const Case& c : cases) {
    routine_entry* routine = alloc_routine();
    routine->effects[0] = c.notRead;
    routine->effects[1] = c.others;
    PaFunctionEffects effects = FunctionEffects(FunctionSymbolFor(routine));
    EXPECT_EQ(effects.present, c.handle) << c.what;
    EXPECT_EQ(MayRead(effects, 0), c.read0) << c.what;
    EXPECT_EQ(MayRead(effects, 1), c.read1) << c.what;
    EXPECT_EQ(MayWrite(effects, 0), c.write0) << c.what;
    EXPECT_EQ(MayWrite(effects, 1), c.write1) << c.what;
    EXPECT_EQ(MayTouchStateOrErrno(effects), c.stateOrErrno) << c.what;
    EXPECT_EQ(MayTouchState(effects), c.state) << c.what;
  }
}

// The object writers' flag counts constructors and destructors; the optimizer's question only
// the pragma, since their calls are void in the lowered code.
TEST_F(SymbolAnswers, ConstructorsDestructorsAndRoutinesSaidToReturnTheirFirstParameterDo) {
  struct Case {
    uint8_t special;
    uint8_t returns;
    bool first;
    bool reused;
  };
  const Case cases[] = {{rsk_constructor, 0, true, false}, {rsk_destructor, 0, true, false},
                        {rsk_ordinary, 1, true, true},     {rsk_ordinary, 2, false, false},
                        {rsk_ordinary, 0, false, false},   {rsk_operator, 0, false, false}};
  for (const Case& c : cases) {
    routine_entry* routine = alloc_routine();
    routine->special_kind = c.special;
    routine->effects[1] = uint8_t(c.returns << pa_effect_returns_shift);
    const PaSymbol* symbol = FunctionSymbolFor(routine);
    EXPECT_EQ(ReturnsFirstParameter(symbol), c.first) << int(c.special) << " " << int(c.returns);
    EXPECT_EQ(symbol->AsFunctionSymbol()->ReturnsThis(), c.reused) << int(c.special) << " " << int(c.returns);
  }
}

TEST_F(SymbolAnswers, TheThrowRoutinesAreTheRunTimesWithCLinkage) {
  auto routine = [](const char* name, bool cppLinkage) {
    routine_entry* record = alloc_routine();
    record->type = routine_type();
    record->header.name = name;
    if (cppLinkage) {
      record->flags[1] |= 0x04;
      record->header.flags_a = uint8_t(2 << 4);
    }
    return FunctionSymbolFor(record);
  };
  EXPECT_TRUE(IsCxaThrowRoutine(routine("__cxa_throw", false)));
  EXPECT_TRUE(IsCxaThrowRoutine(routine("__cxa_rethrow", false)));
  EXPECT_FALSE(IsCxaThrowRoutine(routine("__cxa_throw", true)));
  EXPECT_FALSE(IsCxaThrowRoutine(routine("throw", false)));
}

// Only an intrinsic routine is asked about: the target answers for it.
TEST_F(SymbolAnswers, AnIntrinsicsQueryIsTheTargetsAnswer) {
  struct ValueTarget final : CountingTargetControl {
    uint32_t SymbolValueTest(PaSymbol*, uint32_t value) override {
      ++questions;
      return value * 2;
    }
    int questions = 0;
  } values;
  PaTargetStuff::Install(values);
  pa_register_keyword(pa_object_attribute_token, PaAttributeKind::Function, "__intrinsic", 0, true, true, nullptr,
                      false, false);
  routine_entry* record = alloc_routine();
  PaFunctionSymbolTQF* routine = FunctionSymbolFor(record);
  EXPECT_EQ(routine->IntrinsicQuery(21), 0u);
  EXPECT_EQ(values.questions, 0);
  routine->SetIntrinsic();
  EXPECT_EQ(routine->IntrinsicQuery(21), 42u);
  EXPECT_EQ(values.questions, 1);
  PaTargetStuff::Install(target);
}

// The vectors the declarations gave a routine, in order of their numbers.
TEST_F(SymbolAnswers, ARoutineAnswersItsVectorsSorted) {
  routine_entry* routine = alloc_routine();
  routine->type = routine_type();
  PaFunctionSymbolTQF* function = FunctionSymbolFor(routine);
  EXPECT_FALSE(function->IsVectorized());
  EXPECT_TRUE(function->Vectors().empty());
  EXPECT_STOP(function->SetVectors({{1, 0}}), "[PaFunctionSymbolTQF]: Changing vector on a non vectorized symbol");
  PaVectorList given{{3, 1}, {1, 2}, {1, 1}};
  routine->target_set = &given;
  EXPECT_TRUE(function->IsVectorized());
  EXPECT_EQ(function->Vectors(), (PaVectorList{{1, 1}, {1, 2}, {3, 1}}));
  function->SetVectors({{7, 0}});
  EXPECT_EQ(given, (PaVectorList{{7, 0}}));
}

TEST_F(SymbolAnswers, GnuAttributesOfRoutinesAndVariablesReachTheirSymbols) {
  routine_entry* routine = alloc_routine();
  routine->type = routine_type();
  PaFunctionSymbolTQF* function = FunctionSymbolFor(routine);
  EXPECT_FALSE(function->IsNoReturn());
  EXPECT_EQ(function->SegmentName(), nullptr);
  // The noreturn attribute marks the routine's type; the section attribute names its segment.
  routine_type_supplement(routine->type)->attribute_flags |= rtaf_noreturn;
  routine->section_name = "fast_code";
  EXPECT_TRUE(function->IsNoReturn());
  EXPECT_STREQ(function->SegmentName(), "fast_code");
  // A placement wins over the attribute.
  function->SetSegmentName("placed_code");
  EXPECT_STREQ(function->SegmentName(), "placed_code");
  EXPECT_FALSE(function->HasAbsoluteAddress());
  function->SetAbsoluteAddress(true, 0x8000);
  EXPECT_TRUE(function->HasAbsoluteAddress());
  EXPECT_EQ(function->AbsoluteAddress(), 0x8000u);
  function->SetAbsoluteAddress(false, 0);
  EXPECT_EQ(function->AbsoluteAddress(), 0u);

  variable_entry* variable = alloc_variable(1);
  variable->type = cached_integer_type(ik_int);
  variable->default_segment = "default_data";
  PaVariableSymbolTQF* data = VariableSymbolFor(variable);
  EXPECT_STREQ(data->SegmentName(), "default_data");
  variable->section_name = "gnu_data";
  EXPECT_STREQ(data->SegmentName(), "gnu_data");
  // A placement written in the declaration wins over the attribute.
  data->SetSegmentName("placed_data");
  EXPECT_STREQ(data->SegmentName(), "placed_data");
}

TEST_F(SymbolAnswers, ReadOnlyReferencedAndArtificialVariables) {
  type_entry* int_type = cached_integer_type(ik_int);
  type_entry* const_int = of(int_type)->AddConst()->FrontEndType();
  type_entry* const_volatile = of(const_int)->AddVolatile()->FrontEndType();
  auto variable = [](type_entry* type, const char* name, uint8_t init_kind = 1) {
    variable_entry* record = alloc_variable(1);
    record->type = type;
    record->header.name = name;
    record->init_kind = init_kind;
    return record;
  };
  struct Case {
    variable_entry* record;
    bool constant;
  } cases[] = {
      {variable(const_int, "table"), true},
      {variable(const_volatile, "status"), false},
      {variable(int_type, "counter"), false},
      // Initialized at run time.
      {variable(const_int, "computed", 2), false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(VariableSymbolFor(c.record)->IsConstantObject(), c.constant) << c.record->header.name;

  // The lowering's temporaries are unnamed and compiler-made: artificial, never read-only.
  variable_entry* temporary = variable(const_int, nullptr);
  temporary->flags[3] |= vf3_compiler_generated;
  EXPECT_TRUE(VariableSymbolFor(temporary)->IsArtificial());
  EXPECT_FALSE(VariableSymbolFor(temporary)->IsConstantObject());
  EXPECT_FALSE(VariableSymbolFor(cases[0].record)->IsArtificial());
  EXPECT_FALSE(VariableSymbolFor(cases[0].record)->IsThisParameter());

  // The object parameter of a member function is artificial; a C variable named like it is not.
  type_entry* member_type = routine_type();
  member_type->routine.supplement->member_class_type = structure_of(tk_struct, 2, 1, {int_type});
  routine_entry* member = alloc_routine();
  member->type = member_type;
  routine_entry* plain = alloc_routine();
  plain->type = routine_type();
  for (routine_entry* routine : {member, plain}) {
    variable_entry* parameter = variable(int_type, "this");
    parameter->routine = routine;
    EXPECT_EQ(VariableSymbolFor(parameter)->IsThisParameter(), routine == member);
    EXPECT_EQ(VariableSymbolFor(parameter)->IsArtificial(), routine == member);
  }

  // Referenced is the front end's use mark of the variable, not its symbol's mark (which the
  // declaration itself sets).
  symbol_entry symbol{};
  symbol.flags_a |= sfa_referenced;
  cases[2].record->header.symbol = &symbol;
  EXPECT_FALSE(VariableSymbolFor(cases[2].record)->IsReferenced());
  variable_use_marks(cases[2].record) |= vum_referenced;
  EXPECT_TRUE(VariableSymbolFor(cases[2].record)->IsReferenced());
}

// The room a variable takes is its size (0 counts as 1) rounded up to the object alignment the
// target set, else to the type's; its alignment is the declared one, else the object's, else
// the type's.
TEST_F(SymbolAnswers, AllocatedSizeAndAlignment) {
  struct Case {
    uint64_t size;
    uint8_t typeAlignment;
    uint64_t declared;
    uint64_t object;
    uint64_t allocated;
    uint32_t alignment;
  } cases[] = {
      {10, 2, 0, 8, 16, 8},
      {10, 2, 4, 8, 16, 4},
      {10, 2, 0, 0, 10, 2},
      {9, 2, 0, 0, 10, 2},
      {0, 4, 0, 0, 4, 4},
  };
  for (const Case& c : cases) {
    variable_entry* record = alloc_variable(1);
    record->type = structure_of(tk_struct, c.size, c.typeAlignment, {});
    record->declared_alignment = c.declared;
    record->object_alignment = c.object;
    PaVariableSymbolTQF* symbol = VariableSymbolFor(record);
    EXPECT_EQ(symbol->AllocatedSize(), c.allocated) << c.size << " " << c.object;
    EXPECT_EQ(symbol->Alignment(), c.alignment) << c.size << " " << c.declared << " " << c.object;
  }
}

TEST_F(SymbolAnswers, AVariableKeepsItsInitializationRoutinesLatestFirst) {
  PaVariableSymbolTQF* variable = VariableSymbolFor(alloc_variable(1));
  routine_entry* first = alloc_routine();
  routine_entry* second = alloc_routine();
  EXPECT_TRUE(variable->InitRoutines().empty());
  variable->AddInitRoutine(first, 0);
  variable->AddInitRoutine(second, 7);
  ASSERT_EQ(variable->InitRoutines().size(), 2u);
  EXPECT_EQ(variable->InitRoutines()[0].routine, second);
  EXPECT_EQ(variable->InitRoutines()[0].value, 7);
  EXPECT_EQ(variable->InitRoutines()[1].routine, first);
}

TEST_F(SymbolAnswers, OnlyUnremarkableStaticVariablesMayBeRemoved) {
  pa_register_keyword(pa_object_attribute_token, PaAttributeKind::Data, "__no_init", 0, true, true, nullptr, false,
                      false);
  pa_register_keyword(pa_object_attribute_token, PaAttributeKind::Data, "__root", 1, true, true, nullptr, false,
                      false);
  auto variable = [](uint8_t storage) {
    variable_entry* record = alloc_variable(storage);
    record->type = cached_integer_type(ik_int);
    return record;
  };
  EXPECT_TRUE(VariableSymbolFor(variable(1))->IsRemovable());
  EXPECT_FALSE(VariableSymbolFor(variable(0))->IsRemovable());
  EXPECT_FALSE(VariableSymbolFor(variable(3))->IsRemovable());
  variable_entry* rooted = variable(1);
  VariableSymbolFor(rooted)->SetAttributeRoot();
  EXPECT_FALSE(VariableSymbolFor(rooted)->IsRemovable());
  variable_entry* kept = variable(1);
  VariableSymbolFor(kept)->MarkKeepDefinition();
  EXPECT_FALSE(VariableSymbolFor(kept)->IsRemovable());
  // A register the target places without initializing it needs no definition of its own.
  variable_entry* placed = variable(3);
  placed->location.kind = elk_absolute;
  VariableSymbolFor(placed)->SetAttributeNoInit();
  EXPECT_TRUE(VariableSymbolFor(placed)->IsRemovable());
}

// A segment operator's constant is the linker's address of the segment: typed by the segment,
// neither defined nor initialized here; the kind tells begin, end and size apart.
TEST_F(SymbolAnswers, ASegmentOperatorsConstantIsTheSegmentsLinkTimeAddress) {
  type_entry* const_void = of(cached_void_type())->AddConst()->FrontEndType();
  type_entry* segment_pointer = of(const_void)->PointerToAsIs()->FrontEndType();
  auto segment_constant = [&](int32_t kind) {
    constant_entry* constant = alloc_constant(ck_address);
    constant->address.address_kind = ak_function_name;
    constant->address.entity = make_function_name_record("CONSTANTS", kind, segment_pointer);
    constant->type = kind == 2 ? cached_integer_type(ik_unsigned_int) : segment_pointer;
    return ConstantSymbolFor(constant);
  };
  for (int32_t kind : {0, 1, 2}) {
    PaConstantSymbolTQF* symbol = segment_constant(kind);
    EXPECT_TRUE(symbol->IsAddressConstant());
    EXPECT_EQ(symbol->GetSegmentSymbolKind(), kind + 1);
    EXPECT_EQ(symbol->SegmentSymbolName(), "CONSTANTS");
    EXPECT_TRUE(symbol->Type()->IsSame(of(const_void)));
    EXPECT_FALSE(symbol->IsDefined());
    // The linker places the segment: its bounds belong to no one unit.
    EXPECT_FALSE(symbol->HasInternalLinkage());
    EXPECT_FALSE(symbol->HasInitializer());
    // Begin and end are read-only as the segment is; the size always is.
    EXPECT_TRUE(symbol->IsConstantObject());
    // A segment carries no attributes: setting one is no error and changes nothing.
    symbol->SetAttributeRoot();
    EXPECT_FALSE(symbol->HasAttributeRoot());
  }

  // The target moving the segment into a memory retypes the record and the bounds, never the
  // size's integer.
  PaType* plain_void = of(cached_void_type());
  PaConstantSymbolTQF* begin = segment_constant(0);
  PaConstantSymbolTQF* size = segment_constant(2);
  begin->SetType(plain_void);
  size->SetType(plain_void);
  EXPECT_TRUE(begin->Type()->IsSame(plain_void));
  EXPECT_FALSE(begin->IsConstantObject());
  EXPECT_TRUE(of(begin->Constant()->type)->IsSame(plain_void->PointerToAsIs()));
  EXPECT_EQ(size->Constant()->type, cached_integer_type(ik_unsigned_int));
  EXPECT_TRUE(size->IsConstantObject());

  // Other constants are defined here and are no segment's.
  constant_entry* number = alloc_constant(ck_integer);
  number->type = cached_integer_type(ik_int);
  EXPECT_FALSE(ConstantSymbolFor(number)->IsAddressConstant());
  EXPECT_TRUE(ConstantSymbolFor(number)->IsDefined());
  EXPECT_THROW(ConstantSymbolFor(number)->GetSegmentSymbolKind(), MsConsoleException);
}

// Which entities this unit defines, and which data the back end must not lay out as ordinary
// objects: a block's reference to an external object, a placed register without initializer,
// a type descriptor.
TEST_F(SymbolAnswers, DefinedAndSpecialObjects) {
  pa_register_keyword(pa_object_attribute_token, PaAttributeKind::Data, "__no_init", 0, true, true, nullptr, false,
                      false);
  auto variable = [](uint8_t storage, const char* name = "v") {
    variable_entry* record = alloc_variable(storage);
    record->type = cached_integer_type(ik_int);
    record->header.name = name;
    return record;
  };
  struct Case {
    variable_entry* record;
    bool defined;
    bool special;
  };
  variable_entry* block_extern = variable(0);
  block_extern->header.flags_a |= 0x80;  // declared in a block
  variable_entry* placed = variable(3);
  placed->location.kind = elk_absolute;
  VariableSymbolFor(placed)->SetAttributeNoInit();
  const Case cases[] = {
      {variable(0), false, false},
      {variable(1), true, false},
      {variable(3), true, false},
      {block_extern, false, true},
      {placed, true, true},
      {variable(1, "__TID_S"), true, true},
  };
  for (const Case& c : cases) {
    PaVariableSymbolTQF* symbol = VariableSymbolFor(c.record);
    EXPECT_EQ(symbol->IsDefined(), c.defined) << int(c.record->storage_kind) << c.record->header.name;
    EXPECT_EQ(symbol->IsSpecialObject(), c.special) << int(c.record->storage_kind) << c.record->header.name;
  }

  routine_entry* declared = alloc_routine();
  EXPECT_FALSE(FunctionSymbolFor(declared)->IsDefined());
  routine_entry* with_body = alloc_routine();
  with_body->body_region = 3;
  EXPECT_TRUE(FunctionSymbolFor(with_body)->IsDefined());
  EXPECT_FALSE(FunctionSymbolFor(with_body)->IsSpecialObject());
  EXPECT_TRUE(LabelSymbolFor(label())->IsDefined());
}

}  // namespace
