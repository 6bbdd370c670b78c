// The back end as the optimizer's output drives it, one module at a time: BeginModule; the data
// objects, constant data and clusters; per function the tree factory, then Function with the
// finished forest; EndModule. The segment-name questions are asked while the optimizer forms
// clusters (their answers are part of a variable's cluster key). The operations stand in the
// order of the interface.
#pragma once

#include "compiler_core/codegen/base/BeClusterGenerator.h"
#include "compiler_core/output/setup/OgVfeTables.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class BeCvmFactory;
class BeCvmForest;
class BeModuleDescription;
class PaSymbol;
struct SegmentPragmaState;

class BeInput {
 public:
  virtual ~BeInput() = default;
  virtual void BeginModule(std::shared_ptr<const BeModuleDescription> description) = 0;
  // One data symbol with the segment pragmas active at its declaration and the symbols that
  // name its place too; false when the module does not define it.
  virtual bool DataObject(PaSymbol* symbol, const SegmentPragmaState* pragmas,
                          const std::vector<PaSymbol*>& aliases) = 0;
  virtual std::unique_ptr<BeClusterGenerator> ClusterGenerator() = 0;
  virtual BeCvmFactory& CvmFactory() = 0;
  // The function handle is an opaque word of the optimizer that reaches the target's choice of
  // the function's segment; the callees are the thunk targets followed by the extra references.
  virtual void Function(BeCvmForest* forest, uintptr_t functionHandle, const std::vector<PaSymbol*>& callees) = 0;
  virtual void EndModule() = 0;
  virtual std::optional<std::string> ConstantSegmentName(const PaSymbol& symbol, const SegmentPragmaState* pragmas) = 0;
  virtual std::optional<std::string> VariableSegmentName(const PaSymbol& symbol, const SegmentPragmaState* pragmas) = 0;
  // The virtual calls made through the class, for virtual function elimination.
  virtual void VirtualCallInfo(const PaSymbol& classSymbol, const std::vector<OgVfeCall>& calls) = 0;
};
