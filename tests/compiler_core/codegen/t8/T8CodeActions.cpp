// The code routines of the test target's rules: each writes its instructions to the listing
// with the registers the colouring gave, taking them from the allocator's queue in the order
// the allocation routines made the vertices, and leaves its result as an operand in the
// output record.
#include "compiler_core/codegen/CgCallCvm.h"
#include "compiler_core/codegen/CgCvm.h"
#include "compiler_core/codegen/CgLocation.h"
#include "compiler_core/codegen/CgRootCvm.h"
#include "compiler_core/codegen/CgSelectionRecord.h"
#include "compiler_core/codegen/CgSwitchTable.h"
#include "compiler_core/codegen/BeAutoStorageAllocator.h"
#include "compiler_core/codegen/regal/CgRegal.h"
#include "compiler_core/util/FatalGeneralError.h"
#include "tests/compiler_core/codegen/t8/T8Code.h"
#include "tests/compiler_core/codegen/t8/T8Frame.h"
#include "tests/compiler_core/codegen/t8/T8Interface.h"
#include "tests/compiler_core/codegen/t8/T8Moves.h"

namespace {

CgSelectionRecord& In(void* record) { return *static_cast<CgSelectionRecord*>(record); }
// The tree node of a base rule's own record.
CgCvm& Node(void* input) { return *static_cast<CgCvm*>(In(input).value); }
// Stops the run when a rule left no result, for instance because its code routine does not write
// the output record.
const T8Operand& Operand(const CgSelectionRecord* record) {
  if (!record || !record->value) FatalGeneralError("T8: a rule's operand has no value");
  return *static_cast<const T8Operand*>(record->value);
}
T8Code& Code() { return T8CodeListing(); }
std::string Text(const T8Operand& operand) { return Code().Text(operand); }
void Result(void* output, int32_t reg) { In(output).value = Code().Register(reg); }

bool IsOne(const T8Operand& operand) { return operand.kind == T8Operand::kImmediate && operand.value == 1; }

// `accumulator` = accumulator op `other`, the result in `reg`.
void Operate(const CgCvm& node, const T8Operand& accumulator, const T8Operand& other, int32_t reg) {
  // The instructions below change their target in place, so the accumulator's value has to be in
  // the result register first.
  T8EmitMove(reg, accumulator);
  const bool word = T8IsWordRegister(reg);
  const std::string target = T8RegisterName(reg);
  switch (node.Kind()) {
    case 14:
      // The short form is for byte registers: A plus 1 is "INC A", A plus 5 is "ADD A,#5", and X
      // plus 1 stays "ADDW X,#1".
      if (!word && IsOne(other)) return Code().Emit("INC " + target);
      return Code().Emit(std::string(word ? "ADDW " : "ADD ") + target + "," + Text(other));
    case 15:
      if (!word && IsOne(other)) return Code().Emit("DEC " + target);
      return Code().Emit("SUB " + target + "," + Text(other));
    case 28: return Code().Emit("AND " + target + "," + Text(other));
    default: FatalGeneralErrorF("T8: no instruction for an operator of kind %d", node.Kind());
  }
}

// The compare kinds as T8 reads them, with the unsigned tests that jump when they hold and
// when they fail.
T8Operand Condition(int32_t kind) {
  // Each pair holds opposite tests, so a jump can be written for either outcome of one compare.
  // Any kind other than 35 to 37 is read as "not equal".
  switch (kind) {
    case 35: return T8Operand::Of(T8Operand::kCondition, -1, 0, "JRULT", "JRUGE");
    case 36: return T8Operand::Of(T8Operand::kCondition, -1, 0, "JRULE", "JRUGT");
    case 37: return T8Operand::Of(T8Operand::kCondition, -1, 0, "JREQ", "JRNE");
    default: return T8Operand::Of(T8Operand::kCondition, -1, 0, "JRNE", "JREQ");
  }
}

// A call: the registers it may change come first, then its result.
void Call(void* input, void* output, bool value) {
  // Clobber in the allocation routines made four vertices, for A, X, Y and ?w0, before the
  // result's. Their registers are taken and dropped here to keep the queue in step; one too few
  // and the result would get the register of a clobbered vertex.
  for (int i = 0; i < 4; ++i) get_next_reg_C01();
  // T8 has no graph to put the call's synchronisation points in: taking them is all it does.
  if (const CgCallCvmBase* call = Node(input).AsCallBase()) {
    call->CallPoint();
    call->ReturnPoint();
    call->GetPaCallInfo();
  }
  const T8Operand& callee = Operand(In(input).first);
  const int32_t pushed = Operand(In(input).second).value;
  Code().Emit("CALL " + Text(callee));
  // The caller removes the arguments. With two bytes pushed this writes "ADD SP,#2", and lowering
  // the recorded depth by the same amount puts later SP-relative operands back at their old
  // offsets.
  if (pushed) {
    Code().Emit("ADD SP,#" + std::to_string(pushed));
    Code().Pushed(-pushed);
  }
  // Only T8AllocCall makes a fifth vertex. A call statement has none, so taking one for it would
  // use up the next rule's register.
  if (value) Result(output, get_next_reg_C01());
}

}  // namespace

