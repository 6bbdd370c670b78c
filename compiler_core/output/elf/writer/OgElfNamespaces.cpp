// Namespace order and namespace entries. Chains are walked in loops: nesting depth is the
// source's to choose.
#include "compiler_core/output/elf/writer/OgElfNamespaces.h"

#include <vector>

namespace {

constexpr uint32_t kTagNamespace = 0x39, kAtName = 0x03;

// The namespace and those enclosing it, outermost first.
std::vector<PaNamespace> Chain(PaNamespace space) {
  std::vector<PaNamespace> chain;
  for (; space.entry; space = space.Parent()) chain.push_back(space);
  return {chain.rbegin(), chain.rend()};
}

bool Same(PaNamespace a, PaNamespace b) { return !OgElfNamespaceLess()(a, b) && !OgElfNamespaceLess()(b, a); }

}  // namespace

bool OgElfNamespaceLess::operator()(PaNamespace a, PaNamespace b) const {
  while (true) {
    if (!a.entry || !b.entry) return !a.entry && b.entry;
    const std::string aName = a.Name(), bName = b.Name();
    if (aName != bName) return aName < bName;
    if (!a.HasParent() || !b.HasParent()) return !a.HasParent() && b.HasParent();
    a = a.Parent();
    b = b.Parent();
  }
}

void OgElfSwitchNamespace(ElfDebugInfoWriter::CompilationUnit& unit, PaNamespace from, PaNamespace to) {
  const std::vector<PaNamespace> left = Chain(from), entered = Chain(to);
  size_t common = 0;
  while (common < left.size() && common < entered.size() && Same(left[common], entered[common])) ++common;
  for (size_t i = common; i < left.size(); ++i) unit.EndChildren();
  for (size_t i = common; i < entered.size(); ++i) {
    ElfDebugInfoWriter::Entry entry(unit.NewEntryReference(), kTagNamespace, true);
    if (!entered[i].IsUnnamed()) entry.AddString(kAtName, entered[i].Name());
    unit.Insert(entry);
  }
}
