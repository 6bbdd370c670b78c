// The makers of the repeat blocks.
#include "compiler_core/assembler/AdRepeats.h"

#include "compiler_core/assembler/AcAddressLimits.h"
#include "compiler_core/assembler/AcAsmList.h"
#include "compiler_core/assembler/AcCore.h"
#include "compiler_core/assembler/AcInputReader.h"
#include "compiler_core/assembler/AcMacroProcessor.h"
#include "compiler_core/assembler/AcScanSource.h"
#include "compiler_core/assembler/AcSourceFollower.h"
#include "compiler_core/assembler/AeLimit.h"
#include "compiler_core/assembler/AsMessages.h"

namespace {

void Append(AcAsmListItem* item) {
  AcCore::Instance().AsmList().Append(item);
  item->SetListText(AcScanSource::Instance().LineJustRead());
}

// The block after the directive without its ENDR line, and that line's position; false when
// the input ended first (As029 reported).
bool CollectBody(const DiSourceRange& directive, AcSourceLines& lines, DiSourceRange& end) {
  // The items of the directive's own line (a label before it) take their list text now: once
  // the body is read, the line just read is the block's ENDR.
  AcCore::Instance().AsmList().EndLine();
  try {
    end = AcCore::Instance().Macros().CollectBlockBody("endr", true, directive, lines);
  } catch (const ScanFailure&) {
    return false;
  }
  lines.pop_back();
  return true;
}

// The number of copies, or 0 when they would make more lines than one expansion may (As025
// at the directive): refused before anything is copied.
int64_t CopiesWithinLimit(int64_t copies, const AcSourceLines& body, const DiSourceRange& directive) {
  const int64_t lines = copies * int64_t(body.size());
  AeLimit limit(AeLimit::kRange, AeExpression(int64_t(0), directive), AeExpression(kAcMaxExpansionLines, directive),
                "lines of the expansion", directive);
  return limit.Check(lines, true) ? copies : 0;
}

// The copies, closed by a generated ENDR at the position of the block's own.
void ExpandCopies(AcSourceLines copies, const DiSourceRange& directive, AdRepeat& item) {
  if (copies.empty()) return;
  item.SetExpanded();
  const DiSourceRange& end = item.EndPosition();
  copies.push_back({"\tendr\n", end});
  AcCore::Instance().Macros().Expand(std::move(copies), AcMacroProcessor::kRepeatBlock, directive);
}

}  // namespace

void AdRepeat::List(AcListSink& sink, const AcListOptions& options, AcSourceFollower& follower) {
  AcAsmListItem::List(sink, options, follower);
  follower.AdvanceTo(end_.End());
}

void AdRepeat::AfterListed(AcListOptions& options) const {
  if (!expanded_) return;
  options.sourceOutsideRepeats.push_back(options.source);
  options.source = options.source && options.repeatExpansions;
}

ApAction AdRept::Create(ApAction directive, ApAction count) {
  int64_t times = 0;
  if (!AdKnownValue(count, times)) times = 0;
  auto* item = new AdRept(directive.Position());
  Append(item);
  // Refused before the body is copied at all.
  AeLimit limit(AeLimit::kRange, AeExpression(int64_t(0), directive.Position()),
                AeExpression(kAcMaxRepeatCount, directive.Position()), "REPT", directive.Position());
  if (!limit.Check(times, true)) times = 0;
  AcSourceLines body;
  if (!CollectBody(directive.Position(), body, item->end_)) return ApAction::Append(directive, count);
  times = CopiesWithinLimit(times, body, directive.Position());
  AcSourceLines copies;
  for (int64_t i = 0; i < times; ++i) copies.insert(copies.end(), body.begin(), body.end());
  ExpandCopies(std::move(copies), directive.Position(), *item);
  return ApAction::Append(directive, count);
}

void AdReptci::Create(bool characters, const DiSourceRange& directive, const std::optional<AdName>& arguments) {
  AcMacroProcessor& macros = AcCore::Instance().Macros();
  std::vector<std::string> actuals;
  if (arguments) actuals = macros.GetActualArguments(arguments->text, arguments->range);
  auto* item = new AdReptci(directive);
  Append(item);
  if (actuals.empty()) {
    AsReportError(24, directive);
    item->SetSkip(true);
  }
  AcSourceLines body;
  if (!CollectBody(directive, body, item->end_) || item->Skip()) return;
  body = AcMacroProcessor::RewriteNamedParameters({actuals.front()}, body);
  std::vector<std::string> values(actuals.begin() + 1, actuals.end());
  if (characters) {
    std::string text = values.empty() ? std::string() : values.front();
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
    values.clear();
    for (char c : text) values.emplace_back(1, c);
  }
  if (CopiesWithinLimit(int64_t(values.size()), body, directive) == 0) return;
  AcSourceLines copies;
  for (const std::string& value : values)
    copies.splice(copies.end(), AcMacroProcessor::SubstitutePositionalParameters(body, {value}));
  ExpandCopies(std::move(copies), directive, *item);
}

void AdEndr::Create(const DiSourceRange& directive) {
  auto* item = new AdEndr(directive);
  Append(item);
  AcCore& core = AcCore::Instance();
  AcMacroProcessor& macros = core.Macros();
  if (core.InputReader().ExpansionDepth() == 0 || macros.InnermostBlock() == AcMacroProcessor::kMacroBlock) {
    AsReportError(23, directive);
    item->SetSkip(true);
    return;
  }
  macros.CloseBlock();
  item->closesExpansion_ = true;
}

void AdEndr::AfterListed(AcListOptions& options) const {
  if (!closesExpansion_ || options.sourceOutsideRepeats.empty()) return;
  options.source = options.sourceOutsideRepeats.back();
  options.sourceOutsideRepeats.pop_back();
}
