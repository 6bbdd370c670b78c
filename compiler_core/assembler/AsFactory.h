// The factory of the built-in assembler, made over the target's assembler interface and
// kept by the output settings until the output generator asks for an assembler.
#pragma once

class AsBackendInterface;

class AsFactory {
 public:
  explicit AsFactory(const AsBackendInterface& target) : target_(target) {}
  virtual ~AsFactory() = default;

  const AsBackendInterface& Target() const { return target_; }
  // The assembler for the output generator; stops the run until the assembler exists.
  [[noreturn]] void CreateAssembler() const;

 private:
  const AsBackendInterface& target_;
};
