// The commands of an elfscript script, one per line, blank-separated arguments ("..." quotes
// an argument with blanks, "#" starts a comment line). Numbers are decimal or 0x-hexadecimal.
// The module:
//
//   object [name=TEXT] [comment1=TEXT] [comment2=TEXT] [little] [flags=N] [machine=N]
//          [file-align=N] [abs-reloc=N] [link-reloc=N] [abs-flags=N] [stack-usage]
//          [part-relative] [vendor-lines] [slashes] [strip-separator] [no-dwarf3-cfi]
//   part SEG NAME [size=N] [align=N] [address=N] [root] [shared] [alloc] [write] [exec]
//        [type=N] [flags=N] [group=LABEL] [link=SEG]
//   extern NUM NAME [kind=N] [weak]
//   begin SEG
//   data ITEM...       8:V 16:V 24:V 32:V append a value; rel=TYPE,SIZE,LABEL[,local] and
//                      rela=TYPE,SIZE,ADDEND,LABEL[,local] relocate the field that follows
//   space N [rel=...]
//   label NAME LABEL [size=N] [kind=N] [public] [weak] [alias=LABEL] [attr=LOW,HIGH] [number=N]
//   mode NAME N
//   annotate TEXT
//   rtmodel KEY VALUE
//   stack FUNCTION V1 V2
//   stacktext FUNCTION TEXT
//   call FUNCTION V1 V2 [callee=LABEL] [index=N] [flag] [via=N,LABEL]... [pair=N,N]...
//   write FILE
//
// LABEL: none | loc:SEG:OFFSET | ext:NUM[:OFFSET] | abs:TYPE:ADDRESS | sfb:SEG | sfe:SEG | sfs:SEG
// The debug commands are listed in ElfScriptLines.cpp, ElfScriptFrames.cpp and ElfScriptUnits.cpp.
#include "tools/elfscript/ElfScriptRunner.h"

#include "compiler_core/diag/MsOutputStream.h"
#include "compiler_core/output/elf/ElfInstrData.h"

namespace elfscript {

std::vector<std::string> Split(const std::string& line) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
      ++i;
      continue;
    }
    std::string word;
    bool quoted = false;
    for (; i < line.size() && (quoted || (line[i] != ' ' && line[i] != '\t' && line[i] != '\r')); ++i) {
      if (line[i] == '"') {
        quoted = !quoted;
      } else {
        word += line[i];
      }
    }
    if (quoted) throw ElfScriptError("unterminated quote");
    words.push_back(word);
  }
  return words;
}

