// The hand-over of the target description: the front end's target variables from PaInit's
// records and the parser's options. Internal errors name the step that found the description
// wanting; a run cannot go on with a target the front end would misread.
#include "compiler_core/parser/tqf_specific/handover/PaHandOver.h"

#include <algorithm>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <optional>
#include <vector>

#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/diag/MsConsoleMessages.h"
#include "compiler_core/diag/MsOutputStream.h"
#include "compiler_core/parser/tqf/class_decl/bit_field_widths.h"
#include "compiler_core/parser/tqf/decl_specifiers/enum_specifier.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/exprutil/arithmetic_conversions.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/fe_settings/front_end_settings.h"
#include "compiler_core/parser/tqf/error/file_errors.h"
#include "compiler_core/parser/tqf/folding/fold_settings.h"
#include "compiler_core/parser/tqf/host_envir/host_files.h"
#include "compiler_core/parser/tqf/host_envir/include_dirs.h"
#include "compiler_core/parser/tqf/lexical/lexical_settings.h"
#include "compiler_core/parser/tqf/lexical/raw_listing.h"
#include "compiler_core/parser/tqf/lower_il/lowering_driver.h"
#include "compiler_core/parser/tqf/lower_il/static_init_routines.h"
#include "compiler_core/parser/tqf/lexical/source_input.h"
#include "compiler_core/parser/tqf/macro/predefined_macros.h"
#include "compiler_core/parser/tqf/pragma/pragma.h"
#include "compiler_core/parser/tqf/preproc/preprocess_only.h"
#include "compiler_core/parser/tqf/target/target.h"
#include "compiler_core/parser/tqf/trans_unit/trans_unit.h"
#include "compiler_core/parser/tqf/types/type_settings.h"
#include "compiler_core/parser/tqf_specific/setup/PaInit.h"
#include "compiler_core/parser/tqf_specific/setup/PaOptionRecord.h"
#include "compiler_core/parser/tqf_specific/setup/PaTargetStuff.h"
#include "compiler_core/util/outfile/GeRunFiles.h"
#include "compiler_core/util/scalar/SsAbstractType.h"

namespace {

PaHandOverState handedOver;

constexpr uint8_t kExtraKinds[] = {5, 7, 11, 13, 17, 19};

[[noreturn]] void InternalError(const std::string& where, const std::string& text) {
  MsConsole::Instance().InternalError(where.c_str(), text);
  std::abort();  // the console's report ends the run
}

uint64_t Width(const PaIntegerRecord& record) {
  return record.signedType ? record.signedType->BitWidth() : uint64_t(record.size) * 8;
}

uint64_t RoundUp(uint64_t value, uint64_t alignment) {
  return alignment == 0 ? value : (value + alignment - 1) / alignment * alignment;
}

// The kind of bool or wchar_t: its record's kind, or that kind's unsigned partner.
const PaIntegerRecord& SpecialRecord(const PaTargetDescription& d, const PaTargetDescription::SpecialInteger& special) {
  const PaIntegerRecord* record = d.Integer(special.baseName);
  if (!record)
    InternalError("PaInit - InitSpecialIntegerTQF", "Didn't find the integer named '" + special.baseName + "'");
  return *record;
}

uint8_t SpecialKind(const PaTargetDescription& d, const PaTargetDescription::SpecialInteger& special) {
  uint8_t kind = SpecialRecord(d, special).kind;
  return special.isUnsigned ? PaUnsignedPartner(kind) : kind;
}

// The first '#' or '=' of a definition separates name and value.
std::string DefinitionText(const std::string& definition) {
  std::string text = definition;
  size_t separator = text.find_first_of("#=");
  if (separator != std::string::npos) text[separator] = '=';
  return text;
}

// The texts handed to the front end live for the rest of the process.
const char* KeptText(const std::string& text) {
  static std::deque<std::string> kept;
  return kept.emplace_back(text).c_str();
}

void HandOverPreprocessingOutput(const std::optional<PaPreprocessRequest>& request) {
  if (!request) return;
  // Without "n" the unit is compiled as well, from ordinary tokens.
  lexical_settings.preprocess_output = request->preprocessOnly;
  lexical_settings.pp_output_alongside_compilation = !request->preprocessOnly;
  lexical_settings.keep_comments = request->keepComments;
  lexical_settings.no_line_commands = !request->emitLineDirectives;
  if (request->path == "-") {
    preprocessing_output_file_name = nullptr;
  } else {
    preprocessing_output_file_name = KeptText(request->path);
    MsConsole::Instance().ReportOutputFile(request->path);
  }
  if (request->preprocessOnly) {
    preprocess_only_settings.preprocessing_only = true;
    skip_back_end = true;
  }
}

// Every file the front end reads is an input no output may reach, and a dependency of the
// unit the first time it is opened.
void NoteOpenedFile(const std::string& fullName) {
  if (GeNoteInputFile(fullName)) MsConsole::Instance().ReportDependency(fullName);
}

// "-" is the standard output; a file that cannot be opened is reported and left out.
std::FILE* OpenRequestedOutput(const std::optional<PaOutputRequest>& request) {
  if (!request) return nullptr;
  if (request->path == "-") return stdout;
  file_status status;
  std::FILE* file = open_output_file(request->path.c_str(), false, false, &status);
  if (!file) {
    if (status.flags & fsf_system_error)
      ReportFileMessage(kMsCannotOpenForWritingBecause, request->path, request->range,
                        std::strerror(status.error_number));
    else
      ReportCannotOpenForWriting(request->path, request->range);
    return nullptr;
  }
  MsConsole::Instance().ReportOutputFile(request->path);
  return file;
}

}  // namespace

