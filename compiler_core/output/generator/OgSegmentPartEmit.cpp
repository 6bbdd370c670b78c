// Segment parts at the end of the module: where each line starts, what a part hands to the
// module's tables (label offsets, callees to declare, variable locations, functions and
// calls) and the summary of the source it came from.
#include "compiler_core/output/generator/OgSegmentPart.h"

#include "compiler_core/diag/DiFile.h"
#include "compiler_core/parser/tqf_specific/debug/DiBlock.h"
#include "compiler_core/parser/tqf_specific/debug/DiCall.h"
#include "compiler_core/parser/tqf_specific/debug/DiStep.h"
#include "compiler_core/output/generator/OgAsmLabel.h"
#include "compiler_core/output/generator/OgModuleFunctions.h"
#include "compiler_core/output/generator/OgModuleLabels.h"
#include "compiler_core/output/generator/OgVariableLocationHistory.h"
#include "compiler_core/output/setup/OgSettingsConcrete.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"

#include <set>

namespace {

// The label a callee names; null for a callee that names none.
OgAsmLabelConcrete* CalleeLabel(const DiCall& callee, OgModuleLabels& labels) {
  if (callee.Kind() == DiCall::to_label) return OgAsmLabelConcrete::FromCallLabel(callee.TargetLabel());
  if (callee.Kind() == DiCall::to_function && callee.TargetSymbol()) return labels.LabelForSymbol(*callee.TargetSymbol());
  return nullptr;
}

// Variables of static storage are one object whatever instance of code they are seen in.
bool HasOneInstance(const PaSymbol& variable) {
  const PaDataSymbol* data = variable.AsDataSymbol();
  return data ? data->HasStaticStorage() : variable.IsGlobal();
}

}  // namespace

std::vector<uint32_t> OgSegmentPartConcrete::LineOffsets() const {
  std::vector<uint32_t> offsets(lines_.size() + 1);
  uint32_t running = 0;
  auto origin = origins_.begin();
  for (size_t line = 0; line < lines_.size(); ++line) {
    if (origin != origins_.end() && origin->second == line) running = (origin++)->first;
    offsets[line] = running;
    running += lineSizes_[line];
  }
  offsets[lines_.size()] = running;
  return offsets;
}

void OgSegmentPartConcrete::EmitToModule(OgModuleLabels& labels, OgVariableLocationHistory& history,
                                         OgModuleFunctions& functions) {
  const std::vector<uint32_t> offsets = LineOffsets();
  // The mode tells the object writers whether the label names code or data.
  for (const LabelDefinition& definition : labelDefinitions_)
    labels.Define(*definition.label, this, offsets[definition.line] + definition.offset,
                  static_cast<uint32_t>(definition.mode));

  // Every callee a call names is declared by the module.
  auto useCallees = [&](const OgCallRecord& call) {
    for (const DiCall* callee = call.callees; callee; callee = callee->Next())
      if (OgAsmLabelConcrete* label = CalleeLabel(*callee, labels)) label->OutputName();
  };
  for (const auto& [call, line] : calls_) useCallees(call);
  for (const auto& [offset, call] : callsAtOffsets_) useCallees(call);

  for (const VariableLocationEntry& entry : variableLocations_) {
    const uint32_t overlay = entry.overlay & 0x7FFFFFFFu;
    OgVariableLocationHistory::Key key{entry.variable, overlay, entry.instance};
    if (HasOneInstance(*entry.variable)) key.first = key.second = 0;
    // A statement that names a variable only moves where its one location starts.
    if (entry.overlay & 0x80000000u)
      history.SetSinglePosition(key, this, offsets[entry.line]);
    else
      history.AddLocation(key, entry.location, this, offsets[entry.line]);
  }

  const bool callGraph = services_.settings && services_.settings->CallGraphOutput();
  for (const auto& [record, line] : functions_) {
    OgFunctionRecord copy = record;
    if (callGraph) {
      copy.args.clear();
      copy.enter.clear();
      copy.locMax.clear();
      const uint32_t number = record.label->CreationNumber();
      if (auto usage = stackUsage_.find(number); usage != stackUsage_.end())
        OgMergeFrameSizes(copy.locMax, usage->second.second);
      if (auto usage = callStackUsage_.find(number); usage != callStackUsage_.end())
        OgMergeFrameSizes(copy.locMax, usage->second.second);
    }
    functions.DeclareFunction(copy, this, offsets[line]);
  }
  for (const auto& [number, label] : userAssemblyFunctions_) functions.SetHasInlineAsm(*label);
}

