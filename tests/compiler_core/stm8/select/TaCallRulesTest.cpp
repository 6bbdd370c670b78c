// Argument lists and calls through the generated table: arguments in registers join the list
// the call releases, stack arguments are pushed into the argument block the call closes, and
// the call marks the callee's destroyed registers before it is emitted with its result.
#include "compiler_core/codegen/CgSelectionRecord.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbolTQF.h"
#include "compiler_core/codegen/CgFunctionArgument.h"
#include "compiler_core/stm8/select/TCgTable_P01.h"
#include "compiler_core/stm8/select/TaAction.h"
#include "tests/compiler_core/stm8/select/TaActionFixture.h"
#include "tests/compiler_core/stm8/select/TaRecordingRegal.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

// Runs single actions of the table on hand-built selection records whose own value is `call`. A
// test that needs another kind of call or another argument assigns `call` first, because Allocate
// and Emit read it when they run.
class TaCallRulesTest : public TaActionFixture {
protected:
  // Runs the allocation side of an action and answers the recorded requests in order. A fresh
  // recorder each time starts the log empty and the names again at n1.
  Lines Allocate(int32_t action) {
    // Destroys the old recorder before the new one is built; assigning alone would run the old
    // destructor after the new constructor.
    regal.reset();
    regal = std::make_unique<TaRecordingRegal>();
    CgSelectionRecord first{nullptr, nullptr, regal->Operand("f")}, second{nullptr, nullptr, regal->Operand("s")};
    CgSelectionRecord in{&first, &second, call}, out{nullptr, nullptr, nullptr};
    table.RunAllocationAction(action, &in, &out);
    // "value 1" means the action handed on its first child's value unchanged, "value 0" that it
    // made another; without a result no line is added.
    if (out.value) regal->log.push_back("value " + std::to_string(out.value == first.value));
    return regal->log;
  }
  // The emission with the first and second operands; answers the result operand.
  TaOp Emit(int32_t action, const TaOp& first, const TaOp& second, std::deque<int32_t> registers) {
    // The queue answers the action's register requests in order, and the check after the run fails
    // if any entry is left over.
    regal->registers = std::move(registers);
    TaOp a = first, b = second;
    CgSelectionRecord one{nullptr, nullptr, &a}, two{nullptr, nullptr, &b};
    // An empty operand becomes a missing child, not a child that holds an empty operand.
    CgSelectionRecord in{first.IsEmpty() ? nullptr : &one, second.IsEmpty() ? nullptr : &two, call},
        out{nullptr, nullptr, nullptr};
    table.RunCodeAction(action, &in, &out);
    EXPECT_TRUE(regal->registers.empty()) << action;
    // Copied out because `a` and `b` die here and the result may point at one of them; no result
    // gives an empty TaOp.
    return out.value ? *static_cast<TaOp*>(out.value) : TaOp();
  }
  // With one argument: in a register, or on the stack.
  CgCvm* NearCall(bool withArgument, bool inRegister, int32_t kind = 3) {
    // Builds the tree of a call to a function returning a char, through a two-byte pointer. The
    // argument list starts at the begin-call node, and the one optional argument is chained onto
    // it.
    routine_entry* routine = alloc_routine();
    routine->type = FunctionReturning(Char())->FrontEndType();
    routine->header.name = const_cast<char*>("callee");
    PaSymbol* callee = FunctionSymbolFor(routine);
    type_entry* pointer = alloc_type(tk_pointer);
    pointer->pointer.pointed_to_type = of(routine->type)->WithMemoryAttribute(1)->FrontEndType();  // __near_func
    pointer->size = 2;
    CgCvm* arguments = maker.MakeBeginCall(nullptr);
    if (withArgument) {
      auto* argument = new CgFunctionArgument(Char());
      // An argument that is given no register counts as a stack argument, which HasNoStackParams
      // later shows.
      if (inRegister) argument->SetRegister(TaReg(TaReg::kA).CgNumber());
      arguments = maker.MakePara(Char(), arguments, Const(Char(), 1), Char(), 0, argument);
    }
    return Keep(maker.MakeCall(kind, Char(), maker.MakeFunction(of(pointer), callee), arguments,
                               callee->Type(), callee, 0, 0, nullptr, 0, 0, 0, nullptr, CgAccessRef(), nullptr, false));
  }

  std::unique_ptr<TaRecordingRegal> regal = std::make_unique<TaRecordingRegal>();
  const TCgTable_P01& table = TCgTable_P01::Instance();
  CgCvm* call = NearCall(false, false);
};

