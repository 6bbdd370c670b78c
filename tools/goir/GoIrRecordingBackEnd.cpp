// The recording back end: the nodes, locations, sets and tables it hands out are small
// records that know their number and print themselves.
#include "tools/goir/GoIrRecordingBackEnd.h"

#include "compiler_core/codegen/BeCvm.h"
#include "compiler_core/codegen/BeCvmForest.h"
#include "compiler_core/codegen/CgLocation.h"
#include "compiler_core/codegen/CgLocationSet.h"
#include "compiler_core/codegen/CgSwitchTable.h"
#include "compiler_core/codegen/InlineAsmStatement.h"
#include "compiler_core/parser/tqf_specific/debug/DiCall.h"
#include "compiler_core/parser/tqf_specific/debug/DiStep.h"
#include "compiler_core/parser/tqf_specific/objects/PaLocation.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "tools/goir/GoIrText.h"

#include <algorithm>
#include <sstream>

namespace {

// A null symbol prints as "-", the same mark the Text overloads use for a null node, location or
// set.
std::string SymbolText(const PaSymbol* symbol) { return symbol ? symbol->UniqueName() : "-"; }

// The leading space lets calls be chained onto a line with no separator: Flag("kind", true) gives
// " kind=1".
std::string Flag(const char* name, bool on) { return std::string(" ") + name + "=" + (on ? "1" : "0"); }

// A debug call record: whom it calls, then the function pointers it passes by position.
std::string RecordText(const DiCall& record) {
  std::string text;
  // The kind decides which accessor may be read: the target symbol for a direct call, the
  // parameter index for a call through a parameter. The other kinds print a bare word.
  switch (record.Kind()) {
  case DiCall::to_function: text = "fn:" + SymbolText(record.TargetSymbol()); break;
  case DiCall::through_parameter: text = "param:" + std::to_string(record.ParameterIndex()); break;
  case DiCall::to_label: text = "label"; break;
  case DiCall::virtual_call: text = "virtual"; break;
  default: text = "unknown"; break;
  }
  // Each argument brings its own comma, so a record without arguments is just its head. An
  // argument without a symbol is a forwarded parameter. A call of f that passes g at position 2
  // and parameter 0 at position 3 reads "fn:f,2=g,3=param:0".
  for (const DiCallArgument* argument = record.Arguments(); argument; argument = argument->next)
    text += "," + std::to_string(argument->argumentIndex) + "=" +
            (argument->symbol ? SymbolText(argument->symbol) : "param:" + std::to_string(argument->parameterIndex));
  return text;
}

}  // namespace

// A node keeps only its number, kind and operands. Its text is written to the stream when it is
// made and is not stored. The operand pointers may be null and do not own; the back end's node
// list owns all nodes.
class GoIrRecordedCvm final : public BeCvm {
public:
  GoIrRecordedCvm(int32_t number, int32_t kind, BeCvm* op1, BeCvm* op2)
      : number_(number), kind_(kind), op1_(op1), op2_(op2) {}
  int32_t Kind() const override { return kind_; }
  uint16_t Parst() const override { return 0; }
  BeCvm* Op1() const override { return op1_; }
  BeCvm* Op2() const override { return op2_; }
  // No parent link is kept, so both upward queries answer null wherever the node sits in a tree.
  BeCvm* Parent() const override { return nullptr; }
  BeCvm* AncestorOfKind(int32_t) const override { return nullptr; }
  // This is not part of the BeCvm interface, so code holding a BeCvm has to cast down to this
  // class to print it.
  int32_t Number() const { return number_; }

private:
  int32_t number_;
  int32_t kind_;
  BeCvm* op1_;
  BeCvm* op2_;
};

// The number is one more than the location's index in the back end's list. The sets store only
// numbers and depend on this to find the location again.
class GoIrRecordedLocation final : public BeLocation {
public:
  GoIrRecordedLocation(int32_t number, PaType* type) : number_(number), type_(type) {}
  int32_t Number() const override { return number_; }
  PaType* Type() const override { return type_; }
  bool LocationFlag() const override { return false; }
  PaLocation MakePaLocation() const override { return PaLocation::MakeDefault(); }

private:
  int32_t number_;
  PaType* type_;
};

