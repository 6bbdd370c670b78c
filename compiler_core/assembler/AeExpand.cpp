// Expansion of an expression's base tree into a work tree: symbols are replaced by the trees
// of their values, segment names become segment numbers, and a symbol met again on its own
// path is a circular definition (As063).
#include "compiler_core/assembler/AcCore.h"
#include "compiler_core/assembler/AcSegmentHandler.h"
#include "compiler_core/assembler/AeExpressionImpl.h"
#include "compiler_core/assembler/AeLimit.h"
#include "compiler_core/assembler/AsMessages.h"
#include "compiler_core/assembler/SymbolRecord.h"

namespace {

bool NamesSegment(int32_t code) { return code == kOpLoc || code == kOpPrm || code == kOpSfb || code == kOpSfe; }

int32_t ParentCode(const AeExprNode* parent) {
  const AeExprOperator* op = parent ? const_cast<AeExprNode*>(parent)->AsOperator() : nullptr;
  return op ? op->code : 0;
}

// A node one level above the expanded children takes them over.
void Attach(AeExprNode* node, AeExprNode* l, AeExprNode* m, AeExprNode* r) { node->SetChildren(l, m, r); }

}  // namespace

AeExprNode* AeExpressionImpl::Expand(AeExprNode* root, int32_t mode, bool report) {
  ExpandPath path;
  return ExpandNode(nullptr, root, mode, report, path);
}

AeExprNode* AeExpressionImpl::ExpandNode(AeExprNode* parent, AeExprNode* node, int32_t mode, bool report,
                                         ExpandPath& path) {
  if (!node || solveState == kCircular) return nullptr;
  if (path.members.count(node)) {
    AsReportError(63, node->range);
    reported = true;
    throw CircularReference("ExpandExprTree");
  }
  // Symbol values may chain deeper than any tree the parser builds.
  if (path.nodes.size() >= kMaxExpressionDepth) {
    if (!reported) AsReportError(21, node->range, "Expression", std::to_string(kMaxExpressionDepth) + " levels");
    reported = true;
    throw CircularReference("ExpandExprTree");
  }
  path.nodes.push_back(node);
  path.members.insert(node);
  struct PathPop {
    ExpandPath& path;
    ~PathPop() {
      path.members.erase(path.members.find(path.nodes.back()));
      path.nodes.pop_back();
    }
  } pop{path};

  // A symbol replaced by its value does not expand its own children.
  if (AeExprSymbol* symbol = node->AsSymbol()) {
    SymbolRecord* entry = symbol->entry;
    int32_t parentCode = ParentCode(parent);
    bool locationOperand = (parentCode == kOpLoc || parentCode == kOpPrm) && parent->left == node;
    if (entry && entry->value && entry->value->Tree() && (mode == 1 || !locationOperand)) {
      AeExprNode* value = ExpandNode(parent, entry->value->Tree(), mode, report, path);
      if (value && symbol->Limit()) value->limit = symbol->limit;
      if (mode == 1 && (entry->kind == SymbolRecord::kLabel || entry->kind == SymbolRecord::kExtern)) {
        auto* wrapper = new AeExprSymbol(symbol->name, entry, symbol->range);
        wrapper->origin = node;
        Attach(wrapper, value, nullptr, nullptr);
        if (entry->unchecked) reported = true;
        return wrapper;
      }
      return value;
    }
  }

  AeExprNode* l = nullptr;
  AeExprNode* m = nullptr;
  AeExprNode* r = nullptr;
  try {
    l = ExpandNode(node, node->left, mode, report, path);
    m = ExpandNode(node, node->middle, mode, report, path);
    r = ExpandNode(node, node->right, mode, report, path);
  } catch (const CircularReference&) {
    // The children expanded so far belong to no tree.
    for (AeExprNode* child : {l, m, r}) DeleteTree(child);
    throw;
  }

  AeExprNode* made = nullptr;
  if (AeExprConstant* constant = node->AsConstant()) {
    AeExprConstantString* text = constant->AsString();
    if (text && NamesSegment(ParentCode(parent))) {
      AcCore& core = AcCore::Instance();
      int32_t segment = core.SegmentHandler().LookupName(text->text);
      if (segment < 0) {
        segment = 0;
        if (report) {
          AsReportError(10, node->range, core.SectionWordCapital());
          reported = true;
        }
      }
      made = new AeExprConstantInteger(segment, node->range);
    } else {
      made = constant->Clone();
    }
    AeExprConstant& copy = *made->AsConstant();
    copy.segment = constant->segment;
    copy.relocation = constant->relocation;
    copy.isLocationCounter = constant->isLocationCounter;
    copy.instruction = constant->instruction;
    if (constant->isLabel) copy.isLabel = copy.locationDependent = true;
    if (constant->locationDependent) copy.locationDependent = true;
  } else if (AeExprOperator* op = node->AsOperator()) {
    made = new AeExprOperator(op->code, op->range);
  } else if (AeExprSymbol* symbol = node->AsSymbol()) {
    made = new AeExprSymbol(symbol->name, symbol->entry, symbol->range);
    if (symbol->entry && symbol->entry->unchecked) reported = true;
  } else {
    AsInternalErrorAt("AeExpression::ExpandExprTree",
                                          std::string("Type ") + node->ClassName() + " not implemented", node->range);
  }
  Attach(made, l, m, r);
  made->limit = node->limit;
  made->origin = node;
  if (ParentCode(parent) == kOpDate) {
    made->limit = std::make_shared<AeLimitSlot>();
    made->limit->limit = std::make_unique<AeLimit>(AeLimit::kRange, AeExpression(int64_t(1), made->range),
                                                   AeExpression(int64_t(6), made->range), "DATE argument out of range.",
                                                   made->range);
  }
  return made;
}
