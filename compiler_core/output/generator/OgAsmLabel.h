// A label object: one name that the output of a module uses (a symbol, a reference to an
// external symbol, a compiler-made label or a segment expression), with the text it is
// written as and whether that text was ever asked for.
#pragma once

#include "compiler_core/parser/tqf_specific/debug/DiCall.h"

#include <cstdint>
#include <optional>
#include <string>

class OgAssemblerInterface;

class OgAsmLabel {
public:
  virtual ~OgAsmLabel() = default;
  // The text the label is written as; asking for it marks the label used.
  virtual const std::string& OutputName() = 0;
  virtual const std::string& Name() const = 0;
  virtual bool IsExternal() const = 0;
  virtual bool IsPublic() const = 0;
  virtual bool IsUsed() const = 0;
};

class OgAsmLabelConcrete final : public OgAsmLabel {
public:
  enum Kind : uint8_t { kExternal = 0, kLocal = 1, kPublic = 2, kExpression = 3 };

  // Every kind but an expression is written in the quoter's form of its name; without a
  // quoter, or when the quoter leaves the name alone, as the name itself.
  OgAsmLabelConcrete(std::string name, const OgAssemblerInterface* quoter, Kind kind);
  OgAsmLabelConcrete(const OgAsmLabelConcrete&) = delete;
  OgAsmLabelConcrete& operator=(const OgAsmLabelConcrete&) = delete;

  const std::string& OutputName() override;
  const std::string& Name() const override { return name_; }
  bool IsExternal() const override { return flags_ & kExternalBit; }
  bool IsPublic() const override { return flags_ & kPublicBit; }
  bool IsUsed() const override { return flags_ & kUsedBit; }

  bool IsExpression() const { return flags_ & kExpressionBit; }
  Kind LabelKind() const;
  // Numbered in creation order over the whole run.
  uint32_t CreationNumber() const { return creationNumber_; }
  // The label as the callee of a call record, and back; null for a call label that is no
  // label of the output generator.
  const DiCallLabel* AsCallLabel() const { return &callLabel_; }
  static OgAsmLabelConcrete* FromCallLabel(const DiCallLabel* label);

private:
  class CallLabel final : public DiCallLabel {
  public:
    explicit CallLabel(OgAsmLabelConcrete& owner) : owner_(owner) {}
    std::string Name() const override { return owner_.Name(); }
    OgAsmLabelConcrete& Owner() const { return owner_; }

  private:
    OgAsmLabelConcrete& owner_;
  };

  static constexpr uint8_t kExternalBit = 1, kPublicBit = 2, kExpressionBit = 4, kUsedBit = 8;

  std::string name_;
  std::optional<std::string> quotedName_;
  uint32_t creationNumber_;
  uint8_t flags_;
  CallLabel callLabel_{*this};
};