void T8EmitLeaf(void*, void*) {}

void T8EmitConstant(void* input, void* output) {
  In(output).value = Code().Make(T8Operand::Of(T8Operand::kImmediate, -1, int32_t(Node(input).Constant(0))));
}

void T8EmitAddress(void* input, void* output) {
  const CgCvm& node = Node(input);
  // The location is looked at for kind 43 alone; nodes of other kinds are written as static
  // addresses by name.
  const bool isAuto = node.Kind() == 43 && !node.Location()->IsStatic();
  const T8Operand::Kind kind = isAuto ? T8Operand::kAuto : T8Operand::kStatic;
  // SP points below the lowest auto, where the frame pointer is.
  int32_t offset = 0;
  // A frame offset of 0 therefore becomes "(1,SP)". If the location gives no frame pointer offset,
  // the auto is written by name as below.
  if (kind == T8Operand::kAuto && Code().RunsWholeLoop() && node.Location()->FramePointerOffset(offset)) {
    In(output).value = Code().Make(T8Operand::Of(kind, -1, offset + 1));
    return;
  }
  In(output).value = Code().Make(T8Operand::Of(kind, -1, 0, Code().AddressName(node)));
}

// No register is taken from the queue, as the variable already has one. In the whole loop the
// value word holds its vertex, which is resolved before its register is read; otherwise the word
// holds the tree node, and the location's allocator is asked. Without an allocator the number
// stays -1, which the listing shows as "R-1".
void T8EmitRegisterVariable(void* input, void* output) {
  if (Code().RunsWholeLoop())
    return Result(output, register_of_C01(resolve_C01(static_cast<C01::reg_node*>(In(input).value))));
  const BeLocation& location = *Node(input).Location();
  int32_t reg = -1;
  if (location.Allocator()) location.Allocator()->GetRegister(location, reg);
  Result(output, reg);
}

void T8EmitFold(void* input, void* output) {
  // The sum is built in a copy, so the address operand keeps its own offset for whoever else reads
  // it. An offset of 2 folded with #3 gives 5 and needs no instruction or new register.
  T8Operand folded = Operand(In(input).first);
  folded.value += Operand(In(input).second).value;
  In(output).value = Code().Make(folded);
}

void T8EmitIndex(void* input, void* output) {
  const int32_t reg = get_next_reg_C01();
  T8EmitMove(reg, Operand(In(input).first));
  Code().Emit("ADDW " + T8RegisterName(reg) + "," + Text(Operand(In(input).second)));
  // The sum is now in the register, so the indexed operand starts at offset 0 and reads "(X)"; a
  // fold can still add to it, giving "(4,X)".
  In(output).value = Code().Make(T8Operand::Of(T8Operand::kIndexed, reg));
}

void T8EmitInto(void* input, void* output) {
  const int32_t reg = get_next_reg_C01();
  // The operand is in the input record itself, not in its first child, just as Into releases it on
  // the allocation side.
  T8EmitMove(reg, Operand(&In(input)));
  Result(output, reg);
}

// Loads the address itself, not what is stored there.
void T8EmitAddressInto(void* input, void* output) {
  const int32_t reg = get_next_reg_C01();
  const T8Operand& address = Operand(&In(input));
  const std::string target = T8RegisterName(reg);
  switch (address.kind) {
    case T8Operand::kStatic: Code().Emit("LDW " + target + ",#" + Text(address)); break;
    case T8Operand::kAuto: {
      // As a static operand the offset is written without brackets and ",SP", but then Text no
      // longer adds the pushed bytes, so they are added here. Offset 3 with two bytes pushed gives
      // "LDW X,SP" and "ADDW X,#5".
      T8Operand offset = address;
      offset.kind = T8Operand::kStatic;
      offset.value += Code().PushedBytes();
      Code().Emit("LDW " + target + ",SP");
      Code().Emit("ADDW " + target + ",#" + Text(offset));
      break;
    }
    default: T8EmitMove(reg, T8Operand::Of(T8Operand::kRegister, address.reg)); break;
  }
  Result(output, reg);
}

void T8EmitOperate(void* input, void* output) {
  const int32_t reg = get_next_reg_C01();
  Operate(Node(input), Operand(In(input).first), Operand(In(input).second), reg);
  Result(output, reg);
}

void T8EmitOperateSwapped(void* input, void* output) {
  const int32_t reg = get_next_reg_C01();
  // The second operand takes the accumulator's part and the first becomes the instruction's other
  // operand.
  Operate(Node(input), Operand(In(input).second), Operand(In(input).first), reg);
  Result(output, reg);
}

