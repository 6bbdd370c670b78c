// The STM8 terminal of each code-generator node kind. One visitor serves the run; what it
// reads of the function being generated (its goal and __ramfunc) comes from the settings
// record current while the function is generated.
#include "compiler_core/stm8/cgen/TaTerminals.h"

#include "compiler_core/codegen/BeCvm.h"
#include "compiler_core/codegen/CgCvmNode.h"
#include "compiler_core/codegen/CgFunctionArgument.h"
#include "compiler_core/codegen/CgFunctionInfo.h"
#include "compiler_core/codegen/CgInterface.h"
#include "compiler_core/codegen/CgLocation.h"
#include "compiler_core/codegen/base/BeMessages.h"
#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/diag/target/MsMessageGroups.h"
#include "compiler_core/stm8/data/TaMessages.h"
#include "compiler_core/stm8/data/TaModel.h"
#include "compiler_core/lowlevel/ect/EctCvmTrees.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "compiler_core/stm8/cgen/TaCurrentFunction.h"
#include "compiler_core/stm8/cgen/TaTerminalRules.h"
#include "compiler_core/stm8/cgen/TcuTerminal.h"
#include "compiler_core/stm8/function/TaTargetSettings.h"
#include "compiler_core/stm8/switch/TaSwitch.h"

#include <string>

using namespace TaTerminal;
using ta_cgen::IsSpeed;
using ta_terminal::ByWidth;
using ta_terminal::kUnhandled;
using ta_terminal::Shape;

namespace {

// Chooses the terminal for one code-generator node at a time. TaTerminal::Of at the end is the way
// in: it answers a few kinds directly, then tries FusedUpdate, which looks at the node's
// surroundings, and only then dispatches to Visitor, which looks at the node, its operands and its
// types. Rules that need only codes and values are passed on to ta_terminal. Many answers depend
// on the speed goal and the code model, so the settings of the function being generated must be
// current at the call. User errors are reported and thrown as CgInterface::Failure, while a node
// left at kUnhandled ends in an internal error.
constexpr uint16_t kNearFuncPointer = 9;
constexpr uint16_t kTinyPointer = 11;
constexpr uint16_t kNearPointer = 12;
constexpr uint16_t kLong = 5;
constexpr uint16_t kUnsignedLong = 6;
constexpr uint16_t kShort = 3;
constexpr uint16_t kVoid = 16;
// The largest size that fits in 16 bits.
constexpr uint64_t kLargestCopy = 0xFFFF;

bool IsConstantAddress(const BeCvm* node) {
  if (!node) return false;
  if (node->Kind() == 39 || node->Kind() == 40) return true;
  // A sum is constant only if both sides are, at any depth: a static's address plus 3 passes, an
  // automatic's address (kind 43) plus 3 does not. A missing operand counts as not constant.
  return node->Kind() == 57 && IsConstantAddress(node->Op1()) && IsConstantAddress(node->Op2());
}

// A constant whose low 16 bits have a byte that the operation leaves alone or clears.
bool IsBytewiseConstant(const BeCvm* node, bool andOperation) {
  if (!node || node->Kind() != 39) return false;
  const uint32_t value = node->Constant(0) & 0xFFFF;
  const uint32_t low = value & 0xFF;
  const uint32_t high = value >> 8;
  // A zero byte is cleared by an AND and left alone by an OR or XOR, so it counts for all three.
  // 0xFF leaves a byte alone only under AND: 0x00F0 qualifies everywhere, 0xFF12 only for AND,
  // 0x1234 nowhere.
  if (low == 0 || high == 0) return true;
  return andOperation && (low == 0xFF || high == 0xFF);
}

// The value of an argument chain (the first parameter of pointer type: the address of a bit
// intrinsic).
const BeCvm* PointerArgument(const BeCvm& call) {
  // The links of the chain hang on the first operand and each carries its value in the second.
  // Arguments that are not pointers are passed over; if none is a pointer the result is null,
  // which IsConstantAddress rejects.
  for (const BeCvm* link = call.Op1(); link && link->Kind() == 44; link = link->Op1()) {
    const BeCvm* value = link->Op2();
    if (value && Shape::Of(value->Parst()).isPointer) return value;
  }
  return nullptr;
}

// The number in a method's name is the node kind it answers for. The class adds no fields, so
// nothing learnt from one node can leak into the next.
class Visitor final : public TcuTerminalMandatory {
 public:
  void NotHandled(BeCvm&) override {}

