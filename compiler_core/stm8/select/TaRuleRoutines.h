// The rule routines of the STM8 grammar written so far; the generated table names them in its
// action tables. Each takes (input record, output record) as the table's entries do.
#pragma once

#include <cstdint>

// Links whose whole effect is the value their propagation hands on emit nothing.
void Stm8NoCode(void* input, void* output);

// Leaves and statement roots.
void Stm8RegvarLeaf(void* input, void* output);
void Stm8ConstantLeaf(void* input, void* output);
void Stm8ReleaseFirst(void* input, void* output);
void Stm8ReleaseOperands(void* input, void* output);

// Moves between register classes and reads of register variables: one allocation routine per
// action, one emission for all.
#define TA_MOVE(action, cls, weight, ...) void Stm8AllocateMove##action(void* input, void* output);
// The declarations use only the action number; class, cost and weight take effect in
// TaMoveRoutines.cpp, where the same list expands to bodies. There a read adds the cost to the
// variable's node, defines the new node from it and only then releases it.
#define TA_READ(action, cls, cost, weight) void Stm8AllocateRead##action(void* input, void* output);
// TaMoveRoutines.cpp defines these three macros again after including this header, so none of them
// may still be defined once the list has been read here. A store's allocation ignores its output
// record: the variable is the first child and the value the second.
#define TA_STORE(action, cost, weight) void Stm8AllocateRegvarStore##action(void* input, void* output);
#include "compiler_core/stm8/select/TaMoves.def"
// Takes one register from the queue, matching the one node each move or read allocation makes. The
// source is the input record's own value, not a child's, and a null source or destination stops
// the compiler.
void Stm8EmitMove(void* input, void* output);
// Transfers the second child's operand into the first child's and takes nothing from the queue.
// Since the store's allocation made no node, asking for a register here would shift the registers
// of every routine that follows.
void Stm8EmitRegvarStore(void* input, void* output);

// The rule that names every single-register class.
void Stm8AllocateDummy(void* input, void* output);
void Stm8EmitDummy(void* input, void* output);

// A comparison's record holds the branch condition it leaves (a TaCondition code), not an operand.
inline void* Stm8ConditionValue(int32_t condition) { return reinterpret_cast<void*>(intptr_t(condition)); }
// The inverse of Stm8ConditionValue, going through intptr_t so that a negative code survives too.
// It is meaningful only for a record that Stm8ConditionValue filled; an operand's address would
// simply be cut to 32 bits.
inline int32_t Stm8ConditionOf(const void* value) { return int32_t(reinterpret_cast<intptr_t>(value)); }

// Statements: entry and exit, labels, jumps, returned values, switches, intrinsics.
void Stm8EmitPrologue(void* input, void* output);
// The emissions from here to Stm8EmitExceptionLeave have no allocation of the same name. If one
// takes a register from the queue, the allocation routine set beside it in the action table must
// have made that node.
void Stm8EmitEpilogue(void* input, void* output);
void Stm8EmitLabel(void* input, void* output);
void Stm8EmitInlineAsm(void* input, void* output);
void Stm8EmitJump(void* input, void* output);
// A condition must be read from its record with Stm8ConditionOf; TaChildOperand would take code 0
// for a missing operand and any other code for an address.
void Stm8EmitJumpIfTrue(void* input, void* output);
void Stm8EmitJumpIfFalse(void* input, void* output);
void Stm8EmitExceptionSwitch(void* input, void* output);
void Stm8EmitExceptionLeave(void* input, void* output);
// Four allocations, one per width, stand before the single Stm8EmitReturnValue. Whichever ran, the
// emission must take exactly as many registers as that one made nodes.
void Stm8AllocateReturn8(void* input, void* output);
void Stm8AllocateReturn16(void* input, void* output);
void Stm8AllocateReturn24(void* input, void* output);
void Stm8AllocateReturn32(void* input, void* output);
void Stm8EmitReturnValue(void* input, void* output);
// The four allocations for A and X, changing or not, lead to one emission, Stm8EmitSwitchInFixed;
// the L0 form and the two lookup forms each declare their own. A change in the nodes of one of the
// four has to be matched in the other three.
void Stm8AllocateSwitchInA(void* input, void* output);
void Stm8AllocateSwitchInX(void* input, void* output);
void Stm8AllocateSwitchChangingA(void* input, void* output);
void Stm8AllocateSwitchChangingX(void* input, void* output);
void Stm8EmitSwitchInFixed(void* input, void* output);
void Stm8AllocateSwitchInL0(void* input, void* output);
void Stm8EmitSwitchInL0(void* input, void* output);
void Stm8AllocateSwitchLookup8(void* input, void* output);
void Stm8EmitSwitchLookup8(void* input, void* output);
void Stm8AllocateSwitchLookup16(void* input, void* output);
void Stm8EmitSwitchLookup16(void* input, void* output);
void Stm8EmitNop(void* input, void* output);
// On the STM8, HALT and WFI lower the interrupt priority to level 0 just as RIM does, so code
// after either no longer runs under an earlier SIM.
void Stm8EmitHalt(void* input, void* output);
void Stm8EmitTrap(void* input, void* output);
void Stm8EmitWfe(void* input, void* output);
void Stm8EmitWfi(void* input, void* output);
void Stm8EmitRim(void* input, void* output);
void Stm8EmitSim(void* input, void* output);
// The STM8 keeps its interrupt level in bits I1 and I0 of the condition-code register, which can
// be copied only by way of the stack, with PUSH CC and POP CC.
void Stm8AllocateGetInterruptState(void* input, void* output);
void Stm8EmitGetInterruptState(void* input, void* output);
void Stm8AllocateSetInterruptState(void* input, void* output);
void Stm8EmitSetInterruptState(void* input, void* output);
// One allocation for the three emissions below. The STM8's BCPL, BRES and BSET take a constant
// address and a constant bit number from 0 to 7, and change memory without going through A.
void Stm8AllocateBitIntrinsic(void* input, void* output);
void Stm8EmitBitComplement(void* input, void* output);
void Stm8EmitBitReset(void* input, void* output);
void Stm8EmitBitSet(void* input, void* output);

