// The writers of told rows into call frame information. The direction flag says which frame
// offsets the encoding can state as offsets: with it set (frames grow towards lower
// addresses) a CFA below its base resource and a save above the frame address take an
// expression; without it, the opposite.
#pragma once

#include "compiler_core/debuginfo/BtRowBuilder.h"
#include "compiler_core/output/cfi/OgCallFrameInfoBuilder.h"

class BtRowExporter : public virtual BtRowBuilder {
public:
  BtRowExporter(bool direction, OgCallFrameInfoRowBuilder& target) : direction_(direction), target_(target) {}

  void SetValid(bool valid) override;
  void CfaOffset(OgCfiFrameRef frame, OgCfiResourceRef resource, int32_t offset) override;
  void CfaExpression(OgCfiFrameRef frame, const OgLocationExprRef& expression) override;
  void Undefined(OgCfiResourceRef resource) override;
  void Value(OgCfiResourceRef resource, const BtCell* cell) override;
  void Concat(OgCfiResourceRef resource) override;

private:
  bool direction_;
  OgCallFrameInfoRowBuilder& target_;
};

// Rows at code offsets: advances are summed into absolute offsets for the target.
class BtTableExporter : public BtRowExporter, public BtTableBuilder {
public:
  BtTableExporter(bool direction, OgCallFrameInfoBuilder& target) : BtRowExporter(direction, target), target_(target) {}
  void Advance(uint32_t delta) override;

private:
  OgCallFrameInfoBuilder& target_;
  uint32_t offset_ = 0;
};

// A calling convention's rules and the frames it uses; sizes and bases are not written.
class BtCallingConventionExporter : public BtRowExporter, public BtCallingConventionBuilder {
public:
  BtCallingConventionExporter(bool direction, OgCallFrameInfoRowBuilder& target)
      : BtRowExporter(direction, target), target_(target) {}
  void FrameUsed(OgCfiFrameRef frame) override { target_.Used(frame); }
  void FrameNotUsed(OgCfiFrameRef frame) override { target_.Notused(frame); }
  void FrameSize(OgCfiFrameRef, int32_t) override {}
  void FrameBase(OgCfiFrameRef, OgCfiResourceRef) override {}

private:
  OgCallFrameInfoRowBuilder& target_;
};
