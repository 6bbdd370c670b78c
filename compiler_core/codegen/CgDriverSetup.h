// The per-function maker and keeper of the controls through which the target-independent
// passes consult the target. Each control is made on its first request and kept; a control
// that may be none is asked for once. The target interface makes the driver setup; the storage
// allocators come with the frame layout.
#pragma once

#include "compiler_core/codegen/CgControls.h"

#include <cstdint>
#include <memory>

class BeAutoStorageAllocator;
class CgInlineAsmControl;
class CgInterface;
class PaSymbol;
class PaType;

class CgDriverSetup {
 public:
  CgDriverSetup(CgInterface& target, PaSymbol* function, PaType* functionType, int32_t optimisationLevel,
                int32_t optimisationWord);
  virtual ~CgDriverSetup();
  CgDriverSetup(const CgDriverSetup&) = delete;
  CgDriverSetup& operator=(const CgDriverSetup&) = delete;

  virtual CgCseControl* CreateCseControl();
  virtual void Hook(uintptr_t) {}
  // Null asks for the code generator's own allocator (the forest makes it: its class lives
  // above this library).
  virtual BeAutoStorageAllocator* CreateRegisterAllocator();
  virtual BeAutoStorageAllocator* CreateFrameAllocator();
  virtual CgCastControl* NewCastControl();
  virtual CgAggregateTypesControl* NewAggregateTypesControl();
  virtual CgIntrinsicControl* NewIntrinsicControl();
  virtual CgExtraControl* NewExtraControl();
  virtual CgCseControl* NewCseControl() { return CreateCseControl(); }
  virtual CgCseControl* NewSecondCseControl() { return nullptr; }
  virtual CgInlineAsmControl* NewInlineAsmControl();
  virtual CgCastTransform* CreateCastTransform();
  virtual CgAggregateTypesTransform* CreateAggregateTypesTransform();
  virtual CgIntrinsicControl* CreateIntrinsicTransform();
  virtual CgExtraControl* CreateExtraTransform() { return nullptr; }

  CgCastControl* CastControl();
  CgAggregateTypesControl* AggregateTypesControl();
  CgIntrinsicControl* IntrinsicControl();
  CgExtraControl* ExtraControl();
  CgCseControl* CseControl();
  CgCseControl* SecondCseControl();
  CgInlineAsmControl* InlineAsmControl();

  CgInterface& Target() const { return target_; }
  PaSymbol* Function() const { return function_; }
  PaType* FunctionType() const { return functionType_; }
  int32_t OptimisationLevel() const { return optimisationLevel_; }
  int32_t OptimisationWord() const { return optimisationWord_; }

 private:
  CgInterface& target_;
  PaSymbol* function_;
  PaType* functionType_;
  int32_t optimisationLevel_;
  int32_t optimisationWord_;
  std::unique_ptr<CgCastControl> cast_;
  std::unique_ptr<CgAggregateTypesControl> aggregateTypes_;
  std::unique_ptr<CgIntrinsicControl> intrinsic_;
  std::unique_ptr<CgExtraControl> extra_;
  bool extraAsked_ = false;
  std::unique_ptr<CgCseControl> cse_;
  std::unique_ptr<CgCseControl> secondCse_;
  bool secondCseAsked_ = false;
  std::unique_ptr<CgInlineAsmControl> inlineAsm_;
};
