// A recorded call-frame row: one CFA rule per frame and one rule per resource of a names
// table, told again as a whole or as its difference from another row.
#pragma once

#include "compiler_core/debuginfo/BtRowBuilder.h"

#include <vector>

class BtRowData : public BtRowBuilder {
public:
  struct ResourceRule {
    enum Kind : int32_t { kUnset = 0, kUndefined = 1, kValue = 2, kConcat = 3 };
    int32_t kind = kUnset;
    const BtCell* cell = nullptr;
    bool operator==(const ResourceRule&) const = default;
  };
  struct CfaRule {
    enum Kind : int32_t { kUnset = 0, kOffset = 1, kExpression = 2, kNone = 3 };
    int32_t kind = kUnset;
    OgCfiResourceRef resource;
    int32_t offset = 0;
    OgLocationExprRef expression;
    bool operator==(const CfaRule& other) const;
  };

  explicit BtRowData(const OgCfiNamesRef& names);

  void SetValid(bool valid) override { valid_ = valid; }
  void CfaOffset(OgCfiFrameRef frame, OgCfiResourceRef resource, int32_t offset) override;
  void CfaExpression(OgCfiFrameRef frame, const OgLocationExprRef& expression) override;
  void Undefined(OgCfiResourceRef resource) override;
  void Value(OgCfiResourceRef resource, const BtCell* cell) override;
  void Concat(OgCfiResourceRef resource) override;
  // Marks the frame as one without a rule.
  void NoCfa(OgCfiFrameRef frame);

  const OgCfiNamesRef& Names() const { return names_; }
  bool IsValid() const { return valid_; }
  const ResourceRule& RuleOf(OgCfiResourceRef resource) const { return resources_.at(resource.Index()); }
  const CfaRule& CfaOf(OgCfiFrameRef frame) const { return cfas_.at(frame.Index()); }

  // Every rule, frames first; a stack frame's base resource is left out while the frame has a
  // rule. The validity is not told.
  void Replay(BtRowBuilder& builder) const;
  // The rules that differ from the previous row's, then the validity when it differs.
  void EmitDifference(const BtRowData& previous, BtRowBuilder& builder) const;

private:
  void TellCfa(uint32_t index, BtRowBuilder& builder) const;
  void TellResource(uint32_t index, BtRowBuilder& builder) const;

  OgCfiNamesRef names_;
  bool valid_ = true;
  std::vector<ResourceRule> resources_;
  std::vector<CfaRule> cfas_;
};
