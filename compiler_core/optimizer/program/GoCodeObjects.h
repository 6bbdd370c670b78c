// The code objects of the program object: one per function and one per static data symbol
// of the unit. A function object owns its function until the function is generated; a data
// object keeps what the data's generation needs. Each object has a serial that orders code
// objects wherever an order is needed.
#pragma once

#include "compiler_core/util/SmallBitSet.h"

#include <cstdint>
#include <memory>
#include <vector>

class BeBackend;
class GoFunctionImpl;
class PaSymbol;

class GoCodeObject {
public:
  explicit GoCodeObject(PaSymbol* symbol);
  GoCodeObject(const GoCodeObject&) = delete;
  GoCodeObject& operator=(const GoCodeObject&) = delete;
  virtual ~GoCodeObject() = default;

  // The function of a function object; null for data.
  virtual GoFunctionImpl* Function() const { return nullptr; }
  // Hands the object to the back end.
  virtual void Generate(BeBackend* backEnd) = 0;
  virtual void ExtraReferences(std::vector<PaSymbol*>& out) const = 0;
  virtual void AddExtraReferences(const std::vector<PaSymbol*>& references) = 0;

  PaSymbol* Symbol() const { return symbol_; }
  uint32_t Serial() const { return serial_; }
  uint8_t referenced = 0;
  int32_t size = 0;

private:
  PaSymbol* symbol_;
  uint32_t serial_;
};

class GoFunctionObject final : public GoCodeObject {
public:
  GoFunctionObject(std::unique_ptr<GoFunctionImpl> function, const std::vector<PaSymbol*>& extraReferences);
  ~GoFunctionObject() override;

  GoFunctionImpl* Function() const override { return function_.get(); }
  // Builds the code-generator forests of the function, deletes the function and hands the
  // forests to the back end.
  void Generate(BeBackend* backEnd) override;
  void ExtraReferences(std::vector<PaSymbol*>& out) const override { out = extraReferences_; }
  void AddExtraReferences(const std::vector<PaSymbol*>& references) override;
  // The function goes with the object (a phase removed it) or with its generation.
  std::unique_ptr<GoFunctionImpl> ReleaseFunction();

  int32_t callCount = 0;
  // Bit 1: the function calls through a pointer; bits 5 and 6: parameter analyses pending.
  uint8_t flags = 0x60;
  // Bit 0: the return-value analysis is pending.
  uint8_t flags2 = 1;
  SmallBitSet wellBehavedParams;
  SmallBitSet paramProperty;

private:
  std::unique_ptr<GoFunctionImpl> function_;
  std::vector<PaSymbol*> extraReferences_;
};

class GoDataObject final : public GoCodeObject {
public:
  GoDataObject(PaSymbol* symbol, uint32_t placementWord, const std::vector<PaSymbol*>& extraReferences);

  void Generate(BeBackend* backEnd) override;
  void ExtraReferences(std::vector<PaSymbol*>& out) const override { out = extraReferences_; }
  void AddExtraReferences(const std::vector<PaSymbol*>& references) override;
  uint32_t PlacementWord() const { return placementWord_; }

  // Set when a static initializer stores the object's address in a pointer.
  uint8_t addressInInitializer = 0;

private:
  uint32_t placementWord_;
  std::vector<PaSymbol*> extraReferences_;
};

// The generation of functions and data belongs to the optimizer's output and to the back
// end; until they install themselves, generating an object stops the compiler naming the
// missing routine.
using GoFunctionGeneration = void (*)(GoFunctionObject& object, BeBackend* backEnd);
using GoDataGeneration = void (*)(GoDataObject& object, BeBackend* backEnd);
// A null hook puts the loud stop back.
void GoSetCodeGeneration(GoFunctionGeneration function, GoDataGeneration data);