std::vector<std::string> Fields(const std::string& text, char separator, size_t maxFields) {
  std::vector<std::string> fields;
  size_t start = 0;
  while (fields.size() + 1 < maxFields) {
    const size_t end = text.find(separator, start);
    if (end == std::string::npos) break;
    fields.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  fields.push_back(text.substr(start));
  return fields;
}

uint64_t Number(const std::string& text) {
  const bool negative = !text.empty() && text[0] == '-';
  const std::string digits = negative ? text.substr(1) : text;
  size_t used = 0;
  uint64_t value = 0;
  try {
    const bool hexadecimal = digits.rfind("0x", 0) == 0 || digits.rfind("0X", 0) == 0;
    value = std::stoull(digits, &used, hexadecimal ? 16 : 10);
  } catch (const std::exception&) {
    used = 0;
  }
  if (digits.empty() || used != digits.size() || digits[0] == '-' || digits[0] == '+')
    throw ElfScriptError("not a number: '" + text + "'");
  return negative ? 0 - value : value;
}

uint32_t Number32(const std::string& text) {
  const uint64_t value = Number(text);
  const int64_t signedValue = static_cast<int64_t>(value);
  // Negative numbers down to -2^31 stand for their 32-bit two's complement.
  if (value > UINT32_MAX && !(signedValue < 0 && signedValue >= INT32_MIN))
    throw ElfScriptError("number out of range: '" + text + "'");
  return static_cast<uint32_t>(value);
}

KbLabel Label(const std::string& text) {
  if (text == "none") return KbLabel();
  static const std::map<std::string, int32_t> kKinds = {{"loc", KbLabel::kLocal},         {"ext", KbLabel::kExternal},
                                                        {"abs", KbLabel::kAbsolute},      {"sfb", KbLabel::kSegmentBegin},
                                                        {"sfe", KbLabel::kSegmentEnd},    {"sfs", KbLabel::kSegmentSize}};
  const std::vector<std::string> fields = Fields(text, ':', 3);
  auto kind = kKinds.find(fields[0]);
  if (kind == kKinds.end() || fields.size() < 2) throw ElfScriptError("not a label: '" + text + "'");
  const uint32_t number = Number32(fields[1]);
  if (number > 0x0FFFFFFF) throw ElfScriptError("label number out of range: '" + text + "'");
  return KbLabel(kind->second, number, fields.size() == 3 ? Number32(fields[2]) : 0);
}

Arguments::Arguments(std::vector<std::string> words, size_t positional) : words_(std::move(words)) {
  if (positional == SIZE_MAX) positional = words_.size() - 1;
  if (words_.size() < positional + 1)
    throw ElfScriptError("'" + words_[0] + "' needs " + std::to_string(positional) + " arguments");
  for (size_t i = positional + 1; i < words_.size(); ++i) {
    const size_t equals = words_[i].find('=');
    if (equals == std::string::npos) {
      options_.emplace(words_[i], "");
    } else {
      options_.emplace(words_[i].substr(0, equals), words_[i].substr(equals + 1));
    }
  }
}

std::optional<std::string> Arguments::Take(const std::string& name) {
  auto it = options_.find(name);
  if (it == options_.end()) return std::nullopt;
  std::string value = it->second;
  options_.erase(it);
  return value;
}

std::vector<std::string> Arguments::TakeAll(const std::string& name) {
  std::vector<std::string> values;
  for (auto it = options_.lower_bound(name); it != options_.end() && it->first == name; it = options_.erase(it))
    values.push_back(it->second);
  return values;
}

uint32_t Arguments::Number(const std::string& name, uint32_t fallback) {
  std::optional<std::string> value = Take(name);
  return value ? Number32(*value) : fallback;
}

void Arguments::CheckAllUsed() const {
  if (!options_.empty()) throw ElfScriptError("unknown option '" + options_.begin()->first + "'");
}

}  // namespace elfscript

using namespace elfscript;

namespace {

// rel=TYPE,SIZE,LABEL[,local] or rela=TYPE,SIZE,ADDEND,LABEL[,local]
// The relocation's target for the caller's check.
KbLabel AddRelocation(ElfInstrData& data, const std::string& item) {
  const bool rela = item.rfind("rela=", 0) == 0;
  std::vector<std::string> fields = Fields(item.substr(rela ? 5 : 4), ',', 6);
  const bool preferLocal = !fields.empty() && fields.back() == "local";
  if (preferLocal) fields.pop_back();
  if (fields.size() != (rela ? 4u : 3u)) throw ElfScriptError("malformed relocation '" + item + "'");
  const uint8_t type = static_cast<uint8_t>(Number32(fields[0]));
  const uint8_t size = static_cast<uint8_t>(Number32(fields[1]));
  const KbLabel target = elfscript::Label(fields[rela ? 3 : 2]);
  if (rela) {
    data.AddRelocationWithAddend(type, target, size, Number32(fields[2]), preferLocal);
  } else {
    data.AddRelocation(type, target, size, preferLocal);
  }
  return target;
}

}  // namespace

ElfScriptRunner::ElfScriptRunner(std::ostream* sink) : sink_(sink) {}
ElfScriptRunner::~ElfScriptRunner() = default;

