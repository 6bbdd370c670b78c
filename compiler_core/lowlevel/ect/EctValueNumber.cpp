// What every value number has: its creation serial, the answers of a kind that holds no such
// data (the accessors report an illegal call), the release of a node together with the
// operands only it kept alive, and the operator table.
#include "compiler_core/lowlevel/ect/EctValueNumber.h"

#include "compiler_core/lowlevel/ect/EctFailures.h"

#include <set>

namespace {

// The post-increment in the constructor gives the first number serial 0. The counter only moves
// forward, so a released serial is not handed out again until 32 bits wrap.
uint32_t nextId = 0;
// Borrowed: null until SetOutputGenerator is called, and not deleted here.
PaLabelFactory* outputGenerator = nullptr;

struct OperatorRow {
  const char* name;
  const char* symbol;
};

// The macro drops the code and keeps only name and symbol, while the lookups index by code. The
// entries of the .def must therefore stand in code order from 0 without gaps, or names shift to
// the wrong operator.
constexpr OperatorRow kOperators[] = {
#define ECT_OPERATOR(code, name, symbol, precedence) {#name, symbol},
#include "compiler_core/lowlevel/ect/EctOperators.def"
#undef ECT_OPERATOR
};
constexpr int kOperatorCount = int(sizeof kOperators / sizeof kOperators[0]);

// A function-local static is built on first use, so operators can be registered even during static
// initialization.
std::set<int>& ParenthesizedOperators() {
  static std::set<int> codes;
  return codes;
}

}  // namespace

EctValueNumber::EctValueNumber() : id_(nextId++) {}

void EctValueNumber::UseUpId() { ++nextId; }

// Takes no new serial: a probe with serial 7 yields a stored node with serial 7, and nextId stays
// put. Copying the two handles adds a reference to each operand, so probe and copy can be
// destroyed independently.
EctValueNumber::EctValueNumber(const EctValueNumber& probe)
    : firstOperand_(probe.firstOperand_), secondOperand_(probe.secondOperand_), operator_(probe.operator_),
      isConstant_(probe.isConstant_), refCount_(probe.refCount_),
      id_(probe.id_), releaseLink_(probe.releaseLink_) {}

void EctValueNumber::IllegalCall(const char* where) { EctInternalError(where, "Illegal call to this method"); }

void EctValueNumber::ReleaseChain(EctValueNumber* node) {
  // Every live node has a null release link, so the list never meets one; the operands are
  // let go of before any node is destroyed, so no destructor counts.
  EctValueNumber* tail = node;
  // The list grows while it is walked, so operands appended at the tail get their own operands
  // released in turn. A node joins only when its count reaches 0, hence once: for p + p with p
  // held nowhere else, the first operand takes p from 2 to 1 and the second from 1 to 0, which
  // queues it.
  for (EctValueNumber* x = node; x; x = x->releaseLink_) {
    for (EctValueNumberRef* operand : {&x->firstOperand_, &x->secondOperand_}) {
      EctValueNumber* held = operand->Detach();
      if (held && --held->refCount_ == 0) {
        tail->releaseLink_ = held;
        tail = held;
      }
    }
  }
  for (EctValueNumber* x = node; x;) {
    // Read before the delete, which takes the link away with the node.
    EctValueNumber* next = x->releaseLink_;
    x->releaseLink_ = nullptr;
    delete x;
    x = next;
  }
}

bool EctValueNumber::IsConstantInRange(int32_t, int32_t) const { return false; }
bool EctValueNumber::IsConstantEqual(int32_t) const { return false; }
bool EctValueNumber::IsBaseAddressOf(std::string_view) const { return false; }
bool EctValueNumber::IsCustomUnary(int) const { return false; }
bool EctValueNumber::IsConstantEqual64(uint32_t, uint32_t) const { return false; }
// The output argument is left untouched on false.
bool EctValueNumber::GetConstantInRange(int32_t&, int32_t, int32_t) const { return false; }

// IllegalCall does not return, so these bodies need no return value. Callers must establish the
// kind first, unlike with the queries above, which simply answer false.
const SsValue& EctValueNumber::Constant() const { IllegalCall("EctValueNumber::Constant"); }
int32_t EctValueNumber::GetValue(bool&) const { IllegalCall("EctValueNumber::GetValue"); }
uint64_t EctValueNumber::GetValue64(unsigned, bool) const { IllegalCall("EctValueNumber::GetValue64"); }
EctValueNumberRef EctValueNumber::ResizeConstant(unsigned) const { IllegalCall("EctValueNumber::ResizeConstant"); }
bool EctValueNumber::IsZeroExtendAddress() const { IllegalCall("EctValueNumber::IsZeroExtendAddress"); }
int EctValueNumber::Flag() const { IllegalCall("EctValueNumber::Flag"); }
int EctValueNumber::CustomFlag() const { IllegalCall("EctValueNumber::CustomFlag"); }
PaLocation EctValueNumber::Location() const { IllegalCall("EctValueNumber::Location"); }
const std::string& EctValueNumber::String() const { IllegalCall("EctValueNumber::String"); }
const std::string& EctValueNumber::Segment() const { IllegalCall("EctValueNumber::Segment"); }
uint32_t EctValueNumber::SegmentInfoType() const { IllegalCall("EctValueNumber::SegmentInfoType"); }
const EctChainSet& EctValueNumber::Chains() const { IllegalCall("EctValueNumber::Chains"); }
uint32_t EctValueNumber::FromSize() const { IllegalCall("EctValueNumber::FromSize"); }

EctValueNumberRef EctValueNumber::Replace(const EctValueNumberRef& old, const EctValueNumberRef& replacement) const {
  // Identity suffices because equal values share one node. This base version does not look into
  // operands.
  if (old.Get() == this) return replacement;
  return EctValueNumberRef(const_cast<EctValueNumber*>(this));
}

void EctValueNumber::SetOutputGenerator(PaLabelFactory* labels) { outputGenerator = labels; }

PaLabelFactory* EctValueNumber::OutputGenerator() { return outputGenerator; }

const char* EctValueNumber::OperatorName(int code) {
  // The lower bound matters: kNoOperator is -1 and yields the placeholder instead of indexing
  // before the table.
  return code >= 0 && code < kOperatorCount ? kOperators[code].name : "***";
}

const char* EctValueNumber::OperatorSymbol(int code) {
  return code >= 0 && code < kOperatorCount ? kOperators[code].symbol : "<unknown>";
}

// Registering a code twice changes nothing, and the setting is global to all numbers.
void EctValueNumber::AddParenthesizedOperator(int code) { ParenthesizedOperators().insert(code); }

bool EctValueNumber::IsParenthesizedOperator(int code) { return ParenthesizedOperators().count(code) != 0; }
