// The module-wide questions the optimizer asks the target, with conservative default answers:
// most say no, 0 or hand back their first argument; operation questions consult the tables the
// target registered in the target settings; the few that a target must answer before it
// enables the matching transformations stop the compiler. A target derives and overrides.
// Questions whose meaning is given by the phases that ask them are named by their slot.
#pragma once

#include "compiler_core/optimizer/adapter/GoCvmAdapter.h"

#include <cstdint>
#include <memory>

class GoCseController;
class GoCvmAdapterBoolQuery;
struct GoAdvancedControl;
class GoCseTable;
class GoInductionController;
class GoTargetControlAdvanced;
class PaSymbol;
class PaType;
class GoVarAddrCvm;

// An argument or answer whose meaning belongs to the phase that asks.
using GoWord = intptr_t;

// An object the target is asked about through its own query and value.
// Gathers what the target keys one static data object by: every address the functions take of
// it and whether an initializer holds its address.
class GoClusterKeyBuilder {
public:
  virtual ~GoClusterKeyBuilder() = default;
  virtual void AddAccess(const GoVarAddrCvm& address) = 0;
  virtual void AddressInInitializer() = 0;
  virtual int32_t Key() = 0;
};

class GoTargetQueryObject {
public:
  virtual ~GoTargetQueryObject() = default;
  virtual int64_t Query(GoWord word) const = 0;
  virtual GoWord Value() const = 0;
};

class GoTargetControl {
public:
  virtual ~GoTargetControl() = default;

  // A new per-routine control holding this object and the routine's context.
  virtual GoTargetControlAdvanced* CreateAdvanced(PaSymbol* routine, int32_t goal, int32_t levelClass,
                                                  bool noSizeConstraints);
  // Asked by the target settings' OperationAllowed with the operator number.
  virtual bool OperationQuery(GoWord /*op*/, GoWord /*value*/) { return true; }
  virtual bool Query4(GoWord, GoWord) { return false; }
  virtual int32_t IndirectOffsetRangeOf(GoCvmAdapter node, PaSymbol* routine);
  virtual int32_t IndirectOffsetRange(PaType* type, PaSymbol* routine);
  // The clustering key of a static variable: its segment and placement class.
  virtual int32_t ClusterKey(PaSymbol* variable, GoWord word);
  // A key builder for the variable, or none: then ClusterKey gives its key.
  virtual std::unique_ptr<GoClusterKeyBuilder> ClusterKeyBuilder(PaSymbol*, GoWord) { return nullptr; }
  virtual GoWord Query9(GoWord a, GoWord, GoWord) { return a; }
  virtual GoCseController* CreateCseController(GoCseTable* candidates, GoCseTable* addresses,
                                               GoTargetControlAdvanced& advanced);
  virtual bool HasOperationEntries();
  virtual bool HasBitFieldEntries();
  virtual bool IsOperationSupported(int32_t op, GoCvmAdapter node);
  virtual bool IsOperationSupportedForTypes(int32_t op, GoWord word, PaType* resultType, PaType* operandType);
  virtual bool Query15() { return false; }
  // The memory attribute for constants placed by the optimizer.
  virtual int32_t MemoryForConstants();
  virtual bool Query17(GoWord, GoWord, GoWord, GoWord, GoWord, GoWord, GoWord) { return false; }
  virtual bool IntrinsicQuery(const GoTargetQueryObject* object, GoWord word);
  virtual bool IntrinsicFlagQuery(GoWord, GoWord) { return false; }
  virtual GoWord Query20() { return 0; }
  virtual GoWord Query21(GoWord a, GoWord) { return a; }
  virtual bool TargetFlagSeven(GoWord, GoWord, GoWord);
  virtual bool IsMulOrUnsignedDiv(GoCvmAdapter node);
  virtual bool Query24() { return true; }
  virtual GoWord Query25(GoWord a, GoWord, GoWord, GoWord, GoWord, GoWord) { return a; }
  virtual bool IsStepAccessSupported(GoCvmAdapter node, GoWord word, int32_t op, int32_t step, GoWord stepLike,
                                     PaSymbol* routine);
  virtual GoWord Query27(GoWord a) { return a; }
  virtual bool Query28(GoWord) { return false; }
  virtual bool Query29(GoWord, GoWord) { return true; }
  virtual bool Query30(GoWord, GoWord) { return true; }
  virtual bool Query31(GoWord, GoWord) { return false; }
  virtual bool Query32() { return false; }
  virtual bool Query33(GoWord, GoWord, GoWord, GoWord, GoWord) { return false; }
  virtual bool IsWideEnough(GoCvmAdapter node, GoCvmAdapter second, PaType* type);
  // Whether a boolean test or store is worth its branches: where it shifts.
  virtual bool SplitsBooleanTest(GoCvmAdapter node, const GoCvmAdapterBoolQuery& query);
  virtual bool SplitsBooleanStore(GoCvmAdapter node, const GoCvmAdapterBoolQuery& query);
  virtual GoInductionController* CreateInductionController();
  virtual bool Query38(GoWord) { return true; }
  virtual bool Query39(const GoTargetQueryObject* object) { return Query38(object->Value()); }
  virtual GoWord Query40(GoWord a, GoWord, GoWord, GoWord) { return a; }
  virtual GoWord Query41(GoWord a, GoWord) { return a; }
  virtual GoWord Query42(GoWord a, GoWord) { return a; }

  // A new per-routine control and the object the routine asks (what Self answers on it).
  GoAdvancedControl CreateAdvancedFor(PaSymbol* routine, int32_t goal, int32_t levelClass,
                                             bool noSizeConstraints);
};