// One-bit stores of bit fields at constant addresses.
void Stm8EmitBitFieldClear(void* input, void* output);
void Stm8EmitBitFieldSet(void* input, void* output);
void Stm8AllocateBitFieldStore(void* input, void* output);
void Stm8EmitBitFieldStore(void* input, void* output);

// Branches on one bit of a memory byte.
void Stm8AllocateBitBranch(void* input, void* output);
// Both polarities share one allocation, so they must take the same registers. The STM8's BTJT and
// BTJF also copy the tested bit into the carry flag, so a carry cannot be kept across them.
void Stm8EmitBitBranchIfTrue(void* input, void* output);
void Stm8EmitBitBranchIfFalse(void* input, void* output);

// Loads into registers and the address leaves.
void Stm8StaticAddress8(void* input, void* output);
// The width decides which instructions can use the address: 8 bits reach 0x00 to 0xFF, 16 bits
// reach 0x0000 to 0xFFFF, and anything above needs the far forms. An address such as 0x0120
// therefore does not fit the 8-bit leaf.
void Stm8StaticAddress16(void* input, void* output);
void Stm8StaticAddress24(void* input, void* output);
void Stm8FrameAddress(void* input, void* output);
void Stm8FoldSum(void* input, void* output);
void Stm8FoldFrameSum(void* input, void* output);
void Stm8AllocateFrameAddress(void* input, void* output);
void Stm8EmitFrameAddress(void* input, void* output);
void Stm8AllocateByteConstant(void* input, void* output);
void Stm8AllocateConstantIntoA(void* input, void* output);
void Stm8AllocateWordZero(void* input, void* output);
void Stm8AllocateWordConstant(void* input, void* output);
void Stm8AllocateWordImmediate(void* input, void* output);
void Stm8EmitLoadConstant(void* input, void* output);
void Stm8EmitLoadImmediate(void* input, void* output);
void Stm8AllocateLoadIntoA(void* input, void* output);
void Stm8AllocateLoadIntoXY(void* input, void* output);
void Stm8AllocateLoadFrameWord(void* input, void* output);
void Stm8AllocateLoadThroughPointer8(void* input, void* output);
void Stm8EmitLoadDirect(void* input, void* output);
void Stm8AllocateLoadWordThroughPointer(void* input, void* output);
void Stm8EmitLoadWordThroughPointer(void* input, void* output);
// An operand relative to SP has an 8-bit offset on the STM8. A slot further away needs SP copied
// into an index register and a 16-bit offset from there, as Stm8EmitNarrowFrameLong does with its
// own result register.
void Stm8EmitLoadFromFrame(void* input, void* output);
void Stm8AllocateNarrowFrameWord(void* input, void* output);
void Stm8EmitNarrowFrameWord(void* input, void* output);
void Stm8AllocateLoadThroughBytePointer(void* input, void* output);
void Stm8EmitLoadThroughBytePointer(void* input, void* output);
void Stm8AllocateLoadWordThroughBytePointer(void* input, void* output);
void Stm8EmitLoadWordThroughBytePointer(void* input, void* output);
// A pointer plus a constant offset as the indexed operand (off,X), and a word read there into
// the index register itself.
void Stm8AllocateIndex(void* input, void* output);
void Stm8EmitIndex(void* input, void* output);
void Stm8AllocateIndexPlus(void* input, void* output);
void Stm8EmitIndexPlus(void* input, void* output);
void Stm8AllocateAddressIndex(void* input, void* output);
void Stm8EmitAddressIndex(void* input, void* output);
void Stm8AllocateIndexSum(void* input, void* output);
void Stm8EmitIndexSum(void* input, void* output);
void Stm8AllocateLoadIntoIndex(void* input, void* output);
void Stm8EmitLoadIntoIndex(void* input, void* output);

// Stores of bytes and words.
void Stm8AllocateStoreRelease(void* input, void* output);
void Stm8AllocateStoreByteDirect(void* input, void* output);
void Stm8EmitStoreByteDirect(void* input, void* output);
void Stm8AllocateStoreByteThroughA(void* input, void* output);
void Stm8AllocateStoreBytePointer(void* input, void* output);
void Stm8EmitStoreByteThroughA(void* input, void* output);
void Stm8AllocateStoreWordFromX(void* input, void* output);
void Stm8AllocateStoreWordFromXY(void* input, void* output);
void Stm8AllocateStoreThroughBytePointer(void* input, void* output);
void Stm8AllocateStoreWordThroughBytePointer(void* input, void* output);
void Stm8EmitStoreThroughBytePointer(void* input, void* output);
void Stm8EmitStoreWordThroughBytePointer(void* input, void* output);
void Stm8AllocateStoreWordToFrame(void* input, void* output);
// LDW puts the high byte at the lower address. The byte-wise routines count the same way, with
// byte 0 the most significant, so an object may be written by one kind and read by the other.
void Stm8EmitStoreWord(void* input, void* output);
// Short and long describe where the pointer is kept, not the pointer: TaPointerKeptAt sizes that
// address by its bits argument, while the pointer read there is 16 bits wide in both cases.
void Stm8AllocateStoreWordShortIndirect(void* input, void* output);
void Stm8AllocateStoreWordLongIndirect(void* input, void* output);
void Stm8EmitStoreWordShortIndirect(void* input, void* output);
void Stm8EmitStoreWordLongIndirect(void* input, void* output);

