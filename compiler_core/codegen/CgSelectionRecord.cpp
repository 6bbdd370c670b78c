// The value propagations of derivation steps.
#include "compiler_core/codegen/CgSelectionRecord.h"

#include "compiler_core/util/FatalGeneralError.h"

namespace {

CgSelectionRecord& In(void* record) { return *static_cast<CgSelectionRecord*>(record); }

CgSelectionRecord& FirstChild(CgSelectionRecord& record) {
  if (!record.first) FatalGeneralError("CgValuePropagation: record without first child");
  return *record.first;
}

}  // namespace

void CgValuePropagation::Value(void* input, void* output) { In(output).value = In(input).value; }

void CgValuePropagation::FirstChildValue(void* input, void* output) {
  In(output).value = FirstChild(In(input)).value;
}

void CgValuePropagation::Record(void* input, void* output) { In(output) = In(input); }

void CgValuePropagation::SwappedChildren(void* input, void* output) {
  CgSelectionRecord& in = In(input);
  In(output) = {in.second, in.first, in.value};
}

void CgValuePropagation::ValueAndFirstChild(void* input, void* output) {
  In(output).value = In(input).value;
  In(output).first = In(input).first;
}

void CgValuePropagation::FourthFirstChildValue(void* input, void* output) {
  CgSelectionRecord* record = &In(input);
  for (int level = 0; level < 4; ++level) record = &FirstChild(*record);
  In(output).value = record->value;
}
