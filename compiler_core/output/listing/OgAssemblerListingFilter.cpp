// The assembler output file. The module header, the declarations and the body are collected
// in sections of their own and put together when the filter goes, since declarations keep
// arriving after the first segment line.
#include "compiler_core/output/listing/OgAssemblerListingFilter.h"

#include "compiler_core/output/listing/OgAsmListingNames.h"

#include "compiler_core/assembler/AcInstruction.h"
#include "compiler_core/assembler/AsInterface.h"
#include "compiler_core/diag/listing/ListingHeader.h"
#include "compiler_core/output/generator/OgAsmLabel.h"
#include "compiler_core/output/generator/OgFunctionFlags.h"
#include "compiler_core/output/generator/OgModuleFunctions.h"
#include "compiler_core/output/generator/OgModuleLabels.h"
#include "compiler_core/output/generator/OgSegmentPart.h"
#include "compiler_core/output/generator/TextDataItem.h"
#include "compiler_core/output/setup/OgSettingsConcrete.h"
#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/diag/DiFile.h"
#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/parser/tqf_specific/debug/DiStep.h"

#include <array>
#include <bit>
#include <cctype>
#include <optional>

namespace {

// The values are positions in the settings' directive list: Name() hands them to DirectiveName, so
// the spelling of each keyword comes from the settings and only the number is fixed here. Position
// 18 has no enumerator, so the values after it must not be closed up.
enum Directive : size_t {
  kName = 0, kModule = 1, kEnd = 2, kEndMod = 3, kRseg = 4, kAsegn = 5, kCommon = 6, kOrg = 7, kRtModel = 8,
  kExtern = 9, kExtWeak = 10, kPublic = 11, kPubWeak = 12, kMultWeak = 13, kSymbol = 14, kBlock = 15, kFunction = 16,
  kFunCall = 17, kArgFrame = 19, kLocFrame = 20, kEqu = 21, kCfi = 22, kError = 23, kSection = 24, kAnote = 25
};

// Indexed by the part's segment type, so the order matters: SectionAttributes relies on 1 being
// CODE and 3 being DATA.
constexpr std::array<const char*, 17> kSegmentTypeNames{
    "UNTYPED",   "CODE",    "CONST",     "DATA",     "NEARCODE",  "NEARCONST", "NEARDATA", "FARCODE", "FARCONST",
    "FARDATA",   "HUGECODE", "HUGECONST", "HUGEDATA", "XDATA",     "IDATA",     "BIT",      "REGISTER"};

std::string SegmentTypeName(int32_t type) {
  if (type < 0 || static_cast<size_t>(type) >= kSegmentTypeNames.size())
    MsConsole::Instance().InternalError("Output generator", "Unknown segment type: " + std::to_string(type));
  return kSegmentTypeNames[static_cast<size_t>(type)];
}

// The position is the ELF section type number. Types 0, 12, 13 and those above 18 give null, and
// SectionAttributes then writes the number in hex instead of a name.
const char* SectionTypeName(uint32_t type) {
  static constexpr std::array<const char*, 19> kNames{
      nullptr,       "SHT_PROGBITS", "SHT_SYMTAB", "SHT_STRTAB",        "SHT_RELA",  "SHT_HASH",
      "SHT_DYNAMIC", "SHT_NOTE",     "SHT_NOBITS", "SHT_REL",           "SHT_SHLIB", "SHT_DYNSYM",
      nullptr,       nullptr,        "SHT_INIT_ARRAY", "SHT_FINI_ARRAY", "SHT_PREINIT_ARRAY", "SHT_GROUP",
      "SHT_SYMTAB_SHNDX"};
  return type < kNames.size() ? kNames[type] : nullptr;
}

// Knows single bits only: a combination such as 0x3 gives null, as does a bit without a name such
// as 0x8. Callers therefore have to split a flag word bit by bit.
const char* SectionFlagName(uint32_t flag) {
  switch (flag) {
    case 0x1: return "SHF_WRITE";
    case 0x2: return "SHF_ALLOC";
    case 0x4: return "SHF_EXECINSTR";
    case 0x10: return "SHF_MERGE";
    case 0x20: return "SHF_STRINGS";
    case 0x40: return "SHF_INFO_LINK";
    case 0x80: return "SHF_LINK_ORDER";
    case 0x100: return "SHF_OS_NONCONFORMING";
    case 0x200: return "SHF_GROUP";
    case 0x400: return "SHF_TLS";
    default: return nullptr;
  }
}

// Without an assembler to ask, at least a label named like a register must not be read as
// the register.
std::string RegisterSafeLabel(const std::string& name) {
  // The comparison ignores case but the quoted result keeps the spelling it was given, so "sp"
  // becomes `sp` in backquotes while "spx" passes through unchanged.
  static constexpr std::array<const char*, 9> kRegisters{"A", "X", "Y", "XL", "XH", "YL", "YH", "SP", "CC"};
  std::string upper = name;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (const char* reg : kRegisters)
    if (upper == reg) return "`" + name + "`";
  return name;
}

// Lower-case digits without prefix or padding. Callers add "0x" in front, or "0" in front and "H"
// behind; that leading 0 makes 0xff00 come out as 0ff00H, which starts with a digit and so cannot
// be taken for a name.
std::string Hex(uint32_t value) {
  std::ostringstream text;
  text << std::hex << value;
  return text.str();
}

}  // namespace

