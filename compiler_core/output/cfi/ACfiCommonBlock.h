// A common block of the call-frame directives: the alignment factors, the return address and
// the initial rules that many functions share, turned into a common part of call frame
// information when first asked. An extension block continues another for the new columns of
// a names extension block and takes its factors and return address from it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "compiler_core/output/cfi/ACfiBlock.h"
#include "compiler_core/output/cfi/OgCallFrameInfo.h"

class ElfResourceNames;

class ACfiCommonBlock : public ACfiBlock {
 public:
  ACfiCommonBlock(std::string name, ACfiNamesBlock& names, const ElfResourceNames* predefined);

  ACfiNamesBlock& NamesBlock() const override { return names_; }
  void MarkUndefined(const ACfiResourceRecord& resource) override { ruleMap_.MarkUndefined(resource); }
  void MarkDefined(const ACfiResourceRecord& resource) override { ruleMap_.MarkDefined(resource); }
  void MarkConcat(const ACfiResourceRecord& resource) override { ruleMap_.MarkConcat(resource); }
  std::int32_t DataAlignment() override;
  std::uint32_t CodeAlignment() override;

  virtual bool IsExtension() const { return false; }
  virtual const ACfiResourceRecord* ReturnAddressResource() const { return returnAddress_; }
  virtual std::int32_t ReturnAddressSegment() const { return returnAddressSegment_; }
  virtual OgCallFrameInfo::CommonRef Common();
  // False when the factor is fixed already.
  virtual bool SetCodeAlignment(std::uint32_t value);
  virtual bool SetDataAlignment(std::int32_t value);
  // False when set already or when the names block has no such resource.
  virtual bool SetReturnAddress(const std::string& name, std::int32_t segment);
  void SetNoAbi() { noAbi_ = true; }
  // Only a block whose every column got its initial rule can be used by others.
  void MarkClosed() { closed_ = true; }
  bool Closed() const { return closed_; }
  // Why the block may not close yet, if it may not.
  virtual std::optional<std::string> Validate() const;
  const ACfiRuleMap& RuleMap() const { return ruleMap_; }

 protected:
  OgCallFrameInfo::CommonRef common_;
  ACfiRuleMap ruleMap_;

 private:
  ACfiNamesBlock& names_;
  const ElfResourceNames* predefined_;
  bool noAbi_ = false;
  std::uint32_t codeAlign_ = 1;
  std::int32_t dataAlign_ = 1;
  const ACfiResourceRecord* returnAddress_ = nullptr;
  std::int32_t returnAddressSegment_ = 0;
  bool codeAlignFixed_ = false;
  bool dataAlignFixed_ = false;
  bool closed_ = false;
};

class ACfiCommonExtensionBlock final : public ACfiCommonBlock {
 public:
  ACfiCommonExtensionBlock(std::string name, ACfiNamesExtensionBlock& names, ACfiCommonBlock& base);

  std::int32_t DataAlignment() override { return base_.DataAlignment(); }
  std::uint32_t CodeAlignment() override { return base_.CodeAlignment(); }
  bool IsExtension() const override { return true; }
  const ACfiResourceRecord* ReturnAddressResource() const override { return base_.ReturnAddressResource(); }
  std::int32_t ReturnAddressSegment() const override { return base_.ReturnAddressSegment(); }
  OgCallFrameInfo::CommonRef Common() override;
  bool SetCodeAlignment(std::uint32_t) override;
  bool SetDataAlignment(std::int32_t) override;
  bool SetReturnAddress(const std::string&, std::int32_t) override;
  std::optional<std::string> Validate() const override { return std::nullopt; }

 private:
  ACfiCommonBlock& base_;
};
