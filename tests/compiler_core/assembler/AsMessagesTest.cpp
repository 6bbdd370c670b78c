// The "As" catalogue word for word, its registration, and how a report reads.
#include "tests/compiler_core/assembler/AsTestSupport.h"

namespace {

// Holds the catalogue's texts in number order and compares them with what the assembler hands out,
// first straight from the table, then through the console, then as finished reports. Position is
// the key: the text of message n stands at index n - 1, so "Duplicate label: %s", the seventh
// entry, is As007. Inserting or moving a line shifts the number of each text after it. The last
// test follows a report from AsReportError or AsReportWarning through the console to a listening
// AsMessageRecorder, which keeps the tag and the filled-in text.
const char* const kExpected[] = {
    "Invalid syntax",
    "Unexpected end of file encountered",
    "Too deep macro nesting (max is %s)",
    "No name on macro",
    "ENDM or EXITM not in macro",
    "END before start of module",
    "Duplicate label: %s",
    "Label '%s' has same name as previously defined symbol.",
    "Name duplicated",
    "%s name expected",
    "Undefined symbol: %s",
    "Can't be both PUBLIC and EXTERN",
    "Expression must be absolute",
    "Expression can not be forward",
    "Unbalanced conditional assembly",
    "conditional started in %s",
    "ELSE without IF",
    "ENDIF without IF",
    "Illegal operation on non-constant label: %s",
    "Extern or unsolved expression",
    "%s1 too long (max is %s2)",
    "Public %s did not appear in label field",
    "End of block-repeat without start",
    "Repeat directives require arguments",
    "Limit exceeded: %s",
    "End-of-module missing",
    "LOCAL not allowed in this context (%s)",
    "Could not find end of macro starting here",
    "Could not find end of repeat starting here",
    "Symbol %s not declared with FUNCTION",
    "Invalid macro operator %s",
    "PUBWEAK symbol '%s' not declared in RSEG with address",
    "LOCFRAME not compatible with external function",
    "%s type/flag expected",
    "Duplicate %s type",
    "Section type illegal in ELF mode",
    "Section part type illegal in ELF mode",
    "Extern expression is illegal",
    "Unsolved expression",
    "Unsolved expression (see previous error)",
    "Use size specifier, variable instruction size not permitted in this context (leads to unsolved expression below)",
    "Expression must be relative",
    "Illegal operation on string",
    "Missing FUNCTION directive",
    "Placement flag expected",
    "Symbol %s already declared as function",
    "Only one FUNCTION declaration allowed in a %s part",
    "Macro arguments is not allowed",
    "Nesting of macro quotes not allowed",
    "Badly formed macro argument string",
    "Invalid redefinition of runtime model attribute %s",
    "MSA style macro is not supported in this version",
    "Extern function: %s not allowed as caller",
    "%s1: multiple function declarations per %s2 part not allowed",
    "Can't mix stack and static frames in the same %s1: %s2",
    "%s1 address must be aligned on a multiple of %s2",
    "Obsolete directive",
    "Unterminated string literal",
    "Extern label '%s' not permitted here",
    "Instructions outside explicitly defined modules are not allowed.",
    "Assigning string to symbol using SET, DEFINE, or EQU is not permitted.",
    "String not permitted here.",
    "Circular reference when expanding expression tree.",
    "Local symbol '%s' has no defined value.",
    "Unable to resolve expressions in module '%s'",
    "Uninitialized register: %s",
    "Unknown escape sequence",
    "Octal constant out of range",
    "Hex constant out of range",
    "Symbol %s is made tentative (forced pubweak declaration)",
    "CFI Error: %s",
    "A CFI data block must reside entirely inside a single %s part",
    "Fractional constant saturated (constant %s)",
    "Each file must contain at least one directive",
    "Directive not supported by inline assembler",
    "The assembler macro processor only supports 35 named parameters",
    "Define directive must have a constant expression",
    "Directive %s not supported in ELF mode.",
    "Directive %s not supported in KOBIN mode.",
    "Directive END with start address illegal in ELF mode.",
    "Directive SECTION_TYPE only admissible directly after section start.",
    "Library specification not supported in ELF mode.",
    "Library module not supported in ELF mode.",
    "Multiple modules not supported in ELF mode.",
    "Not allowed outside section",
    "ELF mode requires section directive to be followed by <NAME>':'<TYPE>[<ALIGNMENT>].",
    "Section type illegal in KOBIN mode",
    "ELF mode requires offset to be constant",
    "ELF mode requires offset to be of integer type",
    "ELF mode requires symbol offset to be non-PC-relative",
    "ELF mode does not support symbol type",
    "non-compound expression not supported in ELF mode",
    "ELF mode does not support the used operator",
    "ELF mode requires non-void left-hand sub-expression",
    "ELF mode does not support sub-expression at middle position",
    "ELF mode requires non-void right-hand sub-expression",
    "ELF mode does not support right-hand sub-expression",
    "ELF mode does not support relocations emerging from both sub-expressions, or inconsistency in expression of the form SFE(<section name>)-SFB(<section name>)",
    "ELF mode requires at least one offset emerging from sub-expressions",
    "ELF mode does not support pc-relative results emerging from both sub-expressions",
    "ELF mode requires offset emerging from left-hand sub-expression",
    "ELF mode requires offset emerging from right-hand sub-expression",
    "ELF mode requires zero offset from external symbol in left-hand sub-expression",
    "ELF mode requires zero offset from external symbol in right-hand sub-expression",
    "ELF mode does not support combination of instruction and pc-relative result emerging from left-hand sub-expression",
    "ELF mode does not support action emerging from left-hand sub-expression",
    "ELF mode requires expression to be a symbol",
    "ELF mode requires operator argument to resolve to a constant at assembling time",
    "ELF mode does not provide any relocation that would suit this expression",
    "Segment part type illegal in KOBIN mode",
};

// Works on the raw texts, with their %s places unfilled, and needs neither a core nor a registered
// catalogue of its own.
TEST(AsMessages, TheCatalogueHoldsEveryText) {
  // The array takes its size from its entries, so a text added or dropped on one side alone fails
  // at compile time. The loop below relies on this to stay inside the array.
  static_assert(std::size(kExpected) == kAsMessageCount);
  // Numbers start at 1, hence the shift by one for the index. The number is streamed into the
  // failure so that a wrong text can be found.
  for (uint16_t number = 1; number <= kAsMessageCount; ++number)
    EXPECT_STREQ(AsMessageText(number), kExpected[number - 1]) << number;
  // Numbers outside the catalogue give a null pointer, not an empty string, so callers have to
  // check. 0 lies just below the first message.
  EXPECT_EQ(AsMessageText(0), nullptr);
  // 111 is one past the last message, 110, and guards the upper edge of the lookup.
  EXPECT_EQ(AsMessageText(111), nullptr);
}

TEST(AsMessages, RegisteringTwiceRegistersOnce) {
  RegisterAsMessages();
  // The repeated call must do no harm, because AssemblerFixture registers the catalogue again for
  // each test in the same process.
  RegisterAsMessages();
  // An id is made of two group letters and a number. The last message is used here, so a
  // registration that ended early would show.
  MsgId id('A', 's', 110);
  // The tag is the letters followed by the number in at least three digits: 110 gives "As110", and
  // 7 gives "As007" in the test below.
  EXPECT_EQ(MsConsole::Instance().TagText(id), "As110");
  EXPECT_STREQ(MsConsole::Instance().MessageText(id), "Segment part type illegal in KOBIN mode");
}

TEST(AsMessages, ReportsFillTheirPlacesAndCarryTheirLevel) {
  // Listening starts in the constructor, so the recorder has to exist before the first report. By
  // default it keeps messages of the As group and ignores others; its destructor stops the
  // listening.
  AsMessageRecorder recorder;
  // A text with a plain %s takes the one argument in that place.
  AsReportError(7, DiSourceRange(), "X");
  // Numbered places are filled by position: %s1 becomes "Expression" and %s2 becomes "1000
  // levels", which gives "Expression too long (max is 1000 levels)".
  AsReportError(21, DiSourceRange(), "Expression", "1000 levels");
  // Sent as a warning, yet its recorded line has the same form as the errors, since the recorder
  // writes tag and text without the level.
  AsReportWarning(73, DiSourceRange(), ">= 1.0");
  // Take hands over the lines in the order they were delivered and leaves the recorder empty.
  // Comparing the whole vector also catches an extra or missing message.
  EXPECT_EQ(recorder.Take(), (std::vector<std::string>{"As007 Duplicate label: X",
                                                       "As021 Expression too long (max is 1000 levels)",
                                                       "As073 Fractional constant saturated (constant >= 1.0)"}));
}

}  // namespace
