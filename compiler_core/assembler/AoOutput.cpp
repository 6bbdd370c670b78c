// The writer of the other format refuses every operation.
#include "compiler_core/assembler/AoOutput.h"

#include "compiler_core/util/FatalGeneralError.h"

namespace {

// Gives the writing operations default bodies that end in a fatal error, and holds the writer in
// use. A derived writer overrides the overloads for its own format, so a call with the other
// format's arguments lands in a body here and stops with the operation's name. AoStream fetches
// the writer through AoCurrentOutput for its writes and picks the overload by the core's mode.
AoOutput* current = nullptr;

[[noreturn]] void Unexpected(const char* operation) {
  FatalGeneralErrorF("unexpected invocation of AoOutput::%s", operation);
}

}  // namespace

void AoOutput::DumpExpression(AeExpression&, int32_t, const AeExpression*, AoElfDumpArgs&) {
  Unexpected("DumpExpression");
}
void AoOutput::DumpExpression(AeExpression&, int32_t, const AeExpression*, ByteVector&) {
  Unexpected("DumpExpression");
}
void AoOutput::DumpRequire(AeExpression&, ElfInstrData*, int32_t) { Unexpected("DumpRequire"); }
void AoOutput::DumpRequire(AeExpression&, ByteVector&) { Unexpected("DumpRequire"); }
void AoOutput::DumpLimit(const std::string&, AeExpression&, AeExpression&, const AeExpression*,
                         ElfInstrData*) {
  Unexpected("DumpLimit");
}
void AoOutput::DumpLimit(const std::string&, AeExpression&, AeExpression&, const AeExpression*,
                         ByteVector&) {
  Unexpected("DumpLimit");
}
void AoOutput::DumpOrg(AeExpression&, int32_t, ElfInstrData*) { Unexpected("DumpOrg"); }
void AoOutput::DumpOrg(AeExpression&, int32_t, ByteVector&) { Unexpected("DumpOrg"); }
void AoOutput::DumpExpressionLimit(AeExpression&, ElfInstrData*) { Unexpected("DumpExpressionLimit"); }
void AoOutput::DumpExpressionLimit(AeExpression&, ByteVector&) { Unexpected("DumpExpressionLimit"); }
void AoOutput::CodeText(const ElfInstrData*, std::string&) { Unexpected("CodeText"); }
void AoOutput::CodeText(const ByteVector&, std::string&, const DiSourceRange&) { Unexpected("CodeText"); }

AoOutput* AoCurrentOutput() { return current; }
// Only the pointer is stored and the previous writer is not deleted, so the writer must outlive
// its use here.
void AoSetCurrentOutput(AoOutput* output) { current = output; }
