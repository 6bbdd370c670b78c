// How the back end reads a variable's initial value: the variable hands out an initializer,
// which walks the value into a flat sequence of basic pieces in address order (zero runs,
// byte strings, scalars, symbol addresses) and calls one visitor operation per piece.
#pragma once

#include <cstdint>

class PaSymbol;
class PaType;
class SsValue;

class PaInitializerBasicType {
public:
  virtual ~PaInitializerBasicType() = default;
  // Once, before any other piece.
  virtual void Begin() = 0;
  // Once, last; the walk answers what it answers.
  virtual uint64_t End() = 0;
  // An object without initializer.
  virtual void Uninitialized(uint64_t size) = 0;
  virtual void Zeros(uint64_t size) = 0;
  // A character array's string; `charWidth` bits per character.
  virtual void Bytes(uint64_t size, const uint8_t* data, uint16_t charWidth) = 0;
  virtual void WideBytes(uint64_t size, const uint8_t* data, uint32_t bytesPerElement, uint16_t elementSize) = 0;
  // A symbol's address plus offset stored in an integral object.
  virtual void SymbolAddress(PaType* type, PaSymbol* symbol, const SsValue& offset) = 0;
  virtual void Integer(PaType* type, const SsValue& value) = 0;
  virtual void Float(PaType* type, const SsValue& value) = 0;
  virtual void FixedPoint(PaType* type, const SsValue& value) = 0;
  // A symbol's address plus a signed 64-bit offset stored in a pointer.
  virtual void SymbolAddressOffset(PaType* type, PaSymbol* symbol, const SsValue& offset) = 0;
  // An integer (a null pointer or a fixed address) stored in a pointer.
  virtual void IntegerAsPointer(PaType* type, const SsValue& value) = 0;
};

class PaInitializer {
public:
  virtual ~PaInitializer() = default;
  virtual uint64_t TraverseBasicTypes(PaInitializerBasicType& visitor) = 0;
};
