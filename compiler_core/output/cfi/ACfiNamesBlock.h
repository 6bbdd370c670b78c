// A names block of the assembler's call-frame directives: the resources, frames (CFAs) and
// frame cells its directives declared, and the names table built from them once a common
// block needs it. An extension block adds base addresses and frame cells to another block.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "compiler_core/output/cfi/names/OgCfiNames.h"

struct ACfiCfaRecord {
  enum Kind { kStackFrame, kStaticOverlay, kBaseAddress };
  std::string name;
  Kind kind = kStackFrame;
  std::string baseResource;  // stack frames
  std::string segmentName;   // static overlay frames
  // The segment of a stack frame or base address; a static overlay frame's segment type.
  std::int32_t segment = 0;
  OgCfiFrameRef handle;
};

struct ACfiResourceRecord {
  std::int32_t kind = 0;  // 0 real, 1 virtual; frame cells are real
  std::int32_t bitSize = 0;
  std::string name;
  std::vector<ACfiResourceRecord*> parts;
  OgCfiResourceRef handle;
  bool frameCell = false;
  ACfiCfaRecord* frame = nullptr;
  std::int32_t offset = 0;
};

// Names compare with every letter folded to upper case.
bool ACfiSameName(const std::string& a, const std::string& b);

class ACfiNamesBlock {
 public:
  explicit ACfiNamesBlock(std::string name) : name_(std::move(name)) {}
  virtual ~ACfiNamesBlock();

  const std::string& Name() const { return name_; }
  virtual bool IsExtension() const { return false; }
  // Built on the first call; later declarations do not reach it.
  virtual OgCfiNamesRef Names();
  virtual ACfiCfaRecord* FindCFA(const std::string& name) const;
  virtual ACfiResourceRecord* FindResource(const std::string& name) const;
  virtual ACfiResourceRecord* CfaBaseResource(const ACfiCfaRecord& cfa) const;
  virtual bool InsertDynamicCFA(const std::string& name, const std::string& baseResource, std::int32_t segment);
  virtual bool InsertStaticCFA(const std::string& name, const std::string& segmentName, std::int32_t segmentValue);
  virtual bool InsertBaseAddress(const std::string& name, std::int32_t segment);
  virtual bool InsertFrameCell(const std::string& name, ACfiCfaRecord* cfa, std::int32_t offset, std::int32_t bitSize);
  virtual std::vector<ACfiCfaRecord*> Cfas() const;
  virtual std::vector<ACfiResourceRecord*> Resources() const;
  // What the names table holds: declarations made after it was built do not reach it.
  ACfiCfaRecord* TableCFA(const std::string& name) const;
  ACfiResourceRecord* TableResource(const std::string& name) const;
  std::vector<ACfiCfaRecord*> TableCfas() const;
  std::vector<ACfiResourceRecord*> TableResources() const;
  // Appends the names of undeclared stack frame bases to the message; true when there are none.
  bool Close(std::string& message) const;

  bool InsertResource(const std::string& name, std::int32_t bitSize) { return Insert(name, bitSize, 0); }
  bool InsertVirtualResource(const std::string& name, std::int32_t bitSize) { return Insert(name, bitSize, 1); }
  void InsertParts(ACfiResourceRecord& resource, const std::vector<ACfiResourceRecord*>& parts);

 protected:
  ACfiCfaRecord* OwnCFA(const std::string& name) const;
  ACfiResourceRecord* OwnResource(const std::string& name) const;
  ACfiCfaRecord& AddCfa(ACfiCfaRecord record);
  ACfiResourceRecord& AddResource(ACfiResourceRecord record);
  const std::vector<std::unique_ptr<ACfiCfaRecord>>& OwnCfas() const { return cfas_; }
  const std::vector<std::unique_ptr<ACfiResourceRecord>>& OwnResources() const { return resources_; }

  OgCfiNamesRef table_;

 private:
  bool Insert(const std::string& name, std::int32_t bitSize, std::int32_t kind);

  std::string name_;
  std::vector<std::unique_ptr<ACfiCfaRecord>> cfas_;
  std::vector<std::unique_ptr<ACfiResourceRecord>> resources_;
};

class ACfiNamesExtensionBlock final : public ACfiNamesBlock {
 public:
  ACfiNamesExtensionBlock(std::string name, ACfiNamesBlock& base) : ACfiNamesBlock(std::move(name)), base_(base) {}

  bool IsExtension() const override { return true; }
  OgCfiNamesRef Names() override;
  ACfiCfaRecord* FindCFA(const std::string& name) const override;
  ACfiResourceRecord* FindResource(const std::string& name) const override;
  ACfiResourceRecord* CfaBaseResource(const ACfiCfaRecord& cfa) const override { return base_.CfaBaseResource(cfa); }
  bool InsertDynamicCFA(const std::string&, const std::string&, std::int32_t) override;
  bool InsertStaticCFA(const std::string&, const std::string&, std::int32_t) override;
  bool InsertBaseAddress(const std::string& name, std::int32_t segment) override;
  bool InsertFrameCell(const std::string& name, ACfiCfaRecord* cfa, std::int32_t offset, std::int32_t bitSize) override;
  std::vector<ACfiCfaRecord*> Cfas() const override;
  std::vector<ACfiResourceRecord*> Resources() const override;
  ACfiNamesBlock& Base() const { return base_; }

 private:
  ACfiNamesBlock& base_;
};
