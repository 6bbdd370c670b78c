// The back end of one module: the generic part that keeps the output generator and its own
// copy of the back-end settings for the data and per-function generation.
#pragma once

#include <memory>

#include "compiler_core/codegen/BeSetup.h"
#include "compiler_core/codegen/base/BeOutputGenerator.h"

class OgOutput;

class BeBackend {
 public:
  virtual ~BeBackend() = default;
  // The run's output generator, which the target control asks too.
  void SetOutputObject(OgOutput* output) {
    output_ = output;
    ConnectOutputGenerator(output);
  }
  // Keeps a heap copy of both pointers.
  void SetSettings(const BeSettings& settings) { settings_ = std::make_unique<BeSettings>(settings); }

  OgOutput* OutputObject() const { return output_; }
  const BeSettings* Settings() const { return settings_.get(); }

 private:
  OgOutput* output_ = nullptr;
  std::unique_ptr<BeSettings> settings_;
};