// The settings, functions, runtime model and output stream are kept by reference and must outlive
// the filter, the stream in particular because the destructor still writes to it. A names pass
// exists only if names_ gets set here; the other methods test that pointer rather than the
// settings.
OgAssemblerListingFilter::OgAssemblerListingFilter(bool fullForm, bool listSource, bool headerLines,
                                                   int directiveColumn, const OgModuleLabels* labels,
                                                   const OgModuleFunctions& functions,
                                                   const OgAssemblerInterface* quoter,
                                                   const OgSettingsConcrete& settings,
                                                   const std::map<std::string, std::string>& runtimeModel,
                                                   const ListingHeaderStyle& header, std::ostream& out,
                                                   OgNameHandler* names, bool cplusplus)
    : fullForm_(fullForm), directiveColumn_(directiveColumn), labels_(labels), quoter_(quoter), functions_(functions),
      settings_(settings), runtimeModel_(runtimeModel),
      out_(out), listSource_(listSource), follower_({}, comments_, headerLines), cplusplus_(cplusplus) {
  // With linkage names every symbol is named by its label already.
  if (names && settings_.KobinVersionFlag(1) && !settings_.ElfMode())
    names_ = std::make_unique<OgAsmListingNames>(
        *names,
        OgAsmListingNames::Directives{Name(kSymbol), Name(kBlock),
                                      static_cast<size_t>(std::max(directiveColumn_, 20))},
        [this](const std::string& name) { return LabelText(name); });
  // The given header's contents are moved into a style with this file's own comment prefix. The
  // result goes straight to the stream, ahead of the sections that are held back until the
  // destructor.
  ListingHeaderStyle style(commentPrefix_, '/');
  style.CopyContents(header);
  out_ << ListingHeader::Format(style);
  // cfi_ is non-null exactly when fullForm_ is set. FunctionCalls tests only fullForm_ before it
  // uses cfi_, so the two conditions must stay the same.
  if (fullForm_)
    cfi_ = std::make_unique<OgCfiListingDirectives>(Name(kCfi), commentPrefix_, settings_.ElfOutput(),
                                                    [this](std::ostream& out, const std::string& text) {
                                                      // Directive writes no line end, so the callback adds
                                                      // one for each line it is handed.
                                                      Directive(out, text);
                                                      out << '\n';
                                                    });
}

