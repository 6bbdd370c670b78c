// The setup accessor over the optimizer's target settings.
#include "compiler_core/optimizer/entry/GoSetupAccessor.h"

#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/diag/cmdline/ClArg.h"
#include "compiler_core/optimizer/adapter/GoCvmOperators.h"
#include "compiler_core/optimizer/entry/GoLoopIdiomDescriptor.h"
#include "compiler_core/optimizer/entry/GoSetup.h"
#include "compiler_core/optimizer/entry/GoTargetSettingsImpl.h"
#include "compiler_core/optimizer/entry/GoUnrollController.h"

namespace {

// Passes the target's registrations on to the optimizer's target settings while the setup runs.
// Operators are translated to node kinds on the way, whereas flag numbers, type codes and limits
// go through unchanged. Construction puts a set of flags into the off state first, so enabling
// calls have to come after it. Three kinds of call are guarded and stop the compiler when misused:
// an unknown chip size, unrolling limits without the right confirmation pair, and a switch style
// set after the parse.
struct ChipLimits {
  int32_t unrollMaxSize;
  int32_t unrollMaxTimes;
  // The third and fourth columns go to SetThirdLimit and SetFourthLimit in the same order.
  int32_t third;
  int32_t fourth;
};

// The row index is the chip size, so rows must not be reordered. Chip size 2, for example, gives
// an unroll size of 25, 3 unroll times, and 50 and 64 for the third and fourth limits.
constexpr ChipLimits kChipLimits[] = {{10, 1, 25, 16}, {15, 1, 25, 32}, {25, 3, 50, 64}, {40, 4, 100, 128}};

// Both values must match; one correct value is not enough.
bool Confirmed(uint32_t confirmation1, uint32_t confirmation2) {
  return confirmation1 == go_unroll_limit_confirmation1 && confirmation2 == go_unroll_limit_confirmation2;
}

}  // namespace

// The accessor needs the concrete settings class. The pointer form of dynamic_cast gives null for
// any other implementation, which the body turns into a fatal error before the first use.
GoSetupAccessorConcrete::GoSetupAccessorConcrete(GoTargetSettings& settings, ClArgBase* sizeLevel,
                                                 ClArgBase* speedLevel)
    : settings_(dynamic_cast<GoTargetSettingsImpl*>(&settings)), sizeLevel_(sizeLevel), speedLevel_(speedLevel) {
  if (!settings_) FatalGeneralError("GoSetupAccessorConcrete: foreign target settings");
  // These flags start off, and a target that wants one must call EnableFlag afterwards. The loop
  // runs for each accessor constructed, so a second one over the same settings would switch them
  // off again.
  for (int32_t n : {13, 15, 14, 19, 21, 24, 26, 28, 29, 30, 34, 36, 33, 35, 37}) settings_->DisableFlag(n);
}

GoLoopIdiomDescriptor& GoSetupAccessorConcrete::AddLoopIdiom(int32_t kind, int32_t routine, uint16_t typeCode,
                                                             uint16_t countTypeCode, int32_t countMultiplier) {
  return settings_->AddLoopIdiom(GoLoopIdiomDescriptor(kind, routine, typeCode, countTypeCode, countMultiplier));
}

GoLoopIdiomDescriptor& GoSetupAccessorConcrete::AddLoopIdiom(int32_t kind, int32_t routine, uint16_t typeCode1,
                                                             uint16_t typeCode2, uint16_t typeCode3,
                                                             uint16_t memory1, uint16_t memory2, uint16_t memory3) {
  return settings_->AddLoopIdiom(
      GoLoopIdiomDescriptor(kind, routine, typeCode1, typeCode2, typeCode3, memory1, memory2, memory3));
}

// The shorter overloads differ from the full one only in argument count; memory arguments left out
// are passed on as 0.
GoLoopIdiomDescriptor& GoSetupAccessorConcrete::AddLoopIdiom(int32_t kind, int32_t routine, uint16_t typeCode1,
                                                             uint16_t typeCode2, uint16_t typeCode3,
                                                             uint16_t memory1, uint16_t memory2) {
  return AddLoopIdiom(kind, routine, typeCode1, typeCode2, typeCode3, memory1, memory2, 0);
}

GoLoopIdiomDescriptor& GoSetupAccessorConcrete::AddLoopIdiom(int32_t kind, int32_t routine, uint16_t typeCode1,
                                                             uint16_t typeCode2, uint16_t typeCode3,
                                                             uint16_t memory1) {
  return AddLoopIdiom(kind, routine, typeCode1, typeCode2, typeCode3, memory1, 0, 0);
}

void GoSetupAccessorConcrete::EnableFlag(int32_t n) { settings_->EnableFlag(n); }

