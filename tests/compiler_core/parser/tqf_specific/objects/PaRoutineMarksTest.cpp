// What a routine symbol's marks decide: which external routines the back end may go without,
// which are no ordinary definitions, which are defined here but not emitted, the marks the back
// end asks for by name, inlining, link names and call-graph categories, the optimizer's own
// declarations, and the answers of label, typedef and other symbols.
#include "compiler_core/parser/tqf/decls/decl_marks.h"
#include "compiler_core/parser/tqf/fe_settings/front_end_settings.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/entity_marks.h"
#include "compiler_core/parser/tqf/il/il_list_ops.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il/routine_utilities.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/il_alloc/il_header.h"
#include "compiler_core/parser/tqf/lower_il/init_lowering_marks.h"
#include "compiler_core/parser/tqf/scope_stk/scope_wrapup.h"
#include "compiler_core/parser/tqf/symbol_tbl/special_members.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"
#include "compiler_core/parser/tqf/trans_unit/trans_unit.h"
#include "compiler_core/parser/tqf/types/adapter_hooks.h"
#include "compiler_core/parser/tqf/types/types.h"
#include "compiler_core/parser/tqf_specific/objects/PaDeclareRoutine.h"
#include "compiler_core/parser/tqf_specific/objects/PaLibraryAnnotation.h"
#include "compiler_core/parser/tqf_specific/objects/PaRoutineMarks.h"
#include "compiler_core/parser/tqf_specific/objects/PaScopeTable.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbolTQF.h"
#include "compiler_core/parser/tqf_specific/objects/PaTypedefs.h"
#include "compiler_core/parser/tqf_specific/setup/PaFrontEndSettings.h"
#include "tests/compiler_core/parser/tqf_specific/objects/ObjectsFixture.h"
#include "tests/support/ConsoleStop.h"

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <functional>
#include <string>

namespace {

// Puts marks, flags, storage kinds and types directly on routine records and checks the answers
// that the back end gets from the symbols made for them. The fixture's builders give a basic
// record, a test adds the marks under study, and FunctionSymbolFor wraps it; many tests run a
// table of such records. Several answers also depend on global settings read at the time of the
// question, so the order of setting, asking and resetting matters, and the destructor restores the
// globals. The counter is global because the hook that raises it captures nothing.
int checked_routines = 0;

// The allocator's mark on a routine made while reading C++.
constexpr uint8_t kReadInCpp = 0x04;

class RoutineMarks : public ObjectsFixture {
protected:
  // The target's check of a declared routine only counts here.
  RoutineMarks() {
    // The counter outlives a fixture, while the test that expects exactly 2 checks needs to start
    // from 0.
    checked_routines = 0;
    fe_adapter_hooks.check_routine_declaration = [](routine_entry*) {
      ++checked_routines;
      return true;
    };
  }
  // Runs even when a failed ASSERT leaves a test body early, so changed settings, the hook and the
  // scope table's pointers to a test's local scopes do not reach the next test.
  ~RoutineMarks() override {
    fe_adapter_hooks.check_routine_declaration = nullptr;
    front_end_settings.instances_assigned_to_units = 0;
    unit_opened_for_request = 0;
    FrontEndSwitches().discardUnusedPublics = false;
    pa_clear_scope_table();
  }

