// The generic answers of the low-level instruction that only a target can give: reaching
// one means the target lacks an operation the graph needs.
#include "compiler_core/lowlevel/EbkInstruction.h"

#include "compiler_core/diag/MsConsole.h"

namespace {

// The console does not return from an internal error; the compiler cannot see that through
// the virtual call.
[[noreturn]] void MustDefine(const char* where) {
  MsConsole::Instance().InternalError(where, "Must define this");
  __builtin_unreachable();
}

}  // namespace

bool EbkInstruction::LessThan(const EbkInstruction&) const { MustDefine("EbkInstruction::LessThan"); }
uint32_t EbkInstruction::ShortestSpan() const { MustDefine("EbkInstruction::ShortestSpan"); }
uint32_t EbkInstruction::NextSpan(uint32_t) const { MustDefine("EbkInstruction::NextSpan"); }
uint32_t EbkInstruction::LongestSpan() const { MustDefine("EbkInstruction::LongestSpan"); }
bool EbkInstruction::IsOutOfRange(int32_t, uint32_t) const { MustDefine("EbkInstruction::IsOutOfRange"); }
bool EbkInstruction::IsSameKindOfBranch(const EbkInstruction&) const {
  MustDefine("EbkInstruction::IsSameKindOfBranch");
}
EbkLabel* EbkInstruction::Destination() const { MustDefine("EbkInstruction::Destination"); }
EbkLabel* EbkInstruction::ExceptionDestination() const { MustDefine("EbkInstruction::ExceptionDestination"); }
void EbkInstruction::SetDestination(EbkGraph*, EbkGraph*, EbkLabel*) { MustDefine("EbkInstruction::SetDestination"); }
void EbkInstruction::SetExceptionDestination(EbkGraph*, EbkGraph*, EbkLabel*) {
  MustDefine("EbkInstruction::SetExceptionDestination");
}
