// The registry's canonicalisation pass: the whole function from its enter node; afterwards
// both statements and blocks count as changed.
#include "compiler_core/optimizer/function/GoCanonicalizePass.h"

#include "compiler_core/optimizer/canonical/GoCanonicalize.h"
#include "compiler_core/optimizer/function/GoFunctionImpl.h"

void GoInstallCanonicalizePass(GoPassRegistry& registry) {
  registry.Install(GoPassId::canonicalize, [](GoFunctionImpl& function, const GoPassArgs&) {
    GoCanonicalize(function).Function(function.RootList().First());
    return function.MarkChangedAll();
  });
}
