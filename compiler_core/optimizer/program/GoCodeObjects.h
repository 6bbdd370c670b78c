// The code objects of the program object: one per function and one per static data symbol
// of the unit. A function object owns its function until the function is generated; a data
// object keeps what the data's generation needs. Each object has a serial that orders code
// objects wherever an order is needed.
#pragma once

#include "compiler_core/util/SmallBitSet.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class BeBackend;
class GoFunction;
class GoCallGraphObjects;
class GoFunctionImpl;
class GoIndExprCvm;
class GoVarAddrCvm;
class PaSymbol;
struct GoStaticUseLists;

class GoCodeObject {
public:
  explicit GoCodeObject(PaSymbol* symbol);
  GoCodeObject(const GoCodeObject&) = delete;
  GoCodeObject& operator=(const GoCodeObject&) = delete;
  virtual ~GoCodeObject() = default;

  // The function of a function object; null for data.
  virtual GoFunctionImpl* Function() const { return nullptr; }
  // Hands the object to the back end.
  virtual void Generate(BeBackend* backEnd) = 0;
  virtual void ExtraReferences(std::vector<PaSymbol*>& out) const = 0;
  virtual void AddExtraReferences(const std::vector<PaSymbol*>& references) = 0;
  // Data clustering: the object that holds both this one and `other` (null when they cannot
  // share a cluster or, with `checkReach`, some access would no longer reach its member); the
  // placement of the members and the accesses rewritten onto the cluster's base; the
  // analysis records dropped.
  virtual GoCodeObject* MergeWith(GoCodeObject& other, GoCallGraphObjects& program, bool checkReach);
  virtual void LayOut() {}
  virtual void ReleaseAnalysis() {}

  PaSymbol* Symbol() const { return symbol_; }
  uint32_t Serial() const { return serial_; }
  uint8_t referenced = 0;
  int32_t size = 0;

private:
  PaSymbol* symbol_;
  uint32_t serial_;
};

class GoFunctionObject final : public GoCodeObject {
public:
  GoFunctionObject(std::unique_ptr<GoFunctionImpl> function, const std::vector<PaSymbol*>& extraReferences);
  ~GoFunctionObject() override;

  GoFunctionImpl* Function() const override { return function_.get(); }
  // Builds the code-generator forests of the function, deletes the function and hands the
  // forests to the back end.
  void Generate(BeBackend* backEnd) override;
  void ExtraReferences(std::vector<PaSymbol*>& out) const override { out = extraReferences_; }
  void AddExtraReferences(const std::vector<PaSymbol*>& references) override;
  // The function goes with the object (a phase removed it) or with its generation.
  std::unique_ptr<GoFunctionImpl> ReleaseFunction();

  int32_t callCount = 0;
  // Bit 1: the function calls through a pointer; bits 5 and 6: parameter analyses pending.
  uint8_t flags = 0x60;
  // Bit 0: the return-value analysis is pending.
  uint8_t flags2 = 1;
  SmallBitSet wellBehavedParams;
  SmallBitSet paramProperty;

private:
  std::unique_ptr<GoFunctionImpl> function_;
  std::vector<PaSymbol*> extraReferences_;
};

class GoDataObject final : public GoCodeObject {
public:
  // The addresses of the object one function takes, with the loads and stores through them
  // and the other accesses (bit-field reads and writes, increments, compound assignments).
  struct FunctionAccesses {
    GoFunctionImpl* function;
    std::vector<GoVarAddrCvm*> nodes;
    int32_t loads = 0;
    int32_t stores = 0;
    int32_t others = 0;
  };
  static constexpr int32_t kNoCluster = INT32_MIN;

  GoDataObject(PaSymbol* symbol, uint32_t placementWord, const std::vector<PaSymbol*>& extraReferences);

  void Generate(BeBackend* backEnd) override;
  void ExtraReferences(std::vector<PaSymbol*>& out) const override { out = extraReferences_; }
  void AddExtraReferences(const std::vector<PaSymbol*>& references) override;
  uint32_t PlacementWord() const { return placementWord_; }
  GoCodeObject* MergeWith(GoCodeObject& other, GoCallGraphObjects& program, bool checkReach) override;
  void ReleaseAnalysis() override;
  // The static-data phase (GoStaticData.cpp): the object offered to the functions that may
  // convert it, and the stores into it of every function but the one that converted it
  // turned into stores into temporaries.
  void OfferToFunctions(std::unordered_map<const PaSymbol*, GoStaticUseLists>& offers) const;
  void RedirectForeignStores(const GoFunction& converter);

  // Size and alignment from the symbol, once its type is complete (clustering asks first).
  void TakeSymbolLayout();
  // One address node of the object in the function.
  void RecordAddress(GoFunctionImpl& function, GoVarAddrCvm* node);
  // A load or store through a recorded address, `offset` bytes into the object: the object
  // must start low enough in a cluster for the access to reach it.
  void RecordAccess(const GoIndExprCvm& node, int32_t offset, GoFunctionImpl& function);
  // The load or store counted, whatever its reach (the static-data phase asks no reach).
  void CountAccess(const GoIndExprCvm& node, GoFunctionImpl& function);
  const std::vector<FunctionAccesses>& Accesses() const { return accesses_; }
  // Gives the member its place: at offset 0 its variables take the cluster's alignment, else
  // every recorded address becomes the base's address plus the offset.
  void PlaceInCluster(PaSymbol* base, int32_t offset, uint32_t clusterAlignment);

  // The highest cluster offset at which every recorded access still reaches the object.
  int32_t reachLimit = INT32_MAX;
  uint32_t alignment = 1;
  // Set when a static initializer stores the object's address in a pointer.
  uint8_t addressInInitializer = 0;
  // Objects of one key may share a cluster; kNoCluster never does.
  int32_t clusterKey = kNoCluster;
  int32_t addressUses = 0;

private:
  FunctionAccesses& AccessesOf(GoFunctionImpl& function);

  uint32_t placementWord_;
  std::vector<PaSymbol*> extraReferences_;
  // In the order the functions first recorded an address.
  std::vector<FunctionAccesses> accesses_;
};

// The generation of functions and data belongs to the optimizer's output and to the back
// end; until they install themselves, generating an object stops the compiler naming the
// missing routine.
using GoFunctionGeneration = void (*)(GoFunctionObject& object, BeBackend* backEnd);
using GoDataGeneration = void (*)(GoDataObject& object, BeBackend* backEnd);
// A null hook puts the loud stop back.
void GoSetCodeGeneration(GoFunctionGeneration function, GoDataGeneration data);

// The member of a cluster at its offset; `Generate` finishes the cluster with its alignment.
class GoClusterBuilder {
public:
  virtual ~GoClusterBuilder() = default;
  virtual void Add(GoDataObject& member, uint32_t offset) = 0;
  virtual void Generate(uint32_t alignment) = 0;
};
using GoClusterGeneration = std::unique_ptr<GoClusterBuilder> (*)(BeBackend* backEnd);
void GoSetClusterGeneration(GoClusterGeneration cluster);
std::unique_ptr<GoClusterBuilder> GoMakeClusterBuilder(BeBackend* backEnd);
