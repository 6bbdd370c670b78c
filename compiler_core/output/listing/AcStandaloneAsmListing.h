// The list file of a standalone assembly. The output generator drives it like any module
// writer; as the replay reaches each line it lists the assembler list up to that line's item,
// with the source lines between the items and their diagnostics, and it frames every module
// with a banner and, when asked, the segment and symbol lists.
#pragma once

#include "compiler_core/assembler/AcAsmListItem.h"
#include "compiler_core/assembler/AcSourceFollower.h"
#include "compiler_core/assembler/AsFactory.h"
#include "compiler_core/output/listing/AcListingFilter.h"
#include "compiler_core/diag/listing/ListingHeader.h"
#include "compiler_core/output/generator/OgOutputFilter.h"
#include "compiler_core/output/setup/OgOptionKinds.h"

#include <cstddef>
#include <iosfwd>
#include <string>

class AcAsmList;
class AcAsmListItem;
class AcModuleHandler;
class AcSegmentHandler;
class AcSymbolTableInterface;
class AsListFile;

class AcStandaloneAsmListing final : public OgOutputFilter, public AsHandedObject {
public:
  // The core's module handler, list, segments and symbols of the run; `codeWidth` is the
  // object writer's code column (0: the default).
  AcStandaloneAsmListing(AsListFile& listFile, AcModuleHandler& modules, AcAsmList& list, AcSegmentHandler& segments,
                         AcSymbolTableInterface* symbols, const OgAssemblerListFlags& flags, int32_t codeWidth);
  // Lists the rest of the source.
  ~AcStandaloneAsmListing() override;

  void BeginModule(const std::string& moduleName, bool programModule) override;
  void EndModule(bool lastInFile, bool hasEntry, OgAsmLabelConcrete* entryLabel, uint32_t entryOffset) override;
  void SetListingSource(const ListingHeaderStyle& header, bool noErrors) override;
  // Every line of a whole source has its item, which lists the lines before it; a part's
  // position would list the lines of the items before it ahead of them.
  void SourcePosition(DiSourcePosition) override {}
  // Lists the items up to the line's own.
  void Bytes(const TextDataItem& line, uint32_t size) override;

  bool BeginRelocSegment(OgSegmentPart&, uint32_t, int32_t, int32_t, bool) override { return true; }
  bool BeginAbsSegment(OgSegmentPart&, uint32_t, int32_t, bool) override { return true; }
  bool BeginCommonSegment(OgSegmentPart&, uint32_t, uint32_t, int32_t, bool) override { return true; }

  // A list file shows none of these.
  void NestedOutput(OgSegmentPart&, bool) override {}
  void DeclareExternal(OgAsmLabelConcrete&, uint32_t, const OgSymbolDescription&, bool) override {}
  void DeclarePublic(OgAsmLabelConcrete&, std::optional<uint32_t>, OgSegmentPart*, uint32_t,
                     const OgSymbolDescription&, bool, bool, uint32_t) override {}
  void BeginFunction(const OgFunctionRecord&, uint32_t, uint32_t) override {}
  void EndFunction(const OgFunctionRecord&, uint32_t, uint32_t) override {}
  void StatementInfo(const OgStatementInfo&) override {}
  void DoNewOffset(uint32_t) override {}
  void DefineLabel(OgAsmLabelConcrete&) override {}
  void ModeChange(int32_t) override {}
  void Annotation(const std::string&) override {}
  void FunctionCalls(OgAsmLabelConcrete*, const std::vector<uint32_t>&, OgAsmLabelConcrete*,
                     const std::vector<uint32_t>&) override {}
  void DoNoCall(OgAsmLabelConcrete&, const std::vector<uint32_t>&, bool) override {}
  void CallFrameInfo(const OgCallFrameInfo&, const std::vector<OgAsmLabelConcrete*>&) override {}

  // The banner line of a module: "# Module " and the name, closed by '#' in column 78 when it
  // fits.
  static std::string ModuleBanner(const std::string& name);

private:
  void ListUpTo(const AcAsmListItem* item);
  // The source lines before the position's line (all that are left for the end position),
  // each with its diagnostics.
  void ListSource(const DiSourcePosition& position);
  void ListOne(AcAsmListItem& item);

  std::ostream& stream_;
  AcModuleHandler& modules_;
  AcAsmList& list_;
  AcSegmentHandler& segments_;
  AcSymbolTableInterface* symbols_;
  ListingHeaderStyle header_;
  AcSimpleListingFilter simple_;
  AcMacroListingFilter macro_;
  AcPlainListingFilter plain_;
  AcSourceFollower follower_;
  AcListOptions options_;
  // The next element of the list to be listed, and the last item of the open module.
  size_t next_ = 0;
  const AcAsmListItem* moduleEnd_ = nullptr;
};

// The maker the assembler factory is given: a listing over the core's run, with the code
// column of the current object writer.
const AsListingMaker& StandaloneAsmListings();
