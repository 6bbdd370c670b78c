// The replay of a segment part into an output filter: the KOBIN writer, the ELF writer and
// the list files all see the same calls, in content order. Labels, call frame information,
// statement information, statements, inlined instances and calls come in front of the line
// they stand at.
#include "compiler_core/output/generator/OgSegmentPart.h"

#include "compiler_core/parser/tqf_specific/debug/DiCall.h"
#include "compiler_core/parser/tqf_specific/debug/DiStep.h"
#include "compiler_core/output/generator/OgAsmLabel.h"
#include "compiler_core/output/generator/OgModuleLabels.h"
#include "compiler_core/output/generator/OgOutputFilter.h"
#include "compiler_core/output/setup/OgSettingsConcrete.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"

#include <algorithm>

namespace {

// The callee the writers are told of: the first one the call names, when it names a label.
OgAsmLabelConcrete* FirstCallee(const OgCallRecord& call, OgModuleLabels& labels) {
  const DiCall* callee = call.callees;
  if (!callee) return nullptr;
  if (callee->Kind() == DiCall::to_label) return OgAsmLabelConcrete::FromCallLabel(callee->TargetLabel());
  if (callee->Kind() == DiCall::to_function && callee->TargetSymbol()) return labels.LabelForSymbol(*callee->TargetSymbol());
  return nullptr;
}

void ReportCall(OgOutputFilter& filter, const OgCallRecord& call, OgModuleLabels& labels) {
  filter.FunctionCalls(call.caller, call.localFrames, FirstCallee(call, labels), call.argumentFrames);
}

// Statements a debugger stops at: a statement of the source other than a function's start,
// or a call point.
bool IsStoppingPoint(const DiStep& record) {
  const DiSourceStep* step = record.AsSourceStep();
  if (!step) return false;
  if (step->AsCallPoint()) return true;
  const DiStatement* statement = step->AsStatement();
  return statement->Kind() != di_func_begin && statement->RangeCount() != 0 && statement->Range(0).Start().IsSet();
}

}  // namespace

void OgSegmentPartConcrete::WriteTo(OgOutputFilter& filter, OgModuleLabels& labels) {
  if (!statementInfoBuilt_) BuildStatementInformation();
  if (!noSourcePosition_) {
    const DiSourceRange range = SourceRange(labels);
    if (range.Start().IsSet()) filter.SourcePosition(range.Start());
  }
  if (!BeginSegment(filter)) return;
  for (const auto& [key, value] : functionAttributes_) filter.FunctionAttribute(key, value);
  const bool hasStatements =
      std::any_of(statements_.begin(), statements_.end(), [](const Statement& s) { return IsStoppingPoint(*s.record); });
  if (services_.settings && services_.settings->CallGraphOutput())
    for (const auto& [number, usage] : stackUsage_) filter.DoNoCall(*usage.first, usage.second, !callsAtOffsets_.empty());
  std::vector<std::pair<uint32_t, OgCallRecord>> callsAtOffsets = callsAtOffsets_;
  std::stable_sort(callsAtOffsets.begin(), callsAtOffsets.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });

  auto emitLabel = [&](const LabelDefinition& definition) {
    OgAsmLabelConcrete& label = *definition.label;
    const OgModuleLabels::Def* def = labels.FindDefinition(label);
    if (!label.IsUsed() && !(def && (def->flags & OgModuleLabels::Def::kPublicOrFound))) return;
    if (def && def->symbol && def->keyName.empty()) filter.SourcePosition(def->symbol->Position().Start());
    filter.DefineLabel(label);
  };

  const size_t lineCount = lines_.size();
  uint32_t offset = 0;
  int64_t emittedOffset = -1;
  auto label = labelDefinitions_.begin();
  auto statement = statements_.begin();
  auto call = calls_.begin();
  auto callAtOffset = callsAtOffsets.begin();
  auto origin = origins_.begin();
  auto modeChange = modes_.begin();
  auto annotation = annotations_.begin();
  auto begin = inlineBegins_.begin();
  auto end = inlineEnds_.begin();
  size_t statementIndex = 0;
  for (size_t line = 0; line <= lineCount; ++line) {
    if (line == 0)
      for (; label != labelDefinitions_.end() && label->line == 0; ++label) emitLabel(*label);
    if (emittedOffset != offset) {
      for (auto [info, last] = callFrames_.equal_range(offset); info != last; ++info)
        filter.CallFrameInfo(info->second.information, info->second.labels);
      for (auto [info, last] = statementInfos_.equal_range(offset); info != last; ++info) filter.StatementInfo(info->second);
      emittedOffset = offset;
    }
    for (; statement != statements_.end() && statement->line == line; ++statement, ++statementIndex) {
      if (!hasStatements) continue;
      for (; end != inlineEnds_.end() && end->statement == statementIndex; ++end)
        filter.EndFunction(OgFunctionRecord{}, static_cast<uint32_t>(end->overlay), end->instance);
      for (; begin != inlineBegins_.end() && begin->statement == statementIndex; ++begin)
        filter.BeginFunction(OgFunctionRecord{}, static_cast<uint32_t>(begin->overlay), begin->instance);
      const DiSourceStep* step = statement->record->AsSourceStep();
      if (step && step->AsStatement() && !statement->record->IsSuppressed())
        filter.Statement2(*statement->record, statement->overlay);
    }
    for (; label != labelDefinitions_.end() && label->line == line; ++label) emitLabel(*label);
    for (; call != calls_.end() && call->second == line; ++call) ReportCall(filter, call->first, labels);
    // A call at an offset inside a line is told at the next line rather than lost.
    for (; callAtOffset != callsAtOffsets.end() && callAtOffset->first <= offset; ++callAtOffset)
      ReportCall(filter, callAtOffset->second, labels);
    if (origin != origins_.end() && origin->second == line) {
      offset = (origin++)->first;
      filter.DoNewOffset(offset);
    } else if (modeChange != modes_.end() && modeChange->second == line) {
      filter.ModeChange((modeChange++)->first);
    } else if (annotation != annotations_.end() && annotation->second == line) {
      filter.Annotation((annotation++)->first);
    } else if (line < lineCount) {
      filter.Bytes(lines_[line], lineSizes_[line]);
      offset += lineSizes_[line];
    }
  }
  if (hasStatements)
    for (; end != inlineEnds_.end(); ++end)
      filter.EndFunction(OgFunctionRecord{}, static_cast<uint32_t>(end->overlay), end->instance);
}
