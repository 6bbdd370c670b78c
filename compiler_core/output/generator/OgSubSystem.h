// The output generator's part in the setup sequence: the object-format, output-file and
// list-file options, the settings the target configures through OgSetupAccessor, and the
// output generator object made from them.
#pragma once

#include <cstdint>

#include "compiler_core/diag/DiSourcePosition.h"
#include "compiler_core/driver/SuSubSystem.h"
#include "compiler_core/util/GePath.h"

class OgObjectWriterFactory;
class SuSetup;

class OgSubSystem final : public SuSubSystem {
 public:
  // `writers` makes the object writers of the output generator.
  static OgSubSystem* Create(const OgObjectWriterFactory& writers) { return new OgSubSystem(writers); }
  void Setup(SuSetup& setup, SuContinuation& next) override;

 private:
  explicit OgSubSystem(const OgObjectWriterFactory& writers) : writers_(writers) {}

  const OgObjectWriterFactory& writers_;
};

