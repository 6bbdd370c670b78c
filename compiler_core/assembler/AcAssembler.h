// The passes over the assembler list. The object-code pass opens and closes modules for the
// items, answers their questions about segments and suppression and runs the actions queued
// for the end of the modules; the verify pass only switches modules.
#pragma once

#include "compiler_core/diag/DiSourcePosition.h"

#include <cstdint>
#include <memory>
#include <vector>

class AcAsmListItem;
class AcModule;
class AcModuleOutput;
class AcModuleWriter;
class AcOutputFilter;
class AcSegmentOutput;

class AcAssembler {
public:
  virtual ~AcAssembler() = default;
};

class AcProcessAssembler final : public AcAssembler {
public:
  class Action {
  public:
    virtual ~Action() = default;
    virtual void Run(AcProcessAssembler& pass) = 0;
  };

  AcProcessAssembler();
  ~AcProcessAssembler() override;

  // Resolves module n and writes its beginning, unless a module is open already.
  void BeginModule(AcModuleWriter& output, AcOutputFilter& filter, const DiSourcePosition& position,
                   AcAsmListItem* openingItem, int32_t n);
  // Runs every end action queued so far, then ends the open module.
  void EndModules(AcModuleWriter& output, AcOutputFilter& filter, const DiSourcePosition& position,
                  AcAsmListItem* closingItem);
  int32_t ModuleCount() const;
  void SetModule(int32_t n);
  // False also while the open module could not be resolved.
  bool HasModule() const;
  int32_t ModuleNumber() const { return moduleNumber_; }
  void AdjustSuppression(int32_t delta);
  // Items write no code while it is not 0.
  int32_t Suppression() const { return suppression_; }
  int32_t SegmentAt(const DiSourcePosition& position) const;
  AcSegmentOutput* OutputOf(int32_t segment) const;
  void AddEndAction(std::unique_ptr<Action> action);

  // Begins module 0 at the first item, offers every item the pass and ends a module left open.
  void Run(const std::vector<AcAsmListItem*>& items, AcModuleWriter& output, AcOutputFilter& filter);

private:
  std::unique_ptr<AcModuleOutput> moduleOutput_;
  AcModule* module_ = nullptr;
  int32_t moduleNumber_ = -1;
  std::vector<std::unique_ptr<Action>> endActions_;
  int32_t suppression_ = 0;
};

class AcVerifyAssembler final : public AcAssembler {
public:
  int32_t ModuleCount() const;
  void SetModule(int32_t n);
};
