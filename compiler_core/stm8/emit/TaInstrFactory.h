// The one way STM8 code is made: a maker per mnemonic builds the instruction through the
// model's creators, hands it to the current sink and returns it. The sink decides where the
// code goes (a function's graph, a byte count, the assembler, nowhere). Makers asked to record
// a stack change attach the call-frame record of the instruction's move of SP; the pseudo and
// library makers check their operands.
#pragma once

#include "compiler_core/stm8/model/TaInstr.h"

#include <string>

class BtTransferList;
class EbkLabel;
class EbkLabelNode;
class EbkSyncInfo;
namespace TaLibfun { class Base; }

class TaInstrFactory {
public:
  // Sends the instruction to the current sink; marks the node of a jump to a function.
  static TaInstr* Insert(TaInstr* instruction);
  // Null when no sink is current.
  static EbkLabelNode* Label(EbkLabel* label);
  static void CallPointSync(EbkSyncInfo* point);
  static void ReturnPointSync(EbkSyncInfo* point);
  static void AttachTransfer(const BtTransferList& list, uint32_t index);

#define TA_MAKER_0(name, opcode) static TaInstr* name();
#define TA_MAKER_1(name, opcode) static TaInstr* name(const TaOp& operand);
#define TA_MAKER_2(name, opcode) static TaInstr* name(const TaOp& first, const TaOp& second);
#define TA_MAKER_3(name, opcode) static TaInstr* name(const TaOp& first, const TaOp& second, const TaOp& third);
#include "compiler_core/stm8/emit/TaInstrFactoryMakers.def"

  // A stack change is recorded only for SP.
  static TaInstr* ADD(const TaOp& first, const TaOp& second, bool record = false);
  static TaInstr* SUB(const TaOp& first, const TaOp& second, bool record = false);
  static TaInstr* PUSH(const TaOp& operand, bool record = false);
  static TaInstr* PUSHW(const TaOp& operand, bool record = false);
  static TaInstr* POP(const TaOp& operand, bool record = false);
  static TaInstr* POPW(const TaOp& operand, bool record = false);

  // A jump to a label; with sets, a jump to a function, which leaves the function.
  static TaInstr* JP(const TaOp& target);
  static TaInstr* JPF(const TaOp& target);
  static TaInstr* JP(const TaOp& target, const SmallBitSet& used, const SmallBitSet& defined);
  static TaInstr* JPF(const TaOp& target, const SmallBitSet& used, const SmallBitSet& defined);
  static TaInstr* CALL(const TaOp& target);
  static TaInstr* CALLF(const TaOp& target);
  static TaInstr* CALL(const TaOp& target, const SmallBitSet& used, const SmallBitSet& defined);
  static TaInstr* CALLF(const TaOp& target, const SmallBitSet& used, const SmallBitSet& defined);
  static TaInstr* JRcc(int32_t condition, const TaOp& target);
  static TaInstr* JRccF(int32_t condition, const TaOp& target);

  // The stack change of a library call is the routine's.
  static TaInstr* P_LIBCALL(const TaLibfun::Base& expansion, bool record = false);
  static TaInstr* P_LIBCALLF(const TaLibfun::Base& expansion, bool record = false);
  static TaInstr* P_LIBCALL(const TaLibfun::Base& expansion, const TaOp& data, bool record = false);
  static TaInstr* P_LIBCALLF(const TaLibfun::Base& expansion, const TaOp& data, bool record = false);
  static TaInstr* P_LIBJUMP(const TaLibfun::Base& expansion, bool record = false);
  static TaInstr* P_LIBJUMPF(const TaLibfun::Base& expansion, bool record = false);

  // Register to register of one width.
  static TaInstr* P_TFR(const TaOp& dst, const TaOp& src);
  static TaInstr* P_TFRF(const TaOp& dst, const TaOp& src);
  static TaInstr* P_TFR_SPEED(const TaOp& dst, const TaOp& src);
  static TaInstr* P_TFRF_SPEED(const TaOp& dst, const TaOp& src);
  // A constant of the register's width; _A and _X may destroy A and X.
  static TaInstr* P_LDC(const TaOp& dst, const TaOp& src);
  static TaInstr* P_LDC_A(const TaOp& dst, const TaOp& src);
  static TaInstr* P_LDC_X(const TaOp& dst, const TaOp& src);
  static TaInstr* P_LDC_AX(const TaOp& dst, const TaOp& src);
  // The load-constant variant a generator may use: the one with exactly these scratch flags.
  static TaInstr* P_LDC(const TaOp& dst, const TaOp& src, bool scratchA, bool scratchX);
  // SP by the immediate: positive releases stack.
  static TaInstr* P_ADJUST_SP(const TaOp& dst, const TaOp& src, bool record = false);
  static TaInstr* P_DIV_WORKAROUND();

  // An inline-assembly statement, or a padding line when there is no source.
  static TaInstr* InlineAsm(const std::string& text, std::shared_ptr<const BeSourceMappedText> source);
};
