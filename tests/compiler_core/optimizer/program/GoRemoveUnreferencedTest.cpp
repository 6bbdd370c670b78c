// The removal of unreferenced objects over functions whose calls come from the IR text: what the
// root symbols and the functions that may not go reach stays, everything else goes with its IR.
#include "tests/compiler_core/optimizer/program/DriverFixture.h"

#include <gmock/gmock.h>

#include <string>
#include <utility>
#include <vector>

namespace {

struct Definition {
  std::string name;
  std::vector<std::string> callees;
};

class RemoveUnreferenced : public DriverFixture {
protected:
  // The functions, each calling its callees once; all may go but "main". Named first, so that
  // any of them may call any other.
  void Unit(const std::vector<Definition>& definitions) {
    std::vector<TestFunction*> symbols;
    for (const Definition& definition : definitions)
      symbols.push_back(&Symbol(definition.name, "", false, definition.name != "main"));
    for (size_t i = 0; i < definitions.size(); ++i) {
      std::string text = "enter\n";
      for (const std::string& callee : definitions[i].callees)
        text += "expr (fcall int (funcaddr int* " + callee + ") (argend void))\n";
      Add(*symbols[i], text + "leave 3\n").BuildControlFlow();
    }
  }
  std::vector<std::string> Left() {
    std::vector<std::string> names;
    for (const auto& object : driver.Program().CodeObjects()) names.push_back(object->Symbol()->Name());
    return names;
  }
};

TEST_F(RemoveUnreferenced, WhatTheRootsAndTheFunctionsThatMustStayReachIsKept) {
  // Only an unreferenced function calls deadLeaf; ping and pong only call each other.
  Unit({{"main", {"used"}},
        {"used", {"leaf"}},
        {"leaf", {}},
        {"dead", {"deadLeaf"}},
        {"deadLeaf", {"leaf"}},
        {"ping", {"pong"}},
        {"pong", {"ping"}},
        {"rooted", {"rootLeaf"}},
        {"rootLeaf", {}}});
  driver.Program().RemoveUnreferenced({Universe().FunctionNamed("rooted")});
  EXPECT_THAT(Left(), testing::ElementsAre("main", "used", "leaf", "rooted", "rootLeaf"));
}

TEST_F(RemoveUnreferenced, AChainOfAnyLengthIsMarkedWithoutDeepeningTheStack) {
  constexpr int kLength = 20000;
  std::vector<Definition> unit{{"main", {"kept0"}}};
  for (const char* chain : {"kept", "gone"})
    for (int i = 0; i < kLength; ++i)
      unit.push_back({chain + std::to_string(i), i + 1 < kLength
                                                     ? std::vector<std::string>{chain + std::to_string(i + 1)}
                                                     : std::vector<std::string>{}});
  Unit(unit);
  driver.Program().RemoveUnreferenced({});
  const std::vector<std::string> left = Left();
  ASSERT_EQ(left.size(), size_t(kLength) + 1);
  EXPECT_EQ(left.back(), "kept" + std::to_string(kLength - 1));
}

}  // namespace