// The remaining source lines are listed first because they go into body_, which is read at the
// end. The file then gets the module header, the section constant definitions, the declarations,
// the call frame text and the body, in that order.
OgAssemblerListingFilter::~OgAssemblerListingFilter() {
  if (listSource_) follower_.ListToEnd();
  out_ << header_.str();
  // The section lines use symbolic ELF names, so every name that was used is defined ahead of the
  // declarations and body that contain it, for example "#define SHT_PROGBITS 0x1". Only values
  // with a known name are put into the two sets, so neither lookup gives null here.
  if (!usedTypes_.empty() || !usedFlags_.empty()) {
    const std::string indent(static_cast<size_t>(std::max(directiveColumn_, 1)), ' ');
    for (uint32_t type : usedTypes_) out_ << indent << "#define " << SectionTypeName(type) << " 0x" << Hex(type) << '\n';
    for (uint32_t flag : usedFlags_) out_ << indent << "#define " << SectionFlagName(flag) << " 0x" << Hex(flag) << '\n';
    out_ << '\n';
  }
  // Without call frame text a blank line takes its place, so the declarations and the body stay
  // apart.
  const std::string callFrames = callFrames_.str();
  out_ << declarations_.str() << (callFrames.empty() ? "\n" : callFrames) << body_.str();
}

std::string OgAssemblerListingFilter::SourceComments::LineText(const DiSourcePosition& line) {
  return AcConsoleSourceLine(line);
}

void OgAssemblerListingFilter::SourceComments::WriteSourceLine(const DiSourcePosition& line, const std::string& text) {
  std::ostream& out = file_.body_;
  const DiFile* source = line.File();
  if (line.LineNumber() == 1 && source) out << file_.commentPrefix_ << ' ' << source->Name() << '\n';
  const int width = std::max(file_.directiveColumn_ - static_cast<int>(file_.commentPrefix_.size()) - 2, 0);
  std::string number = std::to_string(line.LineNumber());
  if (number.size() < static_cast<size_t>(width)) number.insert(0, static_cast<size_t>(width) - number.size(), ' ');
  out << file_.commentPrefix_ << ' ' << number << ' ' << text;
  // A backslash at the end would join the next line to the comment.
  if (!text.empty() && text.back() == '\\') out << ' ';
  out << '\n';
}

// sourceLimit_ is set through SetSourcePosition. Until then it is the end position, which skips
// the sequence comparison. Once a real limit is set, a position from another sequence, or one at
// or past the limit, lists nothing, so those lines are left for later.
void OgAssemblerListingFilter::ListTo(const DiSourcePosition& position) {
  if (!listSource_ || position.IsNone() || !position.Sequence()) return;
  if (!sourceLimit_.IsNone() && !sourceLimit_.IsEnd() && sourceLimit_.Sequence() != position.Sequence()) return;
  if (Less(position, sourceLimit_)) follower_.ListTo(position);
}

// Lists up to the end of the step's last range, so a statement spread over several lines is shown
// whole. A step that is no source step, or has no ranges, lists nothing.
void OgAssemblerListingFilter::Statement(const DiStep& statement) {
  const DiSourceStep* step = statement.AsSourceStep();
  if (step && step->RangeCount() > 0) ListTo(step->Range(step->RangeCount() - 1).End());
}

const std::string& OgAssemblerListingFilter::Name(size_t index) const { return settings_.DirectiveName(index); }

std::string OgAssemblerListingFilter::LabelText(const std::string& name) const {
  if (!quoter_) return RegisterSafeLabel(name);
  // An empty result from the quoter means that the name is used as it stands.
  return quoter_->QuoteName(name).value_or(name);
}

void OgAssemblerListingFilter::Directive(std::ostream& out, const std::string& text) const {
  // Text with its own indentation or a comment prefix is left where it is. Everything else gets at
  // least one blank, even with a directive column of 0, because text at the very start of a line
  // is where this file puts its labels.
  const bool ownIndent = !text.empty() && (text[0] == ' ' || text[0] == '\t' || text.starts_with(commentPrefix_));
  if (!ownIndent) out << std::string(static_cast<size_t>(std::max(directiveColumn_, 1)), ' ');
  // Call frame directives stand out from the code they describe.
  if (!Name(kCfi).empty() && text.starts_with(Name(kCfi))) out << "  ";
  out << text;
}

