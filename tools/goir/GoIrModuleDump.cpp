// Writing a converted module: data objects with their references, routines with their IR.
#include "tools/goir/GoIrModuleDump.h"

#include "compiler_core/optimizer/debug/DiBlock.h"
#include "compiler_core/optimizer/debug/DiStep.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/ir/GoVarTab.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "tools/goir/GoIrInitializerText.h"
#include "tools/goir/GoIrSizeCheck.h"
#include "tools/goir/GoIrText.h"

namespace {

std::string SymbolName(const PaSymbol* symbol) { return symbol ? symbol->UniqueName() : "_"; }

}  // namespace

void GoIrModuleDump::AddDataObject(PaSymbol* symbol, uint32_t, const std::vector<PaSymbol*>& references) {
  out_ << "data " << SymbolName(symbol);
  if (!references.empty()) {
    out_ << " refs";
    for (const PaSymbol* reference : references) out_ << ' ' << SymbolName(reference);
  }
  out_ << '\n';
  GoIrWriteInitializer(out_, symbol);
}

void GoIrModuleDump::AddFunction(PaSymbol* routine, std::unique_ptr<GoFunction> function, GoEnterCvm* entry,
                                 const GoFunctionEntry& arguments) {
  out_ << "function " << SymbolName(routine);
  if (!arguments.references.empty()) {
    out_ << " refs";
    for (const PaSymbol* reference : arguments.references) out_ << ' ' << SymbolName(reference);
  }
  // The header range opens the function's line table, the full range is its debug block's.
  const auto* begin = static_cast<const DiFuncBeginStatement*>(entry->EntrySync()->Step());
  out_ << " header " << begin->Range(0);
  if (const DiFunctionBlock* block = begin->FunctionBlock()) out_ << " full " << block->OpeningStatement()->Range(0);
  out_ << '\n';
  for (const GoVar::Common* variable : function->VarTab().ByCreation())
    out_ << "var v" << variable->Serial() << ' ' << (variable->IsTemporary() ? "temp" : SymbolName(variable->Symbol()))
         << '\n';
  const GoIrTypeNamer namer = [](const PaType* type) { return const_cast<PaType*>(type)->Text(); };
  out_ << GoIrPrintChain(entry, namer);
  for (const std::string& finding : GoIrSizeCheck(entry)) out_ << "size check: " << finding << '\n';
}
