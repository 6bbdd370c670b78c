// The IR text of what a builder list holds, for tests; the printed roots then belong to the
// printed list and the builder list is left empty.
#pragma once

#include "compiler_core/optimizer/builder/GoBuildValues.h"
#include "compiler_core/optimizer/ir/GoCvmList.h"
#include "tools/goir/GoIrText.h"

#include <string>

inline std::string ListText(GoBuildList& list, const GoIrUniverse& universe) {
  GoCvmList roots;
  for (GoRootCvm* root = list.roots.Head(); root;) {
    GoRootCvm* next = root->Next() == root ? nullptr : root->Next();
    root->Unlink();
    roots.Splice(root);
    root = next;
  }
  list.roots = GoRootChain();
  return GoIrPrint(roots, universe);
}