// Members in number order, which is the order they print in.
class GoIrRecordedSet final : public BeLocationSet {
public:
  // Holds a reference to the back end's list, not a copy, so locations made after the set can
  // still be inserted and found. The list object must outlive the set.
  explicit GoIrRecordedSet(const std::vector<std::unique_ptr<GoIrRecordedLocation>>& all) : all_(all) {}
  bool Contains(const BeLocation& location) const override {
    // The binary search is valid only because Add keeps the members sorted.
    return std::binary_search(members_.begin(), members_.end(), location.Number());
  }
  void UnionWith(const BeLocationSet& other) override {
    // The other set must also be a recorded one, as the cast is unchecked. A union of a set with
    // itself is harmless: each number is already present, so nothing is inserted while the loop
    // runs.
    for (int32_t n : static_cast<const GoIrRecordedSet&>(other).members_) Add(n);
  }
  void Insert(const BeLocation& location) override { Add(location.Number()); }
  bool Erase(const BeLocation& location) override {
    // lower_bound gives the first member not below the number, which may be the end or a larger
    // member. Both are ruled out before erasing, and the answer tells whether anything was
    // removed.
    auto at = std::lower_bound(members_.begin(), members_.end(), location.Number());
    if (at == members_.end() || *at != location.Number()) return false;
    members_.erase(at);
    return true;
  }
  // Each call allocates a new iterator and the set keeps no pointer to it, so releasing it falls
  // to the receiver.
  ItorImpl* Begin() const override { return new Itor(this, 0); }
  ItorImpl* End() const override { return new Itor(this, members_.size()); }
  const std::vector<int32_t>& Members() const { return members_; }

private:
  // Holds an index rather than a vector iterator, so growth of the members does not leave it
  // dangling, but a change can shift what it refers to. At index 1 of {2, 5} it is on 5; after 1
  // is inserted the set is {1, 2, 5} and the same index is on 2.
  class Itor final : public ItorImpl {
  public:
    Itor(const GoIrRecordedSet* set, size_t at) : set_(set), at_(at) {}
    ItorImpl* Clone() const override { return new Itor(set_, at_); }
    // Numbers start at 1 and the list at 0, hence the minus one: member 3 is all_[2]. This must
    // not be called on the end position, where there is no member to read.
    BeLocation* Current() const override { return set_->all_[size_t(set_->members_[at_] - 1)].get(); }
    void Next() override { ++at_; }
    // Only positions are compared, so the result has meaning only for two iterators of the same
    // set.
    bool Equal(const ItorImpl& other) const override { return at_ == static_cast<const Itor&>(other).at_; }

  private:
    const GoIrRecordedSet* set_;
    size_t at_;
  };

  void Add(int32_t n) {
    // Finds the sorted place and inserts only if the number is not there yet. Adding 3 to {1, 4}
    // stops at 4 and gives {1, 3, 4}; adding 4 again changes nothing. Contains and Erase rely on
    // this order.
    auto at = std::lower_bound(members_.begin(), members_.end(), n);
    if (at == members_.end() || *at != n) members_.insert(at, n);
  }

  const std::vector<std::unique_ptr<GoIrRecordedLocation>>& all_;
  std::vector<int32_t> members_;
};

// Both table faces print their entries as they come.
class GoIrRecordedTable final : public BeSwitchTableBuilder, public BeExceptionSwitchTableBuilder {
public:
  // Entries are written at once and not stored, so they appear among the node lines in the order
  // of the calls. The stream must outlive the table.
  GoIrRecordedTable(std::ostream& out, int32_t number) : out_(out), number_(number) {}
  uint64_t AddCase(BeCvm* label, const SsValue& value) override {
    // The label must be a node of this back end and not null, since its number is read directly
    // and not through Text, which would print "-".
    out_ << "t" << number_ << " case n" << static_cast<GoIrRecordedCvm*>(label)->Number() << ' '
         << GoIrValueText(value) << '\n';
    // Answers the number of cases so far, this one included: 1 for the first, 2 for the second.
    // The default and the exception entries do not count.
    return ++count_;
  }
  void SetDefault(BeCvm* label) override {
    out_ << "t" << number_ << " default n" << static_cast<GoIrRecordedCvm*>(label)->Number() << '\n';
  }
  void AddEntry(BeCvm* label, uint32_t word, bool kindFlag, PaSymbol*) override {
    out_ << "t" << number_ << " entry n" << static_cast<GoIrRecordedCvm*>(label)->Number() << ' ' << word
         << Flag("kind", kindFlag) << '\n';
  }
  int32_t Number() const { return number_; }

private:
  std::ostream& out_;
  int32_t number_;
  uint64_t count_ = 0;
};

