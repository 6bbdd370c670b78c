// The template a class template instance was made from, as the debug names describe it: the
// parameters of its primary template in order, each with its kind and name.
#pragma once

#include <memory>
#include <string>
#include <vector>

class PaType;
struct PaTemplateParameterList;

struct PaTemplateParameter {
  enum Kind { kType, kTemplate, kNonType };
  Kind kind;
  std::string name;
  // A non-type parameter's declared type.
  PaType* type = nullptr;
  // A template template parameter's own parameters.
  std::shared_ptr<const PaTemplateParameterList> parameters;
};

struct PaTemplateParameterList {
  // What tells one template's list from another's; only ever compared.
  const void* identity = nullptr;
  std::vector<PaTemplateParameter> parameters;
};

// A class the instantiation of a class template made (the template's own prototype, whose
// arguments are its parameters, is none).
bool IsClassTemplateInstance(PaType* classType);
// The parameters of the primary template of a class template instance.
PaTemplateParameterList TemplateParametersOfClass(PaType* classType);
// Whether the type is one of a template's parameters (a non-type parameter's type may be).
bool IsTemplateParameterType(PaType* type);
