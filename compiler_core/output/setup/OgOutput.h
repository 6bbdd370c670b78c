// The output generator object of the process: made once from the output settings, of which
// it keeps its own copy, and published for the back end and the front-end adapter.
#pragma once

#include "compiler_core/output/setup/OgSettingsConcrete.h"

class OgOutput {
 public:
  virtual ~OgOutput() = default;
  virtual const OgSettingsConcrete& Settings() const = 0;
  // A runtime-model attribute of the module; a key given twice keeps the last value.
  virtual void AddRuntimeAttribute(const std::string& key, const std::string& value) = 0;
};

class OgOutputConcrete final : public OgOutput {
 public:
  explicit OgOutputConcrete(const OgSettingsConcrete& settings) : settings_(settings) {}
  const OgSettingsConcrete& Settings() const override { return settings_; }
  void AddRuntimeAttribute(const std::string& key, const std::string& value) override {
    settings_.SetRuntimeAttribute(key, value);
  }

 private:
  OgSettingsConcrete settings_;
};
