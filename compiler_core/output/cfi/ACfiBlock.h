// What common and data blocks of the call-frame directives share: a name, the rows their
// rules are emitted into, and the rule map that says which resources with parts have a
// value, a concatenation or nothing, so that a resource and its parts never both have rules.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "compiler_core/output/cfi/ACfiNamesBlock.h"
#include "compiler_core/output/cfi/ACfiOutput.h"
#include "compiler_core/output/cfi/OgCallFrameInfoData.h"

// Calls visit for each part of the resource, and each part's parts, depth first.
void ACfiForEachPart(const ACfiResourceRecord& resource, const std::function<void(ACfiResourceRecord&)>& visit);

class ACfiRuleMap {
 public:
  enum Kind : std::int32_t { kUndefined = 0, kValue = 1, kConcat = 2 };

  // The resources with parts among these, and their direct parts.
  explicit ACfiRuleMap(const std::vector<ACfiResourceRecord*>& resources);
  // The base's kinds replace those of the same resources here.
  void TakeKinds(const ACfiRuleMap& base);

  void MarkUndefined(const ACfiResourceRecord& resource);
  void MarkDefined(const ACfiResourceRecord& resource);
  void MarkConcat(const ACfiResourceRecord& resource);
  // Reports each resource whose rule and its parts' rules contradict; true when none does.
  bool Check(ACfiOutput& out, const std::string& suffix) const;

 private:
  std::int32_t* KindOf(const ACfiResourceRecord& resource);
  std::int32_t KindOf(const ACfiResourceRecord& resource) const;

  std::vector<std::pair<const ACfiResourceRecord*, std::int32_t>> entries_;
};

class ACfiBlock {
 public:
  ACfiBlock(std::string name, const OgCfiNamesRef& names) : name_(std::move(name)), rows_(names) {}
  virtual ~ACfiBlock() = default;

  const std::string& Name() const { return name_; }
  virtual OgCallFrameInfoData& Rows() { return rows_; }
  virtual ACfiNamesBlock& NamesBlock() const = 0;
  virtual void MarkUndefined(const ACfiResourceRecord& resource) = 0;
  virtual void MarkDefined(const ACfiResourceRecord& resource) = 0;
  virtual void MarkConcat(const ACfiResourceRecord& resource) = 0;
  // Reading a factor fixes it: its directive is refused from then on.
  virtual std::int32_t DataAlignment() = 0;
  virtual std::uint32_t CodeAlignment() = 0;

 protected:
  const OgCallFrameInfoData& RecordedRows() const { return rows_; }

 private:
  std::string name_;
  OgCallFrameInfoData rows_;
};
