// The module builder: queues, blocks made once, and the flush into the optimizer's input.
#include "compiler_core/optimizer/builder/GoModuleBuilder.h"

#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/optimizer/builder/GoBuilder.h"
#include "compiler_core/parser/tqf_specific/debug/DiDebugStuff.h"
#include "compiler_core/parser/tqf_specific/debug/DiStep.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"

#include <algorithm>

namespace {

bool NoErrors() { return MsConsole::Instance().ErrorCount() == 0; }

// Declared earlier first; equal positions keep their queue order (the sort is stable).
template <class Entry>
void SortByPosition(std::vector<Entry>& entries) {
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    return Less(a.symbol->Position().Start(), b.symbol->Position().Start());
  });
}

}  // namespace

GoModuleBuilder::GoModuleBuilder(GoInput& input, DiDebugStuff& debug, const GoModuleInfo& info)
    : debug_(debug), input_(input) {
  input_.SetModuleInfo(info);
}

GoModuleBuilder::~GoModuleBuilder() = default;

void GoModuleBuilder::AnnounceTypedef(PaType* type) {
  if (NoErrors()) debug_.Typedef(type);
}

void GoModuleBuilder::AnnounceMacroDefinition(const std::string& name, const std::string& parameters,
                                              const std::string& body, const DiSourceRange& range) {
  if (NoErrors()) debug_.DefineMacro(name, parameters, body, range);
}

void GoModuleBuilder::AnnounceMacroUndefinition(const std::string& name, const DiSourceRange& range) {
  if (NoErrors()) debug_.UndefineMacro(name, range);
}

void GoModuleBuilder::QueueDataObject(PaSymbol* symbol, uint32_t word, const std::vector<PaSymbol*>& references) {
  dataObjects_.push_back({symbol, word, references});
}

void GoModuleBuilder::QueueFunction(GoBuilder& builder, uint32_t word, const std::vector<PaSymbol*>& references,
                                    uint8_t companion, const std::set<uint32_t>& markedResults) {
  GoFunctionEntry arguments;
  arguments.parameters = builder.Parameters();
  arguments.word = word;
  arguments.references = references;
  arguments.forwardingCall = builder.HasForwardingCall() ? 1 : 0;
  arguments.flag2 = companion;
  arguments.markedResults = markedResults;
  functions_.push_back({builder.FunctionSymbol(), builder.ReleaseFunction(), builder.Entry(), std::move(arguments)});
}

void GoModuleBuilder::QueueFunction(std::unique_ptr<GoBuilder> builder, uint32_t word,
                                    const std::vector<PaSymbol*>& references, uint8_t companion,
                                    const std::set<uint32_t>& markedResults) {
  QueueFunction(*builder, word, references, companion, markedResults);
  builders_.push_back(std::move(builder));
}

DiFunctionBlock* GoModuleBuilder::FunctionBlockFor(const DiSourceRange& range, PaSymbol* key) {
  DiBlock*& block = blocks_[key];
  if (!block) block = debug_.AdoptBlock(new DiFunctionBlock(new DiBlockStatement(range), 0, key, &debug_.BlockMaps(), 0));
  return block->AsFunctionBlock();
}

DiInnerBlock* GoModuleBuilder::InnerBlockFor(const DiSourceRange& range, uint32_t scopeNumber, DiBlock* parent,
                                             const void* key) {
  DiBlock*& block = blocks_[key];
  if (!block) block = debug_.AdoptBlock(new DiInnerBlock(new DiBlockStatement(range), scopeNumber, parent));
  return block->AsInnerBlock();
}

void GoModuleBuilder::Flush() {
  if (NoErrors()) {
    SortByPosition(dataObjects_);
    SortByPosition(functions_);
    for (const DataObject& object : dataObjects_) input_.AddDataObject(object.symbol, object.word, object.references);
    for (Function& function : functions_)
      input_.AddFunction(function.symbol, std::move(function.function), function.entry, function.arguments);
  }
  dataObjects_.clear();
  functions_.clear();
  input_.Run();
}
