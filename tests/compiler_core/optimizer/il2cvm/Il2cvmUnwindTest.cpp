// Where calls unwind to: the routine's choice of unwind target, the landings emitted after the
// body, calls in handlers going to the rethrow landing, and the unwind target each branch of a
// conditional starts from.
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoExceptionRecord.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/parser/tqf/il/expr_builders.h"
#include "compiler_core/parser/tqf/il_alloc/statements.h"
#include "compiler_core/parser/tqf/il/routine_utilities.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf_specific/PaRuntimeModels.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbolTQF.h"
#include "compiler_core/parser/tqf_specific/setup/PaTargetStuff.h"
#include "tests/compiler_core/optimizer/il2cvm/Il2cvmFixture.h"
#include "tests/support/ConsoleStop.h"

#include <gmock/gmock.h>

#include <functional>
#include <map>

namespace {

class Il2cvmUnwinding : public Il2cvmFixture {
protected:
  // A call of a routine `int ()` (or returning `result`) without arguments.
  static expr_node* call(type_entry* result = intType()) {
    routine_entry* callee = alloc_routine();
    callee->type = make_routine_type_with_params(result);
    expr_node* name = alloc_expr_node(enk_routine);
    name->routine = callee;
    name->type = callee->type;
    name->flags |= enf_lvalue;
    return make_operator_node(eok_call, result, name);
  }
  static expr_node* construct(uint8_t kind) { return alloc_lowered_eh_construct_node(kind); }
  static expr_node* comma(expr_node* first, expr_node* second) {
    expr_node* result = make_operator_node(eok_comma, second->type, first);
    first->next = second;
    return result;
  }
  static expr_node* conditional(expr_node* condition, expr_node* whenTrue, expr_node* whenFalse) {
    expr_node* result = make_operator_node(eok_question, intType(), condition);
    condition->next = whenTrue;
    whenTrue->next = whenFalse;
    return result;
  }
  // The landing of the call the value computes.
  static GoRootCvm* landingOf(const GoBuildValue& value) {
    const GoCallCvm* made = value.node->AsCall(go_any_kind);
    EXPECT_NE(made, nullptr);
    return made ? made->LinkedRoot() : nullptr;
  }
  // The first call in the tree, searched depth first.
  static const GoCallCvm* firstCall(const GoExprCvm* tree) {
    if (!tree) return nullptr;
    if (const GoCallCvm* found = tree->AsCall(go_any_kind)) return found;
    if (const GoCallCvm* found = firstCall(tree->Op1())) return found;
    return firstCall(tree->Op2());
  }
  // The landings of the calls of the two branches of the value's conditional (the value may
  // run statements first).
  static std::pair<GoRootCvm*, GoRootCvm*> branchLandings(const GoBuildValue& value) {
    const GoExprCvm* choice = value.node;
    while (!choice->AsQMark()) choice = choice->Op2();
    const GoExprCvm* alternatives = choice->Op2();
    return {firstCall(alternatives->Op1())->LinkedRoot(), firstCall(alternatives->Op2())->LinkedRoot()};
  }
};

TEST_F(Il2cvmUnwinding, TheRoutinesFactsChooseItsUnwindTarget) {
  struct Case {
    Il2cvmUnwindFacts facts;
    bool marked;
    Il2cvmUnwind expected;
    bool markAsked;
  };
  const Case cases[] = {
      {{false, false, false, false}, true, Il2cvmUnwind::none, false},
      {{false, true, true, false}, true, Il2cvmUnwind::none, false},
      {{true, false, false, true}, true, Il2cvmUnwind::none, false},
      {{true, true, false, true}, false, Il2cvmUnwind::rethrow, false},
      {{true, true, false, false}, false, Il2cvmUnwind::rethrow, false},
      {{true, false, true, true}, false, Il2cvmUnwind::rethrow, false},
      {{true, false, true, false}, false, Il2cvmUnwind::rethrow, false},
      {{true, false, false, false}, true, Il2cvmUnwind::rethrow, true},
      {{true, false, false, false}, false, Il2cvmUnwind::leaveRoutine, true},
  };
  for (const Case& c : cases) {
    bool asked = false;
    const Il2cvmUnwind chosen = Il2cvm::ChooseUnwind(c.facts, [&] {
      asked = true;
      return c.marked;
    });
    const std::string row = testing::PrintToString(std::vector<bool>{
        c.facts.exceptions, c.facts.cxaFinalize, c.facts.specialEntry, c.facts.nounwind, c.marked});
    EXPECT_EQ(chosen, c.expected) << row;
    EXPECT_EQ(asked, c.markAsked) << row;
  }
}

TEST_F(Il2cvmUnwinding, CallsUnwindToTheRoutinesLandingAndInHandlersToTheRethrowLanding) {
  converter.SetUnwindTarget();
  GoRootCvm* leaving = converter.UnwindTarget();
  GoBuildValue plain = converter.GenerateValue(call());
  EXPECT_EQ(landingOf(plain), leaving);
  const GoExceptionRecord* record = plain.node->AsCall(go_any_kind)->ExceptionRecord();
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->exceptionWord, -1);
  EXPECT_EQ(record->thrownType, nullptr);