// Carries the function symbol and otherwise serves as an identity: Function finds the forest to
// drop by its address. It holds no trees, since roots are written straight to the stream.
class GoIrRecordingBackEnd::Forest final : public BeCvmForest {
public:
  explicit Forest(PaSymbol* symbol) : symbol_(symbol) {}
  PaSymbol* FunctionSymbol() override { return symbol_; }
  BeFunctionInfo* FunctionInfo() override { return nullptr; }
  bool Run() override { return false; }
  void AddAllocator(BeAutoStorageAllocator*) override {}
  void EnsureDefaultAllocators() override {}

private:
  PaSymbol* symbol_;
};

// Prints pairs of sets through the owner's stream and Text. As a nested class it may use those
// private members.
class GoIrRecordingBackEnd::ExtraPairs final : public BeCvmFactoryExtraInfo {
public:
  ExtraPairs(GoIrRecordingBackEnd& owner) : owner_(owner) {}
  void Add(BeLocationSet* first, BeLocationSet* second) override {
    owner_.out_ << "ExtraInfo " << owner_.Text(first) << ' ' << owner_.Text(second) << '\n';
  }

private:
  GoIrRecordingBackEnd& owner_;
};

// The stream is kept by reference and must outlive the back end. The extra info object receives
// *this while construction is still going on, which works because it only stores the reference.
GoIrRecordingBackEnd::GoIrRecordingBackEnd(std::ostream& out, TypeText typeText)
    : out_(out), typeText_(std::move(typeText)), extra_(std::make_unique<ExtraPairs>(*this)) {}

// Defined here and not in the header because the unique_ptr members need the complete recorded
// classes to destroy them, and the header only declares those.
GoIrRecordingBackEnd::~GoIrRecordingBackEnd() = default;

// All node makers end here. The number is taken before the node is appended, so the first is n1.
// Callers build the text from operands that already exist, so an operand's line comes before the
// line that uses it.
BeCvm* GoIrRecordingBackEnd::Node(int32_t kind, BeCvm* op1, BeCvm* op2, const std::string& text) {
  const auto number = int32_t(nodes_.size() + 1);
  nodes_.push_back(std::make_unique<GoIrRecordedCvm>(number, kind, op1, op2));
  out_ << 'n' << number << " = " << text << '\n';
  return nodes_.back().get();
}

BeLocation* GoIrRecordingBackEnd::NewLocation(PaType* type, const std::string& text) {
  // The number must stay equal to index plus one, because the sets' iterators look locations up by
  // it. Locations may therefore be appended or cleared all together, but not removed singly.
  const auto number = int32_t(locations_.size() + 1);
  locations_.push_back(std::make_unique<GoIrRecordedLocation>(number, type));
  out_ << 'l' << number << " = " << text << '\n';
  return locations_.back().get();
}

std::string GoIrRecordingBackEnd::Text(const PaType* type) const {
  // A null type prints as "void", not "-", and this is settled before the caller's naming function
  // is asked.
  if (!type) return "void";
  return typeText_ ? typeText_(type) : type->Text();
}

std::string GoIrRecordingBackEnd::Text(const BeCvm* node) const {
  // The cast is unchecked, so a node that reaches this must have been made by this back end.
  return node ? "n" + std::to_string(static_cast<const GoIrRecordedCvm*>(node)->Number()) : "-";
}

std::string GoIrRecordingBackEnd::Text(const BeLocation* location) const {
  return location ? "l" + std::to_string(location->Number()) : "-";
}

std::string GoIrRecordingBackEnd::Text(const BeLocationSet* set) const {
  if (!set) return "-";
  std::string text = "{";
  for (int32_t n : static_cast<const GoIrRecordedSet*>(set)->Members())
    text += (text.size() > 1 ? " l" : "l") + std::to_string(n);
  return text + "}";
}

void GoIrRecordingBackEnd::BeginModule(std::shared_ptr<const BeModuleDescription>) { out_ << "BeginModule\n"; }