// Argument lists and calls.
void Stm8EmitBeginArguments(void* input, void* output);
void Stm8AllocateRegisterArgument(void* input, void* output);
void Stm8AllocateWideRegisterArgument(void* input, void* output);
void Stm8EmitRegisterArgument(void* input, void* output);
// Each byte pushed moves SP down by one and so raises the offset of every frame slot. After a
// PUSHW, a slot that was at (3,SP) is found at (5,SP), which matters to any argument read from the
// frame after an earlier one was pushed.
void Stm8AllocateStackArgument(void* input, void* output);
void Stm8AllocateStackArgumentWord(void* input, void* output);
void Stm8EmitStackArgument(void* input, void* output);
void Stm8AllocateByteArgumentFromMemory(void* input, void* output);
void Stm8EmitByteArgumentFromMemory(void* input, void* output);
void Stm8AllocateBlockArgument2(void* input, void* output);
void Stm8AllocateBlockArgument4(void* input, void* output);
void Stm8EmitBlockArgument(void* input, void* output);
void Stm8AllocateCallConstant(void* input, void* output);
void Stm8AllocateCallRegister(void* input, void* output);
void Stm8AllocateCallFarRegister(void* input, void* output);
// One emission follows three allocations, for a constant, a register and a far register target.
// Registers that allocation marked as destroyed by the call hold turns in the queue and must be
// taken back through GetDynamicRegs before the call is emitted.
void Stm8EmitCallVoid(void* input, void* output);
void Stm8AllocateCallAConstant(void* input, void* output);
void Stm8AllocateCallARegister(void* input, void* output);
void Stm8AllocateCallAFarRegister(void* input, void* output);
void Stm8AllocateCallXConstant(void* input, void* output);
void Stm8AllocateCallXRegister(void* input, void* output);
void Stm8AllocateCallXFarRegister(void* input, void* output);
void Stm8AllocateCallE0Constant(void* input, void* output);
void Stm8AllocateCallE0Register(void* input, void* output);
void Stm8AllocateCallE0FarRegister(void* input, void* output);
void Stm8AllocateCallL0Constant(void* input, void* output);
void Stm8AllocateCallL0Register(void* input, void* output);
void Stm8AllocateCallL0FarRegister(void* input, void* output);
// Twelve allocations come before this one emission: results in A, X, E0 or L0, each with the three
// kinds of target. A different node order in a single one of them would hand this routine the
// wrong registers.
void Stm8EmitCallResult(void* input, void* output);
void Stm8EmitThunk(void* input, void* output);
void Stm8AllocateLongArgument8(void* input, void* output);
void Stm8EmitLongArgument8(void* input, void* output);
void Stm8AllocateLongArgument16(void* input, void* output);
void Stm8EmitLongArgument16(void* input, void* output);
void Stm8AllocateLongArgument16Small(void* input, void* output);
void Stm8EmitLongArgument16Small(void* input, void* output);
void Stm8AllocateLongArgument24(void* input, void* output);
void Stm8EmitLongArgument24(void* input, void* output);

// Block moves, one allocation and one emission routine per action.
#define TA_BLOCK_MOVES                                                                                       \
  TA_BLOCK_MOVE(330) TA_BLOCK_MOVE(331) TA_BLOCK_MOVE(332) TA_BLOCK_MOVE(333) TA_BLOCK_MOVE(334) TA_BLOCK_MOVE(335) \
  TA_BLOCK_MOVE(336) TA_BLOCK_MOVE(337) TA_BLOCK_MOVE(338) TA_BLOCK_MOVE(339) TA_BLOCK_MOVE(340) TA_BLOCK_MOVE(341)
// Each number becomes a pair, so TA_BLOCK_MOVE(330) declares Stm8AllocateBlockMove330 and
// Stm8EmitBlockMove330.
#define TA_BLOCK_MOVE(action)                                       \
  void Stm8AllocateBlockMove##action(void* input, void* output); \
  void Stm8EmitBlockMove##action(void* input, void* output);
// The list is expanded only here, while TA_BLOCK_MOVE has a body. TA_BLOCK_MOVES itself stays
// defined after the #undef, so another source can give TA_BLOCK_MOVE a different body and walk the
// same twelve numbers.
TA_BLOCK_MOVES
#undef TA_BLOCK_MOVE

// 24- and 32-bit loads and stores through the library.
void Stm8AllocateLoad24AtAddress(void* input, void* output);
void Stm8AllocateLoad32AtAddress(void* input, void* output);
void Stm8AllocateStoreWideAtAddress(void* input, void* output);
void Stm8AllocateLoad24ThroughPointer(void* input, void* output);
void Stm8AllocateLoad32ThroughPointer(void* input, void* output);
void Stm8AllocateStoreWideThroughPointer(void* input, void* output);
void Stm8AllocateLoad24ThroughBytePointer(void* input, void* output);
void Stm8AllocateLoad32ThroughBytePointer(void* input, void* output);
void Stm8AllocateStoreWideThroughBytePointer(void* input, void* output);
void Stm8AllocateLoad24InFrame(void* input, void* output);
void Stm8AllocateLoad32InFrame(void* input, void* output);
void Stm8AllocateStoreWideInFrame(void* input, void* output);
// The 24-bit and 32-bit allocations share these wide emissions. The signature carries no width, so
// an emission has to find it in its records or in the registers it takes.
void Stm8EmitLoadWideThroughX(void* input, void* output);
void Stm8EmitStoreWideThroughX(void* input, void* output);
void Stm8EmitLoadWideInFrame(void* input, void* output);
void Stm8EmitStoreWideInFrame(void* input, void* output);

