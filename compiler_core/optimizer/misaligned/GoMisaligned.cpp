/*
 * Walks the statement list once from its entry and links the statements gathered for each one in
 * just before it, so their temporaries are filled by the time it reads them. The list closes on
 * itself: the walk ends on coming round to a go_enter statement. One rewriter serves the whole
 * walk, so its record of altered accesses covers the entire function.
 */
#include "compiler_core/optimizer/misaligned/GoMisaligned.h"

#include "compiler_core/optimizer/entry/GoTargetSettingsImpl.h"
#include "compiler_core/optimizer/function/GoFunctionImpl.h"
#include "compiler_core/optimizer/ir/GoFailures.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/makers/GoSimpleMaker.h"
#include "compiler_core/optimizer/misaligned/GoMisalignedRewrite.h"
#include "compiler_core/optimizer/misaligned/GoPendingRoots.h"

namespace {

// Program-wide flag 13: the target may miss alignments the types ask for.
constexpr int32_t kMisalignedAccesses = 13;

}  // namespace

bool GoMisaligned::RewriteMisaligned(GoRootCvm* entry) {
  if (!entry || entry->Kind() != go_enter) GoInternalError("GoMisaligned::RewriteMisaligned", "illegal CVM");
  GoTargetSettingsImpl& settings = function_.TargetSettings();
  if (!GoFlagTest(settings.Flags(), kMisalignedAccesses)) return false;
  GoMakerBase& maker = function_.SimpleMaker();
  GoMisalignedImpl rewriter(maker, settings, *function_.TargetControl());
  bool changed = false;
  GoRootCvm* statement = entry;
  do {
    GoPendingRoots pending(maker);
    rewriter.RewriteMisaligned0(statement, pending);
    changed |= pending.InsertBefore(statement);
    // Read before the removal, after which the statement may be gone. The statements just inserted
    // lie behind the walk and are not visited.
    GoRootCvm* next = statement->Next();
    changed |= GoPendingRoots::RemoveIfUseless(statement, maker);
    statement = next;
  } while (statement->Kind() != go_enter);
  return changed || rewriter.Changed();
}