TEST_F(TaCallRulesTest, ArgumentsAndCallsTellTheAllocatorTheirOrder) {
  // A register argument is copied into n1 before its source is released, then n1 joins the list f,
  // so the value is a new list.
  EXPECT_EQ(Allocate(658), (Lines{"get_dynamic_register_class_C01", "new_regvar_C01(0, 0) n1", "defines_C01(n1, s, 2)",
                                  "release_C01(s)", "activate_C01(n1)", "cons_C01(n1, f)", "value 0"}));
  // A stack argument needs nothing after its push, so the list passes through unchanged.
  EXPECT_EQ(Allocate(662), (Lines{"release_C01(s)", "value 1"}));
  EXPECT_EQ(Allocate(682), (Lines{"dynamic_regs_list_C01 dyn", "release_C01(s)", "dynamic_C01(dyn)", "release_C01(f)"}));
  // The target is released before the call's registers are marked, so it may sit in one the call
  // destroys; 682 above marks first and keeps its target clear of them. The preferences favour
  // class 7 over class 8, with weights 2 and 1.
  EXPECT_EQ(Allocate(680), (Lines{"dynamic_regs_list_C01 dyn", "release_C01(s)", "release_C01(f)", "dynamic_C01(dyn)",
                                  "add_pref_C01(f, 7, 2)", "add_pref_C01(f, 8, 1)"}));
  // The result n1 is defined after the marking, so the destroyed registers do not count against it
  // although it comes back in one of them.
  EXPECT_EQ(Allocate(686),
            (Lines{"dynamic_regs_list_C01 dyn", "new_regvar_C01(4, 0) n1", "release_C01(s)", "dynamic_C01(dyn)",
                   "defines_C01(n1, null, 0)", "release_C01(f)", "value 0"}));
  // A far target in ?e is released before the marking as a near register is, but never steered
  // toward X or Y.
  EXPECT_EQ(Allocate(707), (Lines{"dynamic_regs_list_C01 dyn", "new_regvar_C01(7, 0) n1", "release_C01(s)",
                                  "release_C01(f)", "dynamic_C01(dyn)", "defines_C01(n1, null, 0)", "value 0"}));
  EXPECT_EQ(Allocate(703), (Lines{"dynamic_regs_list_C01 dyn", "release_C01(s)", "release_C01(f)", "dynamic_C01(dyn)"}));
}

TEST_F(TaCallRulesTest, StackArgumentsLiveInTheBlockTheCallCloses) {
  // Opens the argument block; the pushes that follow are counted in it until the call closes it.
  Emit(657, {}, {}, {});
  EXPECT_EQ(settings->Stack().Begin()->kind, TaTargetSettings::kArgumentBlock);
  Emit(662, {}, R(TaReg::kB0 + 2), {});
  Emit(663, {}, kX, {});
  Emit(658, {}, R(TaReg::kB0 + 4), {Regal(TaReg::kA)});
  // One byte from ?b2 and two from X; the argument loaded into A takes no stack.
  EXPECT_EQ(settings->Stack().Total(), 3);
  const TaOp result = Emit(686, TaOp::MakeImm(16, 0x8100), {}, {Regal(TaReg::kA)});
  EXPECT_EQ(result, kA);
  EXPECT_EQ(settings->Stack().Total(), 0) << "the call releases its arguments";
  EXPECT_EQ(Emitted(), (Lines{"PUSH S:?b2", "PUSHW X", "LD A, S:?b4", "CALL L:0x8100", "ADD SP, #0x3"}));
}

// An object in memory pushed as an argument lies on the stack in memory order: words through the
// scratch while two bytes or more are left, else bytes; without a scratch every byte singly.
TEST_F(TaCallRulesTest, ArgumentsFromMemoryArePushedInMemoryOrder) {
  struct Case {
    int32_t action;
    PaType* type;
    // A register number, -1 for a request that the allocator answers with no register, or -2 when
    // the action makes no request and nothing is queued.
    int32_t scratch;
    Lines code;
  } cases[] = {
      {670, Char(), -2, {"PUSH L:0x130"}},
      {671, Int(), Regal(TaReg::kX), {"LDW X, L:0x130", "PUSHW X"}},
      {671, Int(), -1, {"PUSH L:0x131", "PUSH L:0x130"}},
      {672, Struct(3), Regal(TaReg::kY), {"LDW Y, L:0x131", "PUSHW Y", "PUSH L:0x130"}},
      {672, Struct(3), -1, {"PUSH L:0x132", "PUSH L:0x131", "PUSH L:0x130"}},
      {673, Long(), Regal(TaReg::kX), {"LDW X, L:0x132", "PUSHW X", "LDW X, L:0x130", "PUSHW X"}},
      {673, Long(), -1, {"PUSH L:0x133", "PUSH L:0x132", "PUSH L:0x131", "PUSH L:0x130"}},
  };
  for (const Case& c : cases) {
    // The stack total below counts this case's bytes alone, so what the previous case pushed must
    // be gone.
    Forget();
    regal->registers.clear();
    if (c.scratch != -2) regal->registers.push_back(c.scratch);
    CgCvm* read = Keep(maker.MakeLoad(c.type, Const(PointerInto(5), 0x130), PointerInto(5), CgAccessRef()));
    TaOp address = TaOp::MakeImm(16, 0x130);
    // The load node tells the action the size, while its child holds the address; the pushes start
    // at the highest address because the stack grows down.
    CgSelectionRecord addressRecord{nullptr, nullptr, &address}, readRecord{&addressRecord, nullptr, read};
    CgSelectionRecord in{nullptr, &readRecord, call}, out{nullptr, nullptr, nullptr};
    table.RunCodeAction(c.action, &in, &out);
    EXPECT_TRUE(regal->registers.empty());
    EXPECT_EQ(Emitted(), c.code) << c.action << " of " << read->Size();
    const auto bytes = uint32_t(read->Size());
    EXPECT_EQ(settings->Stack().Total(), int32_t(bytes));
    TaProbeMachine start;
    start.registers = {{"SP", 0x1000}, {"X", 0x1111}, {"Y", 0x2222}};
    for (uint32_t k = 0; k < 4; ++k) start.memory[0x130 + k] = uint8_t(0xB0 + k);
    const TaProbeOutcome run = TaProbeRun(RunText(), start);
    ASSERT_EQ(run.error, "") << RunText();
    EXPECT_EQ(run.sp, 0x1000 - bytes);
    // SP points at the free byte below the last push. For three bytes it ends at 0xFFD, and 0xFFE
    // to 0x1000 hold 0xB0, 0xB1, 0xB2.
    for (uint32_t k = 0; k < bytes; ++k) EXPECT_EQ(run.Byte(run.sp + 1 + k), 0xB0 + k) << k << "\n" << RunText();
  }
}

