// Functions of the IR text form for the peephole tests: expressions written with short names
// for loads of the text form's variables, and the check that a simplified expression keeps
// the demanded bits of the original for every input, exhaustively when every variable it
// loads has 8 bits and by Z3's proof otherwise.
#pragma once

#include "compiler_core/optimizer/peephole/GoPeephole.h"
#include "compiler_core/optimizer/peephole/GoPeepholeImpl.h"
#include "tests/compiler_core/optimizer/canonical/ExpressionSemantics.h"
#include "tests/compiler_core/optimizer/valuenumber/ValueNumberFixture.h"

#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

#include <map>
#include <set>
#include <string>
#include <vector>

class PeepholeFixture : public ValueNumberFixture {
protected:
  PeepholeFixture() { PaSetShiftCountType(Universe().TypeNamed("uchar")); }
  ~PeepholeFixture() override { PaSetShiftCountType(nullptr); }

  // The text with each load name replaced by its load: xc, yc uchar; xi, yi int; xu, yu uint;
  // xl long; p int*.
  static std::string Expand(const std::string& text) {
    static const std::map<std::string, std::string> loads = {
        {"xc", Load("uchar", 20)}, {"yc", Load("uchar", 22)}, {"xi", Load("int", 1)}, {"yi", Load("int", 3)},
        {"xu", Load("uint", 30)},  {"yu", Load("uint", 32)},  {"xl", Load("long", 50)}, {"p", Load("int*", 60)}};
    std::string result;
    size_t i = 0;
    while (i < text.size()) {
      const size_t end = text.find_first_of(" ()", i);
      const std::string word = text.substr(i, end == std::string::npos ? std::string::npos : end - i);
      const auto found = loads.find(word);
      if (!word.empty() && found != loads.end()) {
        result += found->second;
        i += word.size();
      } else {
        result += word.empty() ? std::string(1, text[i]) : word;
        i += word.empty() ? 1 : word.size();
      }
    }
    return result;
  }

  // A function that stores the value into a variable of the type (v2, v21, v31, v51, v61).
  static std::string StoreOf(const std::string& type, const std::string& value) {
    const int target = type == "uchar" ? 21 : type == "uint" ? 31 : type == "long" ? 51 : type == "int*" ? 61 : 2;
    return "enter\n" + Store(type, target, Expand(value)) + "leave 2\n";
  }
  static GoExprCvm* StoredValue() { return const_cast<GoRootCvm&>(Statement(1, 1)).Op1()->Op2(); }
  static std::string Printed(const GoExprCvm* node) { return GoIrPrintExpr(node, GoIrNamerOf(Universe())); }

  // Whether `after` has the demanded bits of `before` for every input; the failing input in `why`.
  static bool KeepsDemandedBits(const GoExprCvm* before, const GoExprCvm* after, uint64_t mask, std::string* why) {
    std::set<const GoVar*> variables;
    bool narrow = true;
    std::vector<const GoExprCvm*> work{before};
    while (!work.empty()) {
      const GoExprCvm* node = work.back();
      work.pop_back();
      if (node->Kind() == go_load) {
        variables.insert(node->AsIndExpr(go_load)->Variable());
        narrow = narrow && GoPeepholeBits(node->Type()) == 8;
        continue;
      }
      if (node->Op1()) work.push_back(node->Op1());
      if (node->Op2()) work.push_back(node->Op2());
    }
    if (!narrow || variables.size() > 2) return AgreeOnMask(before, after, mask);
    const GoVar* first = variables.empty() ? nullptr : *variables.begin();
    const uint64_t second = variables.size() > 1 ? 256 : 1;
    for (uint64_t a = 0; a < 256; ++a)
      for (uint64_t b = 0; b < second; ++b) {
        const LoadInput input = [&](const GoVar* v) { return v == first ? a : b; };
        if (((ValueWith(before, input) ^ ValueWith(after, input)) & mask) != 0) {
          *why = "differs at " + std::to_string(a) + ", " + std::to_string(b);
          return false;
        }
      }
    return true;
  }
};