  // Entering a handler (construct 9) sends calls to the rethrow landing until construct 8.
  GoBuildValue inHandler = converter.GenerateValue(comma(construct(9), call()));
  GoRootCvm* rethrow = converter.RethrowLanding();
  EXPECT_EQ(landingOf(inHandler), rethrow);
  EXPECT_NE(rethrow, leaving);
  GoBuildValue after = converter.GenerateValue(comma(construct(8), call()));
  EXPECT_EQ(landingOf(after), leaving);
  // A throw's run-time call takes the current target even inside a handler.
  converter.GenerateValue(construct(9));
  EXPECT_EQ(landingOf(converter.GenerateCall(call(), true)), leaving);

  // Each landing is made once, an internal label and its leave after the body.
  GoBuildList trailing = converter.TakeTrailingBlocks();
  EXPECT_EQ(text(trailing), "label L1 flag=1\nleave 3\nlabel L2 flag=1\nleave 4\n");
}

// A lowered throw expression is its run-time call, which takes the current target even in a
// handler's code, and whose call site names the type information of the thrown type (the
// variable the lowering passes to the call); one that lowering left without its call or that
// type information is an internal error.
TEST_F(Il2cvmUnwinding, AThrowIsItsRunTimeCallLandingOnTheCurrentTarget) {
  converter.SetUnwindTarget();
  GoRootCvm* leaving = converter.UnwindTarget();
  expr_node* thrown = alloc_expr_node(enk_throw);
  thrown->type = cached_void_type();
  thrown->throw_part->expression = call();
  variable_entry* information = alloc_variable(1);
  information->type = intType();
  thrown->throw_part->type = intType();
  thrown->throw_part->typeinfo_variable = information;
  GoBuildValue value = converter.GenerateValue(comma(construct(9), thrown));
  EXPECT_EQ(landingOf(value), leaving);
  const GoExceptionRecord* record = value.node->AsCall(go_any_kind)->ExceptionRecord();
  EXPECT_EQ(record->thrownType, VariableSymbolFor(information));
  EXPECT_EQ(record->exceptionWord, -1);

  expr_node* unlowered = alloc_expr_node(enk_throw);
  unlowered->type = cached_void_type();
  EXPECT_THAT(StopReport([&] { converter.GenerateValue(unlowered); }),
              testing::HasSubstr("[Il2cvm - GenerateExpr]: throw without its run-time call"));
  unlowered->throw_part->expression = call();
  EXPECT_THAT(StopReport([&] { converter.GenerateValue(unlowered); }),
              testing::HasSubstr("[Il2cvm - GenerateExpr]: throw without its run-time call"));
}

