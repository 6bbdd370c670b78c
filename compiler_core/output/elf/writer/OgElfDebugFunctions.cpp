// The module writer's debug entries of functions: the statements recorded while the code is
// written, which blocks of which functions get entries, and the subprogram, inlined instance
// and lexical block entries with their code ranges, frame bases, parameters and variables.
#include "compiler_core/output/elf/writer/OgElfModuleDebug.h"

#include "compiler_core/output/elf/module/ElfOutput.h"
#include "compiler_core/output/elf/writer/OgElfDebugCodes.h"
#include "compiler_core/output/elf/writer/OgElfVariableLocations.h"
#include "compiler_core/output/generator/OgAsmLabel.h"
#include "compiler_core/output/generator/OgModuleLabels.h"
#include "compiler_core/output/generator/OgSegmentPart.h"
#include "compiler_core/output/generator/OgVariableLocationHistory.h"
#include "compiler_core/output/setup/OgSettingsConcrete.h"
#include "compiler_core/output/statementinfo/OgStatementInfo.h"
#include "compiler_core/parser/tqf_specific/debug/DiBlock.h"
#include "compiler_core/parser/tqf_specific/debug/DiStep.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "compiler_core/util/FatalGeneralError.h"

namespace og_elf_debug_functions {

// Copies of a function-begin statement begin the copied function.
bool BeginsFunction(const DiStatement& statement) {
  return dynamic_cast<const DiFuncBeginStatement*>(statement.Prototype()) != nullptr;
}

const DiBlock* FunctionBlockOf(const DiStatement& statement) {
  if (DiBlock* block = statement.Block()) return block;
  const auto* begin = dynamic_cast<const DiFuncBeginStatement*>(statement.Prototype());
  return begin ? begin->FunctionBlock() : nullptr;
}

// Where an inlined call is: its own range, or, for a call the source does not spell (a
// constructor's), the statement that makes it.
DiSourcePosition CallPosition(const DiStatement& call) {
  if (call.RangeCount() != 0 && !call.Range(0).Start().IsNone()) return call.Range(0).Start();
  const DiStatement* holder = call.InlinedCallPoint()->Statement();
  return holder ? holder->SourceRange().Start() : DiSourcePosition();
}

}  // namespace og_elf_debug_functions

const DiFunctionBlock* OgElfFunctionOf(const DiBlock& block) {
  const DiBlock* outermost = &block;
  while (const DiInnerBlock* inner = outermost->AsInnerBlock()) outermost = inner->Parent();
  return outermost->AsFunctionBlock();
}

// Among the parameters or the variables of the function's own block.
const PaSymbol* OgElfThisParameter(const DiFunctionBlock& function) {
  for (const std::vector<PaSymbol*>* list : {&function.Parameters(), &function.Symbols()})
    for (const PaSymbol* symbol : *list)
      if (symbol->IsThisParameter()) return symbol;
  return nullptr;
}

void OgElfModuleDebug::RecordAddress(const PaSymbol& symbol, const KbLabel& address) {
  addresses_.emplace(&symbol, address);
}

void OgElfModuleDebug::BeginPart(uint32_t segment, uint32_t size, const OgAsmLabelConcrete* function) {
  partSizes_[segment] = size;
  partFunction_ = function;
}

void OgElfModuleDebug::Statement(const DiStep& step, int32_t group, const KbLabel& at) {
  const DiSourceStep* source = step.AsSourceStep();
  // Generated code carries continuations of the front end's statements: the block and the
  // function a statement begins are the continued statement's.
  const DiStatement* statement = source && source->AsStatement() ? ResolveStatementContinuation(source->AsStatement()) : nullptr;
  if (!statement) return;
  const uint32_t segment = at.Number();
  const DiBlock* block = og_elf_debug_functions::FunctionBlockOf(*statement);
  if (block && statement->InlineInstance() == 0 && og_elf_debug_functions::BeginsFunction(*statement)) {
    const DiFunctionBlock* function = block->AsFunctionBlock();
    const PaSymbol* symbol = function ? function->FunctionSymbol() : nullptr;
    if (function) inlined_.BeginFunction(*function);
    if (symbol && partFunction_ && labels_.FindLabel(*symbol) == partFunction_)
      functions_.emplace(OgElfBlockKey{block, 0}, at);
  }
  const uint32_t instance = inlined_.Number(segment, statement->InlineInstance());
  if (block && statement->InlinedCallPoint()) {
    inlined_.Call(inlined_.Number(segment, InlinedCallInstanceNumber(statement)), {block, instance},
                  og_elf_debug_functions::CallPosition(*statement));
  }
  if (!block) return;
  OgElfStatementList& list = statements_[{segment, group}];
  if (list.records.empty()) {
    list.segment = segment;
    list.partSize = partSizes_[segment];
  }
  list.records.push_back({{block, instance}, at.Offset()});
}

