// The name records: every subkind's bytes, a length that counts exactly its body at the
// 16-bit levels and at the LEB128 level, and the kinds of template entries that stop.
#include "compiler_core/output/kobin/OgKobinNames.h"

#include "tests/support/ConsoleStop.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using Visit = std::function<void(OgNameHandlerVisitor&)>;

ByteVector Names(bool sized, const Visit& visit) {
  ByteVector out;
  OgKobinNames names(sized, out);
  visit(names);
  return out;
}

OgNameHandlerTemplateArgs Arguments() {
  OgNameHandlerTemplateArgs args;
  args.entries = {{0, 1, 0x65}, {6, 0, 3}};
  return args;
}

TEST(OgKobinNames, EachSubkindHasItsBytes) {
  struct Case {
    const char* what;
    Visit visit;
    ByteVector bytes;
  };
  constexpr uint32_t kNone = OgNameHandlerVisitor::kNone;
  OgNameHandlerTemplateSignature signature;
  signature.nameIndex = 2;
  signature.typeIndices = {300};
  signature.pairs = {{1, 2}};
  OgNameHandlerTemplateParameterList parameters;
  parameters.entries = {{0, 4, 0}, {2, 5, 0x66}};
  const Case cases[] = {
      {"name", [](OgNameHandlerVisitor& v) { v.Name("ab", kNone); },
       {0xCD, 0, 0, 0, 11, 1, 0, 0, 0, 2, 'a', 'b', 0xFF, 0xFF, 0xFF, 0xFF}},
      {"typed function", [](OgNameHandlerVisitor& v) { v.TypedFunction(1, 0x101); },
       {0xCD, 0, 0, 0, 7, 2, 0, 0, 0, 1, 0x01, 0x01}},
      {"block", [](OgNameHandlerVisitor& v) { v.Block(3, 7); }, {0xCD, 0, 0, 0, 9, 3, 0, 0, 0, 3, 0, 0, 0, 7}},
      {"class instance", [](OgNameHandlerVisitor& v) { v.ClassInstance(1, 2, Arguments()); },
       {0xCD, 0, 0, 0, 39, 4, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 2, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
        0, 0, 0, 2, 1, 0, 1, 0, 0, 0, 0x65, 7, 0, 0, 0, 0, 0, 3}},
      {"function instance", [](OgNameHandlerVisitor& v) { v.FunctionInstance(1, 2, 3, {}); },
       {0xCD, 0, 0, 0, 25, 4, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}},
      {"member instance", [](OgNameHandlerVisitor& v) { v.MemberInstance(1, 2, 3, 4, {}); },
       {0xCD, 0, 0, 0, 25, 4, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0, 0}},
      {"wrapped name", [](OgNameHandlerVisitor& v) { v.WrappedName(6); }, {0xCD, 0, 0, 0, 5, 5, 0, 0, 0, 6}},
      {"signature", [&](OgNameHandlerVisitor& v) { v.Signature(signature); },
       {0xCD, 0, 0, 0, 27, 6, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 1, 0x01, 0x2C, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 2}},
      {"parameter list", [&](OgNameHandlerVisitor& v) { v.ParameterList(parameters); },
       {0xCD, 0, 0, 0, 23, 7, 0, 0, 0, 2, 1, 0, 0, 0, 4, 0, 0, 0, 0, 3, 0, 0, 0, 5, 0, 0, 0, 0x66}},
  };
  for (const Case& c : cases) EXPECT_EQ(Names(false, c.visit), c.bytes) << c.what;
}

// A reader's view: the length after the tag covers the rest of the record exactly.
void ExpectExactLength(const ByteVector& record, const char* what) {
  ASSERT_GE(record.Size(), 5u) << what;
  const uint32_t length = uint32_t{record[1]} << 24 | uint32_t{record[2]} << 16 | uint32_t{record[3]} << 8 | record[4];
  EXPECT_EQ(length, record.Size() - 5) << what;
}

TEST(OgKobinNames, EveryLengthIsItsBodyAtEveryLevel) {
  OgNameHandlerTemplateSignature signature;
  signature.typeIndices = {5, 200, 70000};
  signature.pairs = {{1, 2}, {3, 4}};
  OgNameHandlerTemplateParameterList parameters;
  parameters.entries = {{1, 4, 9}};
  const std::pair<const char*, Visit> visits[] = {
      {"name", [](OgNameHandlerVisitor& v) { v.Name(std::string(300, 'n'), 0); }},
      {"typed function of a small type", [](OgNameHandlerVisitor& v) { v.TypedFunction(1, 100); }},
      {"typed function of a large type", [](OgNameHandlerVisitor& v) { v.TypedFunction(1, 20000); }},
      {"block", [](OgNameHandlerVisitor& v) { v.Block(1, 2); }},
      {"class instance", [](OgNameHandlerVisitor& v) { v.ClassInstance(1, 2, Arguments()); }},
      {"member instance", [](OgNameHandlerVisitor& v) { v.MemberInstance(1, 2, 3, 4, Arguments()); }},
      {"function instance", [](OgNameHandlerVisitor& v) { v.FunctionInstance(1, 2, 3, Arguments()); }},
      {"wrapped name", [](OgNameHandlerVisitor& v) { v.WrappedName(1); }},
      {"signature", [&](OgNameHandlerVisitor& v) { v.Signature(signature); }},
      {"parameter list", [&](OgNameHandlerVisitor& v) { v.ParameterList(parameters); }},
  };
  for (bool sized : {false, true}) {
    for (const auto& [what, visit] : visits) {
      if (!sized && std::string(what) == "signature") continue;  // 70000 exceeds a 16-bit field
      ExpectExactLength(Names(sized, visit), what);
    }
  }
  // At the LEB128 level the typed function's type takes one to three bytes.
  EXPECT_EQ(Names(true, [](OgNameHandlerVisitor& v) { v.TypedFunction(1, 100); })[4], 6);
  EXPECT_EQ(Names(true, [](OgNameHandlerVisitor& v) { v.TypedFunction(1, 20000); })[4], 8);
}

TEST(OgKobinNames, UnknownTemplateEntryKindsStop) {
  OgNameHandlerTemplateArgs args;
  args.entries = {{7, 0, 0}};
  OgNameHandlerTemplateParameterList parameters;
  parameters.entries = {{3, 0, 0}};
  EXPECT_NE(StopReport([&] { Names(false, [&](OgNameHandlerVisitor& v) { v.ClassInstance(1, 2, args); }); })
                .find("Unknown OgNameHandlerTemplateArgs argKind"),
            std::string::npos);
  EXPECT_NE(StopReport([&] { Names(false, [&](OgNameHandlerVisitor& v) { v.ParameterList(parameters); }); })
                .find("Unknown OgNameHandlerTemplateParameterList param kind"),
            std::string::npos);
  EXPECT_NE(StopReport([] { Names(false, [](OgNameHandlerVisitor& v) { v.TypedFunction(1, 70000); }); })
                .find("value 70000 > 65535"),
            std::string::npos);
}

}  // namespace
