#include "compiler_core/output/dwarf/types/OgBasesWithoutFields.h"

#include "compiler_core/parser/tqf_specific/objects/PaClassMembers.h"
#include "compiler_core/parser/tqf_specific/objects/PaStructFields.h"
#include "compiler_core/parser/tqf_specific/objects/PaTypeCompare.h"

#include <set>

std::vector<PaType*> OgBasesWithoutFields(PaType& type, bool strict) {
  std::set<PaType*, PaTypeLess> laidOut(PaTypeLess{strict});
  for (PaFieldIterator* field = type.FieldsBegin(); field; field = PaFieldIterator::Next(field))
    if (PaType* base = type.BaseClassOfField(field->Field(), nullptr, nullptr)) laidOut.insert(base);
  // The comparison orders classes by address: the output keeps to the declaration instead.
  std::vector<PaType*> bases;
  for (PaBaseClassIterator* base = type.BaseClassesBegin(); base; base = PaBaseClassIterator::Next(base))
    if (laidOut.insert(base->BaseType()).second) bases.push_back(base->BaseType());
  return bases;
}
