// Reading a function script into the tree factory, and the run of its steps and prints.
#include "tools/cgscript/CgScriptFunction.h"

#include "compiler_core/codegen/CgCvm.h"
#include "compiler_core/codegen/CgLocationSet.h"
#include "compiler_core/codegen/CgSwitchTable.h"
#include "compiler_core/codegen/CgVariableLocation.h"
#include "compiler_core/codegen/CgVariableTab.h"
#include "compiler_core/codegen/flow/CgFlowGraph.h"
#include "compiler_core/codegen/forest/CgCvmFactory.h"
#include "compiler_core/codegen/forest/CgCvmForest.h"
#include "compiler_core/codegen/phases/CgForestPhaseRunner.h"
#include "compiler_core/codegen/phases/CgLiverangePhase.h"
#include "compiler_core/parser/tqf/il/routine_utilities.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf_specific/keywords/PaAttributeRegistry.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbolTQF.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "tests/compiler_core/codegen/t8/T8Interface.h"
#include "tools/cgscript/CgScriptAllocation.h"
#include "tools/cgscript/CgScriptForestPrint.h"
#include "tools/cgscript/CgScriptText.h"
#include "tools/goir/GoIrUniverse.h"

#include <iostream>
#include <istream>
#include <map>
#include <memory>
#include <ostream>
#include <sstream>
#include <vector>

namespace {

struct ScriptError {
  std::string text;
};

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

int32_t Number(const std::string& text) {
  if (text.empty() || text.find_first_not_of("-0123456789") != std::string::npos)
    throw ScriptError{"expected a number, not '" + text + "'"};
  return std::stoi(text);
}

class FunctionScript {
 public:
  explicit FunctionScript(std::ostream& out) : out_(out), target_(new T8Interface), factory_(target_, 0) {
    for (const char* name : {"uchar", "int", "long"}) {
      PaType* type = Type(name);
      PaIntegerType::Register(type->SignedType(), type->UnsignedType());
    }
    PaSetShiftCountType(Type("uchar"));
    // The function attribute the lowering of built-in calls asks about.
    pa_register_keyword(pa_object_attribute_token, PaAttributeKind::Function, "__intrinsic", 0, false, true, nullptr,
                        false, false);
  }

  void Line(const std::string& line) {
    const size_t open = line.find('(');
    const std::vector<std::string> words = Words(line.substr(0, open));
    const std::string tree = open == std::string::npos ? "" : line.substr(open);
    if (words.empty()) throw ScriptError{"a statement starts with its word"};
    const std::string& word = words[0];
    if (word == "declare" || word == "function") return Declare(words, word == "function");
    if (word == "option") return Option(words);
    if (word == "print") {
      prints_.insert(prints_.end(), words.begin() + 1, words.end());
      return;
    }
    if (!forest_) throw ScriptError{"'" + word + "' before the function"};
    if (word == "param") return Parameter(words);
    if (word == "local") {
      Need(words, 3);
      Name(words[1], static_cast<CgVariableLocation*>(
                         factory_.NewVariableLocation(Type(words[2]), true, nullptr, 0, 0, false, nullptr)));
      return;
    }
    if (word == "static") {
      Need(words, 3);
      Name(words[1], forest_->Table().StaticLocation(Type(words[2]), nullptr, 0, 1));
      return;
    }
    if (word == "label") return Need(words, 2), factory_.AddRoot(Label(words[1]), false);
    if (word == "goto") return Need(words, 2), factory_.AddRoot(factory_.Jump(6, Label(words[1]), nullptr), false);
    if (word == "jump") {
      Need(words, 3);
      return factory_.AddRoot(factory_.Jump(Number(words[1]), Label(words[2]), Tree(tree)), false);
    }
    if (word == "switch") return Switch(words, tree);
    if (word == "root") {
      CgCvm* statement = Tree(tree);
      return factory_.AddRoot(factory_.Expression(47, statement->Type(), statement, nullptr), false);
    }
    if (word == "return") {
      CgCvm* value = Tree(tree);
      return factory_.AddRoot(factory_.Expression(46, value->Type(), value, nullptr), false);
    }
    if (word == "exit") return factory_.AddRoot(factory_.Expression(11, Type("void"), nullptr, nullptr), false);
    throw ScriptError{"unknown statement '" + word + "'"};
  }

