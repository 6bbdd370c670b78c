// The front-end adapter's options, their groups and rules, and the front end's configuration
// made from their values once the command line has been parsed.
#include "compiler_core/parser/tqf_specific/setup/PaSubSystem.h"

#include <algorithm>
#include <cstdlib>

#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/diag/MsOutputStream.h"
#include "compiler_core/util/outfile/GeRunFiles.h"
#include "compiler_core/diag/cmdline/ClFlagArg.h"
#include "compiler_core/diag/cmdline/ClGroupParser.h"
#include "compiler_core/diag/cmdline/ClStringArg.h"
#include "compiler_core/driver/SuContinuation.h"
#include "compiler_core/driver/SuInputFiles.h"
#include "compiler_core/driver/SuRunSetup.h"
#include "compiler_core/driver/SuSetup.h"
#include "compiler_core/output/setup/OgOutput.h"
#include "compiler_core/parser/tqf_specific/setup/PaFrontEndSettings.h"
#include "compiler_core/parser/tqf_specific/setup/PaLibraryLocationService.h"
#include "compiler_core/parser/tqf_specific/setup/PaPreprocFileArg.h"

namespace {

// The options of one run; they live on the hook's frame.
struct PaOptions {
  ClStringArg include{nullptr, 'I', true, "directory", "Add #include search directory"};
  ClStringArg define{nullptr, 'D', true, "symbol[=value]", "Define macro (same as #define symbol [value])"};
  PaPreprocFileArg preprocess;
  ClStringArg predefMacros{"predef_macros", 0, true, "file|directory", "Output predefined macros"};
  ClStringArg allKeywords{"all_keywords", 0, true, "file|directory", "Output all keywords"};
  ClFlagArg extensions{nullptr, 'e', "Enable ZRN C/C++ language extensions"};
  ClFlagArg migration{"migration_preprocessor_extensions", 0,
                      "Enable ZRN migration preprocessor extensions (deprecated)"};
  ClFlagArg requirePrototypes{"require_prototypes", 0, "Require prototypes for all called or public functions"};
  ClFlagArg enableRestrict{"enable_restrict", 0, "Enable the restrict keyword"};
  ClFlagArg gnuCompatibility{"enable_gnu_compatibility", 0, "Enable GNU C/C++ compiler compatibility features"};
  ClFlagArg lvalueCasts{"enable_lvalue_casts", 0, "Enable some lvalue casts"};
  ClFlagArg ignoreExceptionSpecs{"ignore_all_exception_specifications", 0,
                                 "Ignore exception specifications even on function definitions\n"
                                 "when compiling EC++/EEC++"};
  ClFlagArg strictAnsi{"strict_ansi", 0, "Strict ANSI rules"};
  ClFlagArg strict{"strict", 0, "Strict C/C++ standard language rules"};
  ClFlagArg charSigned{"char_is_signed", 0, "'Plain' char is treated as signed char"};
  ClFlagArg charUnsigned{"char_is_unsigned", 0, "'plain' char is treated as unsigned char"};
  ClFlagArg constStrings{"const_string_literals", 0, "string literals have type array of const char"};
  ClFlagArg noConstStrings{"no_const_string_literals", 0, "string literals have type array of char"};
  ClFlagArg noTypedefs{"no_typedefs_in_diagnostics", 0, "Do not use typedefs when printing types"};
  ClFlagArg forceTypedefs{"force_typedefs_in_diagnostics", 0, "Always use typedefs when printing types"};
  ClFlagArg noPathInFileMacros{"no_path_in_file_macros", 0, "Strip path from __FILE__ and __BASE_FILE__ macros"};
  ClFlagArg headerContext{"header_context", 0, "Adds include file context to diagnostics"};
  ClFlagArg discardUnusedPublics{"discard_unused_publics", 0, "Discard unused public functions and variables"};
  ClStringArg systemIncludeDir{"system_include_dir", 0, true, "directory", "Set system header directory"};
  ClFlagArg noSystemInclude{"no_system_include", 0, "Do not search in the default system header directory"};
  ClFlagArg noInternalPreinclude{"no_internal_preinclude", 0, "Disable internal preinclude"};
  ClFlagArg macroPositions{"macro_positions_in_diagnostics", 0, "Use positions inside macros in diagnostics"};
  ClStringArg origFilename{"orig_filename", 0, true, "filename", "Base module id on supplied, not actual, filename"};
  ClFlagArg guardCalls{"guard_calls", 0, "Use a guard call for a function static initialization"};
  ClFlagArg listIncludedFiles{"list_included_files", 0, "Write the names of #included files to stderr"};
  ClStringArg defaultPragmaOptimize{"default_pragma_optimize", 0, true, "[count,]string",
                                    "Set a default #pragma optimize string"};
  ClFlagArg multibytes{"enable_multibytes", 0, "Enable multibyte support"};
  ClStringArg multibytesLocale{"enable_multibytes_locale", 0, true, "{locale name}", "enable multibyte support"};
  ClStringArg preinclude{"preinclude", 0, true, "filename", "Include file before normal source"};
  ClFlagArg noExplicitZeroOpt{"no_explicit_zero_opt", 0, "Use copy init for explicit zero initialization"};

