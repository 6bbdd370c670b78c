// The texts of the "Go" messages, indexed by number.
#include "compiler_core/optimizer/entry/GoMessages.h"

#include "compiler_core/diag/MsConsole.h"

namespace {

// Keeps the message texts in an array indexed by message number and registers numbers 1 to 15 with
// the console under the "Go" prefix.
constexpr uint16_t kGoMessageCount = 15;

// Slot 0 is null so that a number needs no adjustment: kGoDeprecatedSwitch is 11 and its text is
// kTexts[11]. The order must follow the ids in the header. A missing entry would compile and leave
// a null at the end.
const char* const kTexts[kGoMessageCount + 1] = {
    nullptr,
    "Unknown token %sq encountered in #pragma optimize, discarded",
    "Unknown syntax in #pragma optimize, discarded",
    "Optimization can only be lowered from the default, not raised",
    "Could not inline %n (inlined function is to complex or inlining is turned off)",
    "Too low level of optimization to inline %n",
    "Undefined behavior: %n modified more than once between two sequence points",
    "Undefined behavior: destination modified more than once between two sequence points",
    "Order of evaluation for read and modification of %n is undefined",
    "Order of evaluation for read and modification is undefined",
    "Order of evaluation for volatile accesses is undefined",
    "Optimization switch \"%s1\" is deprecated. Please use %s2.",
    "Optimization level %sq not recognized",
    "Deprecated optimization level %sq encountered in #pragma optimize, please use one of none, low, medium, "
    "high, size, or speed",
    "Unrolling factor %s1 in #pragma unroll has been truncated to %s2 to fit code generation pattern",
    "Could not unroll loop",
};

}  // namespace

void RegisterGoMessages() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  // The id serves only for its prefix key here; the range comes from the two numbers after the
  // table.
  MsConsole::Instance().AddSubSystemWithoutFlags(kGoUnknownPragmaToken.PrefixKey(), kTexts, 1, kGoMessageCount,
                                                 "Go", nullptr);
}
