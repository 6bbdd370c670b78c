// The name records (205) of a KOBIN module: the name handler replays its entries onto this
// writer in index order, and each entry becomes one record whose length is the exact size of
// its body at every level (the sized fields of the newest level vary in width).
#pragma once

#include "compiler_core/output/dwarf/types/OgNameHandlerVisitor.h"
#include "compiler_core/output/encoding/ByteVector.h"

class OgKobinNames final : public OgNameHandlerVisitor {
 public:
  OgKobinNames(bool sized, ByteVector& out) : sized_(sized), out_(out) {}

  void Name(const std::string& text, std::uint32_t parent) override;
  void TypedFunction(std::uint32_t name, std::uint32_t functionType) override;
  void Block(std::uint32_t parent, std::uint32_t number) override;
  void ClassInstance(std::uint32_t name, std::uint32_t parameterList, const OgNameHandlerTemplateArgs& args) override;
  void MemberInstance(std::uint32_t name, std::uint32_t parameterList, std::uint32_t signature,
                      std::uint32_t classInstance, const OgNameHandlerTemplateArgs& args) override;
  void FunctionInstance(std::uint32_t name, std::uint32_t parameterList, std::uint32_t signature,
                        const OgNameHandlerTemplateArgs& args) override;
  void WrappedName(std::uint32_t name) override;
  void Signature(const OgNameHandlerTemplateSignature& signature) override;
  void ParameterList(const OgNameHandlerTemplateParameterList& list) override;

 private:
  void Instance(std::uint32_t name, std::uint32_t form, std::uint32_t parameterList, std::uint32_t signature,
                std::uint32_t classInstance, const OgNameHandlerTemplateArgs& args);
  // The record of a body that begins with its subkind.
  void Record(const ByteVector& body);

  bool sized_;
  ByteVector& out_;
};