// Stores into the data EEPROM, one writer per width.
void Stm8AllocateEepromStore8(void* input, void* output);
void Stm8AllocateEepromStore16(void* input, void* output);
void Stm8AllocateEepromStore24(void* input, void* output);
void Stm8AllocateEepromStore32(void* input, void* output);
// Every width has an emission of its own here, unlike the far stores below, where Stm8EmitFarStore
// follows both the byte and the wide allocation.
void Stm8EmitEepromStore8(void* input, void* output);
void Stm8EmitEepromStore16(void* input, void* output);
void Stm8EmitEepromStore24(void* input, void* output);
void Stm8EmitEepromStore32(void* input, void* output);

// Loads and stores at 24-bit addresses, constant or a pointer (in ?e, or kept at a constant
// address), through A.
void Stm8AllocateFarLoad8(void* input, void* output);
// The STM8 reaches data above 0xFFFF with LDF, which moves a single byte to or from A. A long
// therefore takes four of them, and A cannot hold another live value during the sequence.
void Stm8EmitFarLoad8(void* input, void* output);
void Stm8AllocateFarLoad16(void* input, void* output);
void Stm8EmitFarLoad16(void* input, void* output);
void Stm8AllocateFarLoad24(void* input, void* output);
void Stm8AllocateFarLoad32(void* input, void* output);
void Stm8EmitFarLoadWide(void* input, void* output);
void Stm8AllocateFarStore8(void* input, void* output);
void Stm8AllocateFarStoreWide(void* input, void* output);
void Stm8EmitFarStore(void* input, void* output);
void Stm8AllocateFarPointerLoad16(void* input, void* output);
void Stm8AllocateFarPointerLoad24(void* input, void* output);
void Stm8AllocateFarPointerLoad32(void* input, void* output);
// LDF through a pointer kept in memory has the forms [address.e] and ([address.e],X), with no
// constant offset. The bytes after the first therefore need an index register that counts up.
void Stm8EmitFarPointerLoad(void* input, void* output);
void Stm8AllocateFarPointerStore8(void* input, void* output);
void Stm8AllocateFarPointerStore16(void* input, void* output);
void Stm8AllocateFarPointerStoreLong(void* input, void* output);
void Stm8EmitFarPointerStore(void* input, void* output);
void Stm8AllocateFarLoad8Extended(void* input, void* output);
void Stm8EmitFarLoad8Extended(void* input, void* output);
void Stm8AllocateFarPointerLoad16Extended(void* input, void* output);
void Stm8AllocateFarPointerLoad24Extended(void* input, void* output);
void Stm8AllocateFarPointerLoad32Extended(void* input, void* output);
void Stm8EmitFarPointerLoadExtended(void* input, void* output);
void Stm8AllocateFarPointerStore8Extended(void* input, void* output);
void Stm8AllocateFarPointerStore16Extended(void* input, void* output);
void Stm8AllocateFarPointerStoreLongExtended(void* input, void* output);
void Stm8EmitFarPointerStoreExtended(void* input, void* output);

// Longs in memory.
void Stm8AllocateLoad32Mov(void* input, void* output);
// The STM8's MOV copies one byte between constant addresses and changes neither A nor the flags. A
// long takes four of them.
void Stm8EmitLoad32Mov(void* input, void* output);
void Stm8EmitStore32Mov(void* input, void* output);
void Stm8AllocateCopy32Mov(void* input, void* output);
void Stm8EmitCopy32Mov(void* input, void* output);
void Stm8AllocateStoreLongConstant(void* input, void* output);
void Stm8EmitStoreLongConstant(void* input, void* output);
// MOV has no form relative to SP, so the bytes of a frame slot have to pass through a register.
void Stm8AllocateStore32Frame(void* input, void* output);
void Stm8EmitStore32Frame(void* input, void* output);
void Stm8AllocateLoad32Frame(void* input, void* output);
void Stm8EmitLoad32Frame(void* input, void* output);

// Byte arithmetic on A and steps of virtual bytes.
void Stm8AllocateByteOperation(void* input, void* output);
void Stm8AllocateByteOperationMemory(void* input, void* output);
void Stm8EmitByteOperation(void* input, void* output);
// INC and DEC leave the carry flag as it was, so a step made with them cannot be followed by ADC
// or SBC to carry into a higher byte.
void Stm8EmitIncrementByte(void* input, void* output);
void Stm8EmitDecrementByte(void* input, void* output);
void Stm8AllocateByteOperationRegvar(void* input, void* output);
void Stm8EmitByteOperationRegvar(void* input, void* output);
void Stm8AllocateByteOperationPointer(void* input, void* output);
void Stm8EmitByteOperationMemory(void* input, void* output);
void Stm8EmitByteOperationFrame(void* input, void* output);
void Stm8AllocateByteOperationBytePointer(void* input, void* output);
void Stm8EmitByteOperationBytePointer(void* input, void* output);

