// What the context tracker asks of a target: one factory (EctHandler) makes the flow rules
// (how an instruction passes control on), the instruction rules (what it reads and writes),
// the resource rules (which registers exist, their widths, which are made of others) and
// the memory rules (which memory spaces exist).
#pragma once

#include "compiler_core/lowlevel/ect/EctValueNumber.h"
#include "compiler_core/lowlevel/ect/EctVirtualResource.h"
#include "compiler_core/util/SmallBitSet.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class EbkGraph;
class EbkInstruction;
class EbkLabel;
class EbkNode;
class EctBlockNode;
class EctFrameAliasHelper;
class EctInputContext;
class EctOutputContext;

class EctFlowRules {
public:
  virtual ~EctFlowRules() = default;
  // Asked of the code-graph node of an instruction node (a code node).
  virtual bool FallsThrough(const EbkNode& node) const = 0;
  bool MayExitFunction(const EbkNode& node) const { return MayReturn(node); }
  virtual uint32_t FlowCount(const EbkNode& node) const = 0;
  virtual EbkLabel* GetFlow(const EbkNode& node, uint32_t index) const = 0;
  // Makes the branch go to `replacement` where it went to `old`, with `invert` also on the
  // opposite condition: the node's own instruction when changed in place, a new instruction
  // for the node to take, or null when it cannot be done.
  virtual EbkInstruction* ReplaceBranch(EbkNode& node, EbkLabel* old, EbkLabel* replacement, bool invert) = 0;
  virtual bool MayReturn(const EbkNode& node) const;

  // The case table that stands after the node's instruction (switch or exception switch).
  static bool IsSwitch(const EbkNode& node);
  static uint32_t SwitchFlowCount(const EbkNode& node);
  static EbkLabel* SwitchFlow(const EbkNode& node, uint32_t index);
};

class EctInstrRules {
public:
  virtual ~EctInstrRules() = default;
  virtual bool HasSideEffect(const EctBlockNode& node) const = 0;
  // The resources the node reads and writes (virtual ones allowed); false when the rules
  // cannot tell, and the node then counts as reading and writing everything.
  virtual bool UseDef(const EctBlockNode&, SmallBitSet& /*uses*/, SmallBitSet& /*defs*/) const { return false; }
  virtual bool ReadsMemory(const EctBlockNode&) const { return false; }
  virtual bool WritesMemory(const EctBlockNode&) const { return false; }
  // Writes the values the node computes from those it reads; false when the rules model none.
  virtual bool Apply(EctBlockNode&, EctInputContext&, EctOutputContext&) const { return false; }
  // A note on a node a pass is about to change ("DEAD").
  virtual void Annotate(EctBlockNode&, const char* /*text*/) const {}
  // For nodes without instruction: all but instructions and labels must stay.
  static bool DefaultHasSideEffect(const EctBlockNode* node);
  // For nodes without instruction: the exit hands memory to the callers; the entry, and code
  // nothing reaches, leave it unknown.
  static bool DefaultReadsMemory(const EctBlockNode& node);
  static bool DefaultWritesMemory(const EctBlockNode& node);
};

class EctMemoryRules {
public:
  virtual ~EctMemoryRules() = default;
  virtual void RegisterSpaces() {}
  // A space added again replaces its entry.
  void AddSpace(uint32_t space, uint8_t byteOrder, int32_t addressWidth);
  bool LookUpSpace(uint32_t space, uint8_t& byteOrder, int32_t& addressWidth) const;
  uint32_t HighestSpace() const;
  void AddArea(EctFrameAliasHelper* area);
  const std::vector<EctFrameAliasHelper*>& Areas() const { return areas_; }

  // The address as the memory tracker maps it; unchanged by default.
  virtual void NormalizeAddress(uint32_t /*space*/, EctValueNumberRef& /*address*/) const {}
  // Whether the base (taken apart from its constant offsets) may point anywhere: not a frame
  // area's base, not a location.
  virtual bool IsUnknownBase(uint32_t space, const EctValueNumberRef& base) const;
  // Whether the base is a frame area's.
  virtual bool IsFrameBase(uint32_t space, const EctValueNumberRef& base) const;
  // Whether nothing but this address reaches the byte: only what a frame area says private.
  virtual bool IsPrivate(uint32_t space, const EctValueNumberRef& address, int32_t width) const;

private:
  const EctFrameAliasHelper* AreaOf(uint32_t space, const EctValueNumberRef& base) const;

  struct Space {
    uint8_t byteOrder;
    int32_t addressWidth;
  };
  std::map<uint32_t, Space> spaces_;
  std::vector<uint32_t> order_;
  std::vector<EctFrameAliasHelper*> areas_;
};

// Concrete resources 0..N-1 with widths; virtual ones from N on, each an ordered list of
// concrete parts and gaps from bit 0 up.
class EctResourceRules {
public:
  EctResourceRules(uint32_t concreteCount, uint32_t defaultWidth);
  virtual ~EctResourceRules() = default;
  virtual uint32_t ResourceWidth(uint32_t resource) const;

  uint32_t ConcreteCount() const { return concreteCount_; }
  const SmallBitSet& VirtualSet() const { return virtuals_; }
  bool IsVirtual(uint32_t resource) const { return virtuals_.Contains(resource); }
  void SetWidth(uint32_t resource, uint32_t width);
  const EctVirtualResource* GetVirtualResource(uint32_t resource) const;
  // Replaces the virtual members of the set by their concrete parts.
  void ExpandVirtuals(SmallBitSet& set) const;

  void AddAlias(uint32_t resource, uint32_t part);
  void AddAlias(uint32_t resource, uint32_t high, uint32_t low);
  // Parts from bit 0 up: a resource, or -n for a gap of n bits.
  void AddAlias(uint32_t resource, const std::vector<int32_t>& parts);
  void AddVirtualResource(uint32_t resource, std::unique_ptr<EctVirtualResource> definition);

private:
  void CheckVirtualNumber(uint32_t resource) const;
  void FlattenVirtuals();
  void AppendFlat(EctVirtualResource& into, uint32_t resource, uint32_t depth) const;

  uint32_t concreteCount_;
  SmallBitSet virtuals_;
  std::vector<std::unique_ptr<EctVirtualResource>> definitions_;
  std::vector<uint32_t> widths_;
};

// The target's factory of the four rule objects for one function's graph.
class EctHandler {
public:
  virtual ~EctHandler() = default;
  virtual EctFlowRules* CreateFlowRules(EbkGraph& graph) = 0;
  virtual EctResourceRules* CreateResourceRules(EbkGraph& graph) = 0;
  virtual EctMemoryRules* CreateMemoryRules(EbkGraph& graph) = 0;
  virtual EctInstrRules* CreateInstrRules(EbkGraph& graph) = 0;
};