// The settings are keyed by node kind, and GoTargetControl translates operators with the same
// function when it asks, so registration and query meet at the same entry. Operators that map to
// one kind would share that entry.
void GoSetupAccessorConcrete::SetOperationTable(int32_t op, const GoTypeCodeSet& types,
                                                const GoMemorySet& memories) {
  settings_->SetOperationTable(GoCvmOperatorToKind(op), types, memories);
}

void GoSetupAccessorConcrete::SetOperationMemory(int32_t op, const GoMemorySet& memories) {
  settings_->SetOperationMemory(GoCvmOperatorToKind(op), memories);
}

void GoSetupAccessorConcrete::SetOperationTypes(int32_t op, const GoTypeCodeSet& types) {
  settings_->SetOperationTypes(GoCvmOperatorToKind(op), types);
}

void GoSetupAccessorConcrete::AddOperationType(int32_t op, uint16_t typeCode) {
  settings_->AddOperationType(GoCvmOperatorToKind(op), typeCode);
}

void GoSetupAccessorConcrete::SetKindFeature(int32_t op) { settings_->SetKindFeature(GoCvmOperatorToKind(op)); }

void GoSetupAccessorConcrete::SetKindFeatureForSize(int32_t op) {
  settings_->SetKindFeatureForSize(GoCvmOperatorToKind(op));
}

void GoSetupAccessorConcrete::DisableFlag(int32_t n) { settings_->DisableFlag(n); }

// Only the operator is translated; the key is passed on as given.
void GoSetupAccessorConcrete::SetKeyKind(int32_t key, int32_t op) { settings_->SetKeyKind(key, GoCvmOperatorToKind(op)); }

void GoSetupAccessorConcrete::SetChipSize(int32_t chipSize) {
  // The unsigned cast lets one comparison reject both ends: -1 becomes 4294967295, which is far
  // above the last index, 3. The table lookup below depends on this check.
  if (uint32_t(chipSize) >= std::size(kChipLimits))
    MsConsole::Instance().InternalError("GoSetupAccessor::SetChipSize", "Unknown chip type");
  const ChipLimits& limits = kChipLimits[chipSize];
  // These calls go straight to the settings, so choosing a chip size needs no confirmation pair.
  // The fifth limit is not part of the row and has to be set separately.
  settings_->SetUnrollMaxSize(limits.unrollMaxSize);
  settings_->SetUnrollMaxTimes(limits.unrollMaxTimes);
  settings_->SetThirdLimit(limits.third);
  settings_->SetFourthLimit(limits.fourth);
}

void GoSetupAccessorConcrete::SetUnrollMaxSize(int32_t value, uint32_t confirmation1, uint32_t confirmation2) {
  // The check comes first, so a wrong pair stops the compiler before the limit changes.
  if (!Confirmed(confirmation1, confirmation2))
    FatalGeneralError("GoSetupAccessorConcrete::SetUnrollMaxSize: Read the comment!");
  settings_->SetUnrollMaxSize(value);
}

void GoSetupAccessorConcrete::SetUnrollMaxTimes(int32_t value, uint32_t confirmation1, uint32_t confirmation2) {
  if (!Confirmed(confirmation1, confirmation2))
    FatalGeneralError("GoSetupAccessorConcrete::SetUnrollMaxTimes: Read the comment!");
  settings_->SetUnrollMaxTimes(value);
}

void GoSetupAccessorConcrete::SetThirdLimit(int32_t value) { settings_->SetThirdLimit(value); }

void GoSetupAccessorConcrete::SetFourthLimit(int32_t value) { settings_->SetFourthLimit(value); }

void GoSetupAccessorConcrete::SetFifthLimit(int32_t value) { settings_->SetFifthLimit(value); }

void GoSetupAccessorConcrete::SetTargetControl(GoTargetControl* control) { settings_->SetTargetControl(control); }

void GoSetupAccessorConcrete::AddPragmaWords(const std::vector<std::string>& words) {
  settings_->AddPragmaWords(words);
}

bool GoSetupAccessorConcrete::SetSwitchStyle(int32_t style) {
  // The style decides whether the deprecated switches are listed and how they are reported.
  if (GoSetup::CommandLineParsed()) FatalGeneralError("Switch style set after the command line has been parsed!");
  settings_->SetSwitchStyle(style);
  // Either option pointer may be null, in which case there is nothing to hide. The pointers refer
  // to locals of GoSetup::DefineOptions, so the accessor must not be used after that method
  // returns.
  if (sizeLevel_) sizeLevel_->SetHidden(true);
  if (speedLevel_) speedLevel_->SetHidden(true);
  return true;
}

void GoSetupAccessorConcrete::SetAlfByte(int32_t value) { settings_->SetAlfByte(value); }
