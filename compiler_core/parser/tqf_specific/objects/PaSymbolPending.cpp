// The answers of symbols that the variable, routine, naming, declaration-text and pragma
// modules of the adapter give. Until those modules exist, each stops naming the operation.
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbolTQF.h"

namespace {

[[noreturn]] void pending(const char* operation) { not_built_yet(operation); }

}  // namespace

bool IsOutsideMarkedClass(const PaSymbol*) { pending("IsOutsideMarkedClass"); }

bool PaSymbol::HasExternalLinkage() const { pending("PaSymbol::HasExternalLinkage"); }
bool PaSymbol::HasInternalLinkage() const { pending("PaSymbol::HasInternalLinkage"); }
bool PaSymbol::IsDefinedHere() const { pending("PaSymbol::IsDefinedHere"); }
bool PaSymbol::IsLocalStatic() const { pending("PaSymbol::IsLocalStatic"); }
std::string PaSymbol::DisplayName() const { pending("PaSymbol::DisplayName"); }
bool PaFunctionSymbol::IsBuiltin() const { pending("PaFunctionSymbol::IsBuiltin"); }
bool PaFunctionSymbol::IsSpecialRoutine() const { pending("PaFunctionSymbol::IsSpecialRoutine"); }
bool PaIsMultiUnitModule() { pending("PaIsMultiUnitModule"); }
