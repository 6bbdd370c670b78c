// Index requests, the deferred calls they record and their replay.
#include "compiler_core/output/generator/OgNameHandler.h"

#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/output/encoding/KbToIndex.h"
#include "compiler_core/parser/tqf_specific/debug/DiBlock.h"
#include "compiler_core/parser/tqf_specific/objects/PaBlockScopes.h"
#include "compiler_core/parser/tqf_specific/objects/PaClassMembers.h"
#include "compiler_core/parser/tqf_specific/objects/PaConstant.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"
#include "compiler_core/parser/tqf_specific/objects/PaTemplateArgument.h"
#include "compiler_core/parser/tqf_specific/objects/PaTemplateParameters.h"
#include "compiler_core/parser/tqf_specific/objects/PaTemplateSignature.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/util/scalar/SsValue.h"

#include <optional>

std::uint32_t OgNameHandler::NameIndex(const std::string& text, std::uint32_t parent) {
  NameKey key{parent, text};
  if (auto known = names_.find(key); known != names_.end()) return known->second;
  const std::uint32_t index = NewEntry([text, parent](OgNameHandlerVisitor& visitor) { visitor.Name(text, parent); });
  names_.emplace(std::move(key), index);
  return index;
}

std::uint32_t OgNameHandler::ExistingNameIndex(const std::string& text, std::uint32_t parent) const {
  auto known = names_.find(NameKey{parent, text});
  // A key the first pass never entered: the writers' passes disagree.
  if (known == names_.end()) MsConsole::Instance().InternalError("OgNameHandlerFind", "Unexpected key");
  return known->second;
}

void OgNameHandler::Accept(OgNameHandlerVisitor& visitor) const {
  for (const Call& call : calls_) call(visitor);
}

std::uint32_t OgNameHandler::NewEntry(Call call) {
  calls_.push_back(std::move(call));
  return static_cast<std::uint32_t>(calls_.size() - 1);
}

bool OgNameHandler::FunctionKeyLess::operator()(const FunctionKey& a, const FunctionKey& b) const {
  if (a.first != b.first) return PaSymbolLess()(a.first, b.first);
  return a.second < b.second;
}

std::uint32_t OgNameHandler::TypeNumber(const PaType* type) const {
  if (!types_) FatalGeneralError("OgNameHandler: a type index without a type numbering");
  return types_->TypeIndex(type);
}

// The namespace's own name under its parent's, outermost first.
std::uint32_t OgNameHandler::NamespaceIndex(const PaNamespace& space) {
  std::vector<PaNamespace> chain{space};
  while (chain.back().HasParent()) chain.push_back(chain.back().Parent());
  std::uint32_t index = kNoParent;
  for (auto at = chain.rbegin(); at != chain.rend(); ++at)
    index = NameIndex(at->IsUnnamed() ? "<unnamed namespace " + at->Name() + ">" : at->Name(), index);
  return index;
}

namespace {

PaType* NameHandlerTaggedType(PaType* type) {
  if (type->AsStructure()) return type;
  PaIntegerType* integer = type->AsInteger();
  return integer ? integer->AsEnum() : nullptr;
}

}  // namespace

// The class, block or namespace that declares the type, or the top level.
std::uint32_t OgNameHandler::ScopeIndex(const PaType* constType) {
  if (flatNames_) return kNoParent;
  PaType* type = const_cast<PaType*>(constType);
  if (PaStructureType* enclosing = type->EnclosingClass()) return TypeIndex(enclosing);
  return OuterScopeIndex(type);
}

std::uint32_t OgNameHandler::OuterScopeIndex(const PaType* constType) {
  PaType* type = const_cast<PaType*>(constType);
  if (const DiBlock* block = PaBlockScopes::Get(type)) return BlockIndex(block);
  const PaNamespace space = type->Namespace();
  return space.entry ? NamespaceIndex(space) : kNoParent;
}

std::uint32_t OgNameHandler::BlockIndex(const DiBlock* block) {
  // The inner blocks up to the function's own, innermost first.
  std::vector<const DiBlock*> inner;
  const DiBlock* at = block;
  for (; at && !at->AsFunctionBlock(); at = at->AsInnerBlock()->Parent()) inner.push_back(at);
  std::uint32_t index = at ? SymbolIndex(at->AsFunctionBlock()->FunctionSymbol(), "") : kNoParent;
  for (auto outward = inner.rbegin(); outward != inner.rend(); ++outward) {
    const std::uint32_t number = (*outward)->Number();
    if (auto known = blocks_.find(number); known != blocks_.end()) {
      index = known->second;
      continue;
    }
    const std::uint32_t parent = index;
    index = NewEntry([parent, number](OgNameHandlerVisitor& visitor) { visitor.Block(parent, number); });
    blocks_.emplace(number, index);
  }
  return index;
}