  int32_t Visit0(BeCvm&) override { return kLabel; }
  int32_t Visit1(BeCvm& node) override;
  int32_t Visit2(BeCvm&) override { return kBeginCall; }
  int32_t Visit3(BeCvm& node) override;
  int32_t Visit5(BeCvm& node) override {
    return node.Op1() && node.Op1()->Parst() == kNearFuncPointer ? kNearCallDiscarded : kCallDiscarded;
  }
  int32_t Visit6(BeCvm&) override { return kJump; }
  int32_t Visit7(BeCvm&) override { return kJumpIfTrue; }
  int32_t Visit8(BeCvm&) override { return kJumpIfFalse; }
  int32_t Visit9(BeCvm& node) override;
  int32_t Visit10(BeCvm& node) override;
  int32_t Visit11(BeCvm&) override { return kKind11; }
  int32_t Visit12(BeCvm& node) override {
    // Floats have a width too, so this test has to precede the choice by width, or a float would
    // be negated as an integer; the arithmetic methods below follow the same order.
    if (Of(node).isFloat) return kNegateFloat;
    return ByWidth(node, kNegate8, kNegate16, kUnhandled, kNegate32);
  }
  int32_t Visit13(BeCvm& node) override {
    return ByWidth(node, kComplement8, kComplement16, kUnhandled, kComplement32);
  }
  int32_t Visit14(BeCvm& node) override {
    if (Of(node).isFloat) return IsSpeed() ? kAddFloatSpeed : kAddFloat;
    return ByWidth(node, kAdd8, kAdd16, kUnhandled, Long32(kAdd32Inline, kAdd32Speed, kAdd32));
  }
  int32_t Visit15(BeCvm& node) override {
    if (Of(node).isFloat) return IsSpeed() ? kSubtractFloatSpeed : kSubtractFloat;
    return ByWidth(node, kSubtract8, kSubtract16, kUnhandled, Long32(kSubtract32Inline, kSubtract32Speed, kSubtract32));
  }
  int32_t Visit16(BeCvm& node) override {
    if (Of(node).isFloat) return IsSpeed() ? kMultiplyFloatSpeed : kMultiplyFloat;
    // Far code takes the speed form of the long multiplication even when the goal is not speed.
    return ByWidth(node, kMultiply8, kMultiply16, kUnhandled, SpeedOrFar() ? kMultiply32Speed : kMultiply32);
  }
  int32_t Visit17(BeCvm& node) override;
  int32_t Visit18(BeCvm& node) override {
    if (Of(node).isSigned)
      return ByWidth(node, kRemainderSigned8, kRemainderSigned16, kUnhandled, kRemainderSigned32);
    return ByWidth(node, kRemainderUnsigned8, kRemainderUnsigned16, kUnhandled, kRemainderUnsigned32);
  }
  int32_t Visit24(BeCvm& node) override {
    const bool speed = IsSpeed();
    // Only right shifts split by signedness, since the sign decides which bits move in at the top;
    // a left shift fills with zeros either way.
    if (Of(node).isSigned)
      return ByWidth(node, kShiftRightSigned8, kShiftRightSigned16, kUnhandled,
                     speed ? kShiftRightSigned32Speed : kShiftRightSigned32);
    return ByWidth(node, kShiftRightUnsigned8, kShiftRightUnsigned16, kUnhandled,
                   speed ? kShiftRightUnsigned32Speed : kShiftRightUnsigned32);
  }
  int32_t Visit25(BeCvm& node) override {
    return ByWidth(node, kShiftLeft8, kShiftLeft16, kUnhandled, IsSpeed() ? kShiftLeft32Speed : kShiftLeft32);
  }
  int32_t Visit28(BeCvm& node) override {
    return Logical(node, true, kAnd8, kAnd16, kAnd16Bytewise, kAnd32, kAnd32Speed);
  }
  int32_t Visit29(BeCvm& node) override {
    return Logical(node, false, kOr8, kOr16, kOr16Bytewise, kOr32, kOr32Speed);
  }
  int32_t Visit30(BeCvm& node) override {
    return Logical(node, false, kXor8, kXor16, kXor16Bytewise, kXor32, kXor32Speed);
  }
  int32_t Visit34(BeCvm& node) override {
    // A conversion of a comparison is the comparison's truth: its operands' width is not the
    // value's.
    if (node.Op1() && BeIsCompareKind(node.Op1()->Kind()))
      return ByWidth(node, kTruth8, kTruth16, kUnhandled, kUnhandled);
    return ta_terminal::CastTerminal(node.FromType(), node.Parst());
  }
  int32_t Visit35(BeCvm& node) override { return Compare(node, kFloatCompareSpeed, kFloatCompare); }
  int32_t Visit36(BeCvm& node) override { return Compare(node, kFloatGreaterEqualSpeed, kFloatGreaterEqual); }
  int32_t Visit37(BeCvm& node) override { return Equality(node, kFloatEqualSpeed, kFloatEqual); }
  int32_t Visit38(BeCvm& node) override { return Equality(node, kFloatUnequalSpeed, kFloatUnequal); }
  int32_t Visit39(BeCvm& node) override {
    return ta_terminal::ConstantTerminal(node.Parst(), node.Constant(0));
  }
  int32_t Visit40(BeCvm& node) override;
  int32_t Visit41(BeCvm& node) override {
    // Only single-bit stores can be expressed. A wider one stops the compiler here instead of
    // returning kUnhandled.
    if (node.BitWidth() != 1)
      FatalGeneralError("`anonymous-namespace'::Visitor::StoreBits: Bad width for kStoreBits.");
    return ByWidth(node, kBitStore, kUnhandled, kUnhandled, kUnhandled);
  }
  int32_t Visit43(BeCvm& node) override {
    return ByWidth(node, kUnhandled, kAutomaticAddress, kUnhandled, kUnhandled);
  }
  int32_t Visit44(BeCvm& node) override {
    int32_t reg = 0;
    // Only whether the argument sits in a register matters here, not which one; a node without
    // argument data is treated as a stack parameter.
    if (node.FunctionArgument() && node.FunctionArgument()->InRegister(reg))
      return ByWidth(node, kRegisterParameter8, kRegisterParameter16, kRegisterParameter24, kRegisterParameter32);
    return ByWidth(node, kStackParameter8, kStackParameter16, kStackParameter24, kStackParameter32);
  }
  int32_t Visit45(BeCvm& node) override {
    RefuseLargeCopy(node);
    // The small form ends at 254 bytes here, while the one for block moves goes up to 255.
    const int32_t word = node.Size() < 255 ? kLongParameter16Small : kLongParameter16;
    return ByWidth(node, kLongParameter8, word, kLongParameter24, kUnhandled);
  }
  int32_t Visit46(BeCvm& node) override {
    return ByWidth(node, kReturnValue8, kReturnValue16, kReturnValue24, kReturnValue32);
  }
  int32_t Visit47(BeCvm&) override { return kExpressionRoot; }
  // The node's type gives the width, the address operand's type the memory, and the attributes the
  // volatility: a volatile byte read through a far pointer yields kFarRead8 - 1.
  int32_t Visit48(BeCvm& node) override {
    BeCvmAttributes attributes;
    node.PrimaryAttributes(attributes, true);
    return ta_terminal::ReadTerminal(node.Parst(), AddressCode(node), attributes.isVolatile != 0, IsSpeed());
  }
  int32_t Visit49(BeCvm& node) override {
    return ta_terminal::WriteTerminal(node.Parst(), AddressCode(node), IsSpeed());
  }
  int32_t Visit54(BeCvm& node) override {
    RefuseLargeCopy(node);
    // The source address is the first operand, the destination the second.
    return ta_terminal::BlockMoveTerminal(Code(node.Op2()), Code(node.Op1()), node.Size());
  }
  int32_t Visit57(BeCvm& node) override {
    // This is the huge pointer code. It is tested before the width, because a Shape would not tell
    // it from another pointer of the same size.
    if (node.Parst() == 14) return kHugeAddressSum;
    return ByWidth(node, kAddressSum8, kAddressSum16, kAddressSum24, kUnhandled);
  }
  int32_t Visit59(BeCvm& node) override {
    // BitWidth is the number of bits being extended: within a 16-bit value, 5 or 8 bits take the
    // narrow form and 9 or more the wide one.
    if (Of(node).bits == 16) return node.BitWidth() > 8 ? kSignExtend16Wide : kSignExtend16Narrow;
    return ByWidth(node, kSignExtend8, kUnhandled, kUnhandled, kSignExtend32);
  }
  int32_t Visit60(BeCvm&) override { return kInlineAssembler; }

