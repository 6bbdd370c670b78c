// The registry of the target's switch-code generators: the prototypes among which the switch
// strategy chooses for each switch of a module.
#pragma once

#include <memory>
#include <vector>

class TtSwitchGenerator {
 public:
  virtual ~TtSwitchGenerator() = default;
  // The generator's kind as the selection terminals know it.
  virtual int Kind() const = 0;
};

class CgSwitchGeneratorRegistry {
 public:
  static CgSwitchGeneratorRegistry& Instance();
  void Register(std::unique_ptr<TtSwitchGenerator> prototype) { prototypes_.push_back(std::move(prototype)); }
  const std::vector<std::unique_ptr<TtSwitchGenerator>>& Prototypes() const { return prototypes_; }

 private:
  std::vector<std::unique_ptr<TtSwitchGenerator>> prototypes_;
};
