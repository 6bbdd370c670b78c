// The messages of the STM8 target ("Ta"): identities given out before main in the order of
// their definitions, which fixes their tags.
#pragma once

#include "compiler_core/diag/MsgId.h"

extern const MsgId kTaGeneralError;
extern const MsgId kTaIllegalVector;
extern const MsgId kTaVectorNotAllowed;
extern const MsgId kTaIllegalVregs;
extern const MsgId kTaEepromNotNoInit;
extern const MsgId kTaRamfuncLibraryCall;
extern const MsgId kTaRamfuncRomAccess;
extern const MsgId kTaRamfuncCallsNonRamfunc;
extern const MsgId kTaUnknownWorkaround;
extern const MsgId kTaCannotEnableWorkaround;
extern const MsgId kTaCannotDisableWorkaround;
extern const MsgId kTaBitIntrinsicAddress;
extern const MsgId kTaObjectTooLargeToCopy;