// 8-bit multiplication, division and remainder.
void Stm8AllocateMultiplyByte(void* input, void* output);
// MUL X,A multiplies XL by A and overwrites all of X with the 16-bit product. For 200 * 3, X
// becomes 0x0258: the byte result is the low half, 0x58, and the word result is X itself.
void Stm8EmitMultiplyByte(void* input, void* output);
void Stm8AllocateMultiplyBytesToWord(void* input, void* output);
void Stm8EmitMultiplyBytesToWord(void* input, void* output);
void Stm8AllocateDivideByte(void* input, void* output);
void Stm8AllocateRemainderByte(void* input, void* output);
// One emission serves both quotient and remainder, because DIV X,A yields the two at once: the
// quotient in X and the remainder in A. The allocations differ in which of them is the result.
void Stm8EmitDivideByte(void* input, void* output);
void Stm8AllocateDivideByteToWord(void* input, void* output);
void Stm8EmitDivideByteToWord(void* input, void* output);
void Stm8AllocateSignedDivideByte(void* input, void* output);
void Stm8AllocateSignedRemainderByte(void* input, void* output);
// DIV is unsigned, so the signs have to be dealt with around it. In C the quotient rounds toward
// zero and the remainder takes the dividend's sign: -7 / 2 gives -3 with remainder -1.
void Stm8EmitSignedDivideByte(void* input, void* output);
void Stm8EmitSignedRemainderByte(void* input, void* output);
// A widened quotient can hold what a byte cannot: -128 / -1 is 128, which fits a signed word but
// not a signed byte.
void Stm8AllocateSignedDivideWidened(void* input, void* output);
void Stm8AllocateSignedRemainderWidened(void* input, void* output);
void Stm8EmitSignedDivideWidened(void* input, void* output);
void Stm8EmitSignedRemainderWidened(void* input, void* output);
void Stm8AllocateSignedRemainderNarrowed(void* input, void* output);
void Stm8EmitSignedRemainderNarrowed(void* input, void* output);

// 16-bit arithmetic.
void Stm8AllocateWordInPlace(void* input, void* output);
void Stm8EmitIncrementWord(void* input, void* output);
// Two INCW X take two bytes of code, where ADDW X,#2 takes three.
void Stm8EmitIncrementWordTwice(void* input, void* output);
void Stm8EmitDecrementWord(void* input, void* output);
void Stm8EmitDecrementWordTwice(void* input, void* output);
void Stm8AllocateWordFromFirst(void* input, void* output);
void Stm8AllocateWordFromFirstPreferX(void* input, void* output);
void Stm8EmitAddWordImmediate(void* input, void* output);
void Stm8EmitSubtractWordImmediate(void* input, void* output);
void Stm8EmitDoubleWord(void* input, void* output);
void Stm8EmitDivideByPowerOfTwo(void* input, void* output);
// ADDW and SUBW take a constant or a memory operand on the STM8; no form adds Y to X, so a sum of
// two index registers has to pass one of them through memory.
void Stm8AllocateWordWithScratch(void* input, void* output);
void Stm8AllocateWordWithScratchRegvar(void* input, void* output);
void Stm8EmitAddWordRegister(void* input, void* output);
void Stm8EmitSubtractWordRegister(void* input, void* output);
void Stm8AllocateWordMemory(void* input, void* output);
void Stm8EmitAddWordMemory(void* input, void* output);
void Stm8EmitSubtractWordMemory(void* input, void* output);
void Stm8EmitAddWordFrame(void* input, void* output);
void Stm8EmitSubtractWordFrame(void* input, void* output);
// The low 16 bits of a product are the same for signed and unsigned operands, so one pair is
// enough. For 0x0102 * 0x0304 the low bytes give 8 and the cross products 1*4 + 2*3 = 10 go into
// the high byte, making 0x0A08; the product of the high bytes falls outside the word.
void Stm8AllocateMultiplyWord(void* input, void* output);
void Stm8AllocateMultiplyByConstant(void* input, void* output);
void Stm8EmitMultiplyByConstant(void* input, void* output);
void Stm8EmitMultiplyWord(void* input, void* output);
void Stm8AllocateDivideWord(void* input, void* output);
void Stm8AllocateRemainderWord(void* input, void* output);
// Signed and unsigned division need separate emissions: 0xFFF9 / 2 is 32764 unsigned, but -7 / 2
// is -3 signed. The STM8's DIVW X,Y is unsigned and leaves the quotient in X and the remainder in
// Y.
void Stm8EmitUnsignedDivideWord(void* input, void* output);
void Stm8EmitUnsignedRemainderWord(void* input, void* output);
void Stm8EmitSignedDivideWord(void* input, void* output);
void Stm8EmitSignedRemainderWord(void* input, void* output);

// 32-bit arithmetic and logic.
void Stm8AllocateLongConstant(void* input, void* output);
void Stm8EmitLongConstant(void* input, void* output);
void Stm8AllocateLongStep(void* input, void* output);
// INCW does not set the carry flag, so a carry out of the low word shows only as that word
// becoming zero: 0x0001FFFF + 1 leaves 0x0000 below and the high word must go up to 0x0002. For a
// decrement, the low word has to be found zero before it is stepped.
void Stm8EmitLongIncrement(void* input, void* output);
void Stm8EmitLongDecrement(void* input, void* output);
void Stm8AllocateLongWithConstant(void* input, void* output);
void Stm8EmitLongWithConstant(void* input, void* output);
void Stm8AllocateLongFromConstant(void* input, void* output);
void Stm8EmitLongFromConstant(void* input, void* output);
void Stm8AllocateLongCommutative(void* input, void* output);
void Stm8EmitLongCommutative(void* input, void* output);
void Stm8AllocateLongWithMemory(void* input, void* output);
void Stm8EmitLongWithMemory(void* input, void* output);
void Stm8AllocateLongInline(void* input, void* output);
void Stm8EmitLongInline(void* input, void* output);
void Stm8AllocateLongBitTest(void* input, void* output);
void Stm8EmitLongBitTest(void* input, void* output);
// The order of the operands matters here, so the two children cannot be swapped as they may be for
// the commutative operations above.
void Stm8AllocateLongSubtract(void* input, void* output);
void Stm8EmitLongSubtract(void* input, void* output);
void Stm8AllocateLongDivideByConstant(void* input, void* output);
void Stm8EmitLongDivideByConstant(void* input, void* output);
void Stm8AllocateLongDivideConstant(void* input, void* output);
void Stm8EmitLongDivideConstant(void* input, void* output);
void Stm8AllocateLongDivide(void* input, void* output);
void Stm8EmitLongDivide(void* input, void* output);