// Everything here goes into header_, which the destructor places ahead of the declarations. The
// short form ends after the module name line.
void OgAssemblerListingFilter::BeginModule(const std::string& moduleName, bool programModule) {
  // The module name comes from the source file's name and need not be a symbol; the object
  // keeps it as it is, the file quotes it so that the assembler takes it back unchanged.
  Directive(header_, Name(programModule ? kName : kModule) + " " + LabelText(moduleName));
  header_ << "\n\n";
  if (!fullForm_) return;
  for (const auto& [key, value] : runtimeModel_) {
    Directive(header_, Name(kRtModel) + " \"" + key + "\", \"" + value + "\"");
    header_ << '\n';
  }
  for (const std::string& line : settings_.extraModuleLines) {
    Directive(header_, line);
    header_ << '\n';
  }
  if (!runtimeModel_.empty()) header_ << '\n';
}

void OgAssemblerListingFilter::EndModule(bool lastInFile, bool hasEntry, OgAsmLabelConcrete* entryLabel,
                                         uint32_t entryOffset) {
  // The call frame output is closed while the body is still open, so that whatever it writes comes
  // before the END line.
  if (cfi_) cfi_->EndModule(body_);
  body_ << '\n';
  std::string line = Name(lastInFile ? kEnd : kEndMod);
  if (hasEntry) {
    // The offset is read as signed so that a negative distance is written as a subtraction:
    // 0xFFFFFFFC becomes -4 and gives "label - 4". Widening to 64 bits before the negation keeps
    // the smallest 32-bit value from overflowing. Without a label the signed number stands alone.
    const auto offset = static_cast<int32_t>(entryOffset);
    if (!entryLabel)
      line += " " + std::to_string(offset);
    else if (offset > 0)
      line += " " + LabelText(entryLabel->Name()) + " + " + std::to_string(offset);
    else if (offset < 0)
      line += " " + LabelText(entryLabel->Name()) + " - " + std::to_string(-static_cast<int64_t>(offset));
    else
      line += " " + LabelText(entryLabel->Name());
  }
  Directive(body_, line);
  body_ << '\n';
}

void OgAssemblerListingFilter::NestedOutput(OgSegmentPart& part, bool) {
  // While the flag is set, SegmentLine writes to the declarations instead of the body and leaves
  // noCalls_ alone. It must be reset afterwards, or the lines of the next real part would land
  // among the declarations.
  nested_ = true;
  if (auto* concrete = dynamic_cast<OgSegmentPartConcrete*>(&part)) concrete->BeginSegment(*this);
  nested_ = false;
}

void OgAssemblerListingFilter::DeclareExternal(OgAsmLabelConcrete& label, uint32_t,
                                               const OgSymbolDescription& symbol, bool weak) {
  // An external with a source-level name is declared beside its name, after the names.
  const bool translated = names_ && names_->Register(label.Name(), symbol);
  // Remembers that at least one external went to translatedExterns_, so that EndDeclarations
  // closes that block with a blank line of its own.
  hasTranslatedExterns_ |= translated;
  std::ostream& out = translated ? translatedExterns_ : Declarations();
  Directive(out, Name(weak ? kExtWeak : kExtern) + " " + LabelText(label.Name()));
  out << '\n';
  // An external has no body in this module, so only its argument frames are written, without local
  // ones.
  FunctionLines(out, label, false);
}

