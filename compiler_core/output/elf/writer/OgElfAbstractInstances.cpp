// The abstract instances of inlined functions: one subprogram entry per function, in the unit
// of the function, with the blocks and variables that its inlined instances refer to. The
// instances are written first and refer to these entries before they exist.
#include "compiler_core/output/elf/writer/OgElfModuleDebug.h"

#include "compiler_core/output/elf/writer/OgElfDebugCodes.h"
#include "compiler_core/parser/tqf_specific/debug/DiBlock.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

OgElfModuleDebug::EntryRef OgElfModuleDebug::AbstractEntry(const DiFunctionBlock& function) {
  for (const auto& [known, entry] : abstractFunctions_)
    if (known == &function) return entry;
  return abstractFunctions_.emplace_back(&function, units_.FunctionUnit(function).NewEntryReference()).second;
}

OgElfModuleDebug::EntryRef OgElfModuleDebug::AbstractVariable(const DiFunctionBlock& function, const PaSymbol& symbol) {
  const auto [at, fresh] = abstractVariables_.try_emplace(&symbol, nullptr);
  if (fresh) at->second = units_.FunctionUnit(function).NewEntryReference();
  return at->second;
}

// Every block that an instance of a function needs is a block of the abstract instance, with
// the blocks around it. Types are registered before any abstract entry opens its children.
void OgElfModuleDebug::WriteAbstractInstances() {
  std::map<OgElfBlockKey, std::set<OgElfBlockKey, OgElfBlockKeyLess>, OgElfBlockKeyLess> blocks;
  for (const auto& [key, inner] : needed_) {
    const DiFunctionBlock* function = key.instance != 0 ? OgElfFunctionOf(*key.block) : nullptr;
    if (!function) continue;
    std::set<OgElfBlockKey, OgElfBlockKeyLess>& collected = blocks[{function, 0}];
    for (std::optional<OgElfBlockKey> at = OgElfBlockKey{key.block, 0}; at && collected.insert(*at).second;
         at = OgElfBlockRanges::ParentInInstance(*at)) {}
  }
  for (const auto& [function, entry] : abstractFunctions_)
    for (const OgElfBlockKey& key : blocks[{function, 0}]) PrepareBlock(*key.block);
  for (const auto& [function, entry] : abstractFunctions_) WriteAbstractInstance(*function, blocks[{function, 0}]);
}

void OgElfModuleDebug::WriteAbstractInstance(const DiFunctionBlock& function,
                                             const std::set<OgElfBlockKey, OgElfBlockKeyLess>& blocks) {
  Unit& unit = units_.FunctionUnit(function);
  const PaSymbol& symbol = *function.FunctionSymbol();
  PaType* scope = symbol.ScopeClassType();
  PaStructureType* klass = scope ? scope->AsStructure() : nullptr;
  std::map<OgElfBlockKey, std::vector<OgElfBlockKey>, OgElfBlockKeyLess> under;
  for (const OgElfBlockKey& key : blocks)
    if (const std::optional<OgElfBlockKey> parent = OgElfBlockRanges::ParentInInstance(key))
      under[*parent].push_back(key);
  // A parameter may also be listed among the block's variables: it gets one entry.
  std::set<const PaSymbol*, PaSymbolLess> written;
  const auto writeVariable = [&](const PaSymbol& variable) {
    if (!IsDescribed(variable) || !written.insert(&variable).second) return;
    const bool parameter = variable.IsThisParameter() || variable.AsDataSymbol()->IsParameter();
    ElfDebugInfoWriter::Entry entry(AbstractVariable(function, variable),
                                    parameter ? dw::kTagParameter : dw::kTagVariable, false);
    if (klass && (variable.IsThisParameter() || (parameter && !variable.IsArtificial())))
      entry.AddReference(dw::kAtSpecification, MemberDeclaration(*klass, variable));
    else
      Describe(entry, unit, variable);
    unit.Insert(entry);
  };

  struct Open {
    const DiBlock* block;
    bool written = false;
  };
  std::vector<Open> stack{{&function}};
  while (!stack.empty()) {
    if (stack.back().written) {
      types_.FlushScope(stack.back().block, this);
      unit.EndChildren();
      stack.pop_back();
      continue;
    }
    stack.back().written = true;
    const DiBlock& block = *stack.back().block;
    const bool own = &block == &function;
    ElfDebugInfoWriter::Entry entry(own ? AbstractEntry(function) : unit.NewEntryReference(),
                                    own ? dw::kTagSubprogram : dw::kTagLexicalBlock, true);
    entry.AddSibling();
    if (own) {
      DescribeFunction(entry, unit, symbol, klass);
      entry.AddData1(dw::kAtInline,
                     symbol.HasExpandedFunctionFace() ? dw::kInlineDeclaredNotInlined : dw::kInlineNotInlined);
    }
    unit.Insert(entry);
    if (own)
      for (const PaSymbol* parameter : function.Parameters()) writeVariable(*parameter);
    for (const PaSymbol* variable : block.Symbols()) writeVariable(*variable);
    const auto inner = under.find({&block, 0});
    if (inner == under.end()) continue;
    for (auto child = inner->second.rbegin(); child != inner->second.rend(); ++child) stack.push_back({child->block});
  }
}
