// Call frame instructions from rows of rules: DWARF call frame instructions plus the vendor
// instructions for what DWARF cannot say (frames beyond the CFA, invalid rows, vendor
// expressions). Only the difference between rows is written, and a rule that returns to its
// initial value is written as a restore.
#pragma once

#include <cstdint>

#include "compiler_core/output/cfi/OgCfiRowData.h"
#include "compiler_core/output/encoding/ElfSectionBytes.h"

class ElfResourceIndexTranslator;

// How one stream is written. Without a translator a resource's column is its index.
struct OgCfiWriteSettings {
  enum Mode : std::uint32_t {
    kVendor = 1,          // vendor instructions allowed
    kFactorCfaOffset = 2,  // register-and-offset CFA offsets divided by the data alignment
    kDwarf3 = 8,          // signed-offset forms, CFA and value expressions
    // Bits from 4 up belong to the location expression writer.
  };
  static constexpr std::uint32_t kKobinMode = kVendor | kFactorCfaOffset;

  ElfSectionBytes& out;
  std::int32_t dataAlign;
  const ElfResourceIndexTranslator* translator;
  std::uint32_t mode;
  std::uint32_t returnAddressIndex;
  // The column the return address goes to instead of its own, or -1.
  std::int32_t returnAddressOverride;

  bool Vendor() const { return mode & kVendor; }
  std::int32_t Column(std::uint32_t resourceIndex) const;
};

class OgKobinCfiInstructions : public OgCfiRowData {
 public:
  OgKobinCfiInstructions(const OgCallFrameInfo::CommonRef& common, const ElfResourceIndexTranslator* translator,
                         std::uint32_t mode, ElfSectionBytes& out);
  // Writes what changed since the last write.
  ~OgKobinCfiInstructions() override;

  void Advance(std::uint32_t codeOffset) override;
  void RememberState() override;
  void RestoreState() override;

  // Whether some change needed vendor information or could not be expressed.
  bool NeededVendorInfo() const { return vendor_; }

  // A function's instructions from its common's initial row on; answers NeededVendorInfo.
  static bool WriteDataInstructions(const OgCallFrameInfo& info, const ElfResourceIndexTranslator* translator,
                                    std::uint32_t mode, ElfSectionBytes& out);
  // Each answers true when vendor information was needed or a change cannot be expressed.
  static bool WriteDifference(OgCfiWriteSettings settings, const OgCfiRow& newRow, const OgCfiRow& previous,
                              const OgCfiRow& initial);
  static bool WriteWholeRow(OgCfiWriteSettings settings, const OgCfiRow& row);
  static bool WriteCommonInitialRow(const OgCallFrameInfo::Common& common,
                                    const ElfResourceIndexTranslator* translator, std::uint32_t mode,
                                    ElfSectionBytes& out);
  // The override that goes with a common: the translator's return-address column when the
  // common's return address is a virtual resource.
  static std::int32_t ReturnAddressOverride(const OgCallFrameInfo::Common& common,
                                            const ElfResourceIndexTranslator* translator);

 private:
  OgCfiWriteSettings Settings() const;
  void Flush();
  void WritePendingAdvance();

  OgCallFrameInfo::CommonRef common_;
  const ElfResourceIndexTranslator* translator_;
  std::uint32_t mode_;
  std::int32_t returnAddressOverride_;
  OgCfiRow lastWritten_;
  OgCfiRow initial_;
  ElfSectionBytes& out_;
  std::uint32_t lastWrittenOffset_ = 0;
  std::uint32_t currentOffset_ = 0;
  bool vendor_ = false;
};