void OgAssemblerListingFilter::FrameLines(std::ostream& out, const OgFrameSizes& sizes, bool locals) const {
  // FrameKind gives null past the last kind, which ends the loop. The sizes are indexed by the
  // kind's own number, not by the loop counter, and a kind is skipped when the vector is too short
  // for it or holds kNoSize.
  for (uint32_t i = 0; const OgFrameKind* kind = functions_.FrameKind(i); ++i) {
    const auto number = static_cast<uint32_t>(kind->Number());
    if (number >= sizes.size() || sizes[number] == OgFunctionRecord::kNoSize) continue;
    Directive(out, Name(locals ? kLocFrame : kArgFrame) + " " + kind->SegmentPart()->Name() + ", " +
                       std::to_string(sizes[number]) + ", " + (kind->IsStaticOverlay() ? "STATIC" : "STACK"));
    out << '\n';
  }
}

void OgAssemblerListingFilter::FunctionLines(std::ostream& out, const OgAsmLabelConcrete& label, bool withLocals) {
  if (!fullForm_ || settings_.ElfOutput() || !functions_.IsFunction(label)) return;
  // The word the object's function records carry, so that assembling the file gives them.
  const uint32_t word = OgFunctionFlags(functions_, labels_, settings_, label);
  // The word is written in assembler hex: 0x10 for a function f gives the operands "f,010H".
  Directive(out, Name(kFunction) + " " + LabelText(label.Name()) + ",0" + Hex(word) + "H");
  out << '\n';
  FrameLines(out, functions_.Args(label), false);
  if (withLocals) FrameLines(out, functions_.LocMax(label), true);
}

void OgAssemblerListingFilter::EndDeclarations() {
  Declarations() << '\n';
  if (hasTranslatedExterns_) translatedExterns_ << '\n';
}

// Whether the ERROR and NOTE lines are needed is known only once the names have been replayed, so
// with a names pass the declarations wait in the buffer until EndSegmentPart appends them. Segment
// lines of nested parts bypass the buffer and go to declarations_ directly.
std::ostream& OgAssemblerListingFilter::Declarations() { return names_ ? declarationBuffer_ : declarations_; }

void OgAssemblerListingFilter::DeclarePublic(OgAsmLabelConcrete& label, std::optional<uint32_t>, OgSegmentPart* part,
                                             uint32_t offset, const OgSymbolDescription& symbol, bool isPublic,
                                             bool weak, uint32_t) {
  std::ostream& out = Declarations();
  if (isPublic) {
    // Without absolute sections an absolute value can only be a weak public with its value.
    const bool absoluteInElf = !part && settings_.ElfOutput();
    // The part may be null for an absolute value. The cast then gives null as well, and the tests
    // below take that into account.
    const auto* concrete = dynamic_cast<const OgSegmentPartConcrete*>(part);
    const bool weakPart = concrete && concrete->IsWeak() && !settings_.ElfOutput();
    // The first match wins: a multi-weak part decides the directive even if the symbol itself is
    // weak, and plain PUBLIC is left for symbols to which none of the weak cases applies.
    const size_t directive = concrete && concrete->IsMultiWeak() ? kMultWeak
                                : weak || absoluteInElf || weakPart ? kPubWeak
                                                                    : kPublic;
    Directive(out, Name(directive) + " " + LabelText(label.Name()));
    out << '\n';
    // Only public labels are registered, so a label that is not public gets no SYMBOL line through
    // this call.
    if (names_) names_->Register(label.Name(), symbol);
  }
  FunctionLines(out, label, true);
  // A label without a part is an absolute value and gets an EQU line. The name must begin the
  // line, so Directive is not used; the padding brings EQU to the directive column. With column 20
  // a name of 5 characters gets 15 blanks, and one of 20 or more gets a single blank.
  if (!part) {
    const std::string name = LabelText(label.Name());
    const size_t width = static_cast<size_t>(std::max(directiveColumn_, 1));
    out << name << std::string(name.size() < width ? width - name.size() : 1, ' ') << Name(kEqu) << ' ' << offset
        << '\n';
  }
}

