// The bit-field pass of one function: per statement, which bits of each integer node its users
// need and which may be non-zero with the memory bits they carry; single-use temporaries
// forwarded into their one reader; shift-and-mask code on memory words rebuilt as bit-field
// reads and writes, or the target's extract and insert intrinsics, wherever the target
// performs them; fields written with their own value dropped; and shifts spread over the
// logic the rewriting made.
#pragma once

#include "compiler_core/optimizer/rootaccess/GoLiveTemporaryChecker.h"

#include <memory>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class GoBasicBlock;
class GoBitFieldController;
class GoBitSourceVector;
class GoCtrlFlow;
class GoExprCvm;
class GoFunction;
class GoIndExprCvm;
class GoRootCvm;
class GoSimpleMaker;
class GoTargetControlAdvanced;
class GoVar;
class PaType;

struct GoBitRecord {
  static constexpr uint8_t kFromMemory = 1;
  static constexpr uint8_t kAllDemanded = 2;
  static constexpr uint8_t kInverted = 4;

  // Both within the node's type.
  uint64_t maybe = 0;
  uint64_t demanded = 0;
  // The load whose memory bits the value carries, and the bit of it that bit 0 comes from.
  GoIndExprCvm* source = nullptr;
  int32_t position = 0;
  uint8_t flags = 0;
};

class GoBitfieldImpl final : public GoLiveTemporaryChecker {
public:
  // A pass's work on one statement is bounded: the statement is processed again only this many
  // times, and shifts are spread over at most this many rounds.
  static constexpr int32_t kStatementRounds = 8;

  explicit GoBitfieldImpl(GoFunction& function);
  ~GoBitfieldImpl() override;

  void ProcessBlock(GoBasicBlock& block);
  void ProcessStatement(GoRootCvm& statement);
  // Whether a cap ended some work early since the last call.
  bool TakeCapped();

  void DemandBits(GoExprCvm* node, uint64_t demand);
  void DemandAllBits(GoExprCvm* node);
  const GoBitRecord* RecordOf(const GoExprCvm* node) const;
  // The value the definition of the temporary the load reads stores, before the statement.
  GoExprCvm* FindDefinition(const GoIndExprCvm& load, const GoRootCvm& statement) const;
  bool ForwardTemporaries(GoRootCvm& statement);

  void RewriteOperand(GoExprCvm* node, bool shifted);
  void RecognizeExtract(GoExprCvm* node, bool shifted);
  void RecognizeBitTest(GoExprCvm* node, bool shifted);
  // A read-modify-write store rebuilt as field writes: the node now in the store's place, or
  // null when nothing changed. `handled` holds the bits that pending statements produce.
  GoExprCvm* RecognizeInsert(GoExprCvm* value, uint64_t handled);
  // The walk of a target with a bit-field controller: stores rebuilt as the sequences it
  // accepts, then the bit tests and extractions.
  void RewriteWithController(GoExprCvm* operand);

protected:
  void OnLoad(GoIndExprCvm& load) override;

private:
  struct TemporaryRead {
    GoIndExprCvm* load;
    bool live;
  };

  void StoreRecord(GoExprCvm* node, uint64_t demand);
  GoBitRecord Compute(const GoExprCvm& node, uint64_t demand);
  uint64_t OperandDemand(const GoExprCvm& node, uint64_t demand, bool second) const;
  void SpreadShifts(GoRootCvm& statement);
  bool IsNoOpWrite(const GoRootCvm& statement) const;
  // A bit-field read of the source's field, or the target's extract call; null when the target
  // refuses both.
  GoExprCvm* ReadField(GoIndExprCvm& source, PaType* field, int32_t offset, int32_t width, bool unsignedRead);
  // Clears the attribute words above a node whose bits changed, and its own when an extraction
  // the target refused lies above it.
  void InvalidateAbove(GoExprCvm* node);
  bool VolatileAllowed(const GoIndExprCvm& access) const;
  // An intrinsic call over the arguments (first first) with the width and offset after them.
  GoExprCvm* MakeFieldCall(PaType* type, int32_t number, const GoIndExprCvm* associated, const char* name,
                           std::initializer_list<GoExprCvm*> values, int32_t width, int32_t offset);

  // What the synthesis of one store has produced so far, as bit masks of the stored word.
  struct Synthesis {
    uint64_t all = 0;
    uint64_t covered = 0;
    uint64_t ones = 0;
    uint64_t keepZero = 0;
    uint64_t written = 0;
  };