bool GoIrRecordingBackEnd::DataObject(PaSymbol* symbol, const SegmentPragmaState* pragmas,
                                      const std::vector<PaSymbol*>& aliases) {
  out_ << "DataObject " << SymbolText(symbol) << Flag("pragmas", pragmas != nullptr);
  for (const PaSymbol* alias : aliases) out_ << ' ' << SymbolText(alias);
  out_ << '\n';
  return true;
}

std::unique_ptr<BeClusterGenerator> GoIrRecordingBackEnd::ClusterGenerator() {
  out_ << "ClusterGenerator\n";
  return nullptr;
}

void GoIrRecordingBackEnd::Function(BeCvmForest* forest, uintptr_t, const std::vector<PaSymbol*>& callees) {
  // The symbol has to be read before the forest is erased below.
  out_ << "Function " << SymbolText(forest->FunctionSymbol());
  for (const PaSymbol* callee : callees) out_ << ' ' << SymbolText(callee);
  out_ << '\n';
  // Destroys the received forest, so the caller's pointer is dangling afterwards. A forest that is
  // not in the list leaves it unchanged.
  std::erase_if(forests_, [forest](const std::unique_ptr<Forest>& made) { return made.get() == forest; });
  // Forests begun together share one set of lists and one numbering. If two are open and the first
  // is received, its nodes stay, as the second may still refer to them; only when the second
  // arrives is everything dropped.
  if (!forests_.empty()) return;
  // Clearing also restarts the numbering, since numbers come from the list sizes: the next
  // function begins again at n1, l1 and t1. Pointers to earlier nodes, locations, sets and tables
  // are invalid from here on.
  nodes_.clear();
  locations_.clear();
  sets_.clear();
  tables_.clear();
}

void GoIrRecordingBackEnd::EndModule() { out_ << "EndModule\n"; }

std::optional<std::string> GoIrRecordingBackEnd::ConstantSegmentName(const PaSymbol&, const SegmentPragmaState*) {
  return std::nullopt;
}

std::optional<std::string> GoIrRecordingBackEnd::VariableSegmentName(const PaSymbol&, const SegmentPragmaState*) {
  return std::nullopt;
}

void GoIrRecordingBackEnd::VirtualCallInfo(const PaSymbol& classSymbol, const std::vector<OgVfeCall>& calls) {
  out_ << "VirtualCallInfo " << SymbolText(&classSymbol) << ' ' << calls.size() << '\n';
}

BeCvmForest* GoIrRecordingBackEnd::BeginFunction(const BeFunctionDescription& d) {
  out_ << "BeginFunction " << SymbolText(d.function) << " kind=" << d.kind << " level=" << d.levelClass
       << " goal=" << d.goal << Flag("layout", d.loopLayout) << Flag("layout2", d.secondLoopLayout)
       << Flag("relaxed", d.flag34) << Flag("throws", d.canThrow) << Flag("returns", d.canReturn)
       << Flag("special", d.specialEntry) << " annotations=" << d.entryAnnotations.size();
  for (const std::string& option : d.options) out_ << " option=" << option;
  // The continuation part is written only when there is such a type, so other lines end after
  // their options.
  if (d.continuationType) out_ << " continuation=" << Text(d.continuationType) << ' ' << Text(d.kindLabel);
  out_ << '\n';
  // The list holds pointers, so the address handed out stays valid while more forests are added,
  // until Function receives this one.
  return forests_.emplace_back(std::make_unique<Forest>(d.function)).get();
}

BeCvm* GoIrRecordingBackEnd::Asm(const InlineAsmStatement& statement, BeCvm* operands) {
  return Node(60, operands, nullptr,
              "Asm \"" + statement.Text() + "\" flag=" + std::to_string(statement.Flag()) +
                  " operands=" + std::to_string(statement.OperandCount()) + " " + Text(operands));
}

BeCvm* GoIrRecordingBackEnd::ConstantNode(PaType* type, const SsValue& value) {
  return Node(39, nullptr, nullptr, "ConstantNode " + Text(type) + " " + GoIrValueText(value));
}

BeCvm* GoIrRecordingBackEnd::CvmVariable(int32_t kind, PaType* type, BeLocation* location) {
  return Node(kind, nullptr, nullptr, "CvmVariable " + std::to_string(kind) + " " + Text(type) + " " + Text(location));
}

