// The call frame information of one function or code block: its encoded instructions, the
// common part they extend, and the block's attributes. A common part holds what many
// functions share (alignment factors, return address, initial rules) and may extend another.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "compiler_core/output/cfi/OgCallFrameInfoData.h"
#include "compiler_core/util/GeRcObjectShare.h"
#include "compiler_core/util/GeRcPtr.h"

class ElfResourceNames;

class OgCallFrameInfo : public OgCallFrameInfoData {
 public:
  class Common;
  using CommonRef = GeRcPtr<Common>;
  // A relocatable reference word (reference kind in its low four bits) and an offset.
  using Condition = std::pair<std::uint32_t, std::uint32_t>;

  // The function a block belongs to: the output side's symbol when there is one, else a name.
  struct Function {
    const void* symbol = nullptr;
    std::string name;
  };

  OgCallFrameInfo() = default;
  OgCallFrameInfo(CommonRef common, std::uint32_t codeSize, Function function);
  OgCallFrameInfo(const OgCallFrameInfo& other);
  OgCallFrameInfo& operator=(OgCallFrameInfo other);
  ~OgCallFrameInfo() override;

  const CommonRef& GetCommon() const { return block_->common; }
  std::uint32_t CodeSize() const { return block_->codeSize; }
  const Function& GetFunction() const { return block_->function; }
  const void* FunctionSymbol() const { return block_->function.symbol; }
  const std::string& FunctionName() const { return block_->function.name; }
  bool IsPicker() const { return block_->picker; }
  void SetPicker() { block_->picker = true; }
  bool HasConditions() const { return !block_->conditions.empty(); }
  std::size_t ConditionCount() const { return block_->conditions.size(); }
  const Condition& GetCondition(std::size_t index) const { return block_->conditions[index]; }
  void AddCondition(const Condition& condition) { block_->conditions.push_back(condition); }

 private:
  struct Block {
    CommonRef common;
    std::uint32_t codeSize = 0;
    Function function;
    bool picker = false;
    std::vector<Condition> conditions;
  };
  std::unique_ptr<Block> block_;
};

class OgCallFrameInfo::Common : public GeRcObjectShare {
 public:
  struct BaseFields {
    std::uint32_t codeAlign = 1;
    std::int32_t dataAlign = 1;
    OgCfiResourceRef returnAddress;
    std::int32_t returnAddressType = 0;
    bool noAbi = false;
  };

  static CommonRef CreateBase(const OgCfiNamesRef& names, std::uint32_t codeAlign, std::int32_t dataAlign,
                              OgCfiResourceRef returnAddress, std::int32_t returnAddressType,
                              const OgCallFrameInfoData& initial);
  static CommonRef CreateBase(const OgCfiNamesRef& names, const ElfResourceNames* targetResources,
                              std::uint32_t codeAlign, std::int32_t dataAlign, OgCfiResourceRef returnAddress,
                              std::int32_t returnAddressType, const OgCallFrameInfoData& initial, bool noAbi);
  static CommonRef CreateExtended(CommonRef base, const OgCfiNamesRef& names, const OgCallFrameInfoData& initial);

  const OgCfiNamesRef& Names() const { return names_; }
  const ElfResourceNames* TargetResources() const { return targetResources_; }
  const OgCallFrameInfoData& InitialInstructions() const { return initial_; }
  // An extended part answers these four from its base.
  std::uint32_t CodeAlign() const { return Root().fields_.codeAlign; }
  std::int32_t DataAlign() const { return Root().fields_.dataAlign; }
  OgCfiResourceRef ReturnAddress() const { return Root().fields_.returnAddress; }
  std::int32_t ReturnAddressType() const { return Root().fields_.returnAddressType; }
  // Only a base part follows no ABI; an extension never says so.
  bool NoAbi() const { return !base_ && fields_.noAbi; }
  const CommonRef& BaseCommon() const { return base_; }
  bool IsExtended() const { return static_cast<bool>(base_); }

  // The base part's initial rules first, then this part's own (one row each).
  void RunInitialInstructions(OgCallFrameInfoRowBuilder& builder) const;

  // Content equality and a strict order over every field equality looks at, so that a map
  // keyed by this order never merges two parts that differ. Extended parts order first; among
  // base parts the larger alignment factors come first.
  friend bool operator==(const Common& a, const Common& b);
  friend bool operator<(const Common& a, const Common& b);

 private:
  Common(OgCfiNamesRef names, const ElfResourceNames* targetResources, const OgCallFrameInfoData& initial,
         BaseFields fields, CommonRef base);
  const Common& Root() const { return base_ ? base_->Root() : *this; }

  OgCfiNamesRef names_;
  const ElfResourceNames* targetResources_;
  OgCallFrameInfoData initial_;
  BaseFields fields_;  // meaningful in a base part only
  CommonRef base_;
};

// Orders counted references by the parts they hold, for maps of common parts.
struct OgCallFrameInfoCommonLess {
  bool operator()(const OgCallFrameInfo::CommonRef& a, const OgCallFrameInfo::CommonRef& b) const { return *a < *b; }
};
