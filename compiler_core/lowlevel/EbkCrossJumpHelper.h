// The target's hooks of the module cross-jump pass, made on the stack for each run of it.
#pragma once

#include <cstdint>
#include <vector>

class EbkCodeNode;
class EbkGraph;
class EbkNode;

class EbkInterproceduralCrossJumpHelper {
public:
  virtual void BeginGroup(EbkGraph*) {}
  virtual void EndGroup() {}
  virtual bool PairAllowed(EbkNode*, EbkNode*) { return true; }
  // The tail end, the graph the tail graph goes after, the position of the carried-out
  // candidate's tail end in that graph and the size of the later candidate.
  virtual bool FurtherTailAllowed(EbkCodeNode*, EbkGraph*, int32_t, uint32_t) { return true; }
  // Null: the pass places the tail graph itself.
  virtual EbkGraph* PlaceTailGraphAfter(const std::vector<EbkGraph*>&) { return nullptr; }
  virtual void TailGraphPlaced(EbkGraph*, EbkGraph*) {}
  virtual void TailGraphLists(const std::vector<EbkGraph*>&, const std::vector<EbkGraph*>&) {}
  virtual ~EbkInterproceduralCrossJumpHelper() = default;
};