  // The node walk of a statement operand, with or without the insertion rules for stores.
  void Walk(GoExprCvm* operand, bool shifted, bool stores);
  bool StoredValueBits(GoBitSourceVector& bits, uint64_t demanded);
  bool BitSources(GoExprCvm* node, GoBitSourceVector& bits, uint64_t demanded, int32_t depth);
  // The pending sequence that rebuilds the current store; true when it covers every bit.
  bool SynthesizeStore(const GoBitSourceVector& bits);
  void SynthesizeFromTemporaries(const GoBitSourceVector& bits, Synthesis& work);
  bool SynthesizeFromSources(const GoBitSourceVector& bits, Synthesis& work);
  // Whether a pending write still reads a temporary whose store the sequence consumes.
  bool ReadsConsumed() const;
  // A write of the field (offset, width) of the current store's location with the value.
  GoExprCvm* FieldWrite(GoExprCvm* value, int32_t offset, int32_t width);
  void ReplaceByPending();
  bool WritesFieldOfWidth(const GoExprCvm& write, int32_t width) const;
  bool ReadsWrittenBits(const GoExprCvm& value, uint64_t mask, uint64_t written) const;

  // Or-normalisation: the masked read of the stored location moved to the or's first operand.
  bool NormaliseOr(GoRootCvm& statement);
  GoExprCvm* RewriteStore(GoExprCvm* node);
  GoExprCvm* FindMaskedSelfRead(GoExprCvm* node, const GoIndExprCvm& store) const;
  bool IsMaskedSelfRead(const GoExprCvm& node, const GoIndExprCvm& store) const;
  // Whether the record's bits are the current store's location's own, in place.
  bool OwnBits(const GoExprCvm& node) const;
  bool SameLocation(const GoIndExprCvm& load) const;
  GoExprCvm* InsertOrConstant(GoExprCvm* value, uint64_t handled);
  GoExprCvm* InsertFromOr(GoExprCvm* first, GoExprCvm* second, uint64_t handled);
  GoExprCvm* InsertFromAnd(GoExprCvm* value);
  GoExprCvm* InsertSplit(GoExprCvm* first, GoExprCvm* second, uint64_t handled);
  // The store as a write of the field (width, offset) with the second operand's bits; the
  // definition, when given, is the load of the location a temporary read here holds.
  GoExprCvm* BuildInsert(GoExprCvm* second, int32_t width, int32_t offset, GoExprCvm* definition);
  // The tree with its whole-variable reads of the temporary read as copies of the value.
  GoExprCvm* ReplaceTemporaryReads(GoExprCvm* tree, const GoVar* temporary, const GoExprCvm& value);
  GoExprCvm* FinishInsert(GoExprCvm* node, uint64_t mask);
  // Pending statements: a store of the current location, and the way back when a rule fails.
  GoExprCvm* LocationLoad() const;
  void AddPending(GoExprCvm* value);
  void DropPending();
  bool AcceptsFieldWrite(GoIndExprCvm& store);
  bool Interferes(const GoIndExprCvm& store, const GoExprCvm& expression) const;
  void ForwardIntoValue(GoExprCvm* value, const GoRootCvm& statement);
  void SimplifyFieldValue(GoExprCvm* holder, uint64_t mask);

  GoFunction& function_;
  GoSimpleMaker& maker_;
  GoTargetControlAdvanced* target_;
  // Bit 0: multi-bit fields allowed; bit 1: volatile locations may be rewritten.
  uint8_t flags_ = 0;
  int32_t bitLoadOperator_;
  int32_t bitStoreOperator_;
  // By creation number, which a node made after another's deletion never reuses; looked up
  // only, and live for one statement.
  std::unordered_map<uint64_t, GoBitRecord> records_;
  // The nodes whose extraction the target refused in this statement, by creation number;
  // looked up only.
  std::unordered_set<uint64_t> refused_;
  std::vector<GoExprCvm*> removals_;
  std::vector<GoExprCvm*> shifts_;
  // Ordered by variable number.
  std::map<int32_t, std::vector<TemporaryRead>> reads_;
  // The statements of the current block deleted when it is done, in the order they were found.
  std::vector<GoRootCvm*> deletions_;
  GoRootCvm* current_ = nullptr;
  std::unique_ptr<GoBitFieldController> controller_;
  int32_t insertIntrinsic_ = 0;
  // The statements defining temporaries whose bits an accepted sequence writes itself.
  std::vector<GoRootCvm*> consumed_;
  // The store being rebuilt and its width in bits.
  GoIndExprCvm* store_ = nullptr;
  int32_t storeWidth_ = 0;
  // The stores that follow the current one's replacement, in the order they were found.
  std::vector<GoExprCvm*> pending_;
  // Statements the rewriting linked after the current one: what they read is live before it.
  std::vector<GoRootCvm*> inserted_;
  bool capped_ = false;
};