const std::map<std::string, ElfScriptRunner::CommandEntry>& ElfScriptRunner::Commands() {
  using R = ElfScriptRunner;
  static const std::map<std::string, CommandEntry> commands = {
      {"object", {0, &R::Object}},     {"part", {2, &R::Part}},           {"extern", {2, &R::Extern}},
      {"begin", {1, &R::Begin}},       {"data", {SIZE_MAX, &R::Data}},    {"space", {1, &R::Space}},
      {"label", {2, &R::Label}},       {"mode", {2, &R::Mode}},           {"annotate", {1, &R::Annotate}},
      {"rtmodel", {2, &R::Rtmodel}},   {"stack", {3, &R::Stack}},         {"stacktext", {2, &R::StackText}},
      {"call", {3, &R::Call}},         {"write", {1, &R::Write}},
      {"file", {2, &R::File}},         {"enter", {2, &R::Enter}},         {"leave", {0, &R::Leave}},
      {"directive", {3, &R::Directive}}, {"macro", {2, &R::Macro}},       {"lineinfo", {1, &R::LineInfo}},
      {"statements", {0, &R::Statements}}, {"step", {2, &R::StepLine}},   {"successor", {2, &R::Successor}},
      {"exit", {1, &R::Exit}},         {"statements-end", {0, &R::StatementsEnd}},
      {"common", {1, &R::Common}},     {"cell", {3, &R::Cell}},           {"cfa", {2, &R::Cfa}},
      {"saved", {2, &R::Saved}},       {"same", {1, &R::Same}},           {"undefined", {1, &R::Undefined}},
      {"remember", {0, &R::Remember}}, {"restore", {0, &R::Restore}},     {"advance", {1, &R::Advance}},
      {"common-end", {0, &R::CommonEnd}}, {"cfi", {2, &R::Cfi}},          {"cfi-end", {0, &R::CfiEnd}},
      {"unit", {1, &R::Unit}},         {"declare", {2, &R::Declare}},     {"entry", {SIZE_MAX, &R::Entry}},
      {"end-children", {1, &R::EndChildren}}, {"unit-end", {SIZE_MAX, &R::UnitEnd}},
  };
  return commands;
}

// An object made and never written would lose what its writers still hold.
void ElfScriptRunner::Finish(const std::string& scriptName) const {
  if (output_ && !written_) throw ElfScriptError(scriptName + ": the script ends without 'write'");
}

ElfOutput& ElfScriptRunner::Output() {
  if (!output_) throw ElfScriptError("'object' must come first");
  return *output_;
}

void ElfScriptRunner::Run(const std::vector<std::string>& words) {
  auto command = Commands().find(words[0]);
  if (command == Commands().end()) throw ElfScriptError("unknown command '" + words[0] + "'");
  if (words[0] != "object" && !output_) throw ElfScriptError("'object' must come first");
  if (words[0] == "object" && output_) throw ElfScriptError("'object' given twice");
  if (written_) throw ElfScriptError("the object is written already");
  Arguments arguments(words, command->second.positional);
  (this->*command->second.command)(arguments);
  arguments.CheckAllUsed();
}

void ElfScriptRunner::Object(Arguments& a) {
  ElfOutput::Settings settings;
  settings.moduleName = a.Take("name").value_or("");
  settings.comment1 = a.Take("comment1").value_or("");
  settings.comment2 = a.Take("comment2").value_or("");
  settings.littleEndian = a.Flag("little");
  settings.headerFlags = a.Number("flags", 0);
  settings.machine = static_cast<uint16_t>(a.Number("machine", 186));
  settings.fileAlignment = static_cast<uint16_t>(a.Number("file-align", 1));
  settings.absoluteRelocationType = static_cast<uint8_t>(a.Number("abs-reloc", 0));
  settings.linkOnlyRelocationType = static_cast<uint8_t>(a.Number("link-reloc", 0));
  settings.absoluteSectionFlags = a.Number("abs-flags", 0);
  absoluteFlags_ = settings.absoluteSectionFlags;
  settings.stackUsage = a.Flag("stack-usage");
  settings.partRelativeDebugAddresses = a.Flag("part-relative");
  settings.vendorLineInformation = a.Flag("vendor-lines");
  settings.slashSeparators = a.Flag("slashes");
  settings.stripTrailingSeparator = a.Flag("strip-separator");
  settings.noDwarf3CallFrameInformation = a.Flag("no-dwarf3-cfi");
  // The lines and macros are filled in by the script's later lines.
  settings.sourceLines = &sequence_;
  settings.debugRecords = &records_;
  settings.helperFactory = &helpers_;
  output_ = std::make_unique<ElfOutput>(settings);
}

