// The back end's part in the setup sequence: it has no options; its settings object takes
// the target's back end while the setup runs, and afterwards the back end is connected to
// the output generator and published.
#pragma once

#include "compiler_core/driver/SuSubSystem.h"

class BeBackend;

class BeSetupAccessor {
 public:
  virtual ~BeSetupAccessor() = default;
  virtual void SetBackEndObject(BeBackend* backEnd) = 0;
  virtual void SetExtraPointer(void* pointer) = 0;
};

class BeSettings final : public BeSetupAccessor {
 public:
  void SetBackEndObject(BeBackend* backEnd) override { backEnd_ = backEnd; }
  void SetExtraPointer(void* pointer) override { extra_ = pointer; }
  BeBackend* BackEndObject() const { return backEnd_; }
  void* ExtraPointer() const { return extra_; }

 private:
  void* extra_ = nullptr;
  BeBackend* backEnd_ = nullptr;
};

class BeSetup final : public SuSubSystem {
 public:
  // The one back-end setup, created on first use and kept to the end of the process.
  static BeSetup& Instance();
  void Setup(SuSetup& setup, SuContinuation& next) override;
};
