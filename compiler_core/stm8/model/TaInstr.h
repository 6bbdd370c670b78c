// An STM8 instruction, as instruction selection makes it and the machine-level passes ask
// about it: opcode, flags and operands; size, spans and how it is written; control flow,
// side effects, memory access and register use; its effect on the tracker's value numbers.
// Instructions are made only by the creators here, which validate that the operand
// combination has an encoding; the classes behind them are private to the model.
#pragma once

#include "compiler_core/lowlevel/EbkInstruction.h"
#include "compiler_core/stm8/model/TaOp.h"
#include "compiler_core/stm8/model/TaValueNumbers.h"
#include "compiler_core/util/SmallBitSet.h"

#include <cstdint>
#include <memory>
#include <string>

class BeSourceMappedText;
class TaLineSink;
struct TaExceptionSite;
namespace TaLibfun { class Base; }
namespace TaPseudo { class Base; }

// The opcodes; other parts and the selection tables use the numbers.
enum TaOpcode : int32_t {
  kAdc = 0, kAdd = 1, kAddw = 2, kAnd = 3, kBccm = 4, kBcp = 5, kBcpl = 6, kBres = 7, kBset = 8, kBtjf = 9,
  kBtjff = 10, kBtjt = 11, kBtjtf = 12, kCall = 13, kCallf = 14, kCallr = 15, kCcf = 16, kClr = 17, kClrw = 18,
  kCp = 19, kCpw = 20, kCpl = 21, kCplw = 22, kDec = 23, kDecw = 24, kDiv = 25, kDivw = 26, kExg = 27, kExgw = 28,
  kHalt = 29, kInc = 30, kIncw = 31, kIret = 32, kJp = 33, kJpf = 34, kJrcc = 35, kJrccFar = 36, kLd = 37,
  kLdf = 38, kLdw = 39, kMov = 40, kMul = 41, kNeg = 42, kNegw = 43, kNop = 44, kOr = 45, kPop = 46, kPopw = 47,
  kPush = 48, kPushw = 49, kRcf = 50, kRet = 51, kRetf = 52, kRim = 53, kRlc = 54, kRlcw = 55, kRlwa = 56,
  kRrc = 57, kRrcw = 58, kRrwa = 59, kRvf = 60, kSbc = 61, kScf = 62, kSim = 63, kSll = 64, kSllw = 65, kSra = 66,
  kSraw = 67, kSrl = 68, kSrlw = 69, kSub = 70, kSubw = 71, kSwap = 72, kSwapw = 73, kTnz = 74, kTnzw = 75,
  kTrap = 76, kWfe = 77, kWfi = 78, kXor = 79, kPseudo = 80, kInline = 81, kLibcall = 82, kLibcallf = 83,
  kLibjump = 84, kLibjumpf = 85,
};

// Cycles of an instruction at its shortest span: a branch takes its `taken` count when it
// jumps; every other instruction takes the same count either way.
struct TaCycles {
  int32_t notTaken = 0;
  int32_t taken = 0;
  friend bool operator==(const TaCycles&, const TaCycles&) = default;
};

class TaInstr : public EbkInstruction {
public:
  // The text of an opcode; "*****" for 36 and any number outside 0-85.
  static const char* Mnemonic(int32_t opcode);

  // The general maker: null for opcodes above 79 and those with makers of their own.
  static TaInstr* Create(int32_t opcode, TaOp first = {}, TaOp second = {}, TaOp third = {});
  static TaInstr* CreateCall(int32_t opcode, TaOp target, const SmallBitSet& used, const SmallBitSet& defined);
  static TaInstr* CreateCrossCall(int32_t opcode, TaOp target);
  static TaInstr* CreateBranch(int32_t opcode, int32_t condition, TaOp target);
  static TaInstr* CreatePseudo(const TaPseudo::Base* pseudo, TaOp first, TaOp second);
  static TaInstr* CreateLibcall(int32_t opcode, const TaLibfun::Base* expansion, TaOp data);
  // With a source, the text is a user's statement mapped to its C source positions.
  static TaInstr* CreateInlineAsm(const std::string& text, std::shared_ptr<const BeSourceMappedText> source);
  // An assembler line the back end writes itself, whose size it knows (padding).
  static TaInstr* CreateSizedLine(const std::string& text, uint32_t bytes);
  // The size the general maker's instruction would have, 0 when the form has no encoding;
  // nothing is made. For tools that list the forms.
  static uint32_t SizeOf(int32_t opcode, TaOp first = {}, TaOp second = {}, TaOp third = {});

  virtual int32_t GetOpcode() const = 0;
  virtual bool HasOpcode(int32_t opcode) const = 0;
  virtual TaOp Operand0() const = 0;
  virtual TaOp Operand1() const = 0;
  virtual TaOp Operand2() const = 0;
  virtual bool IsVolatile() const = 0;
  virtual bool IsNoReturn() const = 0;
  virtual bool HasNoStackParams() const = 0;
  virtual TaInstr* SetVolatile(bool on) = 0;
  virtual TaInstr* SetNoReturn(bool on) = 0;
  virtual TaInstr* SetNoStackParams(bool on) = 0;
  virtual void CopyFlags(const TaInstr& other) = 0;
  virtual TaInstr* DoInvertCondition() const = 0;
  virtual std::string Text() const = 0;
  // Emits Text with ByteSize as one line.
  virtual void Assemble(TaLineSink& sink) const = 0;
  virtual bool NeedsDivWorkaround() const = 0;
  virtual bool DoFallsThrough() const = 0;
  virtual bool MayExitFunction() const = 0;
  virtual int32_t BranchFlowCount() const = 0;
  virtual EbkLabel* GetFlow(int32_t index) const = 0;
  // Whether the instruction must stay even when nothing reads its results.
  virtual bool HasTargetSideEffect() const = 0;
  virtual bool WritesMemory() const = 0;
  virtual bool ReadsMemory() const = 0;
  // Adds the registers read and written; false when the instruction cannot tell.
  virtual bool UseDef(SmallBitSet& used, SmallBitSet& defined) const = 0;
  // Writes the values the instruction computes; false when it models none.
  virtual bool Apply(EctInputContext& input, EctOutputContext& output) const = 0;
  // ByteSize, or the stop "Malformed instruction." when the form has no encoding.
  virtual uint32_t Validate() const = 0;
  virtual bool IsPseudo() const = 0;
  virtual const TaPseudo::Base* Pseudo() const = 0;
  virtual bool IsLibcall() const = 0;
  virtual bool HasDataOperand() const = 0;
  virtual bool IsCrossCall() const = 0;
  virtual const TaLibfun::Base* Libfun() const = 0;

  // Writes the instruction as it stands at `span` bytes: the work of Generate.
  virtual void GenerateAt(TaLineSink& sink, uint32_t span) const = 0;
  // The machine cycles of the encoding; the expansion's for pseudo and library calls is not
  // counted here.
  virtual TaCycles Cycles() const = 0;
  // The callee of a direct call: a location value, or empty.
  virtual EctValueNumberRef Callee() const = 0;
  // A call an exception may pass: its frame for the unwinder, and the landing in the function,
  // null when the exception goes on to the caller. Only calls take one.
  virtual const TaExceptionSite* ExceptionSite() const = 0;
  virtual void SetExceptionSite(std::shared_ptr<const TaExceptionSite> site, EbkLabel* landing) = 0;
};