BeCvm* GoIrRecordingBackEnd::FunctionRef(PaType* type, PaSymbol* function) {
  return Node(40, nullptr, nullptr, "FunctionRef " + Text(type) + " " + SymbolText(function));
}

BeCvm* GoIrRecordingBackEnd::LabelNode(int32_t labelKind) {
  // Labels are numbered in the same sequence as other nodes, and jumps and tables refer to them by
  // that "n" number. The label kind is seen only in the text.
  return Node(0, nullptr, nullptr, "LabelNode " + std::to_string(labelKind));
}

BeCvm* GoIrRecordingBackEnd::Jump(int32_t kind, BeCvm* target, BeCvm* condition) {
  // The condition becomes the first operand, while the target is recorded only in the text and
  // cannot be reached from the node. A jump without a condition prints "-" in its place.
  return Node(kind, condition, nullptr, "Jump " + std::to_string(kind) + " " + Text(target) + " " + Text(condition));
}

BeCvm* GoIrRecordingBackEnd::VSwitch(PaType* type, BeCvm* selector, BeSwitchTableBuilder* table) {
  // The selector is the only operand; the table is linked by its "t" number in the text. The table
  // must come from SwitchTable, as it is cast down and read without a check.
  return Node(9, selector, nullptr,
              "VSwitch " + Text(type) + " " + Text(selector) + " t" +
                  std::to_string(static_cast<GoIrRecordedTable*>(table)->Number()));
}

BeSwitchTableBuilder* GoIrRecordingBackEnd::SwitchTable(BeCvm* defaultLabel) {
  // The number is computed before the append and the size is printed after it, so both agree: the
  // first table is built with 1 and prints as t1. Switch and exception tables share the list, so
  // an exception table made next is t2.
  tables_.push_back(std::make_unique<GoIrRecordedTable>(out_, int32_t(tables_.size() + 1)));
  out_ << 't' << tables_.size() << " = SwitchTable " << Text(defaultLabel) << '\n';
  return tables_.back().get();
}

BeCvm* GoIrRecordingBackEnd::ExceptionSwitch(BeExceptionSwitchTableBuilder* table) {
  // The cast starts from the table's second base class and adjusts the pointer accordingly, so it
  // must stay a static_cast between these related types.
  return Node(94, nullptr, nullptr,
              "ExceptionSwitch t" + std::to_string(static_cast<GoIrRecordedTable*>(table)->Number()));
}

BeExceptionSwitchTableBuilder* GoIrRecordingBackEnd::ExceptionSwitchTable(BeCvm* elseLabel, uint8_t creationFlag,
                                                                          uint8_t elseKindFlag) {
  tables_.push_back(std::make_unique<GoIrRecordedTable>(out_, int32_t(tables_.size() + 1)));
  out_ << 't' << tables_.size() << " = ExceptionSwitchTable " << Text(elseLabel) << Flag("creation", creationFlag)
       << Flag("elsekind", elseKindFlag) << '\n';
  return tables_.back().get();
}

BeCvm* GoIrRecordingBackEnd::Call(const BeCallDescription& c) {
  std::ostringstream text;
  // The text is gathered first because Node writes the "n" number in front of it. The cast to int
  // makes the flags print as a number even if their type is a character-sized one.
  text << "Call " << c.kind << ' ' << Text(c.resultType) << ' ' << Text(c.callee) << ' ' << Text(c.arguments)
       << " word=" << c.attributeWord << " flags=" << int(c.flags) << " effects=" << Text(c.sideEffects)
       << " reads=" << Text(c.reads) << " step=" << Text(c.stepLocations) << " records=";
  // Records are separated by semicolons, with none before the first. A call without records ends
  // in a bare "records=".
  for (size_t i = 0; i < c.debugCalls.size(); ++i) text << (i ? ";" : "") << RecordText(*c.debugCalls[i]);
  return Node(c.kind, c.callee, c.arguments, text.str());
}

