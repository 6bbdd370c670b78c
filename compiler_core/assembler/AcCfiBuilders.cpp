// The call frame information builders in use, and their messages.
#include "compiler_core/assembler/AcCfiBuilders.h"

#include "compiler_core/assembler/AcCfiDirectives.h"
#include "compiler_core/assembler/AsMessages.h"

namespace {

// Holds the builders that Current answers in place of the built-in ones. The pointer is not owned:
// whoever installs builders keeps them alive until another Install replaces them, and can put back
// the previous ones with the pointer Install returned.
AcCfiBuilders* installed = nullptr;

}  // namespace

const char* AcCfiCallName(AcCfiCall::Kind kind) {
  static const char* const kNames[] = {
      "StartNames",  "StartExtension", "EndNames",      "StackFrame",         "StaticOverlayFrame",
      "BaseAddress", "Resource",       "VirtualResource", "FrameCell",        "ResourceParts",
      "StartCommon", "StartCommonExtends", "EndCommon",  "StartData",          "EndData",
      "StartRow",    "EndRow",         "Undefined",     "Samevalue",          "Concat",
      "Assign",      "Copy",           "Offset",        "Usage",              "Function",
      "Nofunction",  "Picker",         "Conditional",   "FunCall",            "NoCalls",            "Valid",
      "State",       "CodeAlign",      "DataAlign",     "ReturnAddress",      "NoAbi",
      "InitialRow",  "Line"};
  // The names are indexed by enumerator value, so kEndNames, which is 2, finds the third. The
  // assertion checks only the count; a new kind must also stand at the same place in both lists.
  static_assert(sizeof(kNames) / sizeof(kNames[0]) == size_t(AcCfiCall::Kind::kLine) + 1);
  return kNames[size_t(kind)];
}

AcCfiBuilders& AcCfiBuilders::Current() {
  // Made at the first call and kept from then on, so its state survives while other builders are
  // installed.
  static AcCfiDirectives directives;
  return installed ? *installed : directives;
}

AcCfiBuilders* AcCfiBuilders::Install(AcCfiBuilders* builders) {
  AcCfiBuilders* previous = installed;
  installed = builders;
  return previous;
}

void AcCfiBuilders::Error(const std::string& text) {
  ++errors_;
  AsReportError(71, range_, text);
}
