// The statement information of a segment part, built once at its first replay: one piece of
// code per function body and per inlined instance among the part's statements, each with its
// steps, the flow between them and its exits, cleaned of the steps a debugger never needs.
#include "compiler_core/output/generator/OgSegmentPart.h"

#include "compiler_core/output/generator/OgModuleLabels.h"
#include "compiler_core/parser/tqf_specific/debug/DiBlock.h"
#include "compiler_core/parser/tqf_specific/debug/DiStep.h"

#include <numeric>
#include <optional>

namespace {

using Step = OgStatementInfo::Step;

struct Piece {
  size_t firstStatement;
  uint32_t endOffset;
  bool hasSource = false;
  PaSymbol* function = nullptr;
  bool inlined = false;
  bool primary = false;
  int32_t overlay = 0;
  // The piece whose inlined call made this one; -1 for a function body.
  int32_t parent = -1;
  // The statement this piece ends at (the statement count when it runs to the part's end).
  size_t endStatement = 0;
};

int32_t StepKind(const DiSourceStep& step) {
  if (const DiStatement* statement = step.AsStatement()) {
    const int32_t kind = statement->Kind();
    if (kind == di_sub) return Step::SubStatement;
    if (statement->IsContinuation()) return Step::ContinuationStmt;
    if ((kind >= di_break && kind <= di_imp_return) || kind == di_compound) return Step::Statement;
    if (kind == di_func_begin) return Step::FuncBegin;
    if (kind == di_assembly) return Step::Assembly;
    if (kind == di_inlined_call) return Step::InlinedCall;
    return Step::Undefined;
  }
  const int32_t kind = step.AsCallPoint()->Kind();
  return kind >= di_call_direct && kind <= di_call_return ? Step::DirectCall + kind - di_call_direct : Step::Undefined;
}

std::vector<DiSourceRange> RealRanges(const DiSourceStep& step) {
  std::vector<DiSourceRange> ranges;
  for (uint32_t i = 0; i < step.RangeCount(); ++i)
    if (const DiSourceRange range = step.Range(i); range.Start().IsSet()) ranges.push_back(range);
  return ranges;
}

const void* Target(const DiSourceStep& step) {
  const DiCallPoint* call = step.AsCallPoint();
  if (!call) return nullptr;
  if (call->Callee()) return call->Callee();
  return call->CalleeType();
}

// Where a gate leads, as a place in a part; none while its label is defined nowhere.
std::optional<KbLabel> GateLabel(const OgModuleLabels* labels, const DiSourceOverlayGate& gate) {
  const OgAsmLabelConcrete* label = labels && gate.Gate() ? labels->FindByCreationNumber(gate.Gate() - 1) : nullptr;
  const OgModuleLabels::Def* def = label ? labels->FindDefinition(*label) : nullptr;
  if (!def || !(def->flags & OgModuleLabels::Def::kDefined) || !def->part) return std::nullopt;
  const auto* part = dynamic_cast<const OgSegmentPartConcrete*>(def->part);
  return KbLabel(KbLabel::kLocal, def->part->Id(), (part ? part->Origin() : 0) + def->offset);
}

bool IsStatementLike(int32_t kind) {
  return kind == Step::Statement || kind == Step::FuncBegin || kind == Step::ContinuationStmt || kind == Step::Assembly;
}

bool SameRanges(const Step& a, const Step& b) {
  if (a.RangeCount() != b.RangeCount()) return false;
  for (uint32_t i = 0; i < a.RangeCount(); ++i)
    if (!(a.Range(i) == b.Range(i))) return false;
  return true;
}

// The steps a debugger never stops at separately: a continuation the statement before or at
// the same address already covers, an inlined call whose body starts at its address. Edges
// and exits move with the steps; an edge of a dropped step goes to the next kept one.
OgStatementInfo CleanUp(const OgStatementInfo& info) {
  OgStatementInfo clean = OgStatementInfo::Create(info.CodeSize(), info.CodeFactor(), info.Function(),
                                                  info.IsInlined(), info.IsPrimary(), info.OverlayIndex());
  const size_t count = info.StepCount();
  std::vector<int32_t> kept(count, -1);
  int32_t lastStatement = -1;
  for (size_t i = 0; i < count; ++i) {
    const Step step = info.GetStep(i);
    const bool nextAtSameAddress = i + 1 < count && info.Address(i + 1) == info.Address(i);
    const int32_t nextKind = i + 1 < count ? info.GetStep(i + 1).Kind() : -1;
    bool drop = false;
    if (step.Kind() == Step::ContinuationStmt)
      drop = (lastStatement >= 0 && SameRanges(clean.GetStep(static_cast<size_t>(lastStatement)), step)) ||
             (nextAtSameAddress && (nextKind == Step::Statement || nextKind == Step::ContinuationStmt));
    else if (step.Kind() == Step::InlinedCall)
      drop = nextAtSameAddress;
    if (drop) continue;
    kept[i] = static_cast<int32_t>(clean.AddStep(info.Address(i), step));
    if (IsStatementLike(step.Kind())) lastStatement = kept[i];
  }
  // A dropped step stands for the next step kept after it.
  std::vector<int32_t> target(kept);
  for (size_t i = count; i-- > 0;)
    if (target[i] < 0) target[i] = i + 1 < count ? target[i + 1] : -1;
  for (const auto& [from, to] : info.SuccessorPairs()) {
    const int32_t a = target[static_cast<size_t>(from)], b = target[static_cast<size_t>(to)];
    if (a >= 0 && b >= 0 && a != b) clean.AddSuccessor(a, b);
  }
  for (int32_t exit : info.Exits())
    if (target[static_cast<size_t>(exit)] >= 0) clean.AddExit(target[static_cast<size_t>(exit)]);
  return clean;
}

}  // namespace