void PaSetTQFIntVariables(uint64_t size, uint8_t kind, uint8_t alignment, uint64_t width) {
  size_and_alignment entry{size, alignment};
  switch (kind) {
    case kPaSignedChar: target_types.bits_per_byte = uint8_t(size == 0 ? width : width / size); return;
    case kPaShort: target_types.short_type = entry; return;
    case kPaInt: target_types.int_type = entry; return;
    case kPaLong: target_types.long_type = entry; return;
    case kPaLongLong:
      target_types.long_long_type = entry;
      target_config.integer_kinds_set_by_adapter = true;
      return;
  }
  // The front end keeps per-kind entries for the target's extra kinds only.
  if (std::find(std::begin(kExtraKinds), std::end(kExtraKinds), kind) == std::end(kExtraKinds))
    InternalError("PaInit - PaSetTQFIntVariables", "Unknown ik");
  target_types.extended_integers[kind] = target_types.extended_integers[PaUnsignedPartner(kind)] = entry;
}

void PaSetTQFFloatVariables(uint64_t size, uint8_t floatKind, uint8_t alignment) {
  if (floatKind >= float_kind_count) InternalError("PaInit - PaSetTQFFloatVariables", "Unknown fk");
  target_types.float_types[floatKind] = {size, alignment};
}