BeCvm* GoIrRecordingBackEnd::VirtualCall(const BeCallDescription& c) {
  std::ostringstream text;
  text << "VirtualCall " << c.kind << ' ' << Text(c.resultType) << ' ' << Text(c.arguments)
       << " vptr=" << c.vptrOffset << ' ' << Text(c.vptrType) << " index=" << c.vtableIndex
       << " effects=" << Text(c.sideEffects) << " reads=" << Text(c.reads);
  // There is no callee node, so the arguments are the first operand here, whereas in Call they are
  // the second.
  return Node(c.kind, c.arguments, nullptr, text.str());
}

BeCvm* GoIrRecordingBackEnd::Intrinsic(PaType* type, BeCvm* operand, PaType* resultType, int32_t number, uintptr_t word,
                                       BeLocationSet* reads, BeLocationSet* sideEffects) {
  // The reads print before the side effects, the reverse of the order in a Call line, and without
  // names, so only the position tells them apart.
  return Node(1, operand, nullptr,
              "Intrinsic " + Text(type) + " " + Text(operand) + " " + Text(resultType) + " " +
                  std::to_string(number) + " " + std::to_string(word) + " " + Text(reads) + " " + Text(sideEffects));
}

BeCvm* GoIrRecordingBackEnd::Cast(PaType* type, BeCvm* operand, PaType* sourceType) {
  return Node(34, operand, nullptr, "Cast " + Text(type) + " " + Text(operand) + " " + Text(sourceType));
}

BeCvm* GoIrRecordingBackEnd::Bit(int32_t kind, PaType* type, BeCvm* address, BeCvm* value, PaType* pointerType,
                                 uint32_t bitOffset, uint32_t bitWidth, BeLocationSet* locations) {
  // The address is the first operand and the value the second; a null value prints "-".
  return Node(kind, address, value,
              "Bit " + std::to_string(kind) + " " + Text(type) + " " + Text(address) + " " + Text(value) + " " +
                  Text(pointerType) + " " + std::to_string(bitOffset) + " " + std::to_string(bitWidth) + " " +
                  Text(locations));
}

BeCvm* GoIrRecordingBackEnd::SignExtend(PaType* type, BeCvm* operand, uint32_t bitCount) {
  return Node(59, operand, nullptr, "SignExtend " + Text(type) + " " + Text(operand) + " " + std::to_string(bitCount));
}

BeCvm* GoIrRecordingBackEnd::IncDec(int32_t kind, PaType* type, BeCvm* address, PaType* pointerType, int32_t amount,
                                    BeLocationSet* locations) {
  return Node(kind, address, nullptr,
              "IncDec " + std::to_string(kind) + " " + Text(type) + " " + Text(address) + " " +
                  Text(pointerType) + " " + std::to_string(amount) + " " + Text(locations));
}

BeCvm* GoIrRecordingBackEnd::Indirect(int32_t kind, PaType* type, BeCvm* address, BeCvm* value, PaType* pointerType,
                                      BeLocationSet* locations, uint32_t cseMask) {
  return Node(kind, address, value,
              "Indirect " + std::to_string(kind) + " " + Text(type) + " " + Text(address) + " " + Text(value) +
                  " " + Text(pointerType) + " " + Text(locations) + " " +
                  (cseMask ? "mask=" + std::to_string(cseMask) : std::string("-")));
}

BeCvm* GoIrRecordingBackEnd::QMark(PaType* type, BeCvm* condition, BeCvm* values, int32_t number) {
  return Node(62, condition, values,
              "QMark " + Text(type) + " " + Text(condition) + " " + Text(values) + " " + std::to_string(number));
}

// The descriptor reads "#index constraint", then "[name]", "in", "out", "early", "clobber" and
// "tied=n" where they apply.
BeCvm* GoIrRecordingBackEnd::AsmArg(PaType* type, BeCvm* operand, BeCvm* rest, const InlineAsmOperandDescriptor& d,
                                    BeLocationSet* locations) {
  // For an input with index 0, constraint r and name x the result is: #0 "r" [x] in. Each optional
  // part brings its own leading space.
  std::string descriptor = "#" + std::to_string(d.Index()) + " \"" + d.Constraint() + "\"";
  if (!d.Name().empty()) descriptor += " [" + d.Name() + "]";
  if (d.IsInput()) descriptor += " in";
  if (d.IsOutput()) descriptor += " out";
  if (d.IsEarlyClobber()) descriptor += " early";
  if (d.IsClobber()) descriptor += " clobber";
  if (d.IsTied()) descriptor += " tied=" + std::to_string(d.TiedTo());
  // The rest becomes the second operand, so several arguments form a chain that is built from its
  // last element forward. The last one prints "-" for its rest.
  return Node(90, operand, rest,
              "AsmArg " + descriptor + " " + Text(type) + " " + Text(operand) + " " + Text(rest) + " " +
                  Text(locations));
}

