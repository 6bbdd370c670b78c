// The STM8 answers of the global CSE: expressions that contain a call never take part, loads
// of float or 32-bit values from static addresses stay candidates under arithmetic and
// compares, a float compared with zero for equality does not, and small constants of equal
// value are the same constant.
#pragma once

#include "compiler_core/optimizer/entry/GoCseController.h"

class TGoCseController final : public GoCseController {
 public:
  using GoCseController::GoCseController;

  bool IsNotWorthy(GoCvmAdapter expression) override;
  bool ConstantsEquivalent(GoCvmAdapter a, GoCvmAdapter b) override;

  // The operand or parent of a node, looking through the wrappers of dependent loads (their
  // second operand stands for them); ...ThroughCasts looks through conversions as well.
  static GoCvmAdapter Op1Through(GoCvmAdapter node);
  static GoCvmAdapter Op2Through(GoCvmAdapter node);
  static GoCvmAdapter ParentThrough(GoCvmAdapter node);
  static GoCvmAdapter Op1ThroughCasts(GoCvmAdapter node);
  static GoCvmAdapter Op2ThroughCasts(GoCvmAdapter node);
  static GoCvmAdapter ParentThroughCasts(GoCvmAdapter node);
  static bool ContainsCall(GoCvmAdapter expression);
};
