// The name handler of a module's debug information: every named entity the writers ask for
// gets a dense index 0, 1, 2, ... in the order of the first request, and one deferred call of
// the name visitor that describes it. A replay (Accept) makes exactly one call per index, in
// index order, so that every index a record refers to is described once. An entity that
// refers to another is made after it, so its index is the larger.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "compiler_core/output/dwarf/types/OgNameHandlerVisitor.h"
#include "compiler_core/parser/tqf_specific/objects/PaTemplateArgument.h"
#include "compiler_core/parser/tqf_specific/objects/PaTypeCompare.h"

class DiBlock;
class KbToTypeIndex;
class PaConstant;
class PaSymbol;
class PaType;
struct PaNamespace;
struct PaTemplateParameterList;

class OgNameHandler {
 public:
  // The parent of a top-level name.
  static constexpr std::uint32_t kNoParent = OgNameHandlerVisitor::kNone;

  // `types` numbers every type the handler names, so that the type is described too (needed
  // by the type and symbol indices). With flat names every name is a linkage name at the top
  // level; the prefix goes before the names of plain functions and variables.
  explicit OgNameHandler(const KbToTypeIndex* types = nullptr, bool flatNames = false, std::string prefix = {})
      : types_(types), flatNames_(flatNames), prefix_(std::move(prefix)) {}

  // The index of the text within the parent, made when new.
  std::uint32_t NameIndex(const std::string& text, std::uint32_t parent);
  // The same for a writer's second pass: the name must be known already, else the run stops.
  std::uint32_t ExistingNameIndex(const std::string& text, std::uint32_t parent) const;

  // The index of the type's tag name within the scope that declares it; none (kNoParent) for
  // an unnamed type.
  std::uint32_t TypeIndex(const PaType* type);
  std::uint32_t ScopeIndex(const PaType* type);
  // The index of a symbol, or of a name keyed to it.
  std::uint32_t SymbolIndex(const PaSymbol* symbol, const std::string& keyName);
  // The index of a block scope: a function's own block is the function; an inner block is an
  // entry of its own under the block around it.
  std::uint32_t BlockIndex(const DiBlock* block);
  // The index of a template's parameter list, made with the lists of its template template
  // parameters. A non-type parameter typed by another parameter takes the type of the constant
  // the instance was given for it.
  std::uint32_t ParameterListIndex(const PaTemplateParameterList& list, PaTemplateArgument arguments);

  std::uint32_t Count() const { return static_cast<std::uint32_t>(calls_.size()); }
  void Accept(OgNameHandlerVisitor& visitor) const;

 private:
  using Call = std::function<void(OgNameHandlerVisitor&)>;
  // Keys order by parent (unsigned) first, then by text.
  using NameKey = std::pair<std::uint32_t, std::string>;

  std::uint32_t NewEntry(Call call);
  std::uint32_t NamespaceIndex(const PaNamespace& space);
  // Where the outermost class of a chain is declared: a block, a namespace or the top level.
  std::uint32_t OuterScopeIndex(const PaType* type);
  std::uint32_t SymbolScopeIndex(const PaSymbol& symbol);
  std::uint32_t TypeNumber(const PaType* type) const;
  // A class template instance under the index of its name: its template's parameters and the
  // arguments it was made with.
  std::uint32_t ClassInstanceIndex(PaType* type, std::uint32_t name);
  OgNameHandlerTemplateArgs TemplateArgs(PaTemplateArgument argument);
  std::uint32_t TemplateIndex(const PaTemplateArgument& argument);
  OgNameHandlerTemplateArgs::Entry NonTypeArgument(const PaConstant& constant, std::uint32_t flag);

  const KbToTypeIndex* types_;
  bool flatNames_;
  std::string prefix_;
  std::map<NameKey, std::uint32_t> names_;
  // Functions named with their type, by symbol (in creation order) and scope index.
  using FunctionKey = std::pair<const PaSymbol*, std::uint32_t>;
  struct FunctionKeyLess {
    bool operator()(const FunctionKey& a, const FunctionKey& b) const;
  };
  std::map<FunctionKey, std::uint32_t, FunctionKeyLess> typedFunctions_;
  // Inner blocks by their block number, unique over the compilation.
  std::map<std::uint32_t, std::uint32_t> blocks_;
  std::map<const PaType*, std::uint32_t, PaTypeLess> classInstances_;
  // By the template they belong to; looked up only, never walked.
  std::map<const void*, std::uint32_t> parameterLists_;
  std::vector<Call> calls_;
};