BeCvm* GoIrRecordingBackEnd::ExceptionLeave(int32_t number) {
  return Node(95, nullptr, nullptr, "ExceptionLeave " + std::to_string(number));
}

BeCvm* GoIrRecordingBackEnd::Expression(int32_t kind, PaType* type, BeCvm* op1, BeCvm* op2) {
  return Node(kind, op1, op2,
              "Expression " + std::to_string(kind) + " " + Text(type) + " " + Text(op1) + " " + Text(op2));
}

void GoIrRecordingBackEnd::Annotate(const DiStep* word, BeLocationSet* locations) {
  // Only the presence of a step is recorded, not its contents.
  out_ << "Annotate " << (word ? "step" : "-") << ' ' << Text(locations) << '\n';
}

void GoIrRecordingBackEnd::AddRoot(BeCvm* tree, bool prologue) {
  // The root is named by number alone; the lines of its nodes were written when they were made, so
  // the tree is read back by following the numbers.
  out_ << "AddRoot " << Text(tree) << Flag("prologue", prologue) << '\n';
}

bool GoIrRecordingBackEnd::FinishFunction() {
  out_ << "FinishFunction\n";
  return true;
}

BeLocation* GoIrRecordingBackEnd::NewVariableLocation(PaType* type, bool fresh, PaSymbol* symbol, uintptr_t word1,
                                                      uintptr_t word2, bool mark, const void* info) {
  // The info pointer is reduced to whether it is set, because an address could differ between runs
  // and make the recorded text unstable.
  return NewLocation(type, "NewVariableLocation " + Text(type) + Flag("fresh", fresh) + " " + SymbolText(symbol) +
                               " " + std::to_string(word1) + " " + std::to_string(word2) + Flag("mark", mark) +
                               Flag("info", info != nullptr));
}

BeLocation* GoIrRecordingBackEnd::ParameterVariable(PaType* variableType, PaSymbol* symbol, bool copyMode,
                                                    bool makeVariable, int32_t index, bool mark) {
  return NewLocation(variableType, "ParameterVariable " + Text(variableType) + " " + SymbolText(symbol) +
                                       Flag("copy", copyMode) + Flag("variable", makeVariable) + " " +
                                       std::to_string(index) + Flag("mark", mark));
}

void GoIrRecordingBackEnd::EmitDeferredConversions() { out_ << "EmitDeferredConversions\n"; }

BeLocation* GoIrRecordingBackEnd::Constant(PaType* type, const SsValue& value, bool inRegister, PaSymbol* symbol) {
  // This makes a location with an "l" number, while ConstantNode makes a tree node with an "n"
  // number for a value.
  return NewLocation(type, "Constant " + Text(type) + " " + GoIrValueText(value) + Flag("register", inRegister) +
                               " " + SymbolText(symbol));
}

BeLocationSet* GoIrRecordingBackEnd::NewLocationSet() {
  // A new set gets neither a number nor a line. It shows up through its members where it is used,
  // as they stand at that moment, so a later insertion does not alter lines already written.
  sets_.push_back(std::make_unique<GoIrRecordedSet>(locations_));
  return sets_.back().get();
}

BeLocationSet* GoIrRecordingBackEnd::LocationSetOf(BeLocation* location) {
  BeLocationSet* set = NewLocationSet();
  // A null location gives an empty set and not a null one, so it prints "{}".
  if (location) set->Insert(*location);
  return set;
}

void GoIrRecordingBackEnd::ModuleStart() { out_ << "ModuleStart\n"; }

void GoIrRecordingBackEnd::ModuleEnd() { out_ << "ModuleEnd\n"; }

// One object serves all forests, and the back end keeps ownership. Asking for it writes nothing; a
// line appears only when a pair is added.
BeCvmFactoryExtraInfo* GoIrRecordingBackEnd::ExtraInfo(BeCvmForest*) { return extra_.get(); }
