// The calling-convention stand-in keeps each rule under the index of its frame or resource;
// a second rule for one resource replaces the first, as a row does.
#include "compiler_core/stm8/bt_seam/BtCallingConvention.h"

#include "compiler_core/util/FatalGeneralError.h"

void BtCallingConvention::CfaOffset(OgCfiFrameRef frame, OgCfiResourceRef resource, int32_t offset) {
  cfas_[frame.Index()] = {resource, offset};
}

void BtCallingConvention::Undefined(OgCfiResourceRef resource) { rules_[resource.Index()] = {kUndefined, {}}; }
void BtCallingConvention::Value(OgCfiResourceRef resource, const BtCell& cell) { rules_[resource.Index()] = {kValue, cell}; }
void BtCallingConvention::Concat(OgCfiResourceRef resource) { rules_[resource.Index()] = {kConcat, {}}; }

const BtCallingConvention::Cfa& BtCallingConvention::CfaOf(OgCfiFrameRef frame) const {
  auto found = cfas_.find(frame.Index());
  if (found == cfas_.end()) FatalGeneralError("BtCallingConvention::CfaOf: the frame has no rule");
  return found->second;
}

BtCallingConvention::Rule BtCallingConvention::RuleOf(OgCfiResourceRef resource) const {
  auto found = rules_.find(resource.Index());
  return found == rules_.end() ? Rule{} : found->second;
}