void OgSegmentPartConcrete::BuildStatementInformation() {
  const std::vector<uint32_t> lineOffsets = LineOffsets();
  const size_t statementCount = statements_.size();
  auto offsetOf = [&](size_t statement) {
    return statement < statementCount ? lineOffsets[statements_[statement].line] : size_;
  };

  // Pieces by (overlay index, inline instance), numbered in the order of their first statement.
  std::vector<Piece> pieces;
  std::map<std::pair<int32_t, uint32_t>, int32_t> pieceOf;
  std::vector<int32_t> statementPiece(statementCount, -1);
  // The inlined call each piece carried last, waiting for the piece's next statement.
  std::map<int32_t, size_t> pendingCall;
  std::vector<size_t> continuation(statementCount, statementCount);
  for (size_t i = 0; i < statementCount; ++i) {
    const DiSourceStep* step = statements_[i].record->AsSourceStep();
    if (!step) continue;
    const std::pair<int32_t, uint32_t> key{statements_[i].overlay, StepInlineInstance(step)};
    auto [found, made] = pieceOf.try_emplace(key, static_cast<int32_t>(pieces.size()));
    if (made) {
      Piece piece{i, size_};
      if (services_.debugModel)
        if (const DiFunctionBlock* block = FunctionBlockOf(*services_.debugModel, step))
          piece.function = block->FunctionSymbol();
      piece.inlined = key.second != 0;
      piece.primary = key.first == primaryOverlay_;
      piece.overlay = key.first;
      piece.endStatement = statementCount;
      pieces.push_back(piece);
    }
    const int32_t p = found->second;
    statementPiece[i] = p;
    for (const DiSourceRange& range : RealRanges(*step)) pieces[static_cast<size_t>(p)].hasSource |= !range.IsEmpty();
    // The inlined body the piece called last ends where the piece goes on.
    if (auto call = pendingCall.find(p); call != pendingCall.end()) {
      continuation[call->second] = i;
      const auto* statement = statements_[call->second].record->AsSourceStep()->AsStatement();
      auto callee = pieceOf.find({key.first, InlinedCallInstanceNumber(statement)});
      if (callee != pieceOf.end()) {
        Piece& inlined = pieces[static_cast<size_t>(callee->second)];
        inlined.endOffset = std::min(inlined.endOffset, offsetOf(i));
        inlined.endStatement = i;
      }
      pendingCall.erase(call);
    }
    if (const DiStatement* statement = step->AsStatement(); statement && statement->Kind() == di_inlined_call)
      pendingCall[p] = i;
  }
  // Each inlined piece hangs below the piece of the call that made it.
  for (size_t i = 0; i < statementCount; ++i) {
    const DiSourceStep* step = statements_[i].record->AsSourceStep();
    const DiStatement* statement = step ? step->AsStatement() : nullptr;
    if (!statement || statement->Kind() != di_inlined_call) continue;
    auto callee = pieceOf.find({statements_[i].overlay, InlinedCallInstanceNumber(statement)});
    if (callee != pieceOf.end() && callee->second != statementPiece[i])
      pieces[static_cast<size_t>(callee->second)].parent = statementPiece[i];
  }
  for (const auto& [overlay, line] : overlayEnds_)
    if (auto found = pieceOf.find({overlay, 0}); found != pieceOf.end())
      pieces[static_cast<size_t>(found->second)].endOffset = lineOffsets[line];

  // Addresses are counted in units of the code factor, so no line size, address or code size
  // may leave a remainder.
  uint32_t lineFactor = 0;
  for (uint32_t size : lineSizes_) lineFactor = std::gcd(lineFactor, size);
  std::vector<uint32_t> factors(pieces.size(), lineFactor);
  for (size_t i = 0; i < statementCount; ++i)
    if (const int32_t p = statementPiece[i]; p >= 0)
      factors[static_cast<size_t>(p)] = std::gcd(factors[static_cast<size_t>(p)],
                                                 offsetOf(i) - offsetOf(pieces[static_cast<size_t>(p)].firstStatement));
  std::vector<OgStatementInfo> infos;
  for (size_t p = 0; p < pieces.size(); ++p) {
    Piece& piece = pieces[p];
    const uint32_t start = offsetOf(piece.firstStatement);
    const uint32_t codeSize = piece.endOffset > start ? piece.endOffset - start : 0;
    if (piece.inlined && codeSize == 0) piece.hasSource = false;
    const uint32_t factor = std::gcd(factors[p], codeSize);
    infos.push_back(OgStatementInfo::Create(codeSize, factor == 0 ? 1 : factor, piece.function, piece.inlined,
                                            piece.primary, piece.overlay));
  }

  // Steps, statement by statement; the first step of a body is preceded by a continuation
  // that the flow enters it through.
  std::map<uint64_t, std::pair<int32_t, int32_t>> stepOf;
  std::vector<int32_t> stepIndex(statementCount, -1);
  for (size_t i = 0; i < statementCount; ++i) {
    const int32_t p = statementPiece[i];
    if (const DiSourceOverlayGate* gate = statements_[i].record->AsSourceOverlayGate()) {
      // The gate belongs to every piece of its overlay whose code holds it.
      const std::optional<KbLabel> label = GateLabel(services_.labels, *gate);
      const uint32_t offset = offsetOf(i);
      for (size_t q = 0; label && q < pieces.size(); ++q) {
        const uint32_t start = offsetOf(pieces[q].firstStatement);
        if (pieces[q].overlay == statements_[i].overlay && start <= offset && offset <= start + infos[q].CodeSize())
          infos[q].AddStep(offset - start, Step(*label, static_cast<int32_t>(gate->Overlay())));
      }
      continue;
    }
    if (p < 0) continue;
    const DiSourceStep& step = *statements_[i].record->AsSourceStep();
    OgStatementInfo& info = infos[static_cast<size_t>(p)];
    const uint32_t address = offsetOf(i) - offsetOf(pieces[static_cast<size_t>(p)].firstStatement);
    const std::vector<DiSourceRange> ranges = RealRanges(step);
    const int32_t kind = StepKind(step);
    int32_t entry = -1;
    const DiCallPoint* call = step.AsCallPoint();
    if (info.StepCount() == 0 && (!call || call->Kind() == di_call_inline))
      entry = static_cast<int32_t>(info.AddStep(address, Step(Step::ContinuationStmt, ranges)));
    const auto index = static_cast<int32_t>(info.AddStep(address, Step(kind, ranges, Target(step))));
    if (entry >= 0) info.AddSuccessor(entry, index);
    stepOf[statements_[i].record->CreationNumber()] = {p, index};
    stepIndex[i] = index;
  }
  // An inlined call goes on at its piece's next statement.
  for (size_t i = 0; i < statementCount; ++i)
    if (stepIndex[i] >= 0 && continuation[i] < statementCount && statementPiece[continuation[i]] == statementPiece[i])
      infos[static_cast<size_t>(statementPiece[i])].AddSuccessor(stepIndex[i], stepIndex[continuation[i]]);
  // Flow within one piece; flow into or out of an inlined body is the call's own edge above.
  for (const auto& [from, to] : flowEdges_) {
    auto a = stepOf.find(from->CreationNumber()), b = stepOf.find(to->CreationNumber());
    if (a == stepOf.end() || b == stepOf.end() || a->second.first != b->second.first) continue;
    infos[static_cast<size_t>(a->second.first)].AddSuccessor(a->second.second, b->second.second);
  }
  for (const auto& [number, record] : exits_)
    if (auto found = stepOf.find(number); found != stepOf.end())
      infos[static_cast<size_t>(found->second.first)].AddExit(found->second.second);

  for (size_t p = 0; p < pieces.size(); ++p) {
    if (!pieces[p].hasSource) continue;
    OgStatementInfo clean = CleanUp(infos[p]);
    if (clean.CodeSize() != 0 && clean.StepCount() != 0)
      statementInfos_.emplace(offsetOf(pieces[p].firstStatement), std::move(clean));
  }

  // Inlined instances open outermost first and close innermost first; the depth is found by
  // walking up the pieces that called them.
  for (const Piece& piece : pieces) {
    if (!piece.inlined) continue;
    int32_t depth = 0;
    for (int32_t up = piece.parent; up >= 0 && depth <= static_cast<int32_t>(pieces.size()); up = pieces[static_cast<size_t>(up)].parent)
      ++depth;
    const uint32_t instance = StepInlineInstance(statements_[piece.firstStatement].record->AsSourceStep());
    inlineBegins_.push_back({piece.firstStatement, depth, piece.overlay, instance});
    inlineEnds_.push_back({piece.endStatement, depth, piece.overlay, instance});
  }
  auto order = [](bool outermostFirst) {
    return [outermostFirst](const InlineInstance& a, const InlineInstance& b) {
      if (a.statement != b.statement) return a.statement < b.statement;
      return outermostFirst ? a.depth < b.depth : a.depth > b.depth;
    };
  };
  std::stable_sort(inlineBegins_.begin(), inlineBegins_.end(), order(true));
  std::stable_sort(inlineEnds_.begin(), inlineEnds_.end(), order(false));
  statementInfoBuilt_ = true;
}
