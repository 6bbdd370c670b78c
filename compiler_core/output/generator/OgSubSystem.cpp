// The output generator's options, the settings made from their values, the object and list
// file paths checked against the run's inputs and noted as its outputs, and the output generator object.
#include "compiler_core/output/generator/OgSubSystem.h"

#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/diag/MsOutputStream.h"
#include "compiler_core/diag/cmdline/ClFlagArg.h"
#include "compiler_core/diag/cmdline/ClGroupParser.h"
#include "compiler_core/diag/cmdline/ClLine.h"
#include "compiler_core/driver/SuContinuation.h"
#include "compiler_core/driver/SuInputFiles.h"
#include "compiler_core/driver/SuSetup.h"
#include "compiler_core/output/generator/OgMessages.h"
#include "compiler_core/output/generator/OgOutputConcrete.h"
#include "compiler_core/util/outfile/GeRunFiles.h"

namespace {

bool NamesDirectory(const std::string& text) {
  try {
    return GePath::FromString(text).IsDirectory();
  } catch (const std::exception&) {
    return false;
  }
}

// Notes an output of the run at the end of a successful setup: a run that fails removes an
// old file it did not replace, so that it does not outlive the compilation.
class NoteOutputAction final : public SuSetup::Action {
 public:
  explicit NoteOutputAction(const GePath& path) : path_(path) {}
  void Run() override { GeNoteOutputFile(path_.ToString()); }

 private:
  GePath path_;
};

// An existing output stays until its replacement is complete (MsOutputStream), so only the
// inputs known now are checked here; the files the front end opens are checked when the
// output is written.
void CheckOutputFile(SuSetup& setup, const GePath& path, const DiSourceRange& range) {
  if (path.IsEmpty() || path.ToString() == "-") return;
  SuCheckOutputPath(setup, path, range);
  setup.AddPostSetupAction(std::make_unique<NoteOutputAction>(path));
}

}  // namespace

void OgSubSystem::Setup(SuSetup& setup, SuContinuation& next) {
  ClFlagArg libraryModule("library_module", 0, "Make a library module");
  OgMaxStringArg moduleName("module_name", "name", "Set module name", 255);
  ClFlagArg omitTypes("omit_types", 0, "Omit function/variable type info in object output");
  ClFlagArg noExtraStatementInfo("no_extra_statement_info", 0, "do not produce extra statement info for Q-Vue");
  ClFlagArg noFragments("no_fragments", 0, "Do not generate section fragments");
  ClFlagArg unixSeparators("use_unix_directory_separators", 0, "Use forward slashes in paths in debug information");
  ClFlagArg noDwarf3Cfi("no_dwarf3_cfi", 0, "Suppress Dwarf 3 Call Frame Information instructions");
  ClStringArg output("output", 'o', true, "file|path", "Specify object file");
  OgSymDefArg publicEqu("public_equ", "symbol[=value]", "Define public assembler symbol (EQU)");
  OgCompilerListFileArg listFile;
  ClFlagArg debug("debug", 'r', "Insert debug info in object file");

  ClAny kobinGroup, elfGroup, bothGroup, hook;
  kobinGroup.AddArg(omitTypes, false).AddArg(libraryModule, false).AddArg(moduleName, false);
  elfGroup.AddArg(noExtraStatementInfo, false)
      .AddArg(noFragments, false)
      .AddArg(unixSeparators, false)
      .AddArg(noDwarf3Cfi, false);
  bothGroup.AddGroup(&kobinGroup, false).AddGroup(&elfGroup, false);

  OgSetupAccessorConcrete settings(hook, kobinGroup, elfGroup, bothGroup);
  setup.SetOutputAccessor(&settings);

  ClMultiVal<OgCompilerListFileArg> listFiles(listFile, 0);
  ClMultiVal<OgSymDefArg> publicSymbols(publicEqu, 0);
  hook.AddArg(output, false)
      .AddGroup(&listFiles, false)
      .AddGroup(&publicSymbols, false)
      .AddArg(debug, false)
      .AddGroup(&setup.Options(), false);
  setup.SetOptions(&hook);

  next.Run();

  settings.programModule = !libraryModule.WasGiven();
  settings.extraStatementInfo = !noExtraStatementInfo.WasGiven();
  settings.sectionFragments = !noFragments.WasGiven();
  settings.debugInfo = debug.Value();
  settings.typeInfo = !omitTypes.WasGiven();
  settings.forwardSlashes = unixSeparators.WasGiven();
  settings.noDwarf3CallFrames = noDwarf3Cfi.WasGiven();
  settings.objectOutput = true;
  settings.listingHeader.AddToolLines(setup.ToolLines());
  settings.listingHeader.AddCommandLine(setup.CommandLine().Items());

  settings.AddHeaderLine("Source file", setup.SourceFileName());
  std::string source = setup.SourceFileName();
  if (source == "-") source = "stdin";
  GePath sourcePath = GePath::FromString(source);
  settings.sourceName = sourcePath.Complete().ToString();
  std::string stem = sourcePath.StemPath().Filename().ToString();
  settings.moduleName = moduleName.WasGiven() ? moduleName.Value() : stem;
  settings.objectBaseName = stem;

  const std::string objectExtension = "." + settings.ObjectExtension();
  GePath objectPath = DeriveOutputPathChecked(output.Value(), output.OptionRange(), source, objectExtension, "");
  settings.objectPath = objectPath.ToString();
  CheckOutputFile(setup, objectPath, output.OptionRange());

  if (!output.WasGiven() || NamesDirectory(output.Value())) {
    for (size_t i = 0; std::optional<std::string> name = setup.ExtraSourceFileName(i); ++i) {
      GePath path = DeriveOutputPathChecked(output.Value(), {}, *name, objectExtension, "");
      settings.furtherObjectPaths.push_back(path.ToString());
      CheckOutputFile(setup, path, {});
    }
  }
  setup.SetOutputBase(settings.objectPath);

  for (OgCompilerListRequest request : listFiles.Values()) {
    std::string extension = request.kind <= 1 ? settings.AssemblerExtension() : std::string("lst");
    GePath path =
        DeriveOutputPathChecked(request.path, request.range, settings.objectPath, "." + extension, setup.OutputBase());
    request.path = path.ToString();
    settings.compilerListRequests.push_back(request);
    CheckOutputFile(setup, path, request.range);
  }
  for (const auto& [name, value] : publicSymbols.Values()) settings.AddDefinedSymbol(name, value);

  if (!settings.ElfOutput() && !(settings.KobinVersionFlag(1) && settings.KobinVersionFlag(2)))
    FatalGeneralErrorF("KOBIN 9 is the only supported version in Vorla");

  // The output generator is made once per process; a later run publishes the first one.
  RegisterOgMessages();
  static OgOutputConcrete* outputObject = new OgOutputConcrete(settings, writers_);
  setup.SetOutputObject(outputObject);
}