void ElfScriptRunner::Part(Arguments& a) {
  ElfOutput::PartDeclaration part;
  part.segment = Number32(a.At(0));
  part.name = a.At(1);
  if (partSizes_.count(part.segment)) throw ElfScriptError("part " + a.At(0) + " declared twice");
  std::optional<uint64_t> declaredSize;
  if (std::optional<std::string> size = a.Take("size")) declaredSize = Number32(*size);
  partSizes_[part.segment] = declaredSize;
  part.size = declaredSize.value_or(0);
  part.alignment = a.Number("align", 1);
  if (std::optional<std::string> address = a.Take("address")) {
    part.absolute = true;
    part.address = Number32(*address);
  }
  part.root = a.Flag("root");
  part.shared = a.Flag("shared");
  part.alloc = a.Flag("alloc");
  part.write = a.Flag("write");
  part.exec = a.Flag("exec");
  part.sectionType = a.Number("type", 0);
  part.extraFlags = a.Number("flags", 0);
  if (std::optional<std::string> group = a.Take("group")) part.groupLabel = elfscript::Label(*group);
  if (std::optional<std::string> link = a.Take("link")) part.linkSegment = static_cast<int32_t>(Number32(*link));
  if (part.absolute && absoluteFlags_ == 0) sectionlessParts_.insert(part.segment);
  output_->DeclareSegmentPart(part);
}

void ElfScriptRunner::Extern(Arguments& a) {
  if (!externs_.insert(Number32(a.At(0))).second) throw ElfScriptError("external " + a.At(0) + " declared twice");
  output_->DeclareExternal(a.At(1), Number32(a.At(0)), static_cast<int32_t>(a.Number("kind", 0)), a.Flag("weak"));
}

void ElfScriptRunner::Begin(Arguments& a) {
  const uint32_t segment = Number32(a.At(0));
  if (!partSizes_.count(segment)) throw ElfScriptError("part " + a.At(0) + " was never declared");
  // Such a part has no section to hold its bytes.
  if (sectionlessParts_.count(segment))
    throw ElfScriptError("part " + a.At(0) + " is absolute and gets no section: give the object abs-flags=");
  currentPart_ = segment;
  output_->BeginSegmentPart(segment);
}

void ElfScriptRunner::CheckTarget(const KbLabel& target) const {
  if (target.Kind() == KbLabel::kExternal && !externs_.count(target.Number()))
    throw ElfScriptError("relocation against external " + std::to_string(target.Number()) + ", never declared");
}

void ElfScriptRunner::Fill(uint64_t bytes) {
  if (!currentPart_) throw ElfScriptError("data outside every part");
  uint64_t& fill = partFill_[*currentPart_];
  fill += bytes;
  const std::optional<uint64_t>& size = partSizes_.at(*currentPart_);
  if (size && fill > *size)
    throw ElfScriptError("data runs to " + std::to_string(fill) + " bytes, past the part's size " +
                         std::to_string(*size));
}

void ElfScriptRunner::Data(Arguments& a) {
  ElfInstrData data;
  uint64_t bytes = 0;
  for (size_t i = 0; i < a.Count(); ++i) {
    const std::string& item = a.At(i);
    if (item.rfind("rel=", 0) == 0 || item.rfind("rela=", 0) == 0) {
      CheckTarget(AddRelocation(data, item));
      continue;
    }
    const std::vector<std::string> fields = Fields(item, ':', 2);
    if (fields.size() != 2) throw ElfScriptError("malformed data item '" + item + "'");
    const uint32_t value = Number32(fields[1]);
    if (fields[0] == "8") {
      data.Append8(value);
    } else if (fields[0] == "16") {
      data.Append16(value);
    } else if (fields[0] == "24") {
      data.Append24(value);
    } else if (fields[0] == "32") {
      data.Append32(value);
    } else {
      throw ElfScriptError("malformed data item '" + item + "'");
    }
    bytes += Number32(fields[0]) / 8;
  }
  Fill(bytes);
  output_->DoData(data);
}

void ElfScriptRunner::Space(Arguments& a) {
  ElfInstrData data;
  data.AddSpace(Number32(a.At(0)));
  for (const std::string& relocation : a.TakeAll("rel")) CheckTarget(AddRelocation(data, "rel=" + relocation));
  Fill(Number32(a.At(0)));
  output_->DoData(data);
}