std::uint32_t OgNameHandler::TypeIndex(const PaType* constType) {
  PaType* type = NameHandlerTaggedType(const_cast<PaType*>(constType));
  if (!type) {
    MsConsole::Instance().InternalError("OgNameHandler", "TagName on strange type");
    return kNoParent;
  }
  // Classes nested in classes, innermost first: each name hangs under the next one's.
  std::vector<PaType*> chain{type};
  if (!flatNames_)
    while (PaStructureType* enclosing = chain.back()->EnclosingClass()) chain.push_back(enclosing);
  std::uint32_t index = flatNames_ ? kNoParent : OuterScopeIndex(chain.back());
  for (auto at = chain.rbegin(); at != chain.rend(); ++at) {
    const std::string name = (*at)->NameText();
    if (name.empty()) return kNoParent;
    // The name is entered before the type is numbered: numbering may ask for this index again.
    index = NameIndex(name, index);
    if (!flatNames_ && IsClassTemplateInstance(*at)) index = ClassInstanceIndex(*at, index);
    TypeNumber(*at);
  }
  return index;
}

std::uint32_t OgNameHandler::SymbolScopeIndex(const PaSymbol& symbol) {
  std::uint32_t scope = kNoParent;
  const PaFunctionSymbol* function = symbol.AsFunctionSymbol();
  if (const DiBlock* block = PaBlockScopes::ScopeOf(&symbol)) {
    // A name declared in a block needs no mark of its linkage: the block is its scope.
    scope = BlockIndex(block);
  } else {
    if (PaType* owner = symbol.ScopeClassType()) {
      scope = TypeIndex(owner);
    } else if (symbol.IsNamespaceMember()) {
      scope = function && function->IsBuiltin() ? kNoParent : NamespaceIndex(symbol.Namespace());
    }
    if (!symbol.HasExternalLinkage()) scope = NameIndex("<internal>", scope);
  }
  // An instance of a function template is named by its template's signature and parameters.
  if (function && function->IsTemplateInstance())
    FatalGeneralError("OgNameHandler::SymbolIndex: function template instances: not built yet");
  if (function && !function->IsBuiltin() && !function->IsSpecialRoutine() && !symbol.HasInternalLinkage()) {
    const FunctionKey key{&symbol, scope};
    if (auto known = typedFunctions_.find(key); known != typedFunctions_.end()) return known->second;
    const std::uint32_t name = NameIndex(symbol.DisplayName(), scope);
    const std::uint32_t type = TypeNumber(symbol.Type());
    const std::uint32_t index =
        NewEntry([name, type](OgNameHandlerVisitor& visitor) { visitor.TypedFunction(name, type); });
    typedFunctions_.emplace(key, index);
    return index;
  }
  return NameIndex(prefix_.empty() ? symbol.DisplayName() : prefix_ + symbol.DisplayName(), scope);
}

std::uint32_t OgNameHandler::SymbolIndex(const PaSymbol* symbol, const std::string& keyName) {
  if (!symbol) {
    MsConsole::Instance().InternalError("OgNameHandler::Impl::Index", "String based OgLabelSpec detected");
    return 0;
  }
  if (flatNames_) return NameIndex(symbol->LabelName(keyName), kNoParent);
  if (!keyName.empty()) return NameIndex(keyName, SymbolScopeIndex(*symbol));
  return SymbolScopeIndex(*symbol);
}

// The instance's own index comes first: its arguments may name the instance again.
std::uint32_t OgNameHandler::ClassInstanceIndex(PaType* type, std::uint32_t name) {
  if (auto known = classInstances_.find(type); known != classInstances_.end()) return known->second;
  const std::uint32_t index = NewEntry(nullptr);
  classInstances_.emplace(type, index);
  const PaTemplateArgument arguments = TemplateArgumentsOfClass(type);
  const std::uint32_t parameters = ParameterListIndex(TemplateParametersOfClass(type), arguments);
  OgNameHandlerTemplateArgs args = TemplateArgs(arguments);
  calls_[index] = [name, parameters, args](OgNameHandlerVisitor& visitor) {
    visitor.ClassInstance(name, parameters, args);
  };
  return index;
}