TEST_F(Il2cvmUnwinding, WithoutAnUnwindTargetCallsHaveNoLandingEvenInHandlers) {
  GoBuildValue inHandler = converter.GenerateValue(comma(construct(9), call()));
  EXPECT_EQ(landingOf(inHandler), nullptr);
  EXPECT_FALSE(converter.TakeTrailingBlocks().HasRoots());
}

TEST_F(Il2cvmUnwinding, EachBranchOfAConditionalStartsFromTheTargetBeforeIt) {
  // c ? (cleanup state, f()) : f(): the state change of the true branch reaches neither the
  // false branch nor, in the plain form, what follows; a marked comma condition keeps it.
  PaSetShiftCountType(type("uchar"));
  for (bool markedComma : {false, true}) {
    Il2cvm fresh(routine, DiSourceRange(), DiSourceRange(), module);
    expr_node* condition = node(integer(1));
    if (markedComma) {
      condition = comma(node(integer(0)), condition);
      condition->operation.flag_word |= 0x04;
    }
    GoBuildValue value =
        fresh.GenerateValue(conditional(condition, comma(construct(2), call()), call()));
    auto [whenTrue, whenFalse] = branchLandings(value);
    EXPECT_NE(whenTrue, nullptr) << markedComma;
    EXPECT_EQ(whenFalse, nullptr) << markedComma;
    EXPECT_EQ(fresh.UnwindTarget(), markedComma ? whenTrue : nullptr) << markedComma;
  }
  PaSetShiftCountType(nullptr);
}

// A cleanup state names the innermost destruction entry in effect: calls after it land where
// that entry's cleanup runs, then the entry built before it takes over, then the routine level.
// A conditional-cleanup list is passed through until a cleanup mark names its entry.
TEST_F(Il2cvmUnwinding, ADestructionEntryLandsOnItsCleanupThenOnTheEntryBuiltBeforeIt) {
  struct Case {
    bool conditionalOuter;
    bool outerMarked;
  };
  for (Case c : {Case{false, false}, Case{true, false}, Case{true, true}}) {
    const bool passedThrough = c.conditionalOuter && !c.outerMarked;
    Il2cvm fresh(routine, DiSourceRange(), DiSourceRange(), module);
    fresh.SetUnwindTarget();
    GoRootCvm* leaving = fresh.UnwindTarget();
    // Cleanups that convert to nothing leave each landing its label and its jump on.
    handler_list outerList{nullptr, nullptr, alloc_statement(stmk_null), c.conditionalOuter};
    handler_list innerList{&outerList, nullptr, alloc_statement(stmk_null), false};
    dynamic_init* outer = alloc_dynamic_init(dik_constructor);
    dynamic_init* inner = alloc_dynamic_init(dik_constructor);
    outer->exception_record = &outerList;
    inner->exception_record = &innerList;
    if (c.outerMarked) {
      expr_node* mark = construct(10);
      mark->lowered_eh.word = outer;
      EXPECT_EQ(fresh.GenerateValue(mark).node, nullptr);
    }
    expr_node* innerState = construct(2);
    innerState->lowered_eh.word = inner;
    GoRootCvm* innerLanding = landingOf(fresh.GenerateValue(comma(innerState, call())));
    EXPECT_NE(innerLanding, leaving);
    // The same entry named again lands where it landed before; none is the routine level.
    expr_node* again = construct(3);
    again->lowered_eh.word = inner;
    EXPECT_EQ(landingOf(fresh.GenerateValue(comma(again, call()))), innerLanding);
    EXPECT_EQ(landingOf(fresh.GenerateValue(comma(construct(2), call()))), leaving);
    const char* expected = passedThrough ? "label L1 flag=1\nleave 3\nlabel L2 flag=1\njump L1\n"
                                         : "label L1 flag=1\nleave 3\nlabel L2 flag=1\njump L1\n"
                                           "label L3 flag=1\njump L2\n";
    GoBuildList trailing = fresh.TakeTrailingBlocks();
    EXPECT_EQ(text(trailing), expected) << c.conditionalOuter << c.outerMarked;
  }
}

