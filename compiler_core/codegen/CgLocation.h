// Where a value lives, as target code and the code generator see it. BeLocation is the
// read-only view: placement questions go to the storage allocator that took the location, and
// every question has a default. CgLocation adds the run-wide location number; the function and
// label locations of this file are the two small location kinds (variables, statics and
// constants are in CgVariableLocation.h).
#pragma once

#include "compiler_core/parser/tqf_specific/objects/PaLocation.h"

#include <cstdint>
#include <memory>

class BeAutoStorageAllocator;
class CgStaticLocation;
class CgVariableLocation;
class EbkLabel;
class PaSymbol;
class PaType;

class BeLocation {
 public:
  BeLocation() = default;
  BeLocation(const BeLocation&) = default;
  BeLocation& operator=(const BeLocation&) = delete;
  virtual ~BeLocation() = default;

  virtual bool IsParameter() const { return false; }
  // The location's index in its function's variable table.
  virtual int32_t Number() const { return 0; }
  virtual bool IsInRegister() const;
  // Each placement answer fills its outputs only when it answers true.
  virtual bool Register(int32_t& reg) const;
  virtual bool RegisterClass(int32_t& registerClass) const;
  virtual bool IsInWorkSegment() const;
  virtual bool IsInWorkSegmentArea(int32_t area) const;
  virtual bool WorkSegmentPlace(int32_t& area, int32_t& offset) const;
  virtual bool IsInFrame() const;
  virtual bool FramePointerOffset(int32_t& offset) const;
  virtual bool CfaOffset(int32_t& offset) const;
  virtual bool IsStatic() const { return false; }
  virtual bool IsLabel() const;
  virtual bool Label(EbkLabel*& label) const;
  virtual PaType* Type() const = 0;
  virtual uint64_t Size() const;
  virtual uint32_t Alignment() const;
  virtual bool LocationFlag() const = 0;
  virtual bool HasAsmBinding() const { return false; }
  // The front end's location tuple, for debug information and placement.
  virtual PaLocation MakePaLocation() const = 0;

  BeAutoStorageAllocator* Allocator() const { return allocator_; }
  void SetAllocator(BeAutoStorageAllocator* allocator) { allocator_ = allocator; }

 private:
  BeAutoStorageAllocator* allocator_ = nullptr;
};

class CgLocation : public BeLocation {
 public:
  // Takes the next run-wide number; the last 32-bit number is an internal error.
  CgLocation();
  // A copy keeps the number of the location copied.
  CgLocation(const CgLocation& other) = default;

  virtual PaSymbol* Symbol() const = 0;
  virtual int32_t SymbolOffset() const = 0;
  virtual const CgVariableLocation* AsVariableLocation() const { return nullptr; }
  virtual CgVariableLocation* AsVariableLocation() { return nullptr; }
  virtual const CgStaticLocation* AsStaticLocation() const { return nullptr; }
  virtual CgStaticLocation* AsStaticLocation() { return nullptr; }

  uint32_t RunNumber() const { return runNumber_; }
  // The number the next location takes: 0 at the start of a run.
  static void SetNextRunNumber(uint32_t number);

 private:
  uint32_t runNumber_;
};

// The address of a function.
class CgFunctionLocation final : public CgLocation {
 public:
  explicit CgFunctionLocation(PaSymbol* function) : function_(function) {}

  bool IsStatic() const override { return true; }
  PaType* Type() const override;
  bool LocationFlag() const override;
  PaLocation MakePaLocation() const override;
  PaSymbol* Symbol() const override { return function_; }
  int32_t SymbolOffset() const override { return 0; }

 private:
  PaSymbol* function_;
};

// A code label of the function, of kind 0 (normal) or 1 (exception).
class CgLabelLocation final : public CgLocation {
 public:
  explicit CgLabelLocation(uint32_t labelKind);
  ~CgLabelLocation() override;

  bool Label(EbkLabel*& label) const override;
  uint32_t LabelKind() const;
  EbkLabel* TheLabel() const { return label_; }
  PaType* Type() const override { return nullptr; }
  bool LocationFlag() const override { return false; }
  PaLocation MakePaLocation() const override;
  PaSymbol* Symbol() const override { return nullptr; }
  int32_t SymbolOffset() const override { return 0; }

 private:
  // Held until the label node that places the label takes it over.
  std::unique_ptr<EbkLabel> held_;
  EbkLabel* label_;
  mutable PaLocationLabelRecord* record_ = nullptr;
};

// The front end's tuples of the code generator's locations: a symbol with its type at an
// offset, a constant, a label. Non-static tuples differ by their location number.
PaLocation CgSymbolPaLocation(PaSymbol* symbol, PaType* type, int32_t offset, bool flag, bool isStatic,
                              uint32_t number);
PaLocation CgConstantPaLocation(PaType* type, uint64_t value, uint32_t number);
PaLocation CgLabelPaLocation(PaLocationLabelRecord& record, bool flag, uint32_t number);
// The labels of those tuples as the instructions' text names them: a symbol's is the connected
// output generator's label of the symbol (plus its offset), a named place's its text.
PaLabelFactory& CgLocationLabels();