void OgSegmentPartConcrete::EmitCallRecords(OgModuleLabels&, OgModuleFunctions& functions) {
  const std::vector<uint32_t> offsets = LineOffsets();
  for (const auto& [call, line] : calls_) functions.AddCall(call, this, offsets[line]);
  for (const auto& [offset, call] : callsAtOffsets_) functions.AddCall(call, this, offset);
  // Shared code tells the usage of the functions that run it, whose records other parts hold.
  if (!services_.settings || !services_.settings->CallGraphOutput()) return;
  for (const auto* usages : {&stackUsage_, &callStackUsage_})
    for (const auto& [number, usage] : *usages) functions.RaiseLocMax(*usage.first, usage.second);
}

void OgSegmentPartConcrete::ComputeSummary(const OgModuleLabels& labels) {
  DiSourcePosition first = DiSourcePosition::End(), last = DiSourcePosition::None();
  auto widen = [&](const DiSourcePosition& position) {
    if (!position.IsSet()) return;
    if (Less(position, first)) first = position;
    if (Less(last, position)) last = position;
  };
  summary_.fileName.clear();
  summary_.firstPosition = DiSourcePosition::None();
  bool named = false;
  for (const LabelDefinition& definition : labelDefinitions_) {
    const PaSymbol* symbol = labels.SymbolOf(*definition.label);
    if (!symbol) continue;
    const DiSourcePosition position = symbol->Position().Start();
    widen(position);
    if (!named && position.IsSet() && position.Sequence()) {
      if (const DiFile* file = position.File()) {
        summary_.fileName = file->Name();
        named = true;
      }
    }
    if (summary_.firstPosition.IsNone() && symbol->AsFunctionSymbol() && position.IsSet())
      summary_.firstPosition = position;
  }
  // A part with labels is placed by them alone: statements exist only with debug information,
  // and code must not lie elsewhere with it than without (a subroutine of shared code holds the
  // statements of the copies it was made from, whose labels name no symbol of the source).
  summary_.placedByStatements = labelDefinitions_.empty() && !statements_.empty();
  if (!summary_.placedByStatements) {
    summary_.range = DiSourceRange(first, last);
    summary_.valid = true;
    return;
  }
  std::set<uint32_t> reached;
  for (const Statement& statement : statements_) {
    const DiSourceStep* step = statement.record->AsSourceStep();
    if (!step || StepInlineInstance(step) != 0) continue;
    // A call point stands for the function it is in: that function's start, once.
    if (step->AsCallPoint() && services_.debugModel) {
      const DiFunctionBlock* function = FunctionBlockOf(*services_.debugModel, step);
      if (function && function->OpeningStatement() && reached.insert(function->Number()).second) {
        widen(function->OpeningStatement()->Range(0).Start());
        continue;
      }
    }
    if (step->RangeCount() != 0) widen(step->Range(0).Start());
  }
  summary_.range = DiSourceRange(first, last);
  summary_.valid = true;
}

DiSourceRange OgSegmentPartConcrete::SourceRange(const OgModuleLabels& labels) {
  if (!summary_.valid) ComputeSummary(labels);
  return summary_.range;
}

bool OgSegmentPartConcrete::PlacedByStatements(const OgModuleLabels& labels) {
  if (!summary_.valid) ComputeSummary(labels);
  return summary_.placedByStatements;
}

const std::string& OgSegmentPartConcrete::SourceFileName(const OgModuleLabels& labels) {
  if (!summary_.valid) ComputeSummary(labels);
  return summary_.fileName;
}

DiSourcePosition OgSegmentPartConcrete::FirstLineSequencePosition(const OgModuleLabels& labels) {
  if (!summary_.valid) ComputeSummary(labels);
  return summary_.firstPosition;
}