  int Finish() {
    if (!forest_) throw ScriptError{"no function"};
    factory_.EmitDeferredConversions();
    factory_.FinishFunction();
    // The loop takes the code generator's own allocators: register variables by colouring,
    // the frame laid out by T8's prologue.
    if (!loop_) {
      forest_->AddAllocator(new T8RegisterPlacement);
      forest_->AddAllocator(new T8FrameArea);
    }
    CgScriptNames names{[this](const CgLabelCvm& label) { return LabelName(label); },
                        [this](uint32_t number) { return LocationName(number); }};
    if (loop_) return RunLoop(*forest_, names, prints_, stopAt_, out_);
    const bool labelled = forest_->Prepare();
    forest_->Blocks().RecomputeLoopData();
    for (const std::string& print : prints_) {
      if (print == "trees") PrintTrees(*forest_, names, out_);
      if (print == "blocks") PrintBlocks(*forest_, names, out_);
      if (print == "dominators") PrintDominators(*forest_, out_);
      if (print == "loops") PrintLoops(*forest_, out_);
      if (print == "layout") PrintLayout(*forest_, out_);
      if (print == "liveness") PrintLiveness(*forest_, names, out_);
    }
    if (!labelled) {
      out_.flush();
      throw ScriptError{"T8 has no terminal for a node of the function"};
    }
    CgLiverangePhase ranges(forest_->Target(), forest_->Table());
    forest_->Runner().Run(forest_->Blocks(), *forest_->Liveness(), ranges);
    forest_->Runner().RelabelStates(forest_->Blocks());
    for (const std::string& print : prints_) {
      if (print == "ranges") PrintRanges(*forest_, names, out_);
      if (print == "derivation") PrintDerivations(*forest_, out_);
    }
    out_.flush();
    return RunAllocation(*forest_, names, prints_, out_);
  }

  ~FunctionScript() { delete forest_; }

 private:
  static void Need(const std::vector<std::string>& words, size_t count) {
    if (words.size() < count) throw ScriptError{"'" + words[0] + "' needs " + std::to_string(count - 1) + " words"};
  }

  PaType* Type(const std::string& name) {
    PaType* type = universe_.TypeNamed(name);
    if (!type) throw ScriptError{"unknown type '" + name + "'"};
    return type;
  }

  void Declare(const std::vector<std::string>& words, bool define) {
    Need(words, 3);
    type_entry* parameters[4] = {nullptr, nullptr, nullptr, nullptr};
    if (words.size() > 7) throw ScriptError{"at most four parameters"};
    for (size_t i = 3; i < words.size(); ++i) parameters[i - 3] = Type(words[i])->FrontEndType();
    routine_entry* routine = alloc_routine();
    routine->header.name = names_.emplace_back(std::make_unique<std::string>(words[1]))->c_str();
    routine->type = make_routine_type_with_params(Type(words[2])->FrontEndType(), parameters[0], parameters[1],
                                                  parameters[2], parameters[3]);
    PaSymbol* symbol = FunctionSymbolFor(routine);
    functions_[words[1]] = symbol;
    if (!define) return;
    if (forest_) throw ScriptError{"one function a script"};
    description_.function = symbol;
    forest_ = static_cast<CgCvmForest*>(factory_.BeginFunction(description_));
  }

