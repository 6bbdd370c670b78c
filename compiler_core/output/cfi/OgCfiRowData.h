// The table form of call frame information: one row saying, for every frame of a names
// table, how its address is found and, for every resource, where the caller's value is.
// Replaying a common part's initial rules and a function's instructions onto it up to an
// advance leaves the row in force there.
#pragma once

#include <cstdint>
#include <vector>

#include "compiler_core/output/cfi/OgCallFrameInfo.h"

struct OgCfiCfaRule {
  enum Kind : std::int32_t { kUnset = 0, kOffset, kUsed, kExpression, kNotUsed };
  std::int32_t kind = kUnset;
  OgCfiResourceRef resource;  // kOffset
  std::int32_t offset = 0;    // kOffset
  OgLocationExprRef expression;  // kExpression

  static OgCfiCfaRule OfKind(std::int32_t kind) {
    OgCfiCfaRule rule;
    rule.kind = kind;
    return rule;
  }
};

struct OgCfiResourceRule {
  enum Kind : std::int32_t { kUnset = 0, kSavedInFrame, kUndefined, kSameValue, kCopyOf, kConcat, kAssign, kCfaOfFrame };
  std::int32_t kind = kUnset;
  OgCfiFrameRef frame;          // kSavedInFrame, kCfaOfFrame
  OgCfiResourceRef other;       // kCopyOf
  std::int32_t offset = 0;      // kSavedInFrame
  OgLocationExprRef expression;  // kAssign

  static OgCfiResourceRule OfKind(std::int32_t kind) {
    OgCfiResourceRule rule;
    rule.kind = kind;
    return rule;
  }
};

bool operator==(const OgCfiCfaRule& a, const OgCfiCfaRule& b);
bool operator==(const OgCfiResourceRule& a, const OgCfiResourceRule& b);

struct OgCfiRow {
  std::vector<OgCfiCfaRule> cfa;
  std::vector<OgCfiResourceRule> resources;
  bool valid = true;
};

// Two invalid rows are equal whatever their rules.
bool operator==(const OgCfiRow& a, const OgCfiRow& b);

class OgCfiRowData : public OgCallFrameInfoBuilder {
 public:
  // Every rule unset, the row valid.
  explicit OgCfiRowData(const OgCfiNamesRef& names);

  // The row in force at a code offset of a function.
  static OgCfiRow RowAt(const OgCallFrameInfo& info, std::uint32_t codeOffset);

  void Valid() override { row_.valid = true; }
  void Invalid() override { row_.valid = false; }
  // Defining a stack frame's address also says that its base resource's value is that address.
  void CfaOffset(OgCfiFrameRef frame, OgCfiResourceRef resource, std::int32_t offset) override;
  void Used(OgCfiFrameRef frame) override;
  void CfaExpression(OgCfiFrameRef frame, const OgLocationExprRef& expression) override;
  void Notused(OgCfiFrameRef frame) override;
  void Undefined(OgCfiResourceRef resource) override;
  void SameValue(OgCfiResourceRef resource) override;
  void SavedInFrame(OgCfiResourceRef resource, OgCfiFrameRef frame, std::int32_t offset) override;
  void CopyOf(OgCfiResourceRef resource, OgCfiResourceRef other) override;
  void Concat(OgCfiResourceRef resource) override;
  void Assign(OgCfiResourceRef resource, const OgLocationExprRef& expression) override;
  void RememberState() override;
  // Without a remembered row the run stops: the instructions do not balance.
  void RestoreState() override;
  void Advance(std::uint32_t) override {}

  const OgCfiRow& Row() const { return row_; }
  const OgCfiCfaRule& CfaRule(std::uint32_t frameIndex) const { return row_.cfa[frameIndex]; }
  const OgCfiResourceRule& ResourceRule(std::uint32_t resourceIndex) const { return row_.resources[resourceIndex]; }
  bool IsValid() const { return row_.valid; }
  const OgCfiNamesRef& Names() const { return names_; }

 protected:
  OgCfiRow& CurrentRow() { return row_; }

 private:
  void SetCfa(OgCfiFrameRef frame, OgCfiCfaRule rule);
  void SetRule(OgCfiResourceRef resource, OgCfiResourceRule rule) { row_.resources[resource.Index()] = std::move(rule); }

  OgCfiRow row_;
  std::vector<OgCfiRow> saved_;
  OgCfiNamesRef names_;
};
