// Writing a converted module: data objects with their references, routines with their IR.
#include "tools/goir/GoIrModuleDump.h"

#include "compiler_core/parser/tqf_specific/debug/DiBlock.h"
#include "compiler_core/parser/tqf_specific/debug/DiStep.h"
#include "compiler_core/optimizer/function/GoFunctionImpl.h"
#include "compiler_core/optimizer/ir/GoBlock.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"
#include "tools/goir/GoIrInitializerText.h"
#include "tools/goir/GoIrSession.h"
#include "tools/goir/GoIrSizeCheck.h"
#include "tools/goir/GoIrText.h"

namespace {

// Collects the data objects and functions of a module in the phase driver's program object and,
// when the options ask for a dump, prints each one as it arrives. Both Add methods store first and
// print second, so a later Run finds the program in driver_ whether or not text was written. Run
// hands that driver to a GoIrSession, so it has to come after the additions.
std::string SymbolName(const PaSymbol* symbol) { return symbol ? symbol->UniqueName() : "_"; }

}  // namespace

std::string GoIrFunctionText(const GoFunction& function) {
  // The root list wins when it is not empty; a function without one is printed from its blocks
  // instead.
  if (const GoRootCvm* first = function.RootList().First()) return GoIrPrintChain(first, GoIrCompilationNamer());
  return GoIrPrintBlocks(function.Blocks().First(), GoIrCompilationNamer());
}

void GoIrModuleDump::AddDataObject(PaSymbol* symbol, uint32_t word, const std::vector<PaSymbol*>& references) {
  program_.AddDataObject(symbol, word, references);
  if (!options_.DumpsModule()) return;
  out_ << "data " << SymbolName(symbol);
  if (!references.empty()) {
    out_ << " refs";
    for (const PaSymbol* reference : references) out_ << ' ' << SymbolName(reference);
  }
  out_ << '\n';
  GoIrWriteInitializer(out_, symbol);
}

void GoIrModuleDump::AddFunction(std::unique_ptr<GoFunction> function, const std::vector<PaSymbol*>& references) {
  // Ownership passes to the program object in the next statement; the raw pointer is kept because
  // the printing below still needs the function.
  auto* impl = static_cast<GoFunctionImpl*>(function.release());
  program_.AddFunction(std::unique_ptr<GoFunctionImpl>(impl), references);
  // A pass list silences functions here, while data objects are still printed because
  // AddDataObject tests DumpsModule() alone.
  if (!options_.DumpsModule() || !options_.passes.empty()) return;
  out_ << "function " << SymbolName(impl->Symbol());
  if (!references.empty()) {
    out_ << " refs";
    for (const PaSymbol* reference : references) out_ << ' ' << SymbolName(reference);
  }
  // The header range opens the function's line table, the full range is its debug block's.
  const GoEnterCvm* entry = impl->RootList().First()->AsEnter();
  // Relies on the first root being an enter statement whose sync step is a function-begin
  // statement.
  const auto* begin = static_cast<const DiFuncBeginStatement*>(entry->EntrySync()->Step());
  out_ << " header " << begin->Range(0);
  if (const DiFunctionBlock* block = begin->FunctionBlock()) out_ << " full " << block->OpeningStatement()->Range(0);
  out_ << '\n';
  for (const GoVar::Common* variable : impl->VarTab().ByCreation())
    out_ << "var v" << variable->Serial() << ' ' << (variable->IsTemporary() ? "temp" : SymbolName(variable->Symbol()))
         << '\n';
  out_ << GoIrFunctionText(*impl);
  for (const std::string& finding : GoIrSizeCheck(entry)) out_ << "size check: " << finding << '\n';
}

void GoIrModuleDump::Run(BeBackend*, const std::vector<PaSymbol*>&) { GoIrSession(out_, options_, driver_).Run(); }
