// The layout of diagnostics: source line and caret, position, level word, tag and wrapped text.
#include "compiler_core/diag/MsMessageArgs.h"
#include "compiler_core/diag/MsMessageFormatter.h"
#include "compiler_core/diag/MsMessageHandlerStdout.h"
#include "compiler_core/diag/OgMessageHandler.h"
#include "tests/compiler_core/diag/ConsoleFixture.h"
#include "tests/compiler_core/diag/TestLineSequence.h"
#include "tests/support/TemporaryFolder.h"

#include <fstream>

namespace {

class MsMessageFormatterTest : public ConsoleFixture {
protected:
  MsMessage Make(MsMessageKind kind, const char* text, const std::string& argument, const DiSourceRange& range = {}) {
    MsMessageArgs args;
    args.AddString(argument);
    auto* content = PaConsoleApplicationInterface::Instance().CreateContent(text, range.Start(), args);
    return MsMessage(kind, Zz(1), range, MsMessageContentRef(content, 0));
  }

  std::string Diagnostic(const MsMessage& message) {
    std::ostringstream out;
    formatter.WriteDiagnostic(message, out);
    return out.str();
  }
};

TEST_F(MsMessageFormatterTest, DiagnosticsWithoutPosition) {
  EXPECT_EQ(Diagnostic(Make(MsMessageKind::Warning, "first %s", "w")), "Warning[Zz001]: first w\n");
  EXPECT_EQ(Diagnostic(Make(MsMessageKind::Remark, "first %sq", "w")), "Remark[Zz001]: first \"w\"\n");
  std::ostringstream out;
  formatter.WriteCommandLineError(Make(MsMessageKind::CommandLineError, "bad %s", "x"), out);
  EXPECT_EQ(out.str(), "Command line error: bad x\n");
}

TEST_F(MsMessageFormatterTest, PositionsInStandardInputAndAtTheEnd) {
  TestLineSequence lines;
  lines.stdinLine = 12;
  lines.endLine = 40;
  DiSourceRange fromStdin(DiSourcePosition(12, 1, &lines));
  std::ostringstream out;
  formatter.WriteDiagnosticNoSource(Make(MsMessageKind::Error, "first %s", "e", fromStdin), out);
  EXPECT_EQ(out.str(), "Error[Zz001]: first e\n");
  EXPECT_EQ(Diagnostic(Make(MsMessageKind::Error, "first %s", "e", fromStdin)), "\n12  Error[Zz001]: first e\n");
  EXPECT_EQ(Diagnostic(Make(MsMessageKind::Error, "x", "", DiSourceRange(DiSourcePosition(40, 1, &lines)))),
            "At end of source  Error[Zz001]: x\n");
}

TEST_F(MsMessageFormatterTest, SourceLineCaretAndFilePosition) {
  const TemporaryFolder folder("formatter");
  const std::string path = folder / "source.c";
  std::ofstream(path) << "int a;\n  int b = \"\xE9\xE9\xE9\";\n";
  TestLineSequence lines(path);
  DiSourceRange range(DiSourcePosition(2, 3, &lines), DiSourcePosition(2, 7, &lines));
  EXPECT_EQ(Diagnostic(Make(MsMessageKind::Error, "first %s", "e", range)),
            "\n  int b = \"\xE9\xE9\xE9\";\n  ^\n\"" + path + "\",2  Error[Zz001]: first e\n");
}

TEST_F(MsMessageFormatterTest, LongTextsWrapWithTenBlanksOfIndent) {
  std::string words = "aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjj kkkk llll mmmm nnnn oooo pppp qqqq";
  std::string text = Diagnostic(Make(MsMessageKind::Warning, "%s", words));
  EXPECT_EQ(text,
            "Warning[Zz001]: aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjj kkkk llll\n"
            "          mmmm nnnn oooo pppp qqqq\n");
  formatter.SetWidth(0);
  EXPECT_EQ(Diagnostic(Make(MsMessageKind::Warning, "%s", words)), "Warning[Zz001]: " + words + "\n");
}

TEST_F(MsMessageFormatterTest, InternalErrorsAndTheStopLine) {
  std::ostringstream out;
  formatter.WriteInternalError(Make(MsMessageKind::InternalError, "%s", "[Where]: what"), out);
  formatter.WriteFatalStop(out);
  EXPECT_EQ(out.str(), "Internal error: [Where]: what\nFatal error detected, aborting.\n");
}

TEST_F(MsMessageFormatterTest, KeptMessagesAreWrittenUpToAPosition) {
  TestLineSequence lines;
  OgMessageHandler kept;
  kept.Message(Make(MsMessageKind::Warning, "late", "", DiSourceRange(DiSourcePosition(9, 1, &lines))));
  kept.Message(Make(MsMessageKind::Error, "early", "", DiSourceRange(DiSourcePosition(3, 1, &lines))));
  kept.Message(Make(MsMessageKind::InfoText, "%s", "not kept"));
  kept.Sort();
  std::ostringstream out;
  EXPECT_EQ(kept.WriteUpTo(DiSourcePosition(1, 1, &lines), 0, out), 0u);
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(kept.WriteUpTo(DiSourcePosition(5, 1, &lines), 0, out), 1u);
  EXPECT_EQ(kept.WriteUpTo(DiSourcePosition(9, 1, &lines), 1, out), 2u);
  EXPECT_NE(out.str().find("early"), std::string::npos);
  EXPECT_LT(out.str().find("early"), out.str().find("late"));
}

// Counts the writes that reach it, as an unbuffered standard error would see them.
class WriteCountingBuf : public std::streambuf {
public:
  std::string text;
  unsigned writes = 0;

protected:
  int_type overflow(int_type c) override {
    ++writes;
    text += traits_type::to_char_type(c);
    return c;
  }
  std::streamsize xsputn(const char* data, std::streamsize count) override {
    ++writes;
    text.append(data, count);
    return count;
  }
};

TEST_F(MsMessageFormatterTest, TheStandardHandlerWritesEachDiagnosticWhole) {
  WriteCountingBuf buffer;
  std::ostream stream(&buffer);
  MsMessageHandlerStdout handler(stream);
  handler.Message(Make(MsMessageKind::Warning, "first %s", "w"));
  EXPECT_EQ(buffer.text, "Warning[Zz001]: first w\n");
  EXPECT_EQ(buffer.writes, 1u);
  handler.Message(Make(MsMessageKind::InternalError, "%s", "[Where]: what"));
  EXPECT_EQ(buffer.text, "Warning[Zz001]: first w\nInternal error: [Where]: what\nFatal error detected, aborting.\n");
  EXPECT_EQ(buffer.writes, 2u);
}

}  // namespace
