// Code-emission operations the STM8 rule routines share: frame addresses frozen into SP
// offsets, labels, jumps and compare conditions, transfers, clears, pushes and pops of every
// width, stack adjustment, calls, the recurring arithmetic shapes and library calls. Everything
// goes through the instruction factory into the current sink and reads the settings of the
// function being generated.
#pragma once

#include "compiler_core/stm8/model/TaOp.h"
#include "compiler_core/util/SmallBitSet.h"

#include <cstdint>
#include <functional>
#include <memory>

class BeCvm;
class EbkLabel;
class PaSymbol;
class TaInstr;
struct TaExceptionSite;
namespace TaLibfun { class Base; }

namespace TaAction {

// ---- Frame addresses: a frame address is Plus(immediate, Fp).
// The 8-bit SP offset of the address, or empty when it does not fit 1..255-n (n bytes more are
// reached through the same offset).
TaOp FreezeSpToImm8(const TaOp& frameAddress, uint32_t extraBytes);
TaOp FreezeSpToImm16(const TaOp& frameAddress);
// (offset,SP), or empty when no 8-bit offset reaches the address and the n bytes after it.
TaOp StackOperand8(const TaOp& frameAddress, bool isVolatile, uint32_t extraBytes);
// (offset,SP) of a byte just pushed: 1 is the top of the stack.
TaOp PushedOperand(int64_t offset);
// (offset,index) with the 16-bit frozen offset; the index register holds SP.
TaOp StackOperand16(const TaOp& frameAddress, const TaOp& indexRegister, bool isVolatile);
// Plus(16, 16, frame offset of the node's location, Fp); the location must be frame-relative.
TaOp MakeRelAddr(const BeCvm& node);
// An immediate of `bits` holding the address of the node's static location.
TaOp StaticAddressOperand(uint32_t bits, const BeCvm& node);
// Copies with an offset added to an immediate, to the left of a Plus, and a Plus summing in 24 bits.
TaOp AddOffset(const TaOp& operand, int64_t offset);
TaOp AddOffsetToLeft(const TaOp& plus, int64_t offset);
TaOp WithAddition24(const TaOp& plus);
// The immediate of the sum of two immediates for an addition (14) or address sum (57).
TaOp FoldBinary(const BeCvm& node, const TaOp& a, const TaOp& b);

// ---- Labels and control flow.
EbkLabel* NewLabel();
// The label as an immediate: 24 bits in a huge function, else 16.
TaOp LabelOperand(EbkLabel* label);
TaOp LabelOperand(const BeCvm& node);
// The jump target of a label: a memory operand of size 0 on its immediate.
TaOp JumpTarget(EbkLabel* label);
TaOp JumpTarget(const BeCvm& node);
void EmitLabel(EbkLabel* label);
void EmitLabel(const BeCvm& node);
// Only a huge function may cross a 64 KiB boundary inside itself: JPF and the far conditional
// form there, JP and JRcc everywhere else.
TaInstr* Jump(const TaOp& target);
TaInstr* JumpIf(int32_t condition, const TaOp& target);
inline TaInstr* CondJump(int32_t condition, const TaOp& target) { return JumpIf(condition, target); }
// BTJT (set) or BTJF (clear) of one bit of a memory byte; BTJTF/BTJFF in a huge function.
TaInstr* BitJump(bool whenSet, const TaOp& byte, uint32_t bit, const TaOp& target);
// The branch condition a comparison node leaves (TaCondition codes).
int32_t ConditionForCompare(const BeCvm& compare);
// The switch code its generator chooses for the node, the selector where the rule put it.
void Switch(const BeCvm& node, const TaOp& selector);
// One inline assembler instruction of the statement's text, its operand references replaced by
// the registers they were given.
void InlineAsm(const BeCvm& node);

// ---- Register moves and the stack.
// Nothing when both are the same register; else one transfer pseudo instruction, its variant by
// the speed goal and the far code or data model.
void Transfer(const TaOp& destination, const TaOp& source);
// 0 of the destination's width (8, 16 or 32 bits).
void Clear(const TaOp& destination);
// Both operands into their registers at once, neither overwritten before it is moved; a byte
// into a word register is widened, a word into a 24-bit register fills its low word.
void PlaceOperands(const TaOp& toFirst, const TaOp& first, const TaOp& toSecond, const TaOp& second);
// Registers, virtual registers and immediates of 8 to 32 bits; the most significant byte ends
// at the lowest address. With `track` the stack model follows.
void Push(const TaOp& operand, bool track);
void Pop(const TaOp& operand, bool track);
void PopIf(bool track, const TaOp& operand);
// A byte of any addressable kind (a memory byte other than at a constant address goes through A,
// with A saved); a word of X or Y.
void PushByte(const TaOp& byte, bool track);
void PushWord(const TaOp& indexRegister, bool track);
// Pushes the register (tracked) the first time the slot is asked; true then.
bool SaveRegisterOnce(TaOp*& slot, uint32_t reg);
// SP by n (positive releases), with the stack model: n bytes popped, or -n pushed (also for 0).
void AdjustStack(int32_t n);

// ---- Calls.
// The registers a call's register arguments use and the registers the callee may destroy.
void CallRegisterSets(const BeCvm& node, SmallBitSet& used, SmallBitSet& defined);
bool FunctionHasNoStackParams(const BeCvm& call);
void Call(const BeCvm& node, const TaOp& target);
// Where the unwinder finds the frame of a call emitted now.
std::shared_ptr<const TaExceptionSite> ExceptionSiteHere();
// The bytes the return address (and for an interrupt, the hardware's save) takes at entry.
uint32_t EntryBytes();
// The registers a prologue saves, from those the function's code defines (leaves, calls' sets
// included): those the function's own type lets a callee destroy are not saved, except in an
// interrupt function, which saves all but what the hardware saves; a monitor saves CC too.
SmallBitSet RegistersToSave(const SmallBitSet& defined);
// Saves what the function must keep, lays out its frame and reserves it; the used leaf
// registers come from the register allocator unless given.
void Prologue(const BeCvm& entry);
void Prologue(const BeCvm& entry, const SmallBitSet& usedLeaves);
// Where the prologue reports which of its own scratch registers a function defines (the
// code-generator interface installs itself; nothing is reported without it).
std::function<void(PaSymbol*, const SmallBitSet&)>& ScratchReporter();
// What a call may destroy as the register allocator sees it (a callee compiled earlier in the
// module may destroy less than its type allows); the calling convention's set without it.
std::function<SmallBitSet(const BeCvm&)>& CallClobbers();
void Epilogue(const BeCvm& node, const TaOp& thunkTarget);

// ---- Arithmetic shapes.
// ADD (14, 57), SUB (15), AND (28), OR (29), XOR (30) of a byte.
TaInstr* Binop8(const BeCvm& node, const TaOp& destination, const TaOp& source);
// And, or or xor with a constant second whose low or high byte is 0 (or, for and, 0xFF).
bool IsBytewiseConstant(const BeCvm& node);
void AddImmToMemory32(const BeCvm& node, const TaOp& indexRegister, const TaOp& address, const TaOp& value);
// The value (a register or an immediate) added through A into the long whose byte at `offset`
// from its lowest address `byteAt` gives, the least significant byte first.
void AddToMemory32(const std::function<TaOp(uint32_t)>& byteAt, const TaOp& value);
// Multiplication (16) or signed division (17) of a word register by the node's constant. A
// multiplicand that is not a zero-extended byte must be marked `fullWord`: MUL reads only its
// low byte.
void Binop16Imm(const BeCvm& node, const TaOp& reg, bool fullWord = false);
// The library routine of a shift by a run-time count: style 0 for 8 and 16 bits, for 32 bits 1
// (?l0 by A) or 2 (the long at (0,X) by A).
const TaLibfun::Base& ShiftLibfun(const BeCvm& node, int32_t style);
// The field in the low n bits of A sign-extended into A (and into `wide` when it is a register).
void SignExtendBitfield8(uint32_t width, const TaOp& wide);
// The 4 bytes of a long value through a pointer: an 8-bit address is widened into the index
// register first.
void Store32ThroughPointer(const BeCvm& node, const TaOp& indexRegister, const TaOp& address, const TaOp& value);
// The node's bit field sign-extended over its container: A (8 bits; a field above bit 0 is
// shifted down first), X or Y (16 bits) or ?l0 (32 bits), where the field fills the low bits.
// A is the scratch of the wider forms, and X too for ?l0.
void ExtractBitField(const BeCvm& node, const TaOp& container);
// A library call by the code model, volatile when asked, with inline data after it when given.
TaInstr* EmitLibcall(const TaLibfun::Base& routine, bool isVolatile, bool track);
TaInstr* EmitLibcall(const TaLibfun::Base& routine, const TaOp& inlineData, bool track);

}  // namespace TaAction
