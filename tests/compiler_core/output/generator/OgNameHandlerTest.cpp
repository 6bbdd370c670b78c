// The name handler's indices and their replay: one index per (text, parent), dense in the
// order of the requests, one call per index in index order on every replay, and the stop of
// a must-exist request for a key never entered.
#include "compiler_core/output/generator/OgNameHandler.h"

#include "tests/support/ConsoleStop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Writes every call as one line of text.
class NameCallLog final : public OgNameHandlerVisitor {
 public:
  std::vector<std::string> calls;

  void Name(const std::string& text, std::uint32_t parent) override {
    calls.push_back("Name " + text + " " + std::to_string(int32_t(parent)));
  }
  void TypedFunction(std::uint32_t, std::uint32_t) override { calls.push_back("TypedFunction"); }
  void Block(std::uint32_t, std::uint32_t) override { calls.push_back("Block"); }
  void ClassInstance(std::uint32_t, std::uint32_t, const OgNameHandlerTemplateArgs&) override {
    calls.push_back("ClassInstance");
  }
  void MemberInstance(std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t,
                      const OgNameHandlerTemplateArgs&) override {
    calls.push_back("MemberInstance");
  }
  void FunctionInstance(std::uint32_t, std::uint32_t, std::uint32_t, const OgNameHandlerTemplateArgs&) override {
    calls.push_back("FunctionInstance");
  }
  void WrappedName(std::uint32_t) override { calls.push_back("WrappedName"); }
  void Signature(const OgNameHandlerTemplateSignature&) override { calls.push_back("Signature"); }
  void ParameterList(const OgNameHandlerTemplateParameterList&) override { calls.push_back("ParameterList"); }
};

TEST(OgNameHandler, OneIndexPerTextAndParentInTheOrderOfTheRequests) {
  OgNameHandler names;
  const uint32_t top = names.NameIndex("a", OgNameHandler::kNoParent);
  const uint32_t inner = names.NameIndex("a", top);
  EXPECT_EQ(top, 0u);
  EXPECT_EQ(inner, 1u);
  EXPECT_EQ(names.NameIndex("b", top), 2u);
  EXPECT_EQ(names.NameIndex("a", OgNameHandler::kNoParent), top);
  EXPECT_EQ(names.NameIndex("a", top), inner);
  EXPECT_EQ(names.ExistingNameIndex("b", top), 2u);
  EXPECT_EQ(names.Count(), 3u);
}

TEST(OgNameHandler, EveryReplayMakesOneCallPerIndexInIndexOrder) {
  OgNameHandler names;
  // Requested in an order that is neither by text nor by parent.
  names.NameIndex("z", OgNameHandler::kNoParent);
  names.NameIndex("b", 0);
  names.NameIndex("a", OgNameHandler::kNoParent);
  names.NameIndex("b", 0);
  const std::vector<std::string> expected = {"Name z -1", "Name b 0", "Name a -1"};
  for (int replay = 0; replay < 2; ++replay) {
    NameCallLog log;
    names.Accept(log);
    EXPECT_EQ(log.calls, expected) << replay;
  }
}

TEST(OgNameHandler, AMustExistRequestForANewKeyStops) {
  OgNameHandler names;
  names.NameIndex("a", OgNameHandler::kNoParent);
  const std::string report = StopReport([&] { names.ExistingNameIndex("a", 0); });
  EXPECT_NE(report.find("OgNameHandlerFind"), std::string::npos) << report;
  EXPECT_NE(report.find("Unexpected key"), std::string::npos) << report;
}

}  // namespace
