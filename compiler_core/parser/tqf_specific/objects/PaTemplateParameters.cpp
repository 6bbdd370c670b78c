// The parameters of the template a class template instance was made from, as the front end
// recorded them with the template.
#include "compiler_core/parser/tqf_specific/objects/PaTemplateParameters.h"

#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"
#include "compiler_core/parser/tqf/templates/template_records.h"
#include "compiler_core/parser/tqf/types/types.h"
#include "compiler_core/parser/tqf_specific/objects/PaAllTypesTQF.h"
#include "compiler_core/parser/tqf_specific/objects/PaTemplateSignature.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "compiler_core/util/FatalGeneralError.h"

#include <memory>
#include <utility>
#include <vector>

namespace {

// The class template an instance was made from; null for a class no instantiation made.
symbol_entry* InstanceTemplate(PaType* classType) {
  if (TemplateArgumentsOfClass(classType).AtEnd()) return nullptr;
  type_entry* record = classType->TypedefTarget()->FrontEndType();
  const uint8_t flags = record->class_type.class_flags[1];
  if (!(flags & cf2_template_instance) || (flags & cf2_dependent)) return nullptr;
  symbol_entry* symbol = record->header.symbol;
  return symbol && symbol->word2.class_info ? symbol->word2.class_info->template_class : nullptr;
}

// The parameters of a header, with the own parameters of each template template parameter
// (lists nest as deep as the source writes them, so the walk keeps its own stack).
std::shared_ptr<PaTemplateParameterList> ParametersOfList(template_param_list* source) {
  auto top = std::make_shared<PaTemplateParameterList>();
  std::vector<std::pair<template_param_list*, PaTemplateParameterList*>> pending{{source, top.get()}};
  while (!pending.empty()) {
    auto [from, list] = pending.back();
    pending.pop_back();
    list->identity = from;
    if (!from) continue;
    for (template_param_entry* param = from->first; param; param = param->next) {
      symbol_entry* symbol = param->symbol;
      PaTemplateParameter parameter{PaTemplateParameter::kType,
                                    symbol && symbol->identifier ? symbol->identifier->spelling : "", nullptr, nullptr};
      switch (symbol ? symbol->kind : 0) {
        case sk_type: break;
        case sk_constant: {
          parameter.kind = PaTemplateParameter::kNonType;
          const auto* constant = static_cast<const constant_entry*>(param->entity);
          parameter.type = constant && constant->type ? pa_type_for(constant->type) : nullptr;
          break;
        }
        case sk_class_template: {
          parameter.kind = PaTemplateParameter::kTemplate;
          auto own = std::make_shared<PaTemplateParameterList>();
          const auto* supplement = static_cast<const template_symbol_supplement*>(param->entity);
          pending.emplace_back(supplement ? supplement->param_list : nullptr, own.get());
          parameter.parameters = std::move(own);
          break;
        }
        default: FatalGeneralError("TemplateParametersOfClass: a parameter of no known kind");
      }
      list->parameters.push_back(std::move(parameter));
    }
  }
  return top;
}

}  // namespace

bool IsClassTemplateInstance(PaType* classType) { return InstanceTemplate(classType) != nullptr; }

PaTemplateParameterList TemplateParametersOfClass(PaType* classType) {
  symbol_entry* templ = InstanceTemplate(classType);
  if (!templ) FatalGeneralError("TemplateParametersOfClass: a class no template made");
  template_symbol_supplement* supplement = templ->value.template_info;
  // A partial specialization's instance is described by the template it specializes.
  if (supplement->primary_template) supplement = supplement->primary_template->value.template_info;
  return *ParametersOfList(supplement->param_list);
}

bool IsTemplateParameterType(PaType* type) { return type && type->Skipped()->kind == tk_template_param; }
