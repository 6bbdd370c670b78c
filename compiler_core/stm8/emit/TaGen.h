// Composite emission routines on top of the instruction factory: stack adjustments with the
// function's frame, argument blocks, pushes and pops of bytes that have no push instruction,
// library calls and jumps, and the saving of single registers in prologues and epilogues.
// They work on the settings of the function being generated.
#pragma once

#include "compiler_core/stm8/model/TaInstr.h"

#include <cstdint>

class SmallBitSet;
class TaSaveTransfer;
namespace TaLibfun { class Base; }

namespace TaGen {

// Negative n reserves stack, positive releases it; nothing for 0.
void AdjustSp(int32_t n);
void ReserveFrame(uint32_t n);
// Releases the frame and the saved registers' bytes.
void ReleaseFrame();
void AddSavedBytes(uint32_t reg);
void OpenArgumentBlock();
// Releases every byte pushed since the block was opened.
void CloseArgumentBlock();

// With `track` the function's stack model follows.
void Push8(const TaOp& operand, bool track);
void Pop8(const TaOp& operand, bool track);
void Push16(const TaOp& operand, bool track);
void Pop16(const TaOp& operand, bool track);

// Brings XL, YL (by exchange) or XH, YH (by rotation through the word) into A, and back.
void Twist(const TaOp& byte);
void Untwist(const TaOp& byte);

// A far call or jump in the medium and large code models and from far functions.
TaInstr* LibCallOrJump(const TaLibfun::Base& expansion, const TaOp& data, bool jump, bool isVolatile, bool track,
                       bool record);
TaInstr* LibCall(const TaLibfun::Base& expansion);
TaInstr* LibCall(const TaLibfun::Base& expansion, bool isVolatile, bool track);
TaInstr* LibCall(const TaLibfun::Base& expansion, const TaOp& data, bool isVolatile, bool track);

// A virtual register, inline or by its library routine, with the record of its save cells.
void SaveOneRegister(uint32_t reg, TaSaveTransfer& records);
// A virtual register, or Y, X, A, CC, back from where it was saved.
void RestoreOneRegister(uint32_t reg, TaSaveTransfer& records);

// Pushes CC, A, X (for XL or XH), Y (for YL or YH), then the virtual registers of the set by
// the widest whole registers it covers, and keeps the list in the function's settings;
// `bytesAtEntry` are the bytes already on the stack (the return address, an interrupt's frame).
void SaveRegisterSet(const SmallBitSet& registers, int32_t bytesAtEntry);
// Pops what SaveRegisterSet pushed, last first. True when it ended the function with a jump to
// a library epilogue (only allowed with `allowLibraryEpilogue`); false when the caller must
// still return.
bool RestoreSavedRegisters(bool allowLibraryEpilogue);

}  // namespace TaGen
