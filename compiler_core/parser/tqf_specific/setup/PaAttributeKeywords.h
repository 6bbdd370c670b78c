// The extended keywords of the type and object attributes as the keyword registry receives
// them: the target's entries of each class followed by the system's built-in ones (intrinsic,
// root, noreturn, nounwind, weak; the switched keyword modes; packed), in registration order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "compiler_core/parser/tqf_specific/setup/PaTargetDescription.h"

struct PaKeywordEntry {
  PaAttributeClass attributeClass;
  PaAttributeEntry attribute;
  // Object attributes: the number is in the class's flag set A; it is not in flag set B.
  bool inFlagSetA = false;
  bool notInFlagSetB = false;

  bool IsObjectAttribute() const {
    return attributeClass == kPaDataObjectAttr || attributeClass == kPaFunctionObjectAttr;
  }
  bool IsFunctionAttribute() const {
    return attributeClass == kPaFunctionTypeAttr || attributeClass == kPaFunctionObjectAttr;
  }
};

// Data type, function type, data object and function object attributes, each class in list
// order; entries without a keyword are left out.
std::vector<PaKeywordEntry> PaAttributeKeywords(const PaTargetDescription& description);