// Where a list without a next list sends an exception once its own cleanup ran: its chain names
// the points passed on the way out, nearest first. A try block's record on the chain is a rethrow
// point when the try passes on what its handlers leave and is linked to the list around it.
TEST_F(Il2cvmUnwinding, AListsChainOfEntriesNamesWhereTheExceptionGoesOn) {
  enum class Goes { routineLevel, rethrow, namedList };
  struct Entry {
    uint8_t kind;
    bool namesList;
    int tryKind = -1;  // the kind of the entry's try record; -1: the entry has none
    bool linked = false;
  };
  struct Case {
    const char* name;
    std::vector<Entry> chain;
    Goes expected;
  };
  const Case cases[] = {
      {"empty chain", {}, Goes::routineLevel},
      {"routine end", {{0, false}}, Goes::routineLevel},
      {"routine exit before a rethrow point", {{3, false}, {5, false}}, Goes::routineLevel},
      {"rethrow point", {{5, false}}, Goes::rethrow},
      {"entries naming nothing passed over", {{1, false}, {2, false}, {5, false}}, Goes::rethrow},
      {"a list named first comes before its kind", {{0, true}}, Goes::namedList},
      {"a list named further on", {{1, false}, {2, true}, {5, false}}, Goes::namedList},
      {"nothing but entries naming nothing", {{1, false}}, Goes::routineLevel},
      {"a linked try that passes on", {{1, false, trk_passes_on, true}}, Goes::rethrow},
      {"it comes before the routine's end", {{1, false, trk_passes_on, true}, {0, false}}, Goes::rethrow},
      {"a try that passes on but is not linked", {{1, false, trk_passes_on, false}}, Goes::routineLevel},
      {"a linked ordinary try", {{1, false, 0, true}}, Goes::routineLevel},
      {"a linked function try block", {{1, false, trk_function_try_block, true}}, Goes::routineLevel},
      {"a try record's entry naming a list", {{1, false, 0, false}, {2, true, 0, false}}, Goes::namedList},
  };
  handler_list around{nullptr, nullptr, nullptr, false};
  for (const Case& c : cases) {
    Il2cvm fresh(routine, DiSourceRange(), DiSourceRange(), module);
    fresh.SetUnwindTarget();
    GoRootCvm* leaving = fresh.UnwindTarget();
    handler_list named{nullptr, nullptr, alloc_statement(stmk_null), false};
    std::vector<handler_chain_entry> entries(c.chain.size());
    std::vector<try_record> records(c.chain.size());
    for (size_t i = 0; i < entries.size(); ++i) {
      const Entry& e = c.chain[i];
      const bool hasRecord = e.tryKind >= 0;
      records[i].flags = hasRecord ? static_cast<uint8_t>(e.tryKind) : 0;
      records[i].enclosing_list = e.linked ? &around : nullptr;
      entries[i] = {e.kind, static_cast<uint8_t>(hasRecord ? hcs_try_record : 0), e.namesList ? &named : nullptr,
                    i + 1 < entries.size() ? &entries[i + 1] : nullptr, hasRecord ? &records[i] : nullptr};
    }
    // Without a cleanup of its own the list lands straight where its chain goes.
    handler_list list{nullptr, entries.empty() ? nullptr : entries.data(), nullptr, false};
    dynamic_init* entry = alloc_dynamic_init(dik_constructor);
    entry->exception_record = &list;
    expr_node* state = construct(2);
    state->lowered_eh.word = entry;
    GoRootCvm* landing = landingOf(fresh.GenerateValue(comma(state, call())));
    switch (c.expected) {
    case Goes::routineLevel: EXPECT_EQ(landing, leaving) << c.name; break;
    case Goes::rethrow: EXPECT_EQ(landing, fresh.RethrowLanding()) << c.name; break;
    case Goes::namedList: {
      dynamic_init* namedEntry = alloc_dynamic_init(dik_constructor);
      namedEntry->exception_record = &named;
      expr_node* again = construct(2);
      again->lowered_eh.word = namedEntry;
      EXPECT_EQ(landing, landingOf(fresh.GenerateValue(comma(again, call())))) << c.name;
      EXPECT_NE(landing, leaving) << c.name;
      break;
    }
    }
  }
}