  // A routine of storage kind `storage` returning void, read in C++ unless `cpp` is false.
  static routine_entry* routine(uint8_t storage, bool cpp = true, type_entry* type = routine_type()) {
    routine_entry* record = alloc_routine();
    record->storage_kind = storage;
    record->type = type;
    // Assigned, not or-ed, so the byte holds nothing but the language mark; other marks kept in
    // flags[1], such as rf1_weak, have to be added after this call.
    record->flags[1] = cpp ? kReadInCpp : 0;
    return record;
  }
  // Gives C++ records only: the same inline bit on a C record leads to other answers, so tests of
  // C inline build theirs from routine(storage, false).
  static routine_entry* inline_routine(uint8_t storage) {
    routine_entry* record = routine(storage);
    record->flags[0] |= rf0_inline;
    return record;
  }
  // A member the class declarations declared themselves, or, not a member, a global operator
  // new or delete the compiler declared.
  static routine_entry* compiler_declared(uint8_t storage, bool member, type_entry* type = routine_type()) {
    routine_entry* record = routine(storage, true, type);
    record->flags[3] |= routine_compiler_declared;
    // This one bit separates the two sorts: with external storage the member is removable and a
    // special object, the global operator is neither.
    if (member) record->header.flags_b |= header_class_member;
    return record;
  }
  // Template instances go to their assigned units; `assigned_here` says this unit is one.
  static void assign_instances(bool assigned_here) {
    // Together the two globals give three states: 0 in the first turns assignment off, 1 with
    // false sends instances to other units, and 1 with true makes this unit one that receives
    // them.
    front_end_settings.instances_assigned_to_units = 1;
    unit_opened_for_request = assigned_here;
  }
  static type_entry* member_type(type_entry* class_type) {
    type_entry* type = routine_type();
    // The class recorded in the type is what makes a routine a member function for
    // IsVirtualCandidate and HasRoutineMarkI; the marks alone do not.
    type->routine.supplement->member_class_type = class_type;
    return type;
  }
};

// An external routine stays unless every unit that uses it defines it again (a C++ inline
// routine, an implicitly declared member, an instance the unit used); then, where instances go
// to their assigned units, only an instance of this unit may go. The GNU "used" attribute keeps
// one.
TEST_F(RoutineMarks, AnExternalRoutineMayGoOnlyWhenEveryUnitUsingItDefinesItAgain) {
  pa_register_keyword(pa_object_attribute_token, PaAttributeKind::Function, "__root", 1, true, true, nullptr, false,
                      false);
  pa_register_keyword(pa_type_attribute_token, PaAttributeKind::Function, "__interrupt", 0, true, true, nullptr,
                      false, false);
  // Holds a function that makes the record, not the record, so that it is built after the row's
  // setting has been applied.
  struct Case {
    const char* what;
    std::function<routine_entry*()> make;
    std::function<void()> setting;
    bool removable;
  };
  auto none = [] {};
  const Case cases[] = {
      {"C++ plain external", [] { return routine(stk_external); }, none, false},
      {"C++ declared only", [] { return routine(stk_declared_only); }, none, false},
      {"C++ inline external", [] { return inline_routine(stk_external); }, none, true},
      {"C++ inline declared only", [] { return inline_routine(stk_declared_only); }, none, true},
      {"C extern inline", [] {
         // Same storage and inline bit as the C++ inline row above; the language mark alone turns
         // the answer from true to false.
         routine_entry* record = routine(stk_external, false);
         record->flags[0] |= rf0_inline;
         return record;
       }, none, false},
      {"implicit member", [] { return compiler_declared(stk_external, true); }, none, true},
      // The unit's definition replaces the library's, which calls it.
      {"predeclared global operator", [] { return compiler_declared(stk_external, false); }, none, false},
      {"inline with used attribute", [] {
         routine_entry* record = inline_routine(stk_external);
         record->attribute_flags |= gaf_used;
         return record;
       }, none, false},
      {"inline, instances elsewhere", [] { return inline_routine(stk_external); }, [] { assign_instances(false); },
       false},
      {"inline, unit assigned instances", [] { return inline_routine(stk_external); },
       [] { assign_instances(true); }, true},
      {"instance the unit used, not inline", [] {
         // Not inline, so the answer rests on the three marks together: an instance, already
         // defined, and defined because this unit used it.
         routine_entry* record = routine(stk_external);
         record->symbol_marks |= im_template_instance | im_instance_defined | im_implicit_instance;
         return record;
       }, none, true},
      {"implicit instance, instances elsewhere", [] {
         // With instances assigned elsewhere a plain inline routine has to stay, as an earlier row
         // shows; im_implicit_instance makes it removable again.
         routine_entry* record = inline_routine(stk_external);
         record->symbol_marks |= im_implicit_instance;
         return record;
       }, [] { assign_instances(false); }, true},
      {"requested instance, instances elsewhere", [] {
         // A requested instance carries a different mark from an implicit one, and either suffices
         // by itself.
         routine_entry* record = inline_routine(stk_external);
         record->symbol_marks |= rmk_instantiation_requested;
         return record;
       }, [] { assign_instances(false); }, true},
      {"plain external, unused publics discarded", [] { return routine(stk_external, false); },
       [] { FrontEndSwitches().discardUnusedPublics = true; }, true},
      {"used attribute, unused publics discarded", [] {
         // The discard switch outranks gaf_used: the attribute kept an inline routine in an
         // earlier row, but here the answer is true regardless.
         routine_entry* record = routine(stk_external, false);
         record->attribute_flags |= gaf_used;
         return record;
       }, [] { FrontEndSwitches().discardUnusedPublics = true; }, true},
      {"kept inline", [] {
         routine_entry* record = inline_routine(stk_external);
         // The mark is set through the symbol but must also be seen by
         // pa_routine_definition_omittable, which gets just the record.
         FunctionSymbolFor(record)->MarkKeepDefinition();
         return record;
       }, none, false},
  };
  // Setting, record, questions, reset: the settings are read when the question is asked, so
  // resetting them before the two calls could change the answers, and leaving them set would spill
  // into the next row.
  for (const Case& c : cases) {
    c.setting();
    routine_entry* record = c.make();
    EXPECT_EQ(FunctionSymbolFor(record)->IsRemovable(), c.removable) << c.what;
    EXPECT_EQ(pa_routine_definition_omittable(record), c.removable) << c.what;
    front_end_settings.instances_assigned_to_units = 0;
    unit_opened_for_request = 0;
    FrontEndSwitches().discardUnusedPublics = false;
  }
  // The routines the hardware enters stay whatever their linkage.
  routine_entry* interrupt = inline_routine(stk_external);
  // Without the interrupt type this record would equal the C++ inline external row, which is
  // removable.
  interrupt->type = of(routine_type())->WithInterrupt()->FrontEndType();
  EXPECT_FALSE(FunctionSymbolFor(interrupt)->IsRemovable());
}

// A routine every unit using it defines again, an instance whose definition is still to come
// and a deleted routine are no ordinary definitions.
TEST_F(RoutineMarks, SpecialObjects) {
  struct Case {
    const char* what;
    routine_entry* record;
    bool special;
  };
  routine_entry* c_inline = routine(stk_external, false);
  c_inline->flags[0] |= rf0_inline;
  // The instance marks change the answer step by step: with im_template_instance alone a
  // definition is still due and the result is true, im_instance_defined makes it false, and
  // im_implicit_instance on top makes it true again. With declared-only storage the first mark
  // alone gives false.
  routine_entry* pending_instance = routine(stk_external);
  pending_instance->symbol_marks |= im_template_instance;
  routine_entry* defined_instance = routine(stk_external);
  defined_instance->symbol_marks |= im_template_instance | im_instance_defined;
  routine_entry* used_instance = routine(stk_external);
  used_instance->symbol_marks |= im_template_instance | im_instance_defined | im_implicit_instance;
  routine_entry* declared_instance = routine(stk_declared_only);
  declared_instance->symbol_marks |= im_template_instance;
  routine_entry* deleted = routine(stk_declared_only);
  // Special by this flag in spite of the declared-only storage, with which the inline and instance
  // rows are false.
  deleted->member_flags |= rmf_deleted;
  const Case cases[] = {
      {"C++ plain external", routine(stk_external), false},
      {"C++ inline external", inline_routine(stk_external), true},
      {"C++ inline declared only", inline_routine(stk_declared_only), false},
      {"C++ inline static", inline_routine(stk_static), false},
      {"C extern inline", c_inline, false},
      {"implicit member", compiler_declared(stk_external, true), true},
      {"predeclared global operator", compiler_declared(stk_external, false), false},
      {"instance to be defined", pending_instance, true},
      {"instance defined", defined_instance, false},
      {"instance defined because the unit used it", used_instance, true},
      {"instance declared only", declared_instance, false},
      {"deleted", deleted, true},
  };
  // Special and removable are separate questions: an inline routine that is only declared is
  // removable in the test before, yet not special here.
  for (const Case& c : cases) EXPECT_EQ(FunctionSymbolFor(c.record)->IsSpecialObject(), c.special) << c.what;

  // Where instances go to their assigned units, only an instance of this unit is special.
  routine_entry* plain_inline = inline_routine(stk_external);
  routine_entry* implicit_instance = inline_routine(stk_external);
  implicit_instance->symbol_marks |= im_implicit_instance;
  routine_entry* requested = inline_routine(stk_external);
  requested->symbol_marks |= rmk_instantiation_requested;
  assign_instances(false);
  EXPECT_FALSE(FunctionSymbolFor(plain_inline)->IsSpecialObject());
  EXPECT_TRUE(FunctionSymbolFor(implicit_instance)->IsSpecialObject());
  EXPECT_TRUE(FunctionSymbolFor(requested)->IsSpecialObject());
  // The record of plain_inline is the same as before; its answer turns because this unit now
  // receives instances, which shows that the setting is read at each call.
  assign_instances(true);
  EXPECT_TRUE(FunctionSymbolFor(plain_inline)->IsSpecialObject());
}

// Defined by a body, the body of the routine a variant was made from, or a recorded definition;
// not when the definition is not emitted here.
TEST_F(RoutineMarks, DefinitionsAndTheirEmission) {
  routine_entry* with_body = routine(stk_external);
  with_body->body_region = 3;
  routine_entry* variant = routine(stk_external);
  // Has no body of its own: its definition is found through this link to the routine it was made
  // from.
  variant->related[3] = with_body;
  routine_entry* recorded = routine(stk_external);
  recorded->flags[3] |= rum_defined;
  routine_entry* no_body = routine(stk_external);
  no_body->body_region = 4;
  // Overrules the region number set just before, so the routine has an emission override and does
  // not count as defined.
  no_body->inline_request |= rir_no_body;
  routine_entry* instance = routine(stk_external);
  instance->body_region = 5;
  instance->symbol_marks |= im_implicit_instance;

  EXPECT_FALSE(FunctionSymbolFor(routine(stk_declared_only))->IsDefined());
  EXPECT_TRUE(FunctionSymbolFor(with_body)->IsDefined());
  EXPECT_TRUE(FunctionSymbolFor(variant)->IsDefined());
  EXPECT_TRUE(FunctionSymbolFor(recorded)->IsDefined());
  EXPECT_TRUE(HasEmissionOverride(FunctionSymbolFor(no_body)));
  EXPECT_FALSE(FunctionSymbolFor(no_body)->IsDefined());
  EXPECT_FALSE(HasEmissionOverride(FunctionSymbolFor(instance)));
  EXPECT_TRUE(FunctionSymbolFor(instance)->IsDefined());
  // The instance keeps its body throughout: it is defined with assignment off, overridden while
  // instances go elsewhere, and defined again once this unit receives them.
  assign_instances(false);
  EXPECT_TRUE(HasEmissionOverride(FunctionSymbolFor(instance)));
  EXPECT_FALSE(FunctionSymbolFor(instance)->IsDefined());
  assign_instances(true);
  EXPECT_TRUE(FunctionSymbolFor(instance)->IsDefined());
}

// Each mark the back end asks for by name, on a routine that has it and on one that has not.
TEST_F(RoutineMarks, TheMarksTheBackEndAsksFor) {
  type_entry* class_type = alloc_type(tk_class);
  using Mark = std::function<bool(PaFunctionSymbolTQF*)>;
  // Both records of a row share the storage kind and the type, so what give adds is the sole
  // difference between the false and the true answer.
  struct Case {
    const char* what;
    Mark mark;
    std::function<void(routine_entry*)> give;
    type_entry* type;
  };
  const Case cases[] = {
      {"defined again where used: inline", [](PaFunctionSymbolTQF* s) { return s->HasRoutineMarkC(); },
       [](routine_entry* r) { r->flags[0] |= rf0_inline; }, routine_type()},
      {"defined again where used: implicit member", [](PaFunctionSymbolTQF* s) { return s->HasRoutineMarkC(); },
       [](routine_entry* r) {
         // HasRoutineMarkC needs both bits here, while HasRoutineMarkE in the next row is content
         // with the compiler-declared one.
         r->flags[3] |= routine_compiler_declared;
         r->header.flags_b |= header_class_member;
       },
       routine_type()},
      {"implicit member", [](PaFunctionSymbolTQF* s) { return s->HasRoutineMarkE(); },
       [](routine_entry* r) { r->flags[3] |= routine_compiler_declared; }, routine_type()},
      {"called back by the run time", [](PaFunctionSymbolTQF* s) { return s->IsVirtualCandidate(); },
       [](routine_entry* r) { r->symbol_marks |= rmk_called_by_runtime; }, member_type(class_type)},
      {"known to the back end", [](PaFunctionSymbolTQF* s) { return s->HasRoutineMarkF(); },
       [](routine_entry* r) { r->symbol_marks |= rmk_declared_for_back_end; }, routine_type()},
      {"static initialization", [](PaFunctionSymbolTQF* s) { return HasRoutineMarkG(s); },
       [](routine_entry* r) { r->flags[0] |= rf0_static_init_routine; }, routine_type()},
      {"declared never throwing", [](PaFunctionSymbolTQF* s) { return HasRoutineMarkH(s); },
       [](routine_entry* r) { r->symbol_marks |= rmk_declared_nothrow; }, routine_type()},
      {"virtual member", [](PaFunctionSymbolTQF* s) { return HasRoutineMarkI(s); },
       [](routine_entry* r) { r->member_flags |= rmf_virtual; }, member_type(class_type)},
  };
  for (const Case& c : cases) {
    routine_entry* without = routine(stk_external, true, c.type);
    routine_entry* with = routine(stk_external, true, c.type);
    c.give(with);
    EXPECT_FALSE(c.mark(FunctionSymbolFor(without))) << c.what;
    EXPECT_TRUE(c.mark(FunctionSymbolFor(with))) << c.what;
  }
  // A predeclared global operator new or delete is the defining unit's own.
  EXPECT_FALSE(FunctionSymbolFor(compiler_declared(stk_external, false))->HasRoutineMarkC());
  // The run time's callback and the virtual mark count for member functions only.
  routine_entry* callback = routine(stk_external);
  // Has both marks but the plain routine type, which names no class, so both questions are
  // answered no.
  callback->symbol_marks |= rmk_called_by_runtime;
  callback->member_flags |= rmf_virtual;
  EXPECT_FALSE(FunctionSymbolFor(callback)->IsVirtualCandidate());
  EXPECT_FALSE(HasRoutineMarkI(FunctionSymbolFor(callback)));
  // A C routine is never defined again where used; nothing gives the fourth mark.
  routine_entry* c_inline = routine(stk_external, false);
  c_inline->flags[0] |= rf0_inline;
  EXPECT_FALSE(FunctionSymbolFor(c_inline)->HasRoutineMarkC());
  EXPECT_FALSE(FunctionSymbolFor(c_inline)->HasRoutineMarkD());
}

TEST_F(RoutineMarks, InliningIsRefusedForMonitorsKeptAndWeakRoutinesElseTheTargetDecides) {
  pa_register_keyword(pa_type_attribute_token, PaAttributeKind::Function, "__monitor", 1, true, true, nullptr, false,
                      false);
  // Allows one caller with context 7 only, and counts the questions so that the test can tell a
  // refusal by MayInline itself from one by the target.
  struct PairTarget final : CountingTargetControl {
    bool RoutinePairTest(PaSymbol*, PaSymbol* caller, uint32_t context) override {
      ++questions;
      return caller == allowed && context == 7;
    }
    PaSymbol* allowed = nullptr;
    int questions = 0;
  } pairs;
  PaTargetStuff::Install(pairs);
  PaFunctionSymbolTQF* caller = FunctionSymbolFor(routine(stk_external));
  pairs.allowed = caller;
  routine_entry* monitor = routine(stk_external);
  monitor->type = of(routine_type())->WithMonitor()->FrontEndType();
  routine_entry* never = routine(stk_external);
  never->flags[0] |= rf0_noinline;
  routine_entry* weak = routine(stk_external);
  weak->flags[1] |= rf1_weak;
  for (routine_entry* refused : {monitor, never, weak})
    EXPECT_FALSE(MayInline(FunctionSymbolFor(refused), caller, 7));
  // The three routines were refused before the target was asked, although caller and context are
  // the ones it would have allowed.
  EXPECT_EQ(pairs.questions, 0);
  PaFunctionSymbolTQF* plain = FunctionSymbolFor(routine(stk_external));
  EXPECT_TRUE(MayInline(plain, caller, 7));
  EXPECT_FALSE(MayInline(plain, caller, 8));
  EXPECT_FALSE(MayInline(plain, plain, 7));
  // Each call for the plain routine asked the target once: allowed, refused for context 8, and
  // refused for a caller other than the allowed one.
  EXPECT_EQ(pairs.questions, 3);
  // pairs is a local of this test, so the fixture's own target has to be put back before pairs
  // goes out of scope.
  PaTargetStuff::Install(target);
}

TEST_F(RoutineMarks, LinkNamesCategoriesAndLibraryVariants) {
  PaFunctionSymbolTQF* symbol = FunctionSymbolFor(routine(stk_external));
  EXPECT_EQ(RoutineLinkName(symbol), nullptr);
  char first[] = "first_label";
  SetRoutineLinkName(symbol, first);
  // Changes the caller's buffer after the call: the label read back is still first_label, so the
  // name must have been copied.
  first[0] = 'X';
  // A second name is ignored; the first one set stands.
  SetRoutineLinkName(symbol, "second_label");
  EXPECT_STREQ(RoutineLinkName(symbol), "first_label");
  routine_entry* named = routine(stk_external);
  named->assembler_name = "asm_name";
  // A name already given in assembler_name wins in the same way over one set later.
  SetRoutineLinkName(FunctionSymbolFor(named), "other");
  EXPECT_STREQ(RoutineLinkName(FunctionSymbolFor(named)), "asm_name");

  routine_entry* root = routine(stk_external);
  // What counts is that the pointer is set: RoutineExtra returns the same text for root and for
  // symbol, and only HasRoutineExtra tells them apart.
  root->call_graph_root = "";
  routine_entry* category = routine(stk_external);
  category->call_graph_root = "task";
  EXPECT_FALSE(HasRoutineExtra(symbol));
  EXPECT_EQ(RoutineExtra(symbol), "");
  EXPECT_TRUE(HasRoutineExtra(FunctionSymbolFor(root)));
  EXPECT_EQ(RoutineExtra(FunctionSymbolFor(root)), "");
  EXPECT_EQ(RoutineExtra(FunctionSymbolFor(category)), "task");

  routine_entry* provider = routine(stk_external);
  FunctionSymbolFor(provider)->SetLibraryAnnotation({"printf", {}});
  routine_entry* requirer = routine(stk_external);
  FunctionSymbolFor(requirer)->SetLibraryAnnotation({"scanf", {}});
  // The one annotation serves two purposes, and this mark picks which: without it the annotation
  // is what the routine provides, with it the default requirements, and the other query returns
  // null.
  requirer->effects[0] |= pa_default_requirements_mark;
  ASSERT_NE(LibraryProvidesText(FunctionSymbolFor(provider)), nullptr);
  EXPECT_EQ(LibraryProvidesText(FunctionSymbolFor(provider))->name, "printf");
  EXPECT_EQ(LibraryDefaultRequirementsText(FunctionSymbolFor(provider)), nullptr);
  EXPECT_EQ(LibraryProvidesText(FunctionSymbolFor(requirer)), nullptr);
  ASSERT_NE(LibraryDefaultRequirementsText(FunctionSymbolFor(requirer)), nullptr);
  EXPECT_EQ(LibraryDefaultRequirementsText(FunctionSymbolFor(requirer))->name, "scanf");
  EXPECT_EQ(LibraryProvidesText(symbol), nullptr);
}

// Only a template instance asks its owning scope, and only for the members of classes.
TEST_F(RoutineMarks, AnInstanceIsAMemberOfAFlaggedParentWhenItsScopeSaysSo) {
  // Scopes are found by entity number: 40 is flagged, 41 is entered without the flag, and 42, used
  // at the end, is never entered and simply gives false.
  il_scope flagged{};
  flagged.entity_number = 40;
  flagged.instance_flags = sif_members_instantiated;
  il_scope plain{};
  plain.entity_number = 41;
  pa_scope_table_enter(&flagged);
  pa_scope_table_enter(&plain);
  // Records keep pointers to these symbols, so the container must not move its elements as it
  // grows.
  std::deque<symbol_entry> symbols;
  auto member = [&](uint8_t kind, int32_t scope, bool instance) {
    routine_entry* record = routine(stk_external);
    symbol_entry& symbol = symbols.emplace_back();
    symbol.kind = kind;
    symbol.scope_number = scope;
    symbol.value.routine = record;
    record->header.symbol = &symbol;
    if (instance) record->symbol_marks |= im_template_instance;
    return FunctionSymbolFor(record);
  };
  EXPECT_TRUE(IsMemberOfFlaggedParent(member(sk_member_function, 40, true)));
  EXPECT_TRUE(IsMemberOfFlaggedParent(member(sk_function_template, 40, true)));
  EXPECT_FALSE(IsMemberOfFlaggedParent(member(sk_member_function, 40, false)));
  EXPECT_FALSE(IsMemberOfFlaggedParent(member(sk_member_function, 41, true)));
  // The kind excludes it: 40 is the flagged scope and the instance mark is set, but sk_routine is
  // no class member.
  EXPECT_FALSE(IsMemberOfFlaggedParent(member(sk_routine, 40, true)));
  EXPECT_FALSE(IsMemberOfFlaggedParent(member(sk_member_function, 42, true)));
}

TEST_F(RoutineMarks, TheOptimizerDeclaresARoutineOnceForEachType) {
  PaType* int_type = integer(ik_int);
  PaFunctionSymbol* first = DeclareRoutine("__opt_helper", int_type, {int_type, integer(ik_long)}, false);
  routine_entry* record = RoutineOfFunctionSymbol(first);
  EXPECT_STREQ(record->header.name, "__opt_helper");
  EXPECT_TRUE(first->IsExternal());
  EXPECT_FALSE(first->IsDefined());
  type_entry* type = f_skip_typerefs(record->type);
  EXPECT_EQ(type->routine.return_type, cached_integer_type(ik_int));
  EXPECT_TRUE(type->routine.supplement->routine_flags & rf_prototyped);
  EXPECT_FALSE(type->routine.supplement->routine_flags & rf_ellipsis);
  param_type_entry* parameters = type->routine.supplement->param_types;
  ASSERT_NE(parameters, nullptr);
  EXPECT_EQ(parameters->type, cached_integer_type(ik_int));
  ASSERT_NE(parameters->next, nullptr);
  EXPECT_EQ(parameters->next->type, cached_integer_type(ik_long));
  EXPECT_EQ(parameters->next->next, nullptr);
  EXPECT_TRUE(first->AsFunctionExpanded()->HasRoutineMarkF());
  EXPECT_TRUE(HasRoutineMarkH(first));
  // The request differs in its last argument, which takes no part in the match; name, result and
  // parameter types find the existing routine.
  EXPECT_EQ(DeclareRoutine("__opt_helper", int_type, {int_type, integer(ik_long)}, true), first);
  // Another type is another routine.
  PaFunctionSymbol* other = DeclareRoutine("__opt_helper", int_type, {}, false);
  EXPECT_NE(other, first);
  EXPECT_EQ(f_skip_typerefs(RoutineOfFunctionSymbol(other)->type)->routine.supplement->param_types, nullptr);
  // Each routine declared goes through the target's check once, as the unit's own do.
  EXPECT_EQ(checked_routines, 2);
}

// Only an external declaration of the unit with the very type asked for is the routine the
// optimizer means: the unit's static routine of that name, or one of another type, is not.
TEST_F(RoutineMarks, TheOptimizerTakesTheUnitsExternalDeclarationOfTheSameTypeOnly) {
  PaType* int_type = integer(ik_int);
  // Matches the type asked for below, int without parameters; routine_type() returns void and so
  // differs in the result.
  type_entry* int_of_void = make_routine_type_with_params(cached_integer_type(ik_int));
  struct Case {
    const char* name;
    uint8_t storage;
    type_entry* type;
    bool taken;
  } cases[] = {
      {"declared", stk_declared_only, int_of_void, true},
      {"external", stk_external, int_of_void, true},
      {"static", stk_static, int_of_void, false},
      {"other_type", stk_declared_only, routine_type(), false},
  };
  for (const Case& c : cases) {
    routine_entry* own = routine(c.storage, false, c.type);
    own->header.name = c.name;
    // Puts the record at the head of the file scope's list, where DeclareRoutine finds the unit's
    // own routines. The old head has to be saved in next first, or the rest of the list is lost.
    // Earlier rows stay in the list, which does not matter as each row has its own name.
    own->next = il_header.file_scope->routines;
    il_header.file_scope->routines = own;
    PaFunctionSymbol* declared = DeclareRoutine(c.name, int_type, {}, true);
    routine_entry* record = RoutineOfFunctionSymbol(declared);
    EXPECT_EQ(record == own, c.taken) << c.name;
    EXPECT_TRUE(declared->IsExternal()) << c.name;
    // Either is told to the back end; one that may throw is not marked as one that never does.
    EXPECT_TRUE(declared->AsFunctionExpanded()->HasRoutineMarkF()) << c.name;
    EXPECT_FALSE(HasRoutineMarkH(declared)) << c.name;
    // The unit's record receives the mark only when it was taken; a rejected one is left unmarked,
    // and the mark sits on the new routine.
    EXPECT_EQ(own->symbol_marks & rmk_declared_for_back_end, c.taken ? rmk_declared_for_back_end : 0) << c.name;
  }
}

TEST_F(RoutineMarks, HelpersAskedOfAnotherSymbolStop) {
  // These helpers stop on a symbol of the wrong kind instead of answering false, so a caller has
  // to know the kind before asking.
  PaVariableSymbolTQF* variable = VariableSymbolFor(alloc_variable(3));
  EXPECT_STOP(HasRoutineMarkG(variable), "not a function symbol");
  EXPECT_STOP(MayInline(variable, variable, 0), "not a function symbol");
  EXPECT_STOP(IsSpecialTypedef(FunctionSymbolFor(routine(stk_external))), "not a typedef symbol");
}

TEST_F(RoutineMarks, StorageKindDecidesARoutinesLinkage) {
  struct Case {
    uint8_t storage;
    bool is_static;
    bool is_external;
  } cases[] = {{stk_declared_only, false, true}, {stk_static, true, false}, {stk_external, false, true}};
  for (const Case& c : cases) {
    routine_entry* record = routine(c.storage);
    // Were this bit read, the two external rows would come out static.
    record->header.flags_a = uint8_t(1 << 4);  // internal linkage in the header: not asked
    EXPECT_EQ(FunctionSymbolFor(record)->IsStatic(), c.is_static) << int(c.storage);
    EXPECT_EQ(FunctionSymbolFor(record)->IsExternal(), c.is_external) << int(c.storage);
  }
}

// Labels have the void type and are defined where they are; types have no linkage; a symbol
// of anything else has no type and defines nothing.
TEST_F(RoutineMarks, LabelTypedefAndOtherSymbols) {
  label_entry label{};
  label.header.flags_a = 0x20;  // external linkage in the header: not asked
  PaLabelSymbolTQF* label_symbol = LabelSymbolFor(&label);
  ASSERT_NE(label_symbol->Type(), nullptr);
  EXPECT_NE(label_symbol->Type()->AsVoid(), nullptr);
  EXPECT_TRUE(label_symbol->IsDefined());
  EXPECT_FALSE(label_symbol->IsGlobal());
  EXPECT_FALSE(label_symbol->IsStatic());
  EXPECT_FALSE(label_symbol->IsExternal());

  type_entry* class_type = alloc_type(tk_class);
  class_type->header.flags_a = 0x20;  // external linkage
  EXPECT_FALSE(TypedefSymbolFor(class_type)->IsExternal());
  EXPECT_FALSE(TypedefSymbolFor(class_type)->IsStatic());
  EXPECT_FALSE(IsSpecialTypedef(TypedefSymbolFor(class_type)));
  type_entry* plain = typedef_of(cached_integer_type(ik_int), "plain_t");
  type_entry* important = typedef_of(cached_integer_type(ik_int), "important_t");
  // Both typedefs name the same type, so the flag on the typedef itself is what decides.
  important->typeref.typeref_flags |= trf_important_typedef;
  EXPECT_FALSE(IsSpecialTypedef(TypedefSymbolFor(plain)));
  EXPECT_TRUE(IsSpecialTypedef(TypedefSymbolFor(important)));

  identifier_entry identifier{};
  identifier.spelling = "space";
  symbol_entry without_entry{};
  // A symbol of this kind with no entry behind it gets the entry kind other and takes its name
  // from the identifier.
  without_entry.kind = sk_namespace_projection;
  without_entry.identifier = &identifier;
  PaSymbolTQF* other = SymbolForFrontEndSymbol(&without_entry);
  ASSERT_EQ(other->EntryKind(), pa_entry_other);
  EXPECT_EQ(other->Type(), nullptr);
  EXPECT_FALSE(other->IsDefined());
  EXPECT_FALSE(other->IsGlobal());
  EXPECT_FALSE(other->IsStatic());
  EXPECT_FALSE(other->IsExternal());
  EXPECT_EQ(other->Name(), "space");
  EXPECT_FALSE(other->IsUnnamed());
  // Changed after the symbol was made, and the next answer follows, so the spelling is read when
  // asked.
  identifier.spelling = "";
  EXPECT_TRUE(other->IsUnnamed());

  // A namespace answers from its own header: anything but internal linkage is external.
  namespace_entry space{};
  space.header.name = "ns";
  symbol_entry with_entry{};
  with_entry.kind = sk_namespace_symbol;
  // The identifier is not spelled as the namespace is named, so the expected ns can come from the
  // header alone.
  with_entry.identifier = &identifier;
  with_entry.value.namespace_entry_value = &space;
  PaSymbolTQF* named = SymbolForFrontEndSymbol(&with_entry);
  EXPECT_EQ(named->Entry(), &space.header);
  EXPECT_EQ(named->Name(), "ns");
  EXPECT_TRUE(named->IsExternal());
  // The same bit was ignored for routines; for a namespace it decides, and the symbol follows the
  // change at the next call.
  space.header.flags_a = 0x10;  // internal linkage
  EXPECT_FALSE(named->IsExternal());
  EXPECT_TRUE(named->IsStatic());
  EXPECT_EQ(named->Type(), nullptr);
}

}  // namespace