  ClFlagArg c89{"c89", 0, "Turn off C99 support"};
  ClFlagArg vla{"vla", 0, "Allow variable length arrays"};
  ClFlagArg cplusplusInline{"use_c++_inline", 0, "Use C++ inline semantics in C99 mode"};
  ClFlagArg ecpp{"ec++", 0, "Embedded C++"};
  ClFlagArg eecpp{"eec++", 0, "Extended EC++ (EC++ with templates/namespaces/mutable/casts)"};
  ClFlagArg cpp{"c++", 0, "C++"};
  ClFlagArg cpp0x{"c++0x", 0, "Partial support for C++0x"};
  ClFlagArg noExceptions{"no_exceptions", 0, "Disable C++ exception support"};
  ClFlagArg noRtti{"no_rtti", 0, "Disable C++ runtime type information support"};
  ClFlagArg checkNothrow{"check_nothrow", 0, "Statically check throw() specifications"};
  ClFlagArg noStaticDestruction{"no_static_destruction", 0, "Do not emit code to destroy C++ static variables"};

  ClFlagArg olib{"olib", 0, "Olib library"};
  ClFlagArg nlib{"nlib", 0, "Nlib library"};
  ClStringArg nlibConfig{"nlib_config", 0, true, "name|path", "Specify Nlib library configuration"};

  PaOptions() {
    for (ClArgBase* hidden : std::initializer_list<ClArgBase*>{
             &allKeywords, &migration, &enableRestrict, &gnuCompatibility, &lvalueCasts, &ignoreExceptionSpecs,
             &strictAnsi, &constStrings, &noConstStrings, &forceTypedefs, &noInternalPreinclude, &origFilename,
             &listIncludedFiles, &defaultPragmaOptimize, &multibytesLocale, &noExplicitZeroOpt, &cpp0x, &checkNothrow})
      hidden->SetHidden(true);
  }
};

// The option groups of one run, with the rules that combine the options.
struct PaGroups {
  ClAny hook;
  ClMultiVal<ClStringArg> includes;
  ClMultiVal<ClStringArg> defines;
  ClOnlyOne preprocessOnly;
  ClAny extensionOptions;
  ClOnlyOne strictness;
  ClOnlyOne charChoice;
  ClOnlyOne stringLiterals;
  ClOnlyOne typedefs;
  ClAny dialect;
  ClOnlyOne c89OrC99;
  ClAny c99Options;
  ClOnlyOne language;
  ClOnlyOne cplusplusChoice;
  ClOnlyOne fullCplusplus;
  std::unique_ptr<ClOnlyIf> fullCplusplusOptions;
  std::unique_ptr<ClOnlyIf> cplusplus;
  ClOnlyOne library;
  ClAny nlibOptions;

