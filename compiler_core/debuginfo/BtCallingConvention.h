// A calling convention as the call-frame rules that hold at a function's entry, with the
// frames it declares, over a description the target makes once. The convention is told again
// to any convention builder, and written once as the common part of call frame information.
#pragma once

#include "compiler_core/debuginfo/BtRowData.h"
#include "compiler_core/output/cfi/OgCallFrameInfo.h"

#include <map>
#include <vector>

// What the target says once for all its conventions; the five values are those of the common
// part, in its order.
struct BtConventionDescription {
  OgCfiNamesRef names;
  int32_t codeAlign = 1;
  const ElfResourceNames* targetResources = nullptr;
  // Its sign tells the direction of frame offsets; the common part's data alignment.
  int32_t stackFactor = 1;
  int32_t returnAddress = -1;  // the resource's index
  int32_t returnAddressType = 0;
  // Frames with a factor of their own; the others use `stackFactor`.
  std::map<OgCfiFrameRef, int32_t> frameFactors;

  int32_t FactorOf(OgCfiFrameRef frame) const;
};

class BtCallingConvention : public BtCallingConventionBuilder {
public:
  explicit BtCallingConvention(const BtConventionDescription& description);

  void SetValid(bool valid) override { valid_ = valid; }
  void CfaOffset(OgCfiFrameRef frame, OgCfiResourceRef resource, int32_t offset) override;
  void CfaExpression(OgCfiFrameRef frame, const OgLocationExprRef& expression) override;
  void Undefined(OgCfiResourceRef resource) override;
  void Value(OgCfiResourceRef resource, const BtCell* cell) override;
  void Concat(OgCfiResourceRef resource) override;
  void FrameUsed(OgCfiFrameRef frame) override;
  void FrameNotUsed(OgCfiFrameRef frame) override;
  void FrameSize(OgCfiFrameRef frame, int32_t size) override;
  void FrameBase(OgCfiFrameRef frame, OgCfiResourceRef resource) override;

  const BtConventionDescription& Description() const { return description_; }
  const BtRowData& InitialRow() const { return initial_; }
  bool IsValid() const { return valid_; }
  void SetNoAbi(bool noAbi) { noAbi_ = noAbi; }

  // The frame declarations in the order given, then the entry row.
  void Replay(BtCallingConventionBuilder& builder) const;
  // Made on first request, once for a valid and once for an invalid part.
  const OgCallFrameInfo::CommonRef& Common(bool valid);

private:
  struct Declaration {
    enum Type : int32_t { kUsed = 1, kNotUsed = 2, kSize = 3, kBase = 4 };
    OgCfiFrameRef frame;
    int32_t type;
    int32_t size = 0;
    OgCfiResourceRef base;
  };

  BtConventionDescription description_;
  BtRowData initial_;
  bool valid_ = true;
  bool noAbi_ = false;
  OgCallFrameInfo::CommonRef commons_[2];  // invalid, valid
  std::vector<Declaration> declarations_;
};