// Shifts.
void Stm8AllocateShiftByteConstant(void* input, void* output);
void Stm8EmitShiftByteConstant(void* input, void* output);
void Stm8AllocateShiftByteVariable(void* input, void* output);
// The STM8's shift instructions move a value by one bit each, so a count known only at run time
// needs a loop, and a count of zero must leave the value unchanged.
void Stm8EmitShiftByteVariable(void* input, void* output);
void Stm8AllocateShiftWordConstant(void* input, void* output);
void Stm8EmitShiftWordConstant(void* input, void* output);
void Stm8AllocateShiftWordVariable(void* input, void* output);
void Stm8EmitShiftWordVariable(void* input, void* output);
void Stm8AllocateShiftLongConstant(void* input, void* output);
// With a constant count, whole bytes can be moved instead of shifted: 0x12345678 shifted right by
// 8 without sign is 0x00123456, each byte one place lower and a zero on top.
void Stm8EmitShiftLongConstant(void* input, void* output);
void Stm8AllocateShiftLongFromMemory(void* input, void* output);
void Stm8EmitShiftLongFromMemory(void* input, void* output);
void Stm8AllocateShiftLongVariable(void* input, void* output);
void Stm8EmitShiftLongVariable(void* input, void* output);

// Words widened to longs; negation and complement of longs; floating point.
void Stm8AllocateZeroExtendLong(void* input, void* output);
void Stm8EmitZeroExtendLong(void* input, void* output);
// The high word repeats the source's top bit: 0x8000 becomes 0xFFFF8000 here, but 0x00008000 with
// zero extension.
void Stm8AllocateSignExtendLong(void* input, void* output);
void Stm8EmitSignExtendLong(void* input, void* output);
void Stm8AllocateSignExtendLongFromByte(void* input, void* output);
void Stm8EmitSignExtendLongFromByte(void* input, void* output);
// The added one must be carried through all four bytes: negating 0x00010000 gives 0xFFFF0000,
// since the complemented low word 0xFFFF overflows into the high word.
void Stm8AllocateNegateLong(void* input, void* output);
void Stm8EmitNegateLong(void* input, void* output);
void Stm8AllocateComplementLong(void* input, void* output);
void Stm8EmitComplementLong(void* input, void* output);
void Stm8AllocateFloatCommutative(void* input, void* output);
void Stm8EmitFloatCommutative(void* input, void* output);
void Stm8AllocateFloatRegisters(void* input, void* output);
void Stm8EmitFloatRegisters(void* input, void* output);
void Stm8AllocateFloatWithConstant(void* input, void* output);
void Stm8EmitFloatWithConstant(void* input, void* output);
void Stm8AllocateFloatFromConstant(void* input, void* output);
void Stm8EmitFloatFromConstant(void* input, void* output);
// One allocation serves the four conversions below. A float and a long are both 32 bits wide, so
// the result fits the register that held the source.
void Stm8AllocateFloatConvertInPlace(void* input, void* output);
void Stm8EmitFloatToSignedLong(void* input, void* output);
void Stm8EmitFloatToUnsignedLong(void* input, void* output);
void Stm8EmitSignedLongToFloat(void* input, void* output);
void Stm8EmitUnsignedLongToFloat(void* input, void* output);
void Stm8AllocateFloatWithMemory(void* input, void* output);
void Stm8EmitFloatWithMemory(void* input, void* output);
void Stm8AllocateFloatWithMemoryFirst(void* input, void* output);
void Stm8EmitFloatWithMemoryFirst(void* input, void* output);
void Stm8AllocateFloatInMemoryIsZero(void* input, void* output);
void Stm8EmitFloatInMemoryIsZero(void* input, void* output);
void Stm8AllocateFloatCompareMemory(void* input, void* output);
void Stm8EmitFloatCompareMemory(void* input, void* output);
void Stm8AllocateWordToFloat(void* input, void* output);
void Stm8EmitSignedWordToFloat(void* input, void* output);
void Stm8EmitUnsignedWordToFloat(void* input, void* output);
// Negating an IEEE 754 float changes only its top bit: 1.0 is 0x3F800000 and -1.0 is 0xBF800000.
void Stm8AllocateFloatNegate(void* input, void* output);
void Stm8EmitFloatNegate(void* input, void* output);
// Negative zero, 0x80000000, equals zero too, so a test of the bits must leave the sign bit out.
void Stm8AllocateFloatIsZero(void* input, void* output);
void Stm8EmitFloatIsZero(void* input, void* output);
void Stm8AllocateFloatCompareConstant(void* input, void* output);
void Stm8EmitFloatCompareConstant(void* input, void* output);
// With a NaN operand every ordering is false, so "not less" does not mean "greater or equal". A
// condition left by a float comparison cannot be inverted like that of an integer one.
void Stm8AllocateFloatCompareRegisters(void* input, void* output);
void Stm8EmitFloatCompareRegisters(void* input, void* output);