// Has an effect only with a names pass, and must come after the last declaration: labels
// registered after Run are missing from the replay, and later declarations would stay in the
// buffer and never reach the file.
void OgAssemblerListingFilter::EndSegmentPart() {
  if (!names_) return;
  const OgAsmListingNames::Result names = names_->Run();
  // C++ names what no assembler source can: such a file is kept from being assembled.
  if (cplusplus_ && (names.cplusplusNames || names.cplusplusKinds)) {
    Directive(declarations_, Name(kError));
    declarations_ << '\n';
    for (const char* line : {"NOTE: This module defines or uses C++ features that are not\n",
                             "      accessible from assembler code. Assembling this file will\n",
                             "      not produce an equivalent object file to the one produced\n",
                             "      by the C++ compiler.\n"})
      declarations_ << commentPrefix_ << line;
    declarations_ << '\n';
  }
  // The externals follow the SYMBOL lines in the body because they are declared beside those
  // names. The buffered declarations come last into declarations_, behind the ERROR and NOTE lines
  // if there are any.
  body_ << names.text << translatedExterns_.str();
  declarations_ << declarationBuffer_.str();
}

void OgAssemblerListingFilter::SegmentLine(OgSegmentPart& part, size_t directive, uint32_t alignment, int32_t order,
                                           int32_t rootKind, const std::string& address) {
  // The functions collected by DoNoCall belong to the part being left, so a new part starts with
  // an empty list. A nested line does not open a new part and keeps them.
  if (!nested_) noCalls_.clear();
  if (!nested_ && functions_.IsFrameKindSegmentPart(part)) return;
  const bool elf = settings_.ElfOutput();
  std::ostream& out = nested_ ? declarations_ : body_;
  if (!nested_) out << '\n';
  // ELF output writes SECTION where other output writes the relocatable segment directive; the
  // other directives keep their keyword.
  std::string line = Name(directive == kRseg && elf ? kSection : directive) + " " + part.Name() + ":" +
                     SegmentTypeName(part.SegmentType());
  // ELF knows one reordering attribute for every nonzero order. Outside ELF, 1 means sorted and 2
  // reordered, and anything else but 0 is an error.
  if (elf) {
    if (order != 0) line += ":REORDER";
  } else if (order == 1) {
    line += ":SORT";
  } else if (order == 2) {
    line += ":REORDER";
  } else if (order != 0) {
    FatalGeneralError("Unknown order type");
  }
  if (elf)
    if (auto* concrete = dynamic_cast<OgSegmentPartConcrete*>(&part); concrete && !concrete->IsAllocated())
      line += ":NOALLOC";
  if (rootKind == 0)
    line += ":NOROOT";
  else if (rootKind == 1)
    line += ":ROOT";
  else
    FatalGeneralError("Unknown root type");
  // The assembler takes the alignment as a power of two, so the trailing zero bits are counted: 4
  // gives "(2)" and 1 gives "(0)". An alignment of 0 writes nothing, which is what BeginAbsSegment
  // passes.
  if (alignment != 0) line += "(" + std::to_string(std::countr_zero(alignment)) + ")";
  line += address;
  Directive(out, line);
  out << '\n';
  if (elf) SectionAttributes(part, out);
}