void OgElfModuleDebug::StatementInfo(const OgStatementInfo& information) {
  if (information.StepCount() < 2) return;
  const KbLabel at = output_.Position();
  OgElfDebugUnits::SectionEntry* section = units_.EntryOf(at.Number());
  if (!section) return;
  units_.SectionUnit(*section, true);
  output_.DoStatementInfo(information);
  if (!settings_.vendorLineInformation) return;
  // The vendor line section refers to the entries of what the calls name.
  for (const OgStatementInfo::Entry& item : information.Entries()) {
    const OgStatementInfo::Step& step = item.step;
    switch (step.Kind()) {
      case OgStatementInfo::Step::DirectCall:
      case OgStatementInfo::Step::InlinedCall:
      case OgStatementInfo::Step::VirtualCall:
        if (const PaSymbol* callee = step.Callee())
          if (PaType* scope = callee->ScopeClassType()) MemberDeclaration(*scope->AsStructure(), *callee);
        break;
      case OgStatementInfo::Step::IndirectCall:
      case OgStatementInfo::Step::PmfCall:
        if (PaType* type = step.CalleeType()) types_.EntryFor(type, nullptr);
        break;
      default: break;
    }
  }
}

void OgElfModuleDebug::NoteCallFrameInfo(const OgCallFrameInfo& information) {
  if (registers_) return;
  const OgCallFrameInfo::Common& common = *information.GetCommon();
  registers_.emplace(common.Names(), common.TargetResources());
}

// The settings name the registers without their DWARF numbers: a variable placed before the
// first call frame information must not fix the module's translator to them.
const ElfResourceIndexTranslator& OgElfModuleDebug::Registers() {
  if (registers_) return *registers_;
  if (!settingsRegisters_) {
    if (!settings_.CallFrameNames()) FatalGeneralError("OgElfModule - no call frame names for register locations");
    settingsRegisters_.emplace(settings_.CallFrameNames(), nullptr);
  }
  return *settingsRegisters_;
}

OgElfLocationListContext OgElfModuleDebug::ListContext() {
  return {Registers(), output_, settings_.ElfHeader()->a, dw::kBlock2, false};
}

bool OgElfModuleDebug::IsDescribed(const PaSymbol& symbol) {
  if (!symbol.AsVariableSymbol()) return false;
  return symbol.AsDataSymbol()->IsParameter() || symbol.IsThisParameter() || !symbol.IsDebugExcluded();
}

KbLabel OgElfModuleDebug::AddressOfLabel(const PaSymbol& symbol) const {
  const OgAsmLabelConcrete* label = labels_.FindLabel(symbol);
  const OgModuleLabels::Def* definition = label ? labels_.FindDefinition(*label) : nullptr;
  if (!definition || !definition->part) return {};
  return KbLabel(KbLabel::kLocal, definition->part->Id(), definition->offset);
}

// A block is needed for what it declares; a function's own block, and so an inlined instance,
// always is. An instance goes under the nearest entry around its call.
void OgElfModuleDebug::MarkNeededBlocks(const OgElfBlockRanges& ranges) {
  for (const auto& [key, stretches] : ranges.All()) {
    const DiBlock& block = *key.block;
    bool needed = block.AsFunctionBlock() || !block.Types().empty();
    for (const PaSymbol* symbol : block.Symbols()) needed = needed || IsDescribed(*symbol);
    if (!needed) continue;
    for (std::optional<OgElfBlockKey> at = key; at; at = OgElfBlockRanges::ParentInInstance(*at)) {
      const std::optional<OgElfBlockKey> parent = OgElfBlockRanges::ParentInInstance(*at);
      needed_[*at];
      if (parent && !needed_[*parent].insert(*at).second) break;
    }
  }
  for (const auto& [key, inner] : needed_) {
    const DiFunctionBlock* function = key.instance != 0 ? key.block->AsFunctionBlock() : nullptr;
    if (!function || !function->FunctionSymbol()) continue;
    const auto hasEntry = [this](const OgElfBlockKey& block) { return needed_.count(block) != 0; };
    if (const std::optional<OgElfBlockKey> holder = inlined_.Holder(key, hasEntry)) inlinedCalls_[*holder].insert(key);
  }
}