// Words and bytes of memory pushed directly beat loading a long into ?e or ?l and pushing that.
TEST_F(TaCallRulesTest, WideArgumentsAtAConstantAddressArePushedFromMemory) {
  for (auto [read, argument, action] : {std::tuple{Stm8Terminals::LD24, Stm8Terminals::STKARG24, 672},
                                        std::tuple{Stm8Terminals::LD32, Stm8Terminals::STKARG32, 673}}) {
    // Labels the tree from the leaves up: the constant address, the load over it, then the
    // argument node joining the begin-call with that load.
    const int32_t memory = table.Transition1(read, table.Transition0(Stm8Terminals::SADDR16));
    const int32_t state = table.Transition2(argument, table.Transition0(Stm8Terminals::BEGINCALL), memory);
    int32_t first = -1, second = -1;
    // A negative derivation would mean that the state cannot be reduced to an argument list at
    // all.
    const int32_t derivation = table.Rule(state, Stm8Goals::args, first, second);
    ASSERT_GE(derivation, 0);
    EXPECT_EQ(table.RuleAction(derivation), action);
  }
}

TEST_F(TaCallRulesTest, AThunkEndsItsFunctionWithAJumpToTheTarget) {
  // Kind 5 makes the call a thunk, so the same target operands yield jumps, with no return to this
  // function.
  call = NearCall(false, false, 5);
  Emit(657, {}, {}, {});
  Emit(678, kX, {}, {});
  Emit(679, TaOp::MakeImm(16, 0x8123), {}, {});
  EXPECT_EQ(Emitted(), (Lines{"JP (X)", "JP L:0x8123"}));
  // An empty operand is no target, and the epilogue stops instead of emitting a jump.
  EXPECT_STOP(TaAction::Epilogue(*call, TaOp()), "TaAction::Epilogue: Expected thunk target.");
}

TEST_F(TaCallRulesTest, ACallThroughARegisterTakesItsTarget) {
  Emit(657, {}, {}, {});
  Emit(680, kY, {}, {});
  EXPECT_EQ(Emitted(), (Lines{"CALL (Y)"}));
  // The call says whether anything of it travels on the stack, and the callee's argument
  // registers are among what it uses.
  for (const auto& [withArgument, inRegister] : {std::pair{false, false}, {true, true}, {true, false}}) {
    // The three cases are no argument, one in A and one on the stack; only the last must clear
    // HasNoStackParams.
    call = NearCall(withArgument, inRegister);
    // Drops the nodes emitted so far, so that the call is the single node and At(0) finds it.
    Forget();
    Emit(657, {}, {}, {});
    Emit(680, kY, {}, {});
    ASSERT_EQ(sink.nodes.size(), 1u);
    EXPECT_EQ(sink.At(0).HasNoStackParams(), !withArgument || inRegister) << withArgument << inRegister;
    SmallBitSet used, defined;
    TaAction::CallRegisterSets(*call, used, defined);
    EXPECT_EQ(used.Contains(TaReg::kA), inRegister);
    // A is defined in every case, even when it also carries the argument, since the callee returns
    // its char there.
    EXPECT_TRUE(defined.Contains(TaReg::kA)) << "the result register";
  }
}

}  // namespace