void OgAssemblerListingFilter::SectionAttributes(OgSegmentPart& part, std::ostream& out) {
  uint32_t type = part.SectionType(), flags = part.SectionFlags();
  // A part both writable and executable fits neither the code nor the data default, so both flags
  // (0x1 and 0x4) are set and its type line is always written.
  if (part.IsWritable() && part.IsExecutable()) {
    flags |= 0x5;
    if (type == 0) type = 1;
  }
  // These are the flags that the segment type stands for by itself: CODE implies executable, DATA
  // writable, the rest nothing. An executable CODE part without a type or flags of its own matches
  // and gets no line. A DATA part that is not writable differs and gets "SECTION_TYPE
  // SHT_PROGBITS, 0".
  const uint32_t implied = part.SegmentType() == 1 ? 0x4 : part.SegmentType() == 3 ? 0x1 : 0;
  const uint32_t own = (part.IsWritable() ? 0x1 : 0) | (part.IsExecutable() ? 0x4 : 0);
  if (type != 0 || flags != 0 || own != implied) {
    if (type == 0) type = 1;
    flags |= own;
    std::string line = "SECTION_TYPE ";
    if (const char* name = SectionTypeName(type)) {
      line += name;
      // Recorded so that the destructor writes a #define for the name; a type written as a number
      // needs none.
      usedTypes_.insert(type);
    } else {
      line += "0x" + Hex(type);
    }
    if (flags == 0) line += ", 0";
    // Bits without a name are gathered and written as one hex number at the end. The separator is
    // ", " before the first flag and " | " afterwards, so flags 0xB give ", SHF_WRITE | SHF_ALLOC
    // | 0x8", while 0x8 alone gives ", 0x8".
    uint32_t unnamed = 0;
    const char* separator = ", ";
    for (uint32_t bit = 0; bit < 32; ++bit) {
      const uint32_t value = uint32_t{1} << bit;
      if (!(flags & value)) continue;
      const char* name = SectionFlagName(value);
      if (!name) {
        unnamed |= value;
        continue;
      }
      line += separator;
      line += name;
      separator = " | ";
      usedFlags_.insert(value);
    }
    if (unnamed) line += std::string(separator) + "0x" + Hex(unnamed);
    Directive(out, line);
    out << '\n';
  }
  // The group and link lines do not depend on the type line above; a part with default attributes
  // can still have them.
  if (OgAsmLabelConcrete* group = part.SectionGroup()) {
    Directive(out, "SECTION_GROUP " + LabelText(group->Name()));
    out << '\n';
  }
  if (OgAsmLabelConcrete* link = part.SectionLink()) {
    Directive(out, "SECTION_LINK " + LabelText(link->Name()));
    out << '\n';
  }
}

bool OgAssemblerListingFilter::BeginRelocSegment(OgSegmentPart& part, uint32_t alignment, int32_t order,
                                                 int32_t rootKind, bool) {
  SegmentLine(part, kRseg, alignment, order, rootKind, "");
  return true;
}

bool OgAssemblerListingFilter::BeginAbsSegment(OgSegmentPart& part, uint32_t address, int32_t rootKind, bool) {
  // ELF output has no absolute segments, so the request is refused before anything is written.
  if (settings_.ElfOutput()) return false;
  // The address becomes part of the segment line itself: 0x100 is appended as ",0100H".
  SegmentLine(part, kAsegn, 0, 0, rootKind, ",0" + Hex(address) + "H");
  return true;
}

bool OgAssemblerListingFilter::BeginCommonSegment(OgSegmentPart& part, uint32_t alignment, uint32_t origin,
                                                  int32_t rootKind, bool) {
  SegmentLine(part, kCommon, alignment, 0, rootKind, "");
  Directive(nested_ ? declarations_ : body_, Name(kOrg) + " " + std::to_string(origin));
  (nested_ ? declarations_ : body_) << '\n';
  return true;
}

void OgAssemblerListingFilter::DoNewOffset(uint32_t offset) {
  Directive(body_, Name(kOrg) + " " + std::to_string(offset));
  body_ << '\n';
}

// The declaration comment needs the front-end symbol and is left out when there is no label table
// or the description is empty. The label itself starts the line without indentation.
void OgAssemblerListingFilter::DefineLabel(OgAsmLabelConcrete& label) {
  if (labels_)
    if (const std::string declaration = described_.Describe(labels_->SymbolOf(label)); !declaration.empty())
      body_ << commentPrefix_ << ' ' << declaration << '\n';
  body_ << LabelText(label.Name()) << ":\n";
}

void OgAssemblerListingFilter::ModeChange(int32_t mode) {
  const std::string text = settings_.ModeText(mode);
  // A mode for which the settings have no text changes nothing in the file.
  if (text.empty()) return;
  Directive(body_, text);
  body_ << '\n';
}