  PaGroups(PaOptions& o, ClParser& root) : includes(o.include, 0), defines(o.define, 0) {
    preprocessOnly.AddArg(o.preprocess, false);
    extensionOptions.AddArg(o.extensions, false)
        .AddArg(o.migration, false)
        .AddArg(o.enableRestrict, false)
        .AddArg(o.gnuCompatibility, false)
        .AddArg(o.lvalueCasts, false)
        .AddArg(o.ignoreExceptionSpecs, false);
    strictness.AddGroup(&extensionOptions, false).AddArg(o.strictAnsi, false).AddArg(o.strict, false);
    charChoice.AddArg(o.charSigned, false).AddArg(o.charUnsigned, false);
    stringLiterals.AddArg(o.constStrings, false).AddArg(o.noConstStrings, false);
    typedefs.AddArg(o.noTypedefs, false).AddArg(o.forceTypedefs, false);
    hook.AddGroup(&includes, false)
        .AddGroup(&defines, false)
        .AddGroup(&preprocessOnly, false)
        .AddArg(o.predefMacros, false)
        .AddArg(o.allKeywords, false)
        .AddGroup(&strictness, false)
        .AddGroup(&charChoice, false)
        .AddArg(o.noPathInFileMacros, false)
        .AddArg(o.headerContext, false)
        .AddArg(o.noInternalPreinclude, false)
        .AddArg(o.systemIncludeDir, false)
        .AddArg(o.noSystemInclude, false)
        .AddArg(o.macroPositions, false)
        .AddArg(o.origFilename, false)
        .AddArg(o.listIncludedFiles, false)
        .AddGroup(&stringLiterals, false)
        .AddArg(o.requirePrototypes, false)
        .AddGroup(&typedefs, false)
        .AddArg(o.discardUnusedPublics, false)
        .AddArg(o.guardCalls, false)
        .AddArg(o.defaultPragmaOptimize, false)
        .AddArg(o.multibytes, false)
        .AddArg(o.multibytesLocale, false)
        .AddArg(o.preinclude, false)
        .AddArg(o.noExplicitZeroOpt, false)
        .AddGroup(&root, false);

    c99Options.AddArg(o.vla, false).AddArg(o.cplusplusInline, false);
    c89OrC99.AddArg(o.c89, false).AddGroup(&c99Options, false);
    dialect.AddGroup(&c89OrC99, false);
    fullCplusplus.AddArg(o.cpp, false).AddArg(o.cpp0x, false);
    fullCplusplusOptions = std::make_unique<ClOnlyIf>(&fullCplusplus, false);
    fullCplusplusOptions->AddArg(o.noExceptions, false).AddArg(o.noRtti, false).AddArg(o.checkNothrow, false);
    cplusplusChoice.AddArg(o.ecpp, false).AddArg(o.eecpp, false).AddGroup(fullCplusplusOptions.get(), false);
    cplusplus = std::make_unique<ClOnlyIf>(&cplusplusChoice, false);
    cplusplus->AddArg(o.noStaticDestruction, false);
    language.AddGroup(&dialect, false).AddGroup(cplusplus.get(), false);
    nlibOptions.AddArg(o.nlib, false).AddArg(o.nlibConfig, false);
    library.AddArg(o.olib, false).AddGroup(&nlibOptions, false);
  }
};

std::string DerivationSource(const SuSetup& setup) {
  std::string source = setup.SourceFileName();
  return source == "-" ? "stdin" : source;
}

// The path of an output request; "-" is standard output.
std::string RequestPath(const SuSetup& setup, const ClArgSinglePara& option, const std::string& value,
                        const char* extension) {
  GePath path =
      DeriveOutputPathChecked(value, option.OptionRange(), DerivationSource(setup), extension, setup.OutputBase());
  SuCheckOutputPath(setup, path, option.OptionRange());
  GeNoteOutputFile(path.ToString());
  return path.ToString();
}

void FillOptionRecord(const PaOptions& o, PaOptionRecord& record) {
  record.languageExtensions = o.extensions.WasGiven();
  record.strict = o.strictAnsi.WasGiven() || o.strict.WasGiven();
  record.migrationPreprocessorExtensions = o.migration.WasGiven();
  record.requirePrototypes = o.requirePrototypes.WasGiven();
  record.restrictKeyword = !o.c89.WasGiven() || o.enableRestrict.WasGiven();
  record.multibyteSupport = o.multibytes.WasGiven() || o.multibytesLocale.WasGiven();
  record.multibyteLocale = o.multibytesLocale.Value();
  record.noPathInFileMacros = o.noPathInFileMacros.WasGiven();
  record.headerContext = o.headerContext.WasGiven();
  record.preincludeGiven = o.preinclude.WasGiven();
  record.preincludeFile = o.preinclude.Value();
  record.lvalueCasts = o.lvalueCasts.WasGiven();
  record.ignoreAllExceptionSpecifications = o.ignoreExceptionSpecs.WasGiven();
  record.staticDestruction = !o.noStaticDestruction.WasGiven();
  record.macroPositionsInDiagnostics = o.macroPositions.WasGiven();
  if (o.origFilename.WasGiven()) record.originalFileName = o.origFilename.Value();
  record.guardCalls = o.guardCalls.WasGiven();
  record.listIncludedFiles = o.listIncludedFiles.WasGiven();
  if (o.charSigned.WasGiven()) record.plainChar = 1;
  if (o.charUnsigned.WasGiven()) record.plainChar = 2;
}

void AddSystemIncludeDirectories(const PaOptions& o, PaLibrary library, int32_t level,
                                 std::vector<std::string>& directories) {
  if (o.noSystemInclude.WasGiven()) return;
  const LibraryLocationService& service = LibraryLocationService::Instance();
  GePath base = o.systemIncludeDir.WasGiven()
                    ? PathFromText(o.systemIncludeDir.Value(), o.systemIncludeDir.OptionRange())
                    : service.SystemDirectory(SuProgramDirectory(), library);
  bool exists = false;
  try {
    exists = base.IsDirectory();
  } catch (const std::exception&) {
  }
  if (exists) base = base.Complete();
  std::vector<GePath> entries = service.SystemIncludeDirectories(library);
  if (library == PaLibrary::kNlib) {
    entries.push_back(GePath::FromString("c"));
    if (level == 3) entries.push_back(GePath::FromString("cpp"));
    if (level == 1 || level == 2) entries.push_back(GePath::FromString("ecpp"));
  } else {
    entries.push_back(base);
  }
  for (const GePath& entry : entries)
    directories.push_back(entry.IsAbsolute() ? entry.ToString() : GePath::Join(base, entry).Complete().ToString());
}

// The output object is made before this hook's second half runs.
void AddModuleRuntimeAttribute(const SuSetup& setup, const std::string& key, const std::string& value) {
  if (OgOutput* output = setup.OutputObject()) output->AddRuntimeAttribute(key, value);
}

bool OutputHasElfValue(const SuSetup& setup) {
  const OgOutput* output = setup.OutputObject();
  return output && output->Settings().ElfOutput() && output->Settings().ElfValue() != 0;
}

std::string QuotedDefinition(const char* name, const std::string& value) {
  return std::string(name) + "=\"" + value + "\"";
}

}  // namespace