std::vector<OgElfBlockKey> OgElfModuleDebug::Children(const OgElfBlockKey& key) const {
  std::vector<OgElfBlockKey> children;
  for (const auto* map : {&needed_, &inlinedCalls_})
    if (const auto found = map->find(key); found != map->end())
      children.insert(children.end(), found->second.begin(), found->second.end());
  return children;
}

// Types are registered before any entry of the function opens its children, so that none is
// written among them.
void OgElfModuleDebug::PrepareFunction(const DiFunctionBlock& function) {
  std::vector<OgElfBlockKey> pending{{&function, 0}};
  while (!pending.empty()) {
    const OgElfBlockKey key = pending.back();
    pending.pop_back();
    PrepareBlock(*key.block);
    const std::vector<OgElfBlockKey> children = Children(key);
    pending.insert(pending.end(), children.rbegin(), children.rend());
  }
}

void OgElfModuleDebug::PrepareBlock(const DiBlock& block) {
  if (const DiFunctionBlock* function = block.AsFunctionBlock()) {
    const PaSymbol& symbol = *function->FunctionSymbol();
    if (PaType* scope = symbol.ScopeClassType()) MemberFunctionDeclaration(*scope->AsStructure(), symbol);
    for (const PaSymbol* parameter : function->Parameters()) types_.EntryFor(parameter->Type(), nullptr);
  }
  for (const PaSymbol* symbol : block.Symbols())
    if (IsDescribed(*symbol)) types_.EntryFor(symbol->Type(), nullptr);
  for (PaType* type : block.Types()) types_.EntryFor(type, nullptr);
}

void OgElfModuleDebug::Describe(ElfDebugInfoWriter::Entry& entry, Unit& unit, const PaSymbol& symbol) {
  entry.AddString(dw::kAtName, symbol.Name());
  unit.AddDeclPosition(entry, symbol.Position().Start());
  const PaDataSymbol* data = symbol.AsDataSymbol();
  if (!data || !data->HasBlockStorage()) entry.AddData1(dw::kAtExternal, symbol.HasExternalLinkage() ? 1 : 0);
  if (symbol.AsFunctionSymbol()) {
    // The front end's marks of a member the class declared itself, of one the run time calls
    // back as a virtual function is, and of one declared for the compiler's own calls.
    if (symbol.HasRoutineMarkE()) entry.AddData1(dw::kAtArtificial, 1);
    if (symbol.IsVirtualCandidate()) entry.AddData1(dw::kAtVirtuality, 1);
    if (symbol.HasRoutineMarkF()) entry.AddData1(dw::kAtExplicit, 1);
    PaType* result = symbol.Type()->ReturnType();
    if (result && !result->AsVoid()) entry.AddReference(dw::kAtType, types_.EntryFor(result, nullptr));
    return;
  }
  if (symbol.IsArtificial()) entry.AddData1(dw::kAtArtificial, 1);
  entry.AddReference(dw::kAtType, types_.EntryFor(symbol.Type(), nullptr));
}

void OgElfModuleDebug::DescribeFunction(ElfDebugInfoWriter::Entry& entry, Unit& unit, const PaSymbol& function,
                                        PaStructureType* scope) {
  if (scope)
    entry.AddReference(dw::kAtSpecification, MemberDeclaration(*scope, function));
  else
    Describe(entry, unit, function);
}