namespace {

// The constant given for the parameter at `position` (pack starts stand for no argument); none
// when the list has no such argument or the argument is no constant.
std::optional<PaConstant> ArgumentConstantAt(PaTemplateArgument argument, std::size_t position) {
  for (; !argument.AtEnd(); argument = argument.Next()) {
    if (argument.ArgumentKind() == PaTemplateArgument::kPackStart) continue;
    if (position-- == 0) return argument.IsConstant() ? std::optional(argument.Constant()) : std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

// Each list's index comes before its entries', so a template template parameter's own list
// gets its index at its parameter and is built before the next parameter of the list around
// it. The walk keeps its own stack of unfinished lists.
std::uint32_t OgNameHandler::ParameterListIndex(const PaTemplateParameterList& top, PaTemplateArgument arguments) {
  struct Open {
    const PaTemplateParameterList* list;
    std::uint32_t index;
    std::size_t next = 0;
    OgNameHandlerTemplateParameterList entries;
  };
  std::vector<Open> open;
  auto enter = [&](const PaTemplateParameterList& list) {
    if (auto known = parameterLists_.find(list.identity); known != parameterLists_.end()) return known->second;
    const std::uint32_t index = NewEntry(nullptr);
    parameterLists_.emplace(list.identity, index);
    open.push_back({&list, index, 0, {}});
    return index;
  };
  const std::uint32_t result = enter(top);
  while (!open.empty()) {
    Open& at = open.back();
    if (at.next == at.list->parameters.size()) {
      calls_[at.index] = [entries = std::move(at.entries)](OgNameHandlerVisitor& visitor) {
        visitor.ParameterList(entries);
      };
      open.pop_back();
      continue;
    }
    const std::size_t depth = open.size() - 1;
    const std::size_t position = at.next++;
    const PaTemplateParameter& parameter = at.list->parameters[position];
    const std::uint32_t name = NameIndex(parameter.name, kNoParent);
    switch (parameter.kind) {
      case PaTemplateParameter::kType: at.entries.entries.push_back({0, name, 0}); break;
      case PaTemplateParameter::kNonType: {
        if (!parameter.type) FatalGeneralError("Template parameter has illegal type");
        PaType* type = parameter.type;
        // A type another parameter gives is the type of what the instance was given; only the
        // outermost list is an instance's.
        if (depth == 0 && IsTemplateParameterType(type))
          if (std::optional<PaConstant> given = ArgumentConstantAt(arguments, position)) type = given->Type();
        at.entries.entries.push_back({2, name, TypeNumber(type)});
        break;
      }
      case PaTemplateParameter::kTemplate: {
        if (!parameter.parameters) FatalGeneralError("Template parameter has illegal type");
        // Opening the own list moves `at`.
        const std::uint32_t own = enter(*parameter.parameters);
        open[depth].entries.entries.push_back({1, name, own});
        break;
      }
    }
  }
  return result;
}

// A template named by its name within the class or namespace that declares it.
std::uint32_t OgNameHandler::TemplateIndex(const PaTemplateArgument& argument) {
  std::uint32_t scope = kNoParent;
  if (!flatNames_) {
    if (PaType* owner = argument.TemplateEnclosingClass()) {
      scope = TypeIndex(owner);
    } else if (const PaNamespace space = argument.TemplateNamespace(); space.entry) {
      scope = NamespaceIndex(space);
    }
  }
  return NameIndex(argument.TemplateName(), scope);
}

OgNameHandlerTemplateArgs OgNameHandler::TemplateArgs(PaTemplateArgument argument) {
  OgNameHandlerTemplateArgs args;
  for (; !argument.AtEnd(); argument = argument.Next()) {
    const std::uint32_t flag = argument.FlagClear() ? 0u : 1u;
    switch (argument.ArgumentKind()) {
      case PaTemplateArgument::kPackStart: break;
      case PaTemplateArgument::kType: args.entries.push_back({0, flag, TypeNumber(argument.Type())}); break;
      case PaTemplateArgument::kTemplate: args.entries.push_back({1, flag, TemplateIndex(argument)}); break;
      case PaTemplateArgument::kNonType: args.entries.push_back(NonTypeArgument(argument.Constant(), flag)); break;
      default: FatalGeneralError("Unexpected template arg kind");
    }
  }
  return args;
}

namespace {

// The enumerator an enum-typed value names; null for another value or type.
const char* EnumeratorName(const PaConstant& constant, PaEnumType*& enumType) {
  PaIntegerType* integer = constant.Type()->AsInteger();
  enumType = integer ? integer->AsEnum() : nullptr;
  if (!enumType) return nullptr;
  const SsValue value = constant.IntegerValueAs(*enumType);
  for (std::unique_ptr<PaEnumeratorIterator> at = enumType->EnumeratorsBegin(); !at->AtEnd(); at->Next())
    if (at->Value() == value) return at->Name();
  return nullptr;
}

}  // namespace

// A variable's address (3) or a reference to it (4), another entity (6), enumerators (5) and
// plain numbers, named by their text (2).
OgNameHandlerTemplateArgs::Entry OgNameHandler::NonTypeArgument(const PaConstant& constant, std::uint32_t flag) {
  if (PaSymbol* addressed = constant.AddressedSymbol())
    return {addressed->AsVariableSymbol() ? 3u : 6u, flag, SymbolIndex(addressed, "")};
  if (PaSymbol* referenced = constant.ReferencedSymbol())
    return {referenced->AsVariableSymbol() ? 4u : 6u, flag, SymbolIndex(referenced, "")};
  if (PaSymbol* member = constant.MemberFunction()) return {6, flag, SymbolIndex(member, "")};
  if (!constant.IsInteger()) FatalGeneralError("Unexpected non-type template arg kind");
  PaEnumType* enumType = nullptr;
  if (const char* enumerator = EnumeratorName(constant, enumType))
    return {5, flag, NameIndex(enumerator, TypeIndex(enumType))};
  // The largest buffer the scalar printer accepts.
  char text[254];
  return {2, flag, NameIndex(constant.IntegerValue().ToDecimalString(text, sizeof text), kNoParent)};
}