// Comparisons of bytes and words.
void Stm8AllocateByteTest(void* input, void* output);
// The flags must last until the jump or truth value that uses the condition. On the STM8 even a
// plain LD into A sets N and Z, so no load may be placed between them.
void Stm8EmitByteTest(void* input, void* output);
void Stm8AllocateByteCompare(void* input, void* output);
void Stm8EmitByteCompare(void* input, void* output);
void Stm8AllocateByteCompareRegister(void* input, void* output);
void Stm8EmitByteCompareRegister(void* input, void* output);
// Makes A, then X, then the result, and the emission must take them in that order. A is active
// from the start, while X is only defined from the pointer and may share its register. Either
// scratch may be refused, but the result must be given a register.
void Stm8AllocateLoad32ThroughX(void* input, void* output);
// Makes no result node and leaves the output's value null. The value to store is released only
// after A and X have been made, so it still lives while they are claimed.
void Stm8AllocateStore32ThroughX(void* input, void* output);
// A scratch that was refused is saved before the pointer is transferred into X, since the transfer
// overwrites it, and the two are popped in reverse, X before A. For 0x11223344 the first round
// moves 0x11 from (X) and the last moves 0x44 from (3,X).
void Stm8EmitLoad32ThroughX(void* input, void* output);
// The same loop with source and destination exchanged. It takes only the turns of A and X, because
// the stored value already has its operand in the second child.
void Stm8EmitStore32ThroughX(void* input, void* output);
void Stm8AllocateByteTestMemory(void* input, void* output);
void Stm8AllocateByteTestPointer(void* input, void* output);
void Stm8EmitByteTestMemory(void* input, void* output);
void Stm8EmitByteTestFrame(void* input, void* output);
void Stm8AllocateByteTestBytePointer(void* input, void* output);
void Stm8EmitByteTestBytePointer(void* input, void* output);
void Stm8AllocateByteCompareMemory(void* input, void* output);
void Stm8AllocateByteComparePointer(void* input, void* output);
void Stm8EmitByteCompareMemory(void* input, void* output);
void Stm8EmitByteCompareFrame(void* input, void* output);
void Stm8AllocateWordCompare(void* input, void* output);
void Stm8AllocateWordCompareRegister(void* input, void* output);
// TNZW sets N and Z but not V. After such a test the sign has to be read from N alone, since a
// signed less-than branch would also use an old V.
void Stm8EmitWordTest(void* input, void* output);
void Stm8EmitWordCompare(void* input, void* output);
void Stm8EmitWordCompareRegister(void* input, void* output);
void Stm8AllocateWordCompareStatic(void* input, void* output);
void Stm8AllocateWordComparePointer(void* input, void* output);
void Stm8EmitWordCompareMemory(void* input, void* output);
void Stm8AllocateWordCompareShortIndirect(void* input, void* output);
void Stm8AllocateWordCompareLongIndirect(void* input, void* output);
void Stm8EmitWordCompareShortIndirect(void* input, void* output);
void Stm8EmitWordCompareLongIndirect(void* input, void* output);
void Stm8EmitWordCompareFrame(void* input, void* output);
// The sign of a long is the top bit of its byte 0, so the other three bytes need not be read:
// 0x80000000 is negative by its first byte, 0x80.
void Stm8AllocateLongSignTest(void* input, void* output);
void Stm8EmitLongSignTest(void* input, void* output);
void Stm8AllocateLongCompare(void* input, void* output);
void Stm8EmitLongCompare(void* input, void* output);
void Stm8AllocateLongCompareMemory(void* input, void* output);
void Stm8EmitLongCompareMemory(void* input, void* output);
void Stm8AllocateLongCompareBytePointer(void* input, void* output);
void Stm8EmitLongCompareBytePointer(void* input, void* output);
// The low words decide the order only when the high words are equal: 0x00010000 is above
// 0x0000FFFF although its low word is smaller. The low words compare unsigned even when the longs
// are signed.
void Stm8AllocateLongCompareByWords(void* input, void* output);
void Stm8EmitLongCompareByWords(void* input, void* output);

// A comparison's truth as a byte or a word.
void Stm8AllocateTruth8(void* input, void* output);
void Stm8AllocateTruth16(void* input, void* output);
// One emission for the byte and the word result. Its operand is a condition code, so the record
// has to be read with Stm8ConditionOf.
void Stm8EmitTruth(void* input, void* output);
void Stm8EmitMaskedTruth(void* input, void* output);

// Narrowings.
void Stm8AllocateNarrowWordToByte(void* input, void* output);
void Stm8AllocateNarrowRegvarToByte(void* input, void* output);
// Two references lead from the triple to its low word and on to that word's low byte. No cost is
// added to the source and none of it is steered to X.
void Stm8AllocateNarrowTripleToByte(void* input, void* output);
void Stm8AllocateNarrowTripleToWord(void* input, void* output);
// Uses the same class, weight and X preference as the triple's narrowing to a word. The one
// difference is an AddCost of 0 on the source, where the triple's makes no such call.
void Stm8AllocateNarrowLongToWord(void* input, void* output);
// Serves the four allocations that go down one reference, whatever the width: the low part of the
// word 0x1234 is 0x34, that of the long 0x12345678 is 0x5678.
void Stm8EmitNarrowToLow(void* input, void* output);
// Must go down as many levels as its allocation made references: 0x123456 gives 0x3456 and then
// 0x56.
void Stm8EmitNarrowToLowLow(void* input, void* output);
// With no reference the result is defined from null, so nothing ties it to the source. It is made
// before the long is released, because the emission writes the high byte first and then still
// reads the long's low word.
void Stm8AllocateNarrowLongToTriple(void* input, void* output);
// For 0x12345678 the high byte receives 0x34 and the low word 0x5678; the top byte 0x12 is
// dropped.
void Stm8EmitNarrowLongToTriple(void* input, void* output);
// The result is made active before the address is released. A frame address without a register has
// a null node, and releasing null does nothing.
void Stm8AllocateNarrowFrameLong(void* input, void* output);
// The low word lies two bytes above the start of the long, so a slot at offset 5 is read at
// (7,SP). When the offset does not reach both bytes, the result register first receives SP and
// then serves as the index of its own load. A volatile load stops the compiler.
void Stm8EmitNarrowFrameLong(void* input, void* output);