  void Option(const std::vector<std::string>& words) {
    Need(words, 2);
    if (forest_) throw ScriptError{"options come before the function"};
    if (words[1] == "level") return Need(words, 3), void(description_.levelClass = Number(words[2]));
    if (words[1] == "loop-layout") return void(description_.loopLayout = 1);
    if (words[1] == "switch-safe") return void(description_.secondLoopLayout = 1);
    // The whole code-generation loop in place of one allocation iteration.
    if (words[1] == "loop") return void(loop_ = true);
    // The attribute check's mode, and where T8 consumes the attributes of memory accesses.
    if (words[1] == "attributes") {
      Need(words, 4);
      target_->SetAttributeCheckMode(Number(words[2]));
      const std::map<std::string, T8AttributeUse> places = {
          {"code", T8AttributeUse::kInCode}, {"allocation", T8AttributeUse::kInAllocation}, {"nowhere", T8AttributeUse::kNowhere}};
      auto place = places.find(words[3]);
      if (place == places.end()) throw ScriptError{"attributes are used in code, allocation or nowhere"};
      T8AttributesUsed() = place->second;
      return;
    }
    // A stop request answered at the console's Nth question.
    if (words[1] == "stop-at") return Need(words, 3), void(stopAt_ = Number(words[2]));
    throw ScriptError{"unknown option '" + words[1] + "'"};
  }

  void Parameter(const std::vector<std::string>& words) {
    Need(words, 3);
    const int32_t index = Number(words[2]);
    PaType* type = description_.function->Type()->ParameterType(uint32_t(index));
    const bool copy = words.size() > 3 && words[3] == "copy";
    Name(words[1],
         static_cast<CgVariableLocation*>(factory_.ParameterVariable(type, nullptr, copy, true, index, false)));
  }

  CgLabelCvm* Label(const std::string& name) {
    auto found = labels_.find(name);
    if (found != labels_.end()) return found->second;
    auto* label = static_cast<CgLabelCvm*>(factory_.LabelNode(0));
    labels_.emplace(name, label);
    labelNames_.emplace(label->Label(), name);
    return label;
  }

  void Switch(const std::vector<std::string>& words, const std::string& tree) {
    Need(words, 2);
    BeSwitchTableBuilder* table = factory_.SwitchTable(Label(words[1]));
    CgCvm* selector = Tree(tree);
    for (size_t i = 2; i < words.size(); ++i) {
      const size_t colon = words[i].find(':');
      if (colon == std::string::npos) throw ScriptError{"a case is VALUE:LABEL"};
      const SsValue value = SsValue::FromInt(*selector->Type()->SsType(), Number(words[i].substr(0, colon)));
      table->AddCase(Label(words[i].substr(colon + 1)), value);
    }
    factory_.AddRoot(factory_.VSwitch(selector->Type(), selector, table), false);
  }

  CgVariableLocation* Variable(const std::string& name) {
    auto found = named_.find(name);
    if (found != named_.end()) return found->second;
    auto* location = static_cast<CgVariableLocation*>(
        factory_.NewVariableLocation(Type("uchar"), true, nullptr, 0, 0, false, nullptr));
    Name(name, location);
    return location;
  }

  CgCvm* Tree(const std::string& text) {
    if (text.empty()) throw ScriptError{"a tree is missing"};
    return cgscript::BuildPostOrder<CgCvm*>(
        cgscript::ReadExpression(text),
        [this](const cgscript::Expression& e, const std::vector<CgCvm*>& operands) { return Node(e, operands); });
  }

  CgCvm* Call(int32_t kind, const std::string& name, const std::vector<CgCvm*>& arguments) {
    auto found = functions_.find(name);
    if (found == functions_.end()) throw ScriptError{"no function '" + name + "' declared"};
    PaType* functionType = found->second->Type();
    CgCvm* chain = static_cast<CgCvm*>(factory_.Expression(2, Type("void"), nullptr, nullptr));
    for (auto argument = arguments.rbegin(); argument != arguments.rend(); ++argument)
      chain = static_cast<CgCvm*>(factory_.Expression(44, (*argument)->Type()->PointerTo(), chain, *argument));
    BeCallDescription call;
    call.kind = kind;
    call.resultType = functionType->ReturnType();
    call.callee = factory_.FunctionRef(functionType->PointerTo(), found->second);
    call.functionType = functionType;
    call.arguments = chain;
    return static_cast<CgCvm*>(factory_.Call(call));
  }

