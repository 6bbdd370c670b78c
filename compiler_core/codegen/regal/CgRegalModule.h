// The register allocator's module state that lives from one function to the next: the target
// interface of the function being generated, its register description and two of its policy
// answers, the function's register chooser, and the register file of the current iteration. The tree factory sets it up before it builds
// each function's forest and shuts it down when the factory goes.
#pragma once

#include <cstdint>
#include <memory>

class CgInterface;
class CgRegisterChooser;
class CgRegisterFile;
class PaSymbol;
struct CgTableDescriptor;

struct CgRegalModuleState {
  CgInterface* target = nullptr;
  const CgTableDescriptor* description = nullptr;
  bool allowEmptyRegisterClasses = false;
  bool shareValuesOfAllNodes = false;
  std::unique_ptr<CgRegisterChooser> chooser;
  std::unique_ptr<CgRegisterFile> file;
};

// The one state of the run.
CgRegalModuleState& CgRegalState();

// The interface becomes the current one; the previous chooser goes and the interface makes the
// function's own.
void setup_regal_C01(CgInterface* target, PaSymbol* function, int32_t optimisationLevel, int32_t optimisationWord);
// Forgets the interface and everything made for it, the register file included.
void shutdown_regal_C01();