// An expression with cleanup: while its protected expression converts, calls land where the
// cleanup runs before the exception goes on to the
// target in force; that target is back afterwards. Where nothing unwinds there is no landing.
TEST_F(Il2cvmUnwinding, AnExpressionWithCleanupRunsItsCleanupWhenItsProtectedPartThrows) {
  auto withCleanup = [&] {
    expr_node* result = construct(11);
    result->lowered_eh.operands[0] = call();
    result->lowered_eh.operands[1] = node(integer(5));
    return result;
  };
  converter.SetUnwindTarget();
  GoRootCvm* leaving = converter.UnwindTarget();
  GoBuildValue value = converter.GenerateValue(withCleanup());
  GoRootCvm* landing = landingOf(value);
  EXPECT_NE(landing, leaving);
  EXPECT_EQ(converter.UnwindTarget(), leaving);
  EXPECT_EQ(landingOf(converter.GenerateValue(call())), leaving);
  GoBuildList trailing = converter.TakeTrailingBlocks();
  EXPECT_EQ(text(trailing), "label L1 flag=1\nleave 3\nlabel L2 flag=1\nexpr (const int 5)\njump L1\n");

  Il2cvm nowhere(routine, DiSourceRange(), DiSourceRange(), module);
  EXPECT_EQ(landingOf(nowhere.GenerateValue(withCleanup())), nullptr);
  EXPECT_FALSE(nowhere.TakeTrailingBlocks().HasRoots());
}