bool ListsSourceLines(const std::vector<OgCompilerListRequest>& requests) {
  constexpr int32_t assemblerFile = 0, basicAssemblerFile = 1;
  return std::any_of(requests.begin(), requests.end(), [](const OgCompilerListRequest& request) {
    bool assembler = request.kind == assemblerFile || request.kind == basicAssemblerFile;
    return !assembler || request.combined;
  });
}

std::string WithDirectorySeparator(const std::string& entry) {
  try {
    GePath path = GePath::FromString(entry);
    if (!path.Exists() || !path.IsDirectory()) return entry;
    std::string parent = GePath::Join(path, GePath::FromString("foo")).ParentPath().ToString();
    while (parent.size() > 1 && (parent.back() == '/' || parent.back() == '\\')) parent.pop_back();
    return parent + (entry.find('\\') != std::string::npos ? "\\" : "/");
  } catch (const std::exception&) {
    return entry;
  }
}

void AppendSeparatedList(const char* text, std::vector<std::string>& list) {
  if (!text) return;
  std::string value = text;
  size_t start = 0;
  while (start <= value.size()) {
    size_t end = value.find(';', start);
    if (end == std::string::npos) end = value.size();
    if (end > start) list.push_back(value.substr(start, end - start));
    start = end + 1;
  }
}

