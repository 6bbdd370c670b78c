// The "Ta" messages in tag order: moving a line renumbers every message after it.
#include "compiler_core/stm8/data/TaMessages.h"

#include "compiler_core/diag/target/MsMessageGroups.h"

const MsgId kTaGeneralError = DefineGroupMessage("Ta", MsConsole::kFatalError, "general error: %s");
const MsgId kTaIllegalVector =
    DefineGroupMessage("Ta", MsConsole::kError, "illegal vector specified. Valid range is 1 through 31");
const MsgId kTaVectorNotAllowed =
    DefineGroupMessage("Ta", MsConsole::kError, "vectors are not allowed on this kind of function");
const MsgId kTaIllegalVregs = DefineGroupMessage("Ta", MsConsole::kError, "Illegal value for --vregs option");
const MsgId kTaEepromNotNoInit = DefineGroupMessage("Ta", MsConsole::kError, "__eeprom variable must be __no_init");
const MsgId kTaRamfuncLibraryCall =
    DefineGroupMessage("Ta", MsConsole::kWarning, "Library call (%s) from within a __ramfunc function");
const MsgId kTaRamfuncRomAccess =
    DefineGroupMessage("Ta", MsConsole::kWarning, "Possible ROM access (%s) from within a __ramfunc function");
const MsgId kTaRamfuncCallsNonRamfunc = DefineGroupMessage(
    "Ta", MsConsole::kWarning, "Call to a non __ramfunc function (%s) from within a __ramfunc function");
const MsgId kTaUnknownWorkaround =
    DefineGroupMessage("Ta", MsConsole::kError, "Unknown hardware workaround identifier: %s");
const MsgId kTaCannotEnableWorkaround =
    DefineGroupMessage("Ta", MsConsole::kError, "Can not enable hardware workaround with identifier: %s");
const MsgId kTaCannotDisableWorkaround =
    DefineGroupMessage("Ta", MsConsole::kError, "Can not disable hardware workaround with identifier: %s");
const MsgId kTaBitIntrinsicAddress =
    DefineGroupMessage("Ta", MsConsole::kFatalError, "Address in bit intrinsic must be __near and static.");
const MsgId kTaObjectTooLargeToCopy =
    DefineGroupMessage("Ta", MsConsole::kError, "object of %s bytes is too large to copy (at most 65535)");