// The block tree is walked with a stack of open entries: a block's children end when the
// blocks under it are written.
void OgElfModuleDebug::WriteFunction(const DiFunctionBlock& function, const KbLabel& registered,
                                     const OgElfBlockRanges& ranges, const std::vector<OgElfCallFrameRow>& rows) {
  const PaSymbol& symbol = *function.FunctionSymbol();
  PaType* scope = symbol.ScopeClassType();
  PaStructureType* klass = scope ? scope->AsStructure() : nullptr;
  const auto recorded = addresses_.find(&symbol);
  const KbLabel start = recorded != addresses_.end() ? recorded->second : registered;
  OgElfDebugUnits::SectionEntry* section = units_.EntryOf(start.Number());
  if (!section) return;
  Unit& unit = units_.SectionUnit(*section, true);
  units_.SwitchNamespace(unit, symbol.Namespace());
  // Lists count from the unit's base address: the start of the section's first part, which
  // is another part than the function's when several functions share the section.
  const uint32_t base = section->low.Number();

  struct Open {
    OgElfBlockKey key;
    bool written = false;
  };
  std::vector<Open> stack{{{&function, 0}}};
  while (!stack.empty()) {
    if (stack.back().written) {
      // An inlined instance's types belong to its abstract instance.
      if (stack.back().key.instance == 0) types_.FlushScope(stack.back().key.block, this);
      unit.EndChildren();
      stack.pop_back();
      continue;
    }
    stack.back().written = true;
    const OgElfBlockKey key = stack.back().key;
    const bool own = key.block == &function && key.instance == 0;
    const DiFunctionBlock* called = key.instance != 0 ? key.block->AsFunctionBlock() : nullptr;
    std::vector<OgElfCodeRange> code = *ranges.RangesOf(key);
    OgElfOrderRanges(code, start.Number());
    const uint32_t tag = own ? dw::kTagSubprogram : called ? dw::kTagInlinedSubroutine : dw::kTagLexicalBlock;
    ElfDebugInfoWriter::Entry entry(unit.NewEntryReference(), tag, true);
    entry.AddSibling();
    if (own) {
      DescribeFunction(entry, unit, symbol, klass);
      if (!rows.empty())
        OgElfAddFrameBase(entry, unit.LocationListSection(), base, code, rows, ListContext());
    } else if (called) {
      entry.AddReference(dw::kAtAbstractOrigin, AbstractEntry(*called));
      unit.AddCallPosition(entry, inlined_.CallPosition(key.instance));
    }
    OgElfAddCodeRanges(entry, unit, code, base, own ? &start : nullptr, output_, settings_.ElfHeader()->a);
    unit.Insert(entry, own ? symbol.PublicNameText() : "");
    BlockVariables(unit, key, base, code, klass);
    for (PaType* type : key.block->Types()) types_.EnsureEmitted(type, this);
    const std::vector<OgElfBlockKey> children = Children(key);
    for (auto child = children.rbegin(); child != children.rend(); ++child)
      if (ranges.RangesOf(*child)) stack.push_back({*child});
  }
}

void OgElfModuleDebug::BlockVariables(Unit& unit, const OgElfBlockKey& key, uint32_t startSegment,
                                      const std::vector<OgElfCodeRange>& code, PaStructureType* scope) {
  const DiFunctionBlock* inlined = key.instance != 0 ? OgElfFunctionOf(*key.block) : nullptr;
  if (const DiFunctionBlock* function = key.block->AsFunctionBlock()) {
    if (const PaSymbol* self = OgElfThisParameter(*function))
      VariableEntry(unit, *self, dw::kTagParameter, startSegment, code, scope, inlined);
    for (const PaSymbol* parameter : function->Parameters())
      if (!parameter->IsThisParameter())
        VariableEntry(unit, *parameter, dw::kTagParameter, startSegment, code, scope, inlined);
  }
  for (const PaSymbol* variable : key.block->Symbols())
    if (!variable->IsThisParameter())
      VariableEntry(unit, *variable, dw::kTagVariable, startSegment, code, scope, inlined);
}

// An inlined instance's variable is described by its abstract entry; its places are those
// inside the instance's code, as the other copies of the function have the same variable.
void OgElfModuleDebug::VariableEntry(Unit& unit, const PaSymbol& symbol, uint32_t tag, uint32_t startSegment,
                                     const std::vector<OgElfCodeRange>& blockRanges, PaStructureType* scope,
                                     const DiFunctionBlock* inlined) {
  if (!IsDescribed(symbol)) return;
  if (symbol.AsDataSymbol()->HasStaticStorage()) {
    StaticEntry(unit, symbol, AddressOfLabel(symbol), symbol.HasExternalLinkage(), "");
    return;
  }
  ElfDebugInfoWriter::Entry entry(unit.NewEntryReference(), tag, false);
  const bool declared = symbol.IsThisParameter() || (symbol.AsDataSymbol()->IsParameter() && !symbol.IsArtificial());
  if (inlined)
    entry.AddReference(dw::kAtAbstractOrigin, AbstractVariable(*inlined, symbol));
  else if (scope && declared)
    entry.AddReference(dw::kAtSpecification, MemberDeclaration(*scope, symbol));
  else
    Describe(entry, unit, symbol);
  std::vector<const OgElfCodeArea*> areas;
  if (history_) {
    const OgVariableLocationHistory::Map& all = history_->All();
    for (auto at = all.lower_bound({&symbol, 0, 0}); at != all.end() && at->first.variable == &symbol; ++at)
      areas.push_back(&at->second);
  }
  // A reference is described by the pointer it is held as, whatever the size of what it refers to.
  const PaType* type = symbol.Type();
  const uint32_t byteSize = type && !type->IsReference() ? static_cast<uint32_t>(type->Size()) : 0;
  if (!areas.empty())
    OgElfAddVariableLocation(entry, unit, startSegment, areas, blockRanges, ListContext(), byteSize,
                             inlined != nullptr);
  unit.Insert(entry);
}