void T8EmitWiden(void* input, void* output) {
  const int32_t reg = get_next_reg_C01();
  const std::string target = T8RegisterName(reg);
  // The whole word is cleared before its low byte is loaded; the other way round would wipe the
  // value. T8AllocWiden makes the result live before it releases the operand, so that this early
  // write cannot hit the operand's register.
  Code().Emit("CLRW " + target);
  Code().Emit("LD " + target + "L," + Text(Operand(In(input).first)));
  Result(output, reg);
}

void T8EmitAccess(void* input, void*) {
  // T8AllocAccess makes the same call under the other setting, so an access has its attributes
  // used in one of the two passes, not in both.
  if (T8AttributesUsed() == T8AttributeUse::kInCode) T8UseAttributes(input);
}

void T8EmitStore(void* input, void* output) {
  T8EmitAccess(input, output);
  const T8Operand& place = Operand(In(input).first);
  const T8Operand& value = Operand(In(input).second);
  // An immediate for A is a register load, so it goes through T8EmitMove; the CLR and MOV forms
  // below serve the other places.
  if (value.kind == T8Operand::kImmediate && place.kind == T8Operand::kRegister && place.reg == T8Registers::A)
    return T8EmitMove(place.reg, value);
  if (value.kind == T8Operand::kImmediate)
    return Code().Emit(value.value == 0 ? "CLR " + Text(place) : "MOV " + Text(place) + "," + Text(value));
  // The value's register decides the width: X is stored with LDW, A with LD.
  Code().Emit((T8IsWordRegister(value.reg) ? "LDW " : "LD ") + Text(place) + "," + Text(value));
}

void T8EmitReturn(void*, void*) { T8EmitEpilogue(); }

void T8EmitLabel(void* input, void*) { Code().EmitLabel(*Node(input).AsLabel()); }

void T8EmitGoto(void* input, void*) { Code().Emit("JRA " + Code().LabelName(*Node(input).AsJump()->Target())); }

// Kind 7 jumps when its condition fails, kind 8 when it holds.
void T8EmitJump(void* input, void*) {
  CgCvm& node = Node(input);
  const T8Operand& condition = Operand(In(input).first);
  // After a compare of kind 35, kind 8 writes JRULT and kind 7 writes JRUGE.
  const std::string& test = node.Kind() == 8 ? condition.name : condition.whenFalse;
  Code().Emit(test + " " + Code().LabelName(*node.AsJump()->Target()));
}

void T8EmitCompare(void* input, void* output) {
  // The result exists only in the condition flags, and the operand just names the jumps that read
  // them. Code that changes the flags must not come between this and the jump.
  Code().Emit("CP " + Text(Operand(In(input).first)) + "," + Text(Operand(In(input).second)));
  In(output).value = Code().Make(Condition(Node(input).Kind()));
}

void T8EmitSwitch(void* input, void*) {
  const CgSwitchTable& table = Node(input).AsVSwitch()->Table();
  // The selector is compared again for each case, and CP leaves it unchanged, so its text is made
  // once.
  const std::string selector = Text(Operand(In(input).first));
  for (uint64_t i = 0; i < table.Size(); ++i) {
    Code().Emit("CP " + selector + ",#" + std::to_string(int32_t(table.CaseValueWord(i, 0))));
    Code().Emit("JREQ " + Code().LabelName(*table.CaseLabel(i)));
  }
  // Reached when no case matched; without a default label control runs on into the code after the
  // switch.
  if (table.DefaultLabel()) Code().Emit("JRA " + Code().LabelName(*table.DefaultLabel()));
}

void T8EmitCall(void* input, void* output) { Call(input, output, true); }
void T8EmitCallStatement(void* input, void* output) { Call(input, output, false); }

// The first argument is the call's operand itself: it stays in A, where the callee takes its
// first byte; the others are pushed, the last first.
void T8EmitArgument(void* input, void* output) {
  // The count comes up the argument chain, starting at 0 in T8EmitNoArguments. With three
  // arguments two are pushed, so Call finds 2 and removes two bytes.
  const int32_t pushed = Operand(In(input).first).value;
  const BeCvm* parent = Node(input).Parent();
  if (parent && (parent->Kind() == 3 || parent->Kind() == 5)) {
    T8EmitMove(T8Registers::A, Operand(In(input).second));
    In(output).value = Code().Make(T8Operand::Of(T8Operand::kArguments, -1, pushed));
    return;
  }
  // The operand's text is made before the depth grows, because PUSH reads its operand at the old
  // SP. Every later SP-relative operand is one byte further away.
  Code().Emit("PUSH " + Text(Operand(In(input).second)));
  Code().Pushed(1);
  In(output).value = Code().Make(T8Operand::Of(T8Operand::kArguments, -1, pushed + 1));
}

void T8EmitNoArguments(void*, void* output) { In(output).value = Code().Make(T8Operand::Of(T8Operand::kArguments)); }

void T8EmitExit(void*, void*) { T8EmitEpilogue(); }