  CgCvm* Node(const cgscript::Expression& e, const std::vector<CgCvm*>& operands) {
    const size_t colon = e.head.find(':');
    const int32_t kind = Number(e.head.substr(0, colon));
    PaType* named = colon == std::string::npos ? nullptr : Type(e.head.substr(colon + 1));
    CgCvm* op1 = operands.size() > 0 ? operands[0] : nullptr;
    CgCvm* op2 = operands.size() > 1 ? operands[1] : nullptr;
    if (kind == 3 || kind == 5) return Call(kind, e.leaf, operands);
    if (operands.size() > 2) throw ScriptError{"a node has at most two operands"};
    const CgVariableLocation* addressed = op1 && op1->AsVar() ? op1->AsVar()->VariableLocation() : nullptr;
    auto access = [&]() -> BeLocationSet* {
      return addressed ? factory_.LocationSetOf(const_cast<CgVariableLocation*>(addressed)) : nullptr;
    };
    switch (kind) {
      case 39: {
        PaType* type = named ? named : Type("uchar");
        return static_cast<CgCvm*>(factory_.ConstantNode(type, SsValue::FromInt(*type->SsType(), Number(e.leaf))));
      }
      case 43: {
        CgVariableLocation* location = Variable(e.leaf);
        return static_cast<CgCvm*>(factory_.CvmVariable(43, location->Type()->PointerTo(), location));
      }
      case 48:
        if (!op1) throw ScriptError{"a load has an address"};
        return static_cast<CgCvm*>(factory_.Indirect(48, named ? named : op1->Type()->PointedToType(), op1, nullptr,
                                                     op1->Type(), access(), 0));
      case 49:
        if (!op1 || !op2) throw ScriptError{"a store has an address and a value"};
        return static_cast<CgCvm*>(
            factory_.Indirect(49, op1->Type()->PointedToType(), op1, op2, op1->Type(), access(), 0));
      case 34:
        if (!op1 || !named) throw ScriptError{"a conversion names its type and has an operand"};
        return static_cast<CgCvm*>(factory_.Cast(named, op1, op1->Type()));
      default:
        return static_cast<CgCvm*>(
            factory_.Expression(kind, named ? named : (op1 ? op1->Type() : Type("uchar")), op1, op2));
    }
  }

  std::string LabelName(const CgLabelCvm& label) const {
    auto found = labelNames_.find(label.Label());
    return found == labelNames_.end() ? "L?" : found->second;
  }

  void Name(const std::string& name, CgVariableLocation* location) {
    named_[name] = location;
    numberNames_[uint32_t(location->Number())] = name;
  }

  std::string LocationName(uint32_t number) const {
    auto found = numberNames_.find(number);
    if (found != numberNames_.end()) return found->second;
    const CgVariableLocation* frame = forest_->Table().DefaultFrameLocation();
    if (frame && frame->Number() == int32_t(number)) return "frame";
    return "#" + std::to_string(number);
  }

  std::ostream& out_;
  GoIrUniverse universe_;
  T8Interface* target_;  // the factory's
  CgCvmFactory factory_;
  BeFunctionDescription description_;
  CgCvmForest* forest_ = nullptr;
  std::map<std::string, PaSymbol*> functions_;
  std::map<std::string, CgVariableLocation*> named_;
  // By location number: the rewrites may delete a named location, so names are never looked
  // up through the pointers.
  std::map<uint32_t, std::string> numberNames_;
  std::map<std::string, CgLabelCvm*> labels_;
  std::map<const EbkLabel*, std::string> labelNames_;
  std::vector<std::unique_ptr<std::string>> names_;
  std::vector<std::string> prints_;
  bool loop_ = false;
  int32_t stopAt_ = 0;
};

}  // namespace

int RunFunctionScript(std::istream& in, std::ostream& out) {
  auto script = std::make_unique<FunctionScript>(out);
  std::string line;
  int number = 0;
  try {
    while (std::getline(in, line)) {
      ++number;
      const std::string text = line.substr(0, line.find('#'));
      if (text.find_first_not_of(" \t\r") == std::string::npos) continue;
      script->Line(text);
    }
    ++number;
    return script->Finish();
  } catch (const ScriptError& error) {
    std::cerr << "cgscript: line " << number << ": " << error.text << "\n";
  } catch (const cgscript::SyntaxError& error) {
    std::cerr << "cgscript: line " << number << ": " << error.text << "\n";
  }
  return 2;
}