// Widenings into and out of 24 bits.
void Stm8AllocateZeroExtendByteToTriple(void* input, void* output);
void Stm8EmitZeroExtendByteToTriple(void* input, void* output);
void Stm8AllocateZeroExtendWordToTriple(void* input, void* output);
void Stm8EmitZeroExtendWordToTriple(void* input, void* output);
void Stm8AllocateZeroExtendTripleToLong(void* input, void* output);
void Stm8EmitZeroExtendTripleToLong(void* input, void* output);
// The new high byte is 0x00 or 0xFF according to bit 15: 0x8000 becomes 0xFF8000, and 0x7FFF
// becomes 0x007FFF.
void Stm8AllocateSignExtendWordToTriple(void* input, void* output);
void Stm8EmitSignExtendWordToTriple(void* input, void* output);
void Stm8AllocateTripleZero(void* input, void* output);
void Stm8EmitTripleZero(void* input, void* output);
void Stm8AllocateTripleImmediate(void* input, void* output);
void Stm8EmitTripleImmediate(void* input, void* output);
// The carry out of the low word must reach the high byte: 0x00FFFF + 1 is 0x010000.
void Stm8AllocateTripleAddWord(void* input, void* output);
void Stm8EmitTripleAddWord(void* input, void* output);
void Stm8AllocateTripleAdd(void* input, void* output);
void Stm8EmitTripleAdd(void* input, void* output);
void Stm8AllocateTripleCompare(void* input, void* output);
void Stm8EmitTripleCompare(void* input, void* output);
void Stm8AllocateTripleCompareMemory(void* input, void* output);
void Stm8EmitTripleCompareMemory(void* input, void* output);
void Stm8AllocateTripleCompareBytePointer(void* input, void* output);
void Stm8EmitTripleCompareBytePointer(void* input, void* output);

// Widening of bytes, negation and complement of bytes and words.
void Stm8AllocateSameSize(void* input, void* output);
void Stm8EmitSameSize(void* input, void* output);
void Stm8AllocateZeroExtendWord(void* input, void* output);
void Stm8EmitZeroExtendWord(void* input, void* output);
void Stm8AllocateSignExtendWord(void* input, void* output);
void Stm8EmitSignExtendWord(void* input, void* output);
void Stm8AllocateByteInPlace(void* input, void* output);
// Negation wraps at the lowest value: 0x80, which is -128, stays 0x80.
void Stm8EmitNegateByte(void* input, void* output);
void Stm8EmitComplementByte(void* input, void* output);
void Stm8AllocateWordUnary(void* input, void* output);
void Stm8EmitNegateWord(void* input, void* output);
void Stm8EmitComplementWord(void* input, void* output);

// Signed bit-fields read: the field sign-extended over its container.
void Stm8AllocateByteField(void* input, void* output);
// Moving the field to the top of its container and shifting it back arithmetically copies its sign
// bit over the rest. A 3-bit field holding binary 101 is -3 and reads as 0xFD in a byte.
void Stm8EmitByteField(void* input, void* output);
void Stm8AllocateWideWordField(void* input, void* output);
void Stm8AllocateNarrowWordField(void* input, void* output);
// Both word allocations above, wide and narrow, come to this one emission, so it must be able to
// take its registers after either.
void Stm8EmitWordField(void* input, void* output);
void Stm8AllocateLongField(void* input, void* output);
void Stm8EmitLongField(void* input, void* output);

// A near long updated in place: x += v with the read of x folded into the store.
void Stm8AddendSecond(void* input, void* output);
// The mirror case, with the folded read as the second child. The store can treat both alike
// because addition gives the same sum in either order.
void Stm8AddendFirst(void* input, void* output);
// Makes A first and the index second. The index is activated before the address is released, the
// reverse of TaChangedCopy, so an address still needed later keeps its own register. The output's
// value is set to null because the store leaves no result.
void Stm8AllocateNearLongUpdate(void* input, void* output);
// Passes over A's turn and takes the index, stopping if either got no register. The address is the
// store's first child and the added value its second.
void Stm8EmitNearLongUpdate(void* input, void* output);
// Takes the same two turns as Stm8EmitNearLongUpdate. Reach is tested once for all four bytes,
// offset + 3 included, so the bytes are never split between the two forms; with an 8-bit offset,
// 252 is the last that can qualify. SP is copied into the index only when the test fails.
void Stm8EmitNearLongUpdateInFrame(void* input, void* output);
void Stm8StopNearLongUpdate(void* input, void* output);

// The inline 16-bit AND, OR and XOR.
void Stm8AllocateWordLogicImmediate(void* input, void* output);
void Stm8EmitAndWordImmediate(void* input, void* output);
void Stm8EmitOrWordImmediate(void* input, void* output);
void Stm8EmitXorWordImmediate(void* input, void* output);
void Stm8AllocateWordLogicRegister(void* input, void* output);
void Stm8EmitAndWordRegister(void* input, void* output);
void Stm8EmitOrWordRegister(void* input, void* output);
void Stm8EmitXorWordRegister(void* input, void* output);
// One pair serves the library form, whereas the inline forms above have an emission per operator.
// The signature names no operator, so the emission has to learn it from its records.
void Stm8AllocateWordLogicLibrary(void* input, void* output);
void Stm8EmitWordLogicLibrary(void* input, void* output);
