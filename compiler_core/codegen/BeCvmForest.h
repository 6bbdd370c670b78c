// One function as the code generator holds it: its trees in blocks with everything made for
// them. The tree factory makes a forest per function; function generation runs it and deletes it.
#pragma once

class BeAutoStorageAllocator;
class BeFunctionInfo;
class PaSymbol;

class BeCvmForest {
 public:
  virtual ~BeCvmForest() = default;
  virtual PaSymbol* FunctionSymbol() = 0;
  virtual BeFunctionInfo* FunctionInfo() = 0;
  // The code-generation loop; true when code was generated.
  virtual bool Run() = 0;
  // Gives a storage allocator to the function's variable table, which owns it from then on.
  virtual void AddAllocator(BeAutoStorageAllocator* allocator) = 0;
  // Adds the driver setup's register and frame allocators where the table has none of a kind.
  virtual void EnsureDefaultAllocators() = 0;
};