std::string EscapeForDefinition(const std::string& text) {
  std::string escaped;
  for (char c : text) {
    if (c == '"' || c == '\\') escaped += '\\';
    escaped += c;
  }
  return escaped;
}

void PaSubSystem::Setup(SuSetup& setup, SuContinuation& next) {
  PaOptions o;
  PaGroups groups(o, setup.Options());
  setup.SetOptions(&groups.hook);
  PaCfmSuiteCollection& suites = PaCfmSuiteCollection::Instance();

  ReplaceCurrentSetup(
      std::make_unique<PaSetupAll>(groups.hook, groups.dialect, groups.language, groups.library, suites, mode_));
  PaSetupAll& frontEnd = *CurrentSetup();
  setup.SetFrontEndAccessor(&frontEnd);

  next.Run();

  PaOptionRecord record;
  FillOptionRecord(o, record);
  if (const OgOutput* output = setup.OutputObject())
    record.sourceLinesListed = ListsSourceLines(output->Settings().compilerListRequests);
  record.includeDirectories = groups.includes.Values();
  AppendSeparatedList(std::getenv(frontEnd.IncludeEnvironmentVariable().c_str()), record.includeDirectories);
  record.mainSourcePath = SuResolveSourceFile(setup.SourceFileName());
  for (size_t i = 0; std::optional<std::string> name = setup.ExtraSourceFileName(i); ++i)
    record.furtherSourcePaths.push_back(SuResolveSourceFile(*name));

  PaOutputRequests requests;
  if (o.preprocess.WasGiven()) {
    PaPreprocessRequest request;
    request.range = o.preprocess.OptionRange();
    GePath path =
        DeriveOutputPathChecked(o.preprocess.File(), request.range, DerivationSource(setup), ".i", setup.OutputBase());
    request.path = path.ToString();
    SuCheckOutputPath(setup, path, request.range);
    GeNoteOutputFile(request.path);
    request.keepComments = o.preprocess.KeepComments();
    request.preprocessOnly = o.preprocess.PreprocessOnly();
    request.emitLineDirectives = o.preprocess.EmitLineDirectives();
    // Only preprocessing: the other components' output files are left as they are.
    if (request.preprocessOnly) setup.SkipPostSetupActions();
    requests.preprocess = request;
  }
  if (o.predefMacros.WasGiven())
    requests.predefinedMacros = PaOutputRequest{RequestPath(setup, o.predefMacros, o.predefMacros.Value(), ".predef"),
                                                o.predefMacros.OptionRange()};
  if (o.allKeywords.WasGiven())
    requests.keywords = PaOutputRequest{RequestPath(setup, o.allKeywords, o.allKeywords.Value(), ".keywords"),
                                        o.allKeywords.OptionRange()};

  PaFrontEndSwitches& switches = FrontEndSwitches();
  if (o.constStrings.WasGiven()) switches.constStringLiterals = true;
  if (o.noConstStrings.WasGiven()) switches.constStringLiterals = false;
  switches.typedefsInDiagnostics = !o.noTypedefs.WasGiven();
  switches.forceTypedefsInDiagnostics = o.forceTypedefs.WasGiven();
  suites.AfterOptions();
  switches.discardUnusedPublics = o.discardUnusedPublics.WasGiven();
  if (o.defaultPragmaOptimize.WasGiven()) {
    auto [text, count] = ParseDefaultPragmaOptimize(o.defaultPragmaOptimize.Value());
    switches.defaultPragmaOptimize = std::make_pair("optimize = " + text, count);
  }
  switches.explicitZeroOptimization = !o.noExplicitZeroOpt.WasGiven();

  frontEnd.Initialize();

  if (o.eecpp.WasGiven())
    record.cplusplusLevel = 2;
  else if (o.ecpp.WasGiven())
    record.cplusplusLevel = 1;
  else if (o.cpp.WasGiven() || o.cpp0x.WasGiven()) {
    record.cplusplusLevel = 3;
    record.exceptions = !o.noExceptions.WasGiven();
    record.runTimeTypeInformation = !o.noRtti.WasGiven();
    record.checkNothrow = o.checkNothrow.WasGiven();
  }
  PaLibrary library = o.olib.WasGiven() ? PaLibrary::kOlib : PaLibrary::kNlib;
  AddSystemIncludeDirectories(o, library, record.cplusplusLevel, record.includeDirectories);

  record.macroDefinitions = groups.defines.Values();
  MsConsole& console = MsConsole::Instance();
  if (library == PaLibrary::kNlib) {
    std::string configuration = o.nlibConfig.Value();
    if (frontEnd.ResolveNlibConfiguration() || o.nlibConfig.WasGiven()) {
      std::string header = LibraryLocationService::Instance().NlibConfigurationHeader(configuration).ToString();
      if (!header.empty()) {
        record.macroDefinitions.push_back(QuotedDefinition("_NLIB_CONFIG_FILE_HEADER_NAME", header));
        record.macroDefinitions.push_back(QuotedDefinition("_NLIB_CONFIG_FILE_STRING", EscapeForDefinition(header)));
        AddModuleRuntimeAttribute(setup, "__SystemLibrary", "Nlib");
      }
    }
  } else {
    AddModuleRuntimeAttribute(setup, "__SystemLibrary", "Olib");
  }
  if (!setup.SignOnText1().empty())
    record.macroDefinitions.push_back(QuotedDefinition("__VERSION__", EscapeForDefinition(setup.SignOnText1())));

  for (std::string& directory : record.includeDirectories) {
    console.ReportIncludeFile(directory);
    directory = WithDirectorySeparator(directory);
  }

  if (o.noInternalPreinclude.WasGiven()) frontEnd.RemoveInternalPreInclude();
  frontEnd.SetOptionRecord(record);
  frontEnd.SetOutputRequests(requests);
  ReplaceLanguageMode({record.languageExtensions, !o.c89.WasGiven(), o.cpp0x.WasGiven(), o.vla.WasGiven(),
                       o.cplusplusInline.WasGiven(), record.strict, record.migrationPreprocessorExtensions,
                       record.cplusplusLevel, o.gnuCompatibility.WasGiven(), record.preincludeGiven, library});
  switches.optimizerMain = setup.OptimizerMain();
  if (OutputHasElfValue(setup)) frontEnd.MarkElfValue();

  int32_t language = record.cplusplusLevel == 0 ? (o.c89.WasGiven() ? 1 : 2) : record.cplusplusLevel + 2;
  int32_t misra = suites.IsMisraC2004Enabled() ? 2 : suites.IsMisraC1998Enabled() ? 1 : 0;
  setup.SetPostSetupObject1(language);
  setup.SetPostSetupObject2(misra);
}