void OgAssemblerListingFilter::Annotation(const std::string& text) {
  if (!fullForm_) return;
  Directive(body_, Name(kAnote) + " \"" + text + "\"");
  body_ << '\n';
}

void OgAssemblerListingFilter::Bytes(const TextDataItem& line, uint32_t size) {
  // An item that carries an instruction is listed by the instruction's text, any other by its own.
  const std::string& text = line.Instruction() ? line.Instruction()->ListText() : line.Text();
  // A text of several lines (user assembly) keeps its lines apart.
  for (size_t start = 0; start <= text.size();) {
    // The loop runs while start is at most the text's length, so an empty text still gives one
    // line. For "a\nb" the pieces are "a" and "b", and start then becomes 4, past the length of 3.
    // A line break at the very end gives one more empty line.
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    Directive(body_, text.substr(start, end - start));
    body_ << '\n';
    start = end + 1;
  }
  // The size is counted only after the text has been written, so call frame directives that follow
  // refer to the position behind these bytes.
  if (cfi_) cfi_->Advance(size, body_);
}

void OgAssemblerListingFilter::FunctionCalls(OgAsmLabelConcrete* caller, const std::vector<uint32_t>& localFrameSizes,
                                             OgAsmLabelConcrete* callee,
                                             const std::vector<uint32_t>& argumentFrameSizes) {
  if (!fullForm_) return;
  const std::string callerName = caller ? LabelText(caller->Name()) : "";
  const std::string calleeName = callee ? LabelText(callee->Name()) : "";
  // With call graph output the call becomes a FunCall line of the call frame directives, without
  // frame sizes. Other non-ELF output writes a FUNCALL line followed by the local and argument
  // frames. ELF output without a call graph records nothing.
  if (settings_.CallGraphOutput()) {
    std::string line = Name(kCfi) + " FunCall";
    // The caller's name is written only when the call frame writer asks for it; a null callee
    // simply leaves its name out.
    if (cfi_->CallerNamed()) line += " " + callerName;
    if (callee) line += " " + calleeName;
    Directive(body_, line);
    body_ << '\n';
  } else if (!settings_.ElfOutput()) {
    Directive(body_, Name(kFunCall) + " " + callerName + (callee ? ", " + calleeName : ""));
    body_ << '\n';
    FrameLines(body_, localFrameSizes, true);
    FrameLines(body_, argumentFrameSizes, false);
  }
}

void OgAssemblerListingFilter::DoNoCall(OgAsmLabelConcrete& function, const std::vector<uint32_t>&,
                                        bool hasCallsAtOffsets) {
  if (!fullForm_) return;
  if (!settings_.CallGraphOutput()) FatalGeneralError("OgAssemblerListingFilter::Impl::DoNoCall");
  // The names wait here until the next CallFrameInfo hands them on, so this call has to come
  // before that of the function's block. A function that has calls at offsets is not listed.
  if (!hasCallsAtOffsets) noCalls_.push_back(LabelText(function.Name()));
}

void OgAssemblerListingFilter::CallFrameInfo(const OgCallFrameInfo& information,
                                             const std::vector<OgAsmLabelConcrete*>& labels) {
  if (!cfi_) return;
  // One name is added for each label in the same order, so an index into the labels is also valid
  // for the names.
  std::vector<std::string> names;
  for (const OgAsmLabelConcrete* label : labels) names.push_back(LabelText(label->Name()));
  // The compiler names the function by its label.
  const std::string function = information.FunctionName().empty() ? "" : LabelText(information.FunctionName());
  cfi_->BeginBlock(information, function, names, callFrames_, body_,
                   settings_.CallGraphOutput() ? noCalls_ : std::vector<std::string>());
  // Each collected list belongs to a single block; without this, the next block would repeat the
  // functions of the one just written.
  noCalls_.clear();
}
