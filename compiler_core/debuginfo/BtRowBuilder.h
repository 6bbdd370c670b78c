// The interfaces through which call-frame rows are told: the rules of one row, rows separated
// by advances in the code, and a calling convention's frame declarations beside its rules.
#pragma once

#include "compiler_core/debuginfo/BtCell.h"

#include <cstdint>

class BtRowBuilder {
public:
  virtual ~BtRowBuilder() = default;
  virtual void SetValid(bool valid) = 0;
  // The frame's canonical address is the resource's value plus the offset.
  virtual void CfaOffset(OgCfiFrameRef frame, OgCfiResourceRef resource, int32_t offset) = 0;
  virtual void CfaExpression(OgCfiFrameRef frame, const OgLocationExprRef& expression) = 0;
  // The caller's value of the resource cannot be found.
  virtual void Undefined(OgCfiResourceRef resource) = 0;
  // The caller's value of the resource is in (or is) the cell.
  virtual void Value(OgCfiResourceRef resource, const BtCell* cell) = 0;
  // The resource is made of its parts, each with its own rule.
  virtual void Concat(OgCfiResourceRef resource) = 0;
};

class BtTableBuilder : public virtual BtRowBuilder {
public:
  // The rules that follow hold from `delta` bytes past the current position on.
  virtual void Advance(uint32_t delta) = 0;
};

class BtNullTableBuilder : public BtTableBuilder {
public:
  void Advance(uint32_t) override {}
  void SetValid(bool) override {}
  void CfaOffset(OgCfiFrameRef, OgCfiResourceRef, int32_t) override {}
  void CfaExpression(OgCfiFrameRef, const OgLocationExprRef&) override {}
  void Undefined(OgCfiResourceRef) override {}
  void Value(OgCfiResourceRef, const BtCell*) override {}
  void Concat(OgCfiResourceRef) override {}
};

class BtCallingConventionBuilder : public virtual BtRowBuilder {
public:
  virtual void FrameUsed(OgCfiFrameRef frame) = 0;
  virtual void FrameNotUsed(OgCfiFrameRef frame) = 0;
  virtual void FrameSize(OgCfiFrameRef frame, int32_t size) = 0;
  // The frame's address is counted from this resource instead of the frame's own base.
  virtual void FrameBase(OgCfiFrameRef frame, OgCfiResourceRef resource) = 0;
};
