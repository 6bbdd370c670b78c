// The built-in segment handler: names through the compiler's resolver, nothing standalone.
#include "compiler_core/assembler/AcSegmentHandler.h"

#include "compiler_core/assembler/AcCore.h"
#include "compiler_core/assembler/AsMessages.h"
#include "compiler_core/assembler/AssemblerSymbolResolver.h"

namespace {

// Answers segment-name lookups for the built-in assembler through the compiler's resolver and ends
// every other request with an internal error. Refuse is the common exit; as it never returns, the
// methods with a result type need no return statement after it. LookupName alone gives results,
// and they depend on the output pass of AcCore: the first pass only notes the use, the second
// needs the segment's real number.
[[noreturn]] void Refuse(const char* where, const char* text) { AsInternalError(where, text); }

}  // namespace

int32_t AcSegmentHandler::BeginSegmentPart(const AcSegmentPartSpec&) {
  Refuse("AcSegmentHandler::BeginSegmentPart", "method to be called only by standalone assembler");
}

int32_t AcSegmentHandler::Type(int32_t) { Refuse("AcSegmentHandler::Type", "method to be called only by standalone assembler"); }

void AcSegmentHandler::SetSectionType(int64_t, std::optional<int64_t>) {
  Refuse("AcSegmentHandler::SetSectionType", "method to be called only by standalone assembler");
}

// Passes other than 1 and 2 are an internal error, so a lookup is valid only while output is being
// produced.
int32_t AcSegmentHandlerBuiltin::LookupName(const std::string& name) {
  const char* where = "AcSegmentHandlerBuiltin::LookupName";
  switch (AcCore::Instance().OutputPass()) {
    case 1:
      // Sizes do not depend on where a segment lies.
      if (Resolver()) Resolver()->NoteSegmentUse(name);
      // Every name gets the same number, with or without a resolver, so segments cannot be told
      // apart by it in this pass.
      return kPlaceholderSegment;
    case 2: {
      int32_t number = 0;
      // number counts only when FindSegment succeeds; a missing resolver is treated like an
      // unknown name.
      if (Resolver() && Resolver()->FindSegment(name, number)) return number;
      // The expression reports a name the user wrote (As010).
      if (Tolerant() || AcCore::Instance().UserText()) return -1;
      // Reached when the name was not written by the user and the handler is not tolerant: the
      // compiler itself asked for a segment that the resolver does not know.
      Refuse(where, ("Og unknown segment: " + name).c_str());
    }
    default:
      Refuse(where, "Unknown output phase");
  }
}

std::string AcSegmentHandlerBuiltin::Name(int32_t) { Refuse("AcSegmentHandlerBuiltin::Name", "Name should'nt be called"); }
int32_t AcSegmentHandlerBuiltin::Kind(int32_t) { Refuse("AcSegmentHandlerBuiltin::Kind", "Kind shouldn't be called"); }
int32_t AcSegmentHandlerBuiltin::Order(int32_t) { Refuse("AcSegmentHandlerBuiltin::Order", "Order shouldn't be called"); }
int32_t AcSegmentHandlerBuiltin::Root(int32_t) { Refuse("AcSegmentHandlerBuiltin::Root", "Root shouldn't be called"); }
int32_t AcSegmentHandlerBuiltin::Align(int32_t) { Refuse("AcSegmentHandlerBuiltin::Align", "Align shouldn't be called"); }
void AcSegmentHandlerBuiltin::DumpSegments() {
  Refuse("AcSegmentHandlerBuiltin::DumpSegments", "DumpSegments shouldn't be called");
}
void AcSegmentHandlerBuiltin::Process() { Refuse("AcSegmentHandlerBuiltin::Process", "Process shouldn't be called"); }
int32_t AcSegmentHandlerBuiltin::SegmentAt(const DiSourcePosition&) {
  Refuse("AcSegmentHandlerBuiltin::SegmentAt", "SegmentAt shouldn't be called");
}
void AcSegmentHandlerBuiltin::SetStart() { Refuse("AcSegmentHandlerBuiltin::SetStart", "SetStart shouldn't be called"); }