 private:
  static Shape Of(const BeCvm& node) { return Shape::Of(node.Parst()); }
  // A missing operand yields code 0, which matches none of the special pointer codes, so reads and
  // writes then take their default forms.
  static uint16_t Code(const BeCvm* node) { return node ? node->Parst() : 0; }
  static uint16_t AddressCode(const BeCvm& node) { return Code(node.Op1()); }
  static bool SpeedOrFar() { return IsSpeed() || TaIsFarCodeModel(); }
  // A long sum or difference: inline in speed code, without a constant after a call in far code.
  static int32_t Long32(int32_t speed, int32_t far, int32_t size) {
    // Speed wins over far. The callers pass the Inline terminal as `speed` and the Speed terminal
    // as `far`, so kAdd32Speed is what far code gets when its goal is not speed.
    return IsSpeed() ? speed : TaIsFarCodeModel() ? far : size;
  }

  // Longs in speed code have terminals of their own: done inline, not by the library.
  static int32_t Logical(BeCvm& node, bool andOperation, int32_t byte, int32_t word, int32_t bytewise,
                         int32_t longWord, int32_t longSpeed) {
    // The whole-word form is used only outside speed and far code, and only if no byte of a
    // constant is trivial. There, x & 0x1234 gives kAnd16 and x & 0xFF00 gives kAnd16Bytewise; in
    // speed or far code both give the latter.
    const bool plain = !IsSpeed() && !TaIsFarCodeModel() && !IsBytewiseConstant(node.Op2(), andOperation);
    return ByWidth(node, byte, plain ? word : bytewise, kUnhandled, IsSpeed() ? longSpeed : longWord);
  }
  // A comparison is of its operands' type; the node's own may be the int its value has.
  static Shape Compared(const BeCvm& node) { return node.Op1() ? Of(*node.Op1()) : Of(node); }
  static int32_t Compare(BeCvm& node, int32_t floatSpeed, int32_t floatSize) {
    const Shape shape = Compared(node);
    if (shape.isFloat) return IsSpeed() ? floatSpeed : floatSize;
    // Tested before the speed goal, so a signed long has one terminal under every goal. For
    // integers, kinds 35 and 36 share their terminals; only floats get different ones.
    if (shape.bits == 32 && shape.isSigned) return kCompareSigned32;
    if (shape.bits == 32 && IsSpeed()) return kCompare32Speed;
    return ta_terminal::ByBits(shape.bits, kCompare8, kCompare16, kCompare24, kCompare32);
  }
  static int32_t Equality(BeCvm& node, int32_t floatSpeed, int32_t floatSize) {
    const Shape shape = Compared(node);
    if (shape.isFloat) return IsSpeed() ? floatSpeed : floatSize;
    // Signedness plays no part, as equal values have equal bits whether signed or not.
    if (shape.bits == 32 && IsSpeed()) return kEqual32Speed;
    return ta_terminal::ByBits(shape.bits, kEqual8, kEqual16, kEqual24, kEqual32);
  }
  // A copy the STM8 routines cannot make is the user's error, at the copy.
  void RefuseLargeCopy(const BeCvm& node) const {
    // 65535 bytes still pass; 65536 are reported, and the throw keeps any terminal from being
    // returned for the node.
    if (node.Size() <= kLargestCopy) return;
    ReportGroupMessage(kTaObjectTooLargeToCopy, *Context(), std::to_string(node.Size()), "");
    throw CgInterface::Failure{};
  }
};

int32_t Visitor::Visit1(BeCvm& node) {
  const int32_t number = node.IntrinsicNumber();
  // Intrinsics 0 to 8 map by offset, as do 9 to 11 below (10 gives kBitComplement + 1), so both
  // runs of terminals must stay consecutive and in the order of the intrinsic numbers.
  if (number >= 0 && number <= 8) return kNoOperation + number;
  if (number < 9 || number > 11) return kUnhandled;
  // The address must be known without computing it at run time, so a pointer held in a variable is
  // refused as the user's error.
  if (!IsConstantAddress(PointerArgument(node))) {
    ReportGroupMessage(kTaBitIntrinsicAddress, *Context(), "", "");
    throw CgInterface::Failure{};
  }
  return kBitComplement + (number - 9);
}

int32_t Visitor::Visit3(BeCvm& node) {
  // Whether a call is near is read from the type of the called address, not from the code model.
  const bool near = node.Op1() && node.Op1()->Parst() == kNearFuncPointer;
  if (node.Parst() == kVoid) return near ? kNearCallVoid : kCallVoid;
  if (near) return ByWidth(node, kNearCall8, kNearCall16, kNearCall24, kNearCall32);
  return ByWidth(node, kCall8, kCall16, kCall24, kCall32);
}

// The terminal of the generator chosen for the switch, which the code later asks again.
int32_t Visitor::Visit9(BeCvm& node) {
  switch (TaSwitch::Get(node, TaTargetSettings::Instance()).Kind()) {
    // Generators 1 and 3 exist for 8-bit and 16-bit switch values; the others determine the
    // terminal on their own.
    case 1: return ByWidth(node, kSwitchCompare8, kSwitchCompare16, kUnhandled, kUnhandled);
    case 2: return kSwitchCompare32;
    case 3: return ByWidth(node, kSwitchSubtract8, kSwitchSubtract16, kUnhandled, kUnhandled);
    case 4: return kSwitchLookup8;
    case 5: return kSwitchLookup16;
    case 6: return kSwitchIndexed;
    default: return kUnhandled;
  }
}

int32_t Visitor::Visit10(BeCvm& node) {
  switch (node.FunctionInfo()->FunctionKind()) {
  case 0:
  case 1:
  case 2: return kEntry;
  case 3: return kEntryKind3;
  // Does not return, which is why no value follows the switch.
  default: FatalGeneralError("Unhandled function type");
  }
}

int32_t Visitor::Visit17(BeCvm& node) {
  const Shape shape = Of(node);
  // Must come before the signedness test: a float's Shape is unsigned and would fall into the
  // unsigned division.
  if (shape.isFloat) return IsSpeed() ? kDivideFloatSpeed : kDivideFloat;
  if (!shape.isSigned) return ByWidth(node, kDivideUnsigned8, kDivideUnsigned16, kUnhandled, kDivideUnsigned32);
  const BeCvm* divisor = node.Op2();
  if (IsSpeed() && divisor && divisor->Kind() == 39 && node.Parst() == kShort) {
    // The low 16 bits are read back as signed, so 0xFFFC is -4, with magnitude 4, and takes the
    // short form, while 16 goes to the general division. Holding the value in 32 bits keeps the
    // negation of -32768 from overflowing.
    const int32_t value = int16_t(divisor->Constant(0) & 0xFFFF);
    const int32_t magnitude = value < 0 ? -value : value;
    if (magnitude == 1 || magnitude == 2 || magnitude == 4 || magnitude == 8) return kDivideSigned16BySmallPower;
  }
  return ByWidth(node, kDivideSigned8, kDivideSigned16, kUnhandled, kDivideSigned32);
}

int32_t Visitor::Visit40(BeCvm& node) {
  const BeLocation* location = node.Location();
  PaType* type = location ? location->Type() : nullptr;
  // Without a memory attribute there is no telling how the static is addressed, and the node ends
  // as unhandled.
  if (!type || !type->HasMemoryAttribute()) return kUnhandled;
  switch (type->MemoryAttribute()) {
  case 4: return kTinyStaticAddress;
  case 1:
  case 5:
  case 8: return kNearStaticAddress;
  case 2:
  case 3:
  case 6:
  case 7: return kFarStaticAddress;
  default: return kUnhandled;
  }
}

// A long addition stored back where one of its operands was read, in an expression statement
// of a function compiled for speed: the read is folded into the update.
int32_t FusedUpdate(BeCvm& node, CgInterface& labeller) {
  if (!IsSpeed() || node.Kind() != 14 || (node.Parst() != kLong && node.Parst() != kUnsignedLong))
    return kUnhandled;
  // The store must sit directly below an expression root (kind 47), so that no other operation
  // uses the stored value; the in-place update then need not deliver it.
  const BeCvm* store = node.Parent();
  if (!store || store->Kind() != 49 || !store->Parent() || store->Parent()->Kind() != 47) return kUnhandled;
  const BeCvm* address = store->Op1();
  // Automatics are left to the ordinary addition, and the next test admits only near and tiny
  // addresses.
  if (!address || address->Kind() == 43) return kUnhandled;
  if (address->Parst() != kNearPointer && address->Parst() != kTinyPointer) return kUnhandled;
  // Addition commutes, so a = a + b and a = b + a both match. The first match ends the search: for
  // a = a + a only the first read is folded and the second stays an ordinary operand.
  for (BeCvm* operand : {node.Op1(), node.Op2()}) {
    if (!operand || operand->Kind() != 48) continue;
    if (!EctCvmTreesEqual(static_cast<const CgCvm*>(operand->Op1()), static_cast<const CgCvm*>(address))) continue;
    // Comes after the last test because it changes the labels of the operand's tree: the read
    // becomes part of the update and must not be generated by itself. The three terminals serve
    // nodes with no, one or two operands.
    labeller.LabelKilledTree(*operand, kKilledLeaf, kKilledUnary, kKilledBinary);
    return kAddToNearLongInPlace;
  }
  return kUnhandled;
}

}  // namespace

int32_t TaTerminal::Of(BeCvm& node, const DiSourceRange& context, CgInterface& labeller) {
  static Visitor* visitor = new Visitor;
  // The operand chain of an assembler statement belongs to the statement's own leaf: its
  // links and end are labelled as part of it, the kept operand values as the trees they are.
  if (node.Kind() == 90 || node.Kind() == 92) return kInlineAssembler;
  if (node.Kind() == 93) return kExpressionRoot;
  if (node.Kind() == 94) return kExceptionSwitch;
  if (node.Kind() == 95) return kExceptionLeave;
  // Has to run before the visitor, which would answer the same node with kAdd32Inline and so hide
  // the in-place form.
  int32_t terminal = FusedUpdate(node, labeller);
  if (terminal == kUnhandled) terminal = visitor->Dispatch(node, context);
  // No valid node may reach this point; a new node kind, or a new width for an existing one, needs
  // its rule above.
  if (terminal == kUnhandled)
    BeInternalError("TCgInterface::Terminal", "Unhandled CVM: " + std::to_string(node.Kind()));
  return terminal;
}