void ElfScriptRunner::Label(Arguments& a) {
  ElfOutput::LabelDefinition definition;
  definition.name = a.At(0);
  definition.label = elfscript::Label(a.At(1));
  definition.size = a.Number("size", 0);
  definition.kind = static_cast<int32_t>(a.Number("kind", 0));
  definition.isPublic = a.Flag("public");
  if (definition.isPublic && !publics_.insert(definition.name).second)
    throw ElfScriptError("public label '" + definition.name + "' defined twice");
  definition.weak = a.Flag("weak");
  if (std::optional<std::string> alias = a.Take("alias")) definition.alias = elfscript::Label(*alias);
  if (std::optional<std::string> attributes = a.Take("attr")) {
    const std::vector<std::string> words = Fields(*attributes, ',', 2);
    if (words.size() != 2) throw ElfScriptError("malformed attributes '" + *attributes + "'");
    definition.attributeLow = Number32(words[0]);
    definition.attributeHigh = Number32(words[1]);
  }
  if (std::optional<std::string> number = a.Take("number")) {
    output_->DefineNumberedLabel(definition, Number32(*number));
  } else {
    output_->DefineLabel(definition);
  }
}

void ElfScriptRunner::Mode(Arguments& a) { output_->DoModeSymbol(a.At(0), static_cast<int32_t>(Number32(a.At(1)))); }
void ElfScriptRunner::Annotate(Arguments& a) { output_->DoAnnotation(a.At(0)); }
void ElfScriptRunner::Rtmodel(Arguments& a) { output_->AddRuntimeModelAttribute(a.At(0), a.At(1)); }

void ElfScriptRunner::Stack(Arguments& a) {
  output_->SetFunctionStackUsage(elfscript::Label(a.At(0)), Number32(a.At(1)), Number32(a.At(2)));
}

void ElfScriptRunner::StackText(Arguments& a) {
  // The output keeps the text's address, so the text lives as long as the runner.
  output_->SetStackUsageText(elfscript::Label(a.At(0)), a.At(1).c_str());
}

void ElfScriptRunner::Call(Arguments& a) {
  ElfOutput::CallRecord call;
  if (std::optional<std::string> callee = a.Take("callee")) call.callee = elfscript::Label(*callee);
  call.index = static_cast<int32_t>(a.Number("index", UINT32_MAX));
  call.flag = a.Flag("flag");
  for (const std::string& via : a.TakeAll("via")) {
    const std::vector<std::string> words = Fields(via, ',', 2);
    if (words.size() != 2) throw ElfScriptError("malformed via '" + via + "'");
    call.list1.push_back({Number32(words[0]), elfscript::Label(words[1])});
  }
  for (const std::string& pair : a.TakeAll("pair")) {
    const std::vector<std::string> words = Fields(pair, ',', 2);
    if (words.size() != 2) throw ElfScriptError("malformed pair '" + pair + "'");
    call.list2.push_back({Number32(words[0]), Number32(words[1])});
  }
  output_->AddCallStackUsage(elfscript::Label(a.At(0)), call, Number32(a.At(1)), Number32(a.At(2)));
}

void ElfScriptRunner::Write(Arguments& a) {
  // Through a temporary file that replaces the target only after a good close, so a stop
  // while writing leaves no object behind that make would take as up to date.
  FinishUnits();
  written_ = true;
  if (sink_) return output_->WriteModule(*sink_);
  MsOutputStream file(a.At(0), false);
  output_->WriteModule(file.Stream());
  file.Close();
}

void RunElfScript(std::istream& script, const std::string& scriptName, std::ostream* sink) {
  ElfScriptRunner runner(sink);
  std::string line;
  for (size_t number = 1; std::getline(script, line); ++number) {
    try {
      const std::vector<std::string> words = Split(line);
      if (words.empty() || words[0][0] == '#') continue;
      runner.Run(words);
    } catch (const ElfScriptError& error) {
      throw ElfScriptError(scriptName + ":" + std::to_string(number) + ": " + error.what());
    }
  }
  runner.Finish(scriptName);
}
