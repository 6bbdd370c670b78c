// The generic answers of the jump-table description: reaching one means the target's
// description is not fixed and yet lacks a kind operation.
#include "compiler_core/lowlevel/EbkSwitchInfo.h"

#include "compiler_core/diag/MsConsole.h"

namespace {

[[noreturn]] void ImplementThis(const char* where) {
  MsConsole::Instance().InternalError(where, "Implement this");
  __builtin_unreachable();
}

}  // namespace

int32_t EbkSwitchInfo::FirstKind() const { ImplementThis("EbkSwitchInfo::FirstKind"); }
int32_t EbkSwitchInfo::NextKind(int32_t) const { ImplementThis("EbkSwitchInfo::NextKind"); }
bool EbkSwitchInfo::IsOutOfRange(int32_t, int32_t, int32_t) const { ImplementThis("EbkSwitchInfo::IsOutOfRange"); }
uint32_t EbkSwitchInfo::SizeofKind(int32_t) const { ImplementThis("EbkSwitchInfo::SizeofKind"); }
