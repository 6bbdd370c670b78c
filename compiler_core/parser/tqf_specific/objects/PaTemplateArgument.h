// One entry of a template argument list as the object writers and debug records key and print
// it: a type, a constant or another entity (a template), and a fixed order of entries and of
// whole lists so that argument lists can be map keys. The handle owns nothing; a null handle is
// the end of its list.
#pragma once

#include "compiler_core/parser/tqf_specific/objects/PaConstant.h"

#include <string>

struct template_arg_entry;
class PaType;
class PaVariableSymbol;
struct PaNamespace;

class PaTemplateArgument {
public:
  explicit PaTemplateArgument(template_arg_entry* entry) : entry_(entry) {}

  // kPackStart marks where the arguments of a pack begin and stands for no argument itself.
  enum Kind { kType, kNonType, kTemplate, kPackStart, kUnknown };
  Kind ArgumentKind() const;

  // The type of a type argument; null for other kinds.
  PaType* Type() const;
  bool IsConstant() const;
  PaConstant Constant() const;
  // The variable face of the symbol of an entity argument; null for other kinds and for entities
  // that are not variables.
  PaVariableSymbol* Entity() const;
  // A template argument's template: its name and the class or the namespace that declares it
  // (null and none at the top level).
  std::string TemplateName() const;
  PaType* TemplateEnclosingClass() const;
  PaNamespace TemplateNamespace() const;
  bool FlagClear() const;
  bool AtEnd() const { return entry_ == nullptr; }
  PaTemplateArgument Next() const;

  static bool ListLess(PaTemplateArgument x, PaTemplateArgument y);
  static bool ListEqual(PaTemplateArgument x, PaTemplateArgument y);

private:
  bool IsType() const;
  static bool HeadLess(const PaTemplateArgument& a, const PaTemplateArgument& b);

  template_arg_entry* entry_;
};
