// What the program-wide phases know of one translation unit. Built so far: the unit's static
// data objects, keyed by their symbols, and the two visitors that read static initializers
// for the phases; the functions, the call graph and the marking walk belong to the phases
// and stop loudly until they exist.
#pragma once

#include "compiler_core/parser/tqf_specific/initializer/PaInitializer.h"

#include <cstdint>
#include <map>
#include <memory>

class PaSymbol;

class GoDataObject {
public:
  explicit GoDataObject(PaSymbol* symbol) : symbol_(symbol) {}
  PaSymbol* Symbol() const { return symbol_; }

  // Set when a static initializer stores the object's address in a pointer.
  uint8_t addressInInitializer = 0;

private:
  PaSymbol* symbol_;
};

class GoCallGraphObjects {
public:
  // Marks the code object of the symbol as referenced, with everything it refers to.
  void MarkSymbol(PaSymbol* symbol);
  GoDataObject* AddDataObject(PaSymbol* symbol);
  // Null when the unit has no data object for the symbol.
  GoDataObject* DataObject(const PaSymbol* symbol) const;

  // Marks every symbol whose address an initializer holds.
  class InitializerExplorer;
  // Notes the data objects whose address an initializer stores in a pointer.
  class InitializerExplorer2;

private:
  // Looked up only; the phases walk their objects in delivery order.
  std::map<const PaSymbol*, std::unique_ptr<GoDataObject>> dataObjects_;
};

// Every piece but a symbol's address is of no interest to either explorer.
class GoInitializerPieceSkipper : public PaInitializerBasicType {
public:
  void Begin() override {}
  uint64_t End() override { return 0; }
  void Uninitialized(uint64_t) override {}
  void Zeros(uint64_t) override {}
  void Bytes(uint64_t, const uint8_t*, uint16_t) override {}
  void WideBytes(uint64_t, const uint8_t*, uint32_t, uint16_t) override {}
  void SymbolAddress(PaType*, PaSymbol*, const SsValue&) override {}
  void Integer(PaType*, const SsValue&) override {}
  void Float(PaType*, const SsValue&) override {}
  void FixedPoint(PaType*, const SsValue&) override {}
  void SymbolAddressOffset(PaType*, PaSymbol*, const SsValue&) override {}
  void IntegerAsPointer(PaType*, const SsValue&) override {}
};

class GoCallGraphObjects::InitializerExplorer final : public GoInitializerPieceSkipper {
public:
  explicit InitializerExplorer(GoCallGraphObjects& program) : program_(program) {}
  void SymbolAddress(PaType* type, PaSymbol* symbol, const SsValue& offset) override;
  void SymbolAddressOffset(PaType* type, PaSymbol* symbol, const SsValue& offset) override;

private:
  void Mark(PaSymbol* symbol);

  GoCallGraphObjects& program_;
};

class GoCallGraphObjects::InitializerExplorer2 final : public GoInitializerPieceSkipper {
public:
  explicit InitializerExplorer2(GoCallGraphObjects& program) : program_(program) {}
  void SymbolAddressOffset(PaType* type, PaSymbol* symbol, const SsValue& offset) override;

private:
  GoCallGraphObjects& program_;
};