void SetTQFVariables(const PaInit& setup, const PaOptionRecord& options) {
  const PaTargetDescription& d = setup.Description();
  PaHandOverState state;

  target_types.little_endian = d.littleEndian;
  // Flag C: in C an oversized bit-field width is truncated to the type's instead of refused.
  bit_field_settings.truncate_oversized_widths = d.flags.c;
  pragma_settings.target_allows_joined_types = d.flags.b;
  pragma_settings.pack_pragma_enabled = d.pragmaPackAvailable;
  zrn_set_bitfield_layout_style(d.flags.b ? 2 : d.flags.d ? 1 : 0);
  bit_field_settings.plain_bit_fields_unsigned = d.flags.e;
  // Flag A cleared: an enum keeps the kind it had before its enumerators were seen.
  enum_settings.keep_kind_before_enumerators = !d.flags.a;
  // Flag F: destructors of static objects are registered the ARM EABI's way.
  lowering_settings.aeabi_atexit = d.flags.f;
  state.extendedAsm = d.flags.n;
  if (!setup.AssemblerMode()) {
    if (d.abiPrefix.empty()) FatalGeneralError("SetupIA64 must be called");
    state.externalNamePrefix = "_" + d.abiPrefix.substr(0, 10) + "_";
  }
  // C99 (not "--c89") and "--enable_restrict" make `restrict` a keyword.
  lexical_settings.restrict_keyword = options.restrictKeyword;
  front_end_settings.require_prototypes = options.requirePrototypes;
  // "--guard_calls": function-local statics are guarded by the run-time library's routines.
  guard_settings.thread_safe_guards = options.guardCalls;
  front_end_settings.no_located_declarations = d.flags.noLocatedDeclarations;
  // The compiler brings no header directory of its own: stdarg.h is the front end's.
  front_end_settings.builtin_stdarg = !setup.AssemblerMode();
  // The lexer hands every source line to the raw listing's outputs, whose texts only a list file
  // of the source reads.
  raw_listing_switch = options.sourceLinesListed;

  const PaIntegerRecord& plainChar = *d.charRecord;
  target_types.plain_char_is_signed =
      options.plainChar == 1 ? true : options.plainChar == 2 ? false : plainChar.plainCharIsSigned;
  const uint8_t wcharKind = SpecialKind(d, d.wcharType);
  target_types.wchar_t_int_kind = wcharKind;
  target_config.wchar_t_size = 1;
  target_types.bool_int_kind = SpecialKind(d, d.boolType);

  const PaMemoryRecord* defaultData = d.Memory(d.defaultDataMemory);
  const PaIntegerRecord* pointerRecord = defaultData ? d.Integer(defaultData->indexTypeName) : nullptr;
  state.defaultFunctionMemory = d.defaultFunctionMemory;
  state.thirdPointerMemory = d.thirdPointerMemory != 255 ? d.thirdPointerMemory : d.defaultDataMemory;

  bool ptrdiffFound = false, jmpBufFound = false, longLongSeen = false;
  std::vector<const PaIntegerRecord*> records{&plainChar};
  for (const PaIntegerRecord& record : d.integers) records.push_back(&record);
  for (const PaIntegerRecord* record : records) {
    uint64_t width = Width(*record);
    PaSetTQFIntVariables(record->size, record->kind, uint8_t(record->alignment), width);
    state.integerKindNames[record->kind] = record->SignedName();
    state.integerKindNames[PaUnsignedPartner(record->kind)] = record->UnsignedName();
    if (record->kind == wcharKind || PaUnsignedPartner(record->kind) == wcharKind)
      target_config.wchar_t_size = record->size;
    if (record == pointerRecord) {
      ptrdiffFound = true;
      state.ptrdiffKind = record->kind;
      state.sizeKind = PaUnsignedPartner(record->kind);
      // Computed in 32 bits, as the front end's size limits are.
      target_config.targ_size_t_max = uint32_t(width >= 32 ? ~uint32_t(0) : (uint32_t(1) << width) - 1);
    }
    if (record->SignedName() == d.jmpBufElementType || record->UnsignedName() == d.jmpBufElementType)
      jmpBufFound = true;
    longLongSeen |= record->kind == kPaLongLong;
  }
  if (!longLongSeen) target_types.long_long_type = target_types.long_type;
  for (const PaFloatRecord& record : d.floats) {
    PaSetTQFFloatVariables(record.size, PaInit::PaGetFK(record.name), uint8_t(record.alignment));
    if (record.name == d.jmpBufElementType) jmpBufFound = true;
  }
  if (!ptrdiffFound) InternalError("PaInit -- SetTQFVariables", "ptrdiff_t or size_t not set up correctly");
  if (!jmpBufFound && !setup.AssemblerMode())
    InternalError("PaInit -- SetTQFVariables", "jmp_buf element type not set up correctly");

  target_config.targ_minimum_pack_alignment = 1;
  target_config.targ_maximum_pack_alignment = 128;
  target_config.size_t_int_kind = state.sizeKind;
  fold_settings.pointer_offset_int_kind = state.ptrdiffKind;
  target_config.vtable_entry_int_kind = state.ptrdiffKind;
  state.pointerSize = pointerRecord->size;
  state.pointerAlignment = uint8_t(pointerRecord->alignment);
  // A member-function pointer holds a code pointer and a this-adjustment of pointer width.
  if (const PaMemoryRecord* function = d.Memory(d.defaultFunctionMemory)) {
    uint64_t alignment = std::max<uint64_t>(function->pointerAlignment, pointerRecord->alignment);
    uint64_t size = RoundUp(RoundUp(std::max<uint64_t>(function->pointerSize, pointerRecord->size),
                                    pointerRecord->alignment) +
                                pointerRecord->size,
                            alignment);
    target_types.ptr_to_member_function = {size, uint8_t(alignment)};
  }
  if (const PaMemoryRecord* third = d.Memory(state.thirdPointerMemory))
    target_types.ptr_to_data_member = {third->pointerSize, uint8_t(third->pointerAlignment)};
  target_config.object_size_limit = target_config.second_size_limit = 4294967295u;
  state.multipleInheritance = d.multipleInheritance;

  for (const std::string& definition : options.macroDefinitions) {
    std::string text = DefinitionText(definition);
    if (text.substr(0, text.find('=')) == "_SYSTEM_BUILD") state.systemBuild = true;
    command_line_macros.push_back({text, false});
  }
  for (const std::string& directory : options.includeDirectories) add_include_directory(directory.c_str(), 0);
  // The names stay valid while the option record lives, which is the whole compilation.
  static std::vector<const char*> furtherSourceNames;
  furtherSourceNames.clear();
  for (const std::string& path : options.furtherSourcePaths) furtherSourceNames.push_back(path.c_str());
  set_further_source_files(furtherSourceNames.data(), int32_t(furtherSourceNames.size()));
  source_input_settings.trace_includes = options.listIncludedFiles;
  source_input_settings.file_opened = NoteOpenedFile;
  predefined_macro_settings.file_macros_without_path = options.noPathInFileMacros;
  diag_settings.include_chain_notes = options.headerContext;
  diag_settings.use_original_position = options.macroPositionsInDiagnostics;
  operator_settings.c_lvalue_casts = options.lvalueCasts;
  if (options.preincludeGiven) source_input_settings.preinclude_files.push_back(options.preincludeFile);

  const PaOutputRequests& requests = setup.OutputRequests();
  HandOverPreprocessingOutput(requests.preprocess);
  predefined_macros_output = OpenRequestedOutput(requests.predefinedMacros);
  keyword_list_output = OpenRequestedOutput(requests.keywords);
  multibyte_chars_enabled = lexical_settings.multibyte_chars = options.multibyteSupport;
  multibyte_locale_name = KeptText(options.multibyteLocale);

  handedOver = state;
  check_target_config();
}

const PaHandOverState& PaHandedOver() { return handedOver; }

bool pa_asm_option_set() { return handedOver.extendedAsm; }

uint8_t pa_call_flag_query(uintptr_t word) { return PaTargetStuff::Instance().CallFlagQuery(word); }