// An operand whose comma operands build an object that an exception must then destroy: those
// run before the operands converted earlier, so an earlier operand that calls is computed first
// into a temporary, still unwinding where it did, and only the calls after the construction land
// where the object is destroyed. Where nothing is built, or the construction comes first, the
// operands stay as they are.
TEST_F(Il2cvmUnwinding, AnOperandThatBuildsAnObjectKeepsTheEarlierOperandsCallsFirst) {
  // Temporaries live where the target puts a compiler-declared variable.
  struct NearTemporaries final : PaTargetControl {
    bool CheckDataDeclaration(bool, bool, PaSymbol* variable, PaSymbol*, const DiSourceRange&) override {
      variable->AsVariableSymbol()->SetType(variable->Type()->WithMemoryAttribute(near_memory));
      return true;
    }
  } target;
  PaTargetStuff::Install(target);
  enum class Form { binary, subscript, arguments, builtFirst, nothingBuilt };
  handler_list built{nullptr, nullptr, alloc_statement(stmk_null), false};
  dynamic_init* entry = alloc_dynamic_init(dik_constructor);
  entry->exception_record = &built;
  std::map<const PaSymbol*, std::string> names;
  auto named = [&](const char* name, type_entry* result = intType()) {
    expr_node* made = call(result);
    names[FunctionSymbolFor(first_operand(made)->routine)] = name;
    return made;
  };
  // (construction, cleanup state), call: what the lowering makes of T().v(); the state names
  // the built object's entry, or none (nothing more to destroy).
  auto buildsThenCalls = [&](bool marks) {
    expr_node* state = construct(2);
    state->lowered_eh.word = marks ? entry : nullptr;
    return comma(comma(named("T"), state), named("v"));
  };
  auto operation = [](uint8_t op, expr_node* first, expr_node* second) {
    first->next = second;
    return make_operator_node(op, intType(), first);
  };
  for (Form form : {Form::binary, Form::subscript, Form::arguments, Form::builtFirst, Form::nothingBuilt}) {
    Il2cvm fresh(routine, DiSourceRange(), DiSourceRange(), module);
    fresh.SetUnwindTarget();
    GoRootCvm* leaving = fresh.UnwindTarget();
    expr_node* expression = nullptr;
    switch (form) {
    case Form::binary: expression = operation(eok_add, named("f"), buildsThenCalls(true)); break;
    case Form::nothingBuilt: expression = operation(eok_add, named("f"), buildsThenCalls(false)); break;
    case Form::builtFirst: expression = operation(eok_add, buildsThenCalls(true), named("f")); break;
    case Form::subscript:
      expression = operation(eok_subscript, named("f", pointer_type_to(intType())), buildsThenCalls(true));
      break;
    case Form::arguments:
      expression = named("h");
      first_operand(expression)->next = named("f");
      first_operand(expression)->next->next = buildsThenCalls(true);
      break;
    }
    GoBuildValue value = fresh.GenerateValue(expression);
    GoRootCvm* destroys = fresh.UnwindTarget();
    // The calls in the order they run (a call after its arguments), each with where it unwinds.
    std::vector<std::string> order;
    std::function<void(const GoExprCvm*)> walk = [&](const GoExprCvm* tree) {
      if (!tree) return;
      walk(tree->Op1());
      walk(tree->Op2());
      if (const GoCallCvm* made = tree->AsCall(go_any_kind)) {
        const GoRootCvm* landing = made->LinkedRoot();
        const std::string where = landing == leaving ? "leave" : landing == destroys ? "destroy" : "elsewhere";
        order.push_back(names[made->Op1()->AsFuncAddr()->Function()] + " " + where);
      }
    };
    walk(value.node);
    std::vector<std::string> expected;
    switch (form) {
    case Form::binary:
    case Form::subscript: expected = {"f leave", "T leave", "v destroy"}; break;
    case Form::arguments: expected = {"f leave", "T leave", "v destroy", "h destroy"}; break;
    case Form::builtFirst: expected = {"T leave", "v destroy", "f destroy"}; break;
    // The target stays the routine level: the construction runs first as the conversion hoists it.
    case Form::nothingBuilt: expected = {"T leave", "f leave", "v leave"}; break;
    }
    EXPECT_EQ(order, expected) << static_cast<int>(form);
    EXPECT_EQ(destroys == leaving, form == Form::nothingBuilt);
  }
  PaTargetStuff::Uninstall();
}

// A landing's statement is followed by the landing's jump: the then part of an if statement in it
// jumps over the else part rather than running into it.
TEST_F(Il2cvmUnwinding, ALandingsIfStatementJumpsOverItsElsePart) {
  statement_entry* choice = statement(stmk_if);
  choice->expr = node(integer(1));
  statement_entry* whenTrue = statement(stmk_expression);
  whenTrue->expr = node(integer(2));
  statement_entry* whenFalse = statement(stmk_expression);
  whenFalse->expr = node(integer(3));
  choice->part_a = whenTrue;
  choice->part_b = whenFalse;
  GoRootCvm* next = converter.RethrowLanding();
  converter.MakeLanding(block(choice), next);
  GoBuildList trailing = converter.TakeTrailingBlocks();
  EXPECT_EQ(text(trailing), "label L1 flag=1\nleave 4\nlabel L2 flag=1\njumpf L3 (const int 1)\n"
                            "expr (const int 2)\njump L4\nlabel L3\nexpr (const int 3)\nlabel L4\njump L1\n");
}

TEST_F(Il2cvmUnwinding, UnexpectedConstructsStopNamingThemselves) {
  for (uint8_t kind : {0, 1, 6})
    EXPECT_THAT(StopReport([&] { converter.GenerateValue(construct(kind)); }),
                testing::HasSubstr("[Il2cvm - GenerateExpr]: Unexpected lowered eh construct kind"))
        << int(kind);
}

}  // namespace
