// The data-line writer: it receives the values of an initializer, a constant or a zero fill in
// address order and writes them as assembler data lines into a data part, each line with the
// number of bytes it occupies. Items of one directive share a line while it stays short; the
// last line is written when the writer is destroyed. Every line must assemble to the bytes the
// writer means, so a text the built-in assembler would read otherwise is written as bytes.
#pragma once

#include "compiler_core/parser/tqf_specific/initializer/PaInitializer.h"

#include <cstdint>
#include <string>

class BeVariablesTargetDependent;
class OgOutput;
class OgSegmentPart;
class PaSymbol;

class BeVariablesBasicType : public PaInitializerBasicType {
 public:
  // With `pack` clear every item is a line of its own.
  BeVariablesBasicType(OgOutput& output, std::string indentation, bool littleEndian, BeVariablesTargetDependent& target,
                       OgSegmentPart& part, bool pack);
  ~BeVariablesBasicType() override;

  // One item of 1 to 8 bytes: the value, or the label's address plus the value; written in
  // decimal or in hexadecimal.
  void OutputLines(uint32_t size, const PaSymbol* label, int64_t value, bool hexadecimal);
  // Raw bytes, eight to a line; elements of `elementSize` bytes (1 to 4) in the writer's byte order.
  void WriteBytes(const uint8_t* data, uint64_t count, uint32_t elementSize);
  // An array of 8-bit characters: a string line when it is a short terminated string.
  void WriteCharacters(const uint8_t* data, uint64_t count);
  void ZeroFill(uint64_t bytes);

  void Begin() override {}
  uint64_t End() override;
  void Uninitialized(uint64_t size) override { ZeroFill(size); }
  void Zeros(uint64_t size) override { ZeroFill(size); }
  void Bytes(uint64_t size, const uint8_t* data, uint16_t charWidth) override;
  void WideBytes(uint64_t size, const uint8_t* data, uint32_t bytesPerElement, uint16_t elementSize) override;
  void SymbolAddress(PaType* type, PaSymbol* symbol, const SsValue& offset) override;
  void Integer(PaType* type, const SsValue& value) override;
  void Float(PaType* type, const SsValue& value) override;
  void FixedPoint(PaType* type, const SsValue& value) override;
  void SymbolAddressOffset(PaType* type, PaSymbol* symbol, const SsValue& offset) override;
  void IntegerAsPointer(PaType* type, const SsValue& value) override;

 private:
  // The directive of an item of 1 to 4 bytes.
  const char* Directive(uint32_t size) const;
  // Adds an item to the pending line, first writing the line when the item does not fit on it.
  void AddItem(const char* directive, const std::string& text, uint64_t bytes);
  void WriteLine(const std::string& directive, const std::string& items, uint64_t bytes);
  void FlushPending();
  // A value's bits as an item of the type's size, in hexadecimal.
  void BitsOf(PaType* type, const SsValue& value);

  OgOutput& output_;
  std::string indentation_;
  bool littleEndian_;
  BeVariablesTargetDependent& target_;
  OgSegmentPart& part_;
  bool pack_;
  std::string pendingDirective_;
  std::string pendingItems_;
  uint64_t pendingBytes_ = 0;
};
