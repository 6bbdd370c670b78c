// Conditional assembly and the controls of how a whole source is read.
#include "compiler_core/assembler/AdControls.h"

#include "compiler_core/assembler/AcAsmList.h"
#include "compiler_core/assembler/AcCore.h"
#include "compiler_core/assembler/AcInputReader.h"
#include "compiler_core/assembler/AcScanSource.h"
#include "compiler_core/assembler/AcTokens.h"
#include "compiler_core/assembler/AdDirectiveCode.h"
#include "compiler_core/assembler/AeExpression.h"
#include "compiler_core/assembler/AeLimit.h"
#include "compiler_core/assembler/AsMessages.h"

namespace {

// A value these directives take must be known where it stands: absolute, no external symbol,
// no forward reference.
constexpr int32_t kKnownNow =
    AeExpression::kNoForward | AeExpression::kNoExtern | AeExpression::kAbsolute | AeExpression::kModuleFinal;

void Append(AcAsmListItem* item) { AcCore::Instance().AsmList().Append(item); }

AcConditionalStack& Conditionals() { return AcCore::Instance().Conditionals(); }

// Names and numbers are read with the core's settings as they are now.
AsSettingsConcrete& LiveSettings() { return AcCore::Instance().Settings(); }

}  // namespace

bool AdKnownValue(ApAction& list, int64_t& value) { return AdKnownValueInRange(list, std::nullopt, value); }

bool AdKnownValueInRange(ApAction& list, std::optional<std::pair<int64_t, int64_t>> range, int64_t& value) {
  AeExpression expression;
  list >> expression;
  // Judged on the solve list, where a forward reference is told apart.
  AeExpression* registered = expression.Clone(range ? 0 : kKnownNow);
  if (range)
    registered->SetLimit(AeLimit::kRange, AeExpression(range->first, DiSourceRange()),
                         AeExpression(range->second, DiSourceRange()));
  if (!registered->Validate(kKnownNow, true, bool(range))) return false;
  value = registered->Value();
  // A value outside the range has been reported by its limit.
  return !range || (value >= range->first && value <= range->second);
}

void AcConditionalStack::PushBranch(bool condition, const AcConditionalEntry& previous, const DiSourceRange& at) {
  AcConditionalEntry entry;
  entry.condition = condition;
  entry.enclosingActive = Assembling() && condition;
  entry.taken = previous.taken + (condition ? 1 : 0);
  entry.elses = previous.elses;
  entry.position = at;
  entries_.push_back(entry);
}

void AcConditionalStack::PushElse(const AcConditionalEntry& previous, const DiSourceRange& at) {
  AcConditionalEntry entry;
  entry.enclosingActive = Assembling();
  entry.taken = previous.taken + 1;
  entry.elses = previous.elses + 1;
  entry.position = at;
  entries_.push_back(entry);
}

AcConditionalEntry AcConditionalStack::Pop() {
  const AcConditionalEntry top = Top();
  if (!entries_.empty()) entries_.pop_back();
  return top;
}

bool AcConditionalStack::UpdateSkipping() const {
  if (Assembling() && !AcCore::Instance().InputReader().ExitingExpansion()) return true;
  AcScanSource::Instance().Begin(kScanSkipping);
  return false;
}

ApAction AdConditional::Create(ApAction directive, ApAction test) {
  int32_t code = 0;
  directive >> code;
  if (AdRefusedInline(directive)) return ApAction::Append(directive, test);
  int64_t value = 0;
  const bool condition = AdKnownValue(test, value) && value != 0;
  AcConditionalStack& stack = Conditionals();
  if (code == kAdIf) {
    stack.PushBranch(condition, AcConditionalEntry{true, true, 0, 0, {}}, directive.Position());
  } else if (stack.Empty()) {
    AsReportError(17, directive.Position());
  } else {
    const AcConditionalEntry previous = stack.Pop();
    stack.PushBranch(condition, previous, directive.Position());
  }
  Append(new AdConditional(directive.Position(), code, stack.UpdateSkipping(), 0));
  return ApAction::Append(directive, test);
}

ApAction AdConditional::CreateEnd(ApAction directive) {
  int32_t code = 0;
  directive >> code;
  if (AdRefusedInline(directive)) return directive;
  AcConditionalStack& stack = Conditionals();
  const bool assemblingBefore = stack.Assembling();
  if (code == kAdElse) {
    // A stray ELSE still opens a branch, which stays off until its ENDIF.
    if (stack.Empty() || stack.Top().elses >= 1) AsReportError(17, directive.Position());
    const AcConditionalEntry previous = stack.Pop();
    stack.PushElse(previous, directive.Position());
  } else {
    if (stack.Empty()) AsReportError(18, directive.Position());
    stack.Pop();
  }
  const bool assemblingAfter = stack.UpdateSkipping();
  const int32_t listMode = !assemblingBefore ? 0 : assemblingAfter ? 1 : 2;
  Append(new AdConditional(directive.Position(), code, assemblingAfter, listMode));
  return directive;
}

void AdConditional::AfterListed(AcListOptions& options) const {
  options.source = !options.assembledOnly || assemblingAfter_;
}

ApAction AdCase::Create(ApAction directive) {
  int32_t code = 0;
  directive >> code;
  if (AdRefusedInline(directive)) return directive;
  const bool caseSensitive = code == kAdCaseOn;
  LiveSettings().caseSensitive = caseSensitive;
  AcCore::Instance().InputReader().SetCaseSensitive(caseSensitive);
  Append(new AdCase(directive.Position(), caseSensitive));
  return directive;
}

ApAction AdRadix::Create(ApAction directive, ApAction value) {
  int32_t code = 0;
  directive >> code;
  if (AdRefusedInline(directive)) return ApAction::Append(directive, value);
  int64_t radix = 10;
  if (!AdKnownValue(value, radix)) radix = 10;
  LiveSettings().radix = int32_t(radix);
  Append(new AdRadix(directive.Position(), int32_t(radix)));
  return ApAction::Append(directive, value);
}

ApAction AdList::Create(ApAction directive, ApAction argument) {
  if (AdRefusedInline(directive)) return ApAction::Append(directive, argument);
  int32_t code = 0;
  directive >> code;
  int64_t value = 0;
  if (code >= kAdLstCnd && code <= kAdLstXrf) {
    int32_t sign = 0;
    argument >> sign;
    value = sign == '+' ? 1 : 0;
  } else if (code == kAdCol || code == kAdPagSiz) {
    if (!AdKnownValue(argument, value)) value = -1;
  } else if (code != kAdPage) {
    AsInternalError("AdList::Create", "Illegal token " + std::to_string(code));
  }
  Append(new AdList(directive.Position(), code, int32_t(value)));
  return ApAction::Append(directive, argument);
}

void AdList::AfterListed(AcListOptions& options) const {
  const bool on = value_ != 0;
  switch (code_) {
    case kAdLstCnd: options.assembledOnly = on; break;
    case kAdLstCod: options.allCodeBytes = on; break;
    case kAdLstExp: options.macroExpansions = on; break;
    case kAdLstMac: options.macroDefinitions = on; break;
    case kAdLstOut: options.source = on; break;
    case kAdLstPag: options.pages = on; break;
    case kAdLstRep: options.repeatExpansions = on; break;
    case kAdLstXrf: options.crossReference = on; break;
    case kAdCol: options.columns = value_; break;
    case kAdPage: case kAdPagSiz: break;
    default: AsInternalError("AdList::GenerateListLine", "Illegal token " + std::to_string(code_));
  }
}
