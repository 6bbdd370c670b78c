// A stand-in for the call-frame analysis's calling convention, under its own name, until the
// analysis lands: the rules that hold at a function's entry (where the canonical frame
// address is, and for each resource whether the caller's value is lost, kept in a cell or
// made of its parts), told in the order of the row builder and kept for the readers, over a
// description made once per target (the names table, the return-address resource and a mark
// per frame).
#pragma once

#include "compiler_core/stm8/bt_seam/BtTransferList.h"

#include <cstdint>
#include <map>
#include <optional>

struct BtConventionDescription {
  OgCfiNamesRef names;
  OgCfiResourceRef returnAddress;
  // Frame index -> mark.
  std::map<uint32_t, int32_t> frameMarks;
};

class BtCallingConvention {
public:
  enum RuleKind : int32_t { kUnset = 0, kUndefined = 1, kValue = 2, kConcat = 3 };
  struct Rule {
    RuleKind kind = kUnset;
    std::optional<BtCell> cell;
  };
  struct Cfa {
    OgCfiResourceRef resource;
    int32_t offset = 0;
  };

  explicit BtCallingConvention(const BtConventionDescription& description) : description_(description) {}

  void SetValid(bool valid) { valid_ = valid; }
  void CfaOffset(OgCfiFrameRef frame, OgCfiResourceRef resource, int32_t offset);
  void Undefined(OgCfiResourceRef resource);
  void Value(OgCfiResourceRef resource, const BtCell& cell);
  void Concat(OgCfiResourceRef resource);

  const BtConventionDescription& Description() const { return description_; }
  bool IsValid() const { return valid_; }
  // Stops for a frame without a rule.
  const Cfa& CfaOf(OgCfiFrameRef frame) const;
  // kUnset for a resource without a rule.
  Rule RuleOf(OgCfiResourceRef resource) const;

private:
  BtConventionDescription description_;
  bool valid_ = true;
  std::map<uint32_t, Cfa> cfas_;
  std::map<uint32_t, Rule> rules_;
};
