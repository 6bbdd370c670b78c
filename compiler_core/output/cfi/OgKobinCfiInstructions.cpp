// Rows to call frame instructions. Offsets are divided by the alignment factors with the
// quotient truncated toward zero and sign-extended, so a negative one in an unsigned LEB128
// operand takes ten bytes.
#include "compiler_core/output/cfi/OgKobinCfiInstructions.h"

#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/output/cfi/ElfResourceNames.h"
#include "compiler_core/output/cfi/OgKobinLocationExpr.h"

namespace {

enum Cfa : std::uint8_t {
  kAdvanceLoc = 0x40, kAdvanceLoc1 = 0x02, kAdvanceLoc2 = 0x03, kAdvanceLoc4 = 0x04, kOffset = 0x80,
  kOffsetExtended = 0x05, kRestore = 0xC0, kRestoreExtended = 0x06, kUndefined = 0x07, kSameValue = 0x08,
  kRegister = 0x09, kRememberState = 0x0A, kRestoreState = 0x0B, kDefCfa = 0x0C, kDefCfaRegister = 0x0D,
  kDefCfaOffset = 0x0E, kDefCfaExpression = 0x0F, kDefCfaSf = 0x12, kDefCfaOffsetSf = 0x13,
  kValExpression = 0x16, kVendorDefCfaI = 0x1C, kVendorDefCfaIRegister = 0x1D, kVendorDefCfaIOffset = 0x1E,
  kVendorDefCfaIStaticOverlay = 0x1F, kVendorOffsetIExtended = 0x20, kVendorValid = 0x21,
  kVendorInvalid = 0x22, kVendorDefCfaExpression = 0x23, kVendorExpression = 0x24, kVendorDefCfaINotUsed = 0x25,
};
constexpr std::uint8_t kDwarfOpDrop = 0x13;

std::int64_t Divide(std::int32_t value, std::int32_t factor) {
  if (factor == 0) FatalGeneralError("OgKobinCfiInstructions: Alignment factor 0");
  return static_cast<std::int64_t>(value) / factor;
}

// As an unsigned LEB128 operand: the 64-bit pattern of the signed quotient.
void PutQuotient(ElfSectionBytes& out, std::int32_t value, std::int32_t factor) {
  out.PutULeb128(static_cast<std::uint64_t>(Divide(value, factor)));
}

void PutExpressionBlock(const OgCfiWriteSettings& s, const OgLocationExprRef& expression, bool dropPrefix) {
  ByteVector code;
  if (dropPrefix) code.Push(kDwarfOpDrop);
  OgKobinLocationExpr1::Writer::Write(expression, code, s.translator, s.mode);
  s.out.PutULeb128(code.Size());
  s.out.AppendBytes(code.Data(), code.Size());
}

// An opcode whose low six bits hold a small column, else the extended form with a LEB column.
void PutColumnOp(ElfSectionBytes& out, std::uint8_t shortForm, std::uint8_t extendedForm, std::int32_t column) {
  if (column < 64) {
    out.PutByte(static_cast<std::uint8_t>(shortForm + column));
  } else {
    out.PutByte(extendedForm);
    out.PutULeb128(static_cast<std::uint32_t>(column));
  }
}

void PutOpAndColumn(ElfSectionBytes& out, std::uint8_t op, std::int32_t column) {
  out.PutByte(op);
  out.PutULeb128(static_cast<std::uint32_t>(column));
}

bool FullCfa(const OgCfiWriteSettings& s, std::uint32_t frame, const OgCfiCfaRule& n) {
  switch (n.kind) {
    case OgCfiCfaRule::kOffset:
      if (frame == 0) {
        if (s.mode & OgCfiWriteSettings::kDwarf3) {
          PutOpAndColumn(s.out, kDefCfaSf, s.Column(n.resource.Index()));
          s.out.PutSLeb128(-Divide(n.offset, s.dataAlign));
        } else {
          PutOpAndColumn(s.out, kDefCfa, s.Column(n.resource.Index()));
          PutQuotient(s.out, n.offset, s.mode & OgCfiWriteSettings::kFactorCfaOffset ? s.dataAlign : 1);
        }
        return false;
      }
      if (s.Vendor()) {
        s.out.PutByte(kVendorDefCfaI);
        s.out.PutULeb128(frame);
        s.out.PutULeb128(n.resource.Index());
        PutQuotient(s.out, n.offset, s.dataAlign);
      }
      return true;
    case OgCfiCfaRule::kUsed:
      if (s.Vendor()) PutOpAndColumn(s.out, kVendorDefCfaIStaticOverlay, static_cast<std::int32_t>(frame));
      return true;
    case OgCfiCfaRule::kExpression:
      if (s.Vendor()) {
        PutOpAndColumn(s.out, kVendorDefCfaExpression, static_cast<std::int32_t>(frame));
        PutExpressionBlock(s, n.expression, false);
        return true;
      }
      if ((s.mode & OgCfiWriteSettings::kDwarf3) && frame == 0) {
        s.out.PutByte(kDefCfaExpression);
        PutExpressionBlock(s, n.expression, false);
        return false;
      }
      return true;
    case OgCfiCfaRule::kNotUsed:
      if (s.Vendor()) PutOpAndColumn(s.out, kVendorDefCfaINotUsed, static_cast<std::int32_t>(frame));
      return true;
    default:
      FatalGeneralError("Illegal CFAInfo state");
  }
}

bool CfaChange(const OgCfiWriteSettings& s, std::uint32_t frame, const OgCfiCfaRule& n, const OgCfiCfaRule& p) {
  if (n == p) return false;
  if (n.kind == OgCfiCfaRule::kOffset && p.kind == OgCfiCfaRule::kOffset) {
    if (n.offset == p.offset) {
      if (frame == 0) {
        PutOpAndColumn(s.out, kDefCfaRegister, s.Column(n.resource.Index()));
        return false;
      }
      if (s.Vendor()) {
        s.out.PutByte(kVendorDefCfaIRegister);
        s.out.PutULeb128(frame);
        s.out.PutULeb128(n.resource.Index());
      }
      return true;
    }
    if (n.resource == p.resource) {
      if (frame == 0) {
        if (s.mode & OgCfiWriteSettings::kDwarf3) {
          s.out.PutByte(kDefCfaOffsetSf);
          s.out.PutSLeb128(-Divide(n.offset, s.dataAlign));
        } else {
          s.out.PutByte(kDefCfaOffset);
          PutQuotient(s.out, n.offset, s.mode & OgCfiWriteSettings::kFactorCfaOffset ? s.dataAlign : 1);
        }
        return false;
      }
      if (s.Vendor()) {
        s.out.PutByte(kVendorDefCfaIOffset);
        s.out.PutULeb128(frame);
        PutQuotient(s.out, n.offset, s.dataAlign);
      }
      return true;
    }
  }
  return FullCfa(s, frame, n);
}

// pendingOverride is the return-address override while the return address is still to come:
// a resource in that column would overwrite it, so it is left out.
bool FullRule(const OgCfiWriteSettings& s, std::int32_t column, const OgCfiResourceRule& n,
              std::int32_t pendingOverride) {
  if (column == -1) return false;
  if (column == pendingOverride) return n.kind != OgCfiResourceRule::kUndefined;
  switch (n.kind) {
    case OgCfiResourceRule::kSavedInFrame:
      if (n.frame.Index() == 0) {
        PutColumnOp(s.out, kOffset, kOffsetExtended, column);
        s.out.PutULeb128(static_cast<std::uint64_t>(-Divide(n.offset, s.dataAlign)));
        return false;
      }
      if (s.Vendor()) {
        PutOpAndColumn(s.out, kVendorOffsetIExtended, column);
        s.out.PutULeb128(n.frame.Index());
        s.out.PutULeb128(static_cast<std::uint64_t>(-Divide(n.offset, s.dataAlign)));
      }
      return true;
    case OgCfiResourceRule::kUndefined:
      PutOpAndColumn(s.out, kUndefined, column);
      return false;
    case OgCfiResourceRule::kSameValue:
      PutOpAndColumn(s.out, kSameValue, column);
      return false;
    case OgCfiResourceRule::kCopyOf: {
      const std::int32_t other = s.Column(n.other.Index());
      if (other == column) {
        PutOpAndColumn(s.out, kSameValue, column);
      } else {
        PutOpAndColumn(s.out, kRegister, column);
        s.out.PutULeb128(static_cast<std::uint32_t>(other));
      }
      return false;
    }
    case OgCfiResourceRule::kConcat:
    case OgCfiResourceRule::kCfaOfFrame:
      return false;
    case OgCfiResourceRule::kAssign:
      if (s.Vendor()) {
        PutOpAndColumn(s.out, kVendorExpression, column);
        PutExpressionBlock(s, n.expression, false);
      } else if (s.mode & OgCfiWriteSettings::kDwarf3) {
        PutOpAndColumn(s.out, kValExpression, column);
        PutExpressionBlock(s, n.expression, true);
      } else {
        return true;
      }
      return !(s.mode & OgCfiWriteSettings::kDwarf3);
    default:
      FatalGeneralError("Illegal RuleInfo state");
  }
}

bool RuleChange(const OgCfiWriteSettings& s, std::int32_t column, const OgCfiResourceRule& n,
                const OgCfiResourceRule& p, const OgCfiResourceRule& initial, std::int32_t pendingOverride) {
  if (n == p) return false;
  if (n == initial) {
    if (column != -1) PutColumnOp(s.out, kRestore, kRestoreExtended, column);
    return false;
  }
  return FullRule(s, column, n, pendingOverride);
}

std::int32_t ReturnAddressColumn(const OgCfiWriteSettings& s) {
  return s.returnAddressOverride != -1 ? s.returnAddressOverride : s.Column(s.returnAddressIndex);
}

}  // namespace

std::int32_t OgCfiWriteSettings::Column(std::uint32_t resourceIndex) const {
  return translator ? translator->ColumnByIndex(resourceIndex) : static_cast<std::int32_t>(resourceIndex);
}

bool OgKobinCfiInstructions::WriteDifference(OgCfiWriteSettings s, const OgCfiRow& n, const OgCfiRow& p,
                                             const OgCfiRow& initial) {
  if (n.valid != p.valid) {
    if (s.Vendor()) {
      s.out.PutByte(n.valid ? kVendorValid : kVendorInvalid);
    } else if (n.valid) {
      FullRule(s, ReturnAddressColumn(s), n.resources[s.returnAddressIndex], -1);
    } else {
      PutOpAndColumn(s.out, kUndefined, ReturnAddressColumn(s));
    }
  }
  bool result = false;
  for (std::uint32_t i = 0; i < n.cfa.size(); ++i) result |= CfaChange(s, i, n.cfa[i], p.cfa[i]);
  std::int32_t pending = s.returnAddressOverride;
  for (std::uint32_t j = 0; j < n.resources.size(); ++j) {
    if (!s.Vendor() && !n.valid && j == s.returnAddressIndex) continue;
    std::int32_t column = s.Column(j);
    if (pending != -1 && j == s.returnAddressIndex) {
      column = pending;
      pending = -1;
    }
    result |= RuleChange(s, column, n.resources[j], p.resources[j], initial.resources[j], pending);
  }
  return result;
}

bool OgKobinCfiInstructions::WriteWholeRow(OgCfiWriteSettings s, const OgCfiRow& row) {
  if (!row.valid) {
    if (s.Vendor()) {
      s.out.PutByte(kVendorInvalid);
    } else {
      PutOpAndColumn(s.out, kUndefined, ReturnAddressColumn(s));
    }
    return false;
  }
  bool result = false;
  for (std::uint32_t i = 0; i < row.cfa.size(); ++i) result |= FullCfa(s, i, row.cfa[i]);
  std::int32_t pending = s.returnAddressOverride;
  for (std::uint32_t j = 0; j < row.resources.size(); ++j) {
    std::int32_t column = s.Column(j);
    if (pending != -1 && j == s.returnAddressIndex) {
      column = pending;
      pending = -1;
    }
    result |= FullRule(s, column, row.resources[j], pending);
  }
  return result;
}

std::int32_t OgKobinCfiInstructions::ReturnAddressOverride(const OgCallFrameInfo::Common& common,
                                                           const ElfResourceIndexTranslator* translator) {
  return translator && common.ReturnAddress().IsVirtual() ? translator->ReturnAddressColumn() : -1;
}

bool OgKobinCfiInstructions::WriteCommonInitialRow(const OgCallFrameInfo::Common& common,
                                                   const ElfResourceIndexTranslator* translator, std::uint32_t mode,
                                                   ElfSectionBytes& out) {
  OgCfiRowData row(common.Names());
  common.RunInitialInstructions(row);
  return WriteWholeRow({out, common.DataAlign(), translator, mode, common.ReturnAddress().Index(),
                        ReturnAddressOverride(common, translator)},
                       row.Row());
}

OgKobinCfiInstructions::OgKobinCfiInstructions(const OgCallFrameInfo::CommonRef& common,
                                               const ElfResourceIndexTranslator* translator, std::uint32_t mode,
                                               ElfSectionBytes& out)
    : OgCfiRowData(common->Names()),
      common_(common),
      translator_(translator),
      mode_(mode),
      returnAddressOverride_(ReturnAddressOverride(*common, translator)),
      out_(out) {
  // Into a plain row: this object's own remember and restore would write instructions.
  OgCfiRowData initial(common->Names());
  common->RunInitialInstructions(initial);
  CurrentRow() = initial.Row();
  initial_ = Row();
  lastWritten_ = Row();
}

OgKobinCfiInstructions::~OgKobinCfiInstructions() { Flush(); }

OgCfiWriteSettings OgKobinCfiInstructions::Settings() const {
  return {out_, common_->DataAlign(), translator_, mode_, common_->ReturnAddress().Index(), returnAddressOverride_};
}

void OgKobinCfiInstructions::WritePendingAdvance() {
  const std::uint32_t codeAlign = common_->CodeAlign();
  if (codeAlign == 0) FatalGeneralError("OgKobinCfiInstructions: Alignment factor 0");
  const std::uint32_t delta = (currentOffset_ - lastWrittenOffset_) / codeAlign;
  lastWrittenOffset_ = currentOffset_;
  if (delta == 0) return;
  if (delta < 64) {
    out_.PutByte(static_cast<std::uint8_t>(kAdvanceLoc + delta));
  } else if (delta <= 0xFF) {
    out_.PutByte(kAdvanceLoc1);
    out_.PutByte(static_cast<std::uint8_t>(delta));
  } else if (delta <= 0xFFFF) {
    out_.PutByte(kAdvanceLoc2);
    out_.PutU16(delta);
  } else {
    out_.PutByte(kAdvanceLoc4);
    out_.PutU32(delta);
  }
}

// The previous row as a consumer sees it: the parts of a resource that is not a
// concatenation of them say nothing of their own.
void OgKobinCfiInstructions::Flush() {
  if (Row() == lastWritten_) return;
  WritePendingAdvance();
  OgCfiRow previous = lastWritten_;
  for (std::uint32_t whole = 0; whole < previous.resources.size(); ++whole) {
    const OgCfiResourceRef resource = Names().Resource(whole);
    const bool concat = previous.resources[whole].kind == OgCfiResourceRule::kConcat;
    for (std::size_t k = 0; k < resource.PartCount(); ++k) {
      OgCfiResourceRule& part = previous.resources[resource.Part(k).Index()];
      if (!concat) {
        part = OgCfiResourceRule::OfKind(OgCfiResourceRule::kUndefined);
      } else if (part.kind != OgCfiResourceRule::kUndefined) {
        part = OgCfiResourceRule::OfKind(OgCfiResourceRule::kConcat);
      }
    }
  }
  if (WriteDifference(Settings(), Row(), previous, initial_)) vendor_ = true;
  lastWritten_ = Row();
}

void OgKobinCfiInstructions::Advance(std::uint32_t codeOffset) {
  Flush();
  currentOffset_ = codeOffset;
}

void OgKobinCfiInstructions::RememberState() {
  Flush();
  OgCfiRowData::RememberState();
  out_.PutByte(kRememberState);
}

void OgKobinCfiInstructions::RestoreState() {
  OgCfiRowData::RestoreState();
  lastWritten_ = Row();
  WritePendingAdvance();
  out_.PutByte(kRestoreState);
}

// The last flush is made here, not left to the destructor, so that its need for vendor
// information is part of the answer.
bool OgKobinCfiInstructions::WriteDataInstructions(const OgCallFrameInfo& info,
                                                   const ElfResourceIndexTranslator* translator, std::uint32_t mode,
                                                   ElfSectionBytes& out) {
  OgKobinCfiInstructions builder(info.GetCommon(), translator, mode, out);
  const auto reader = info.NewInstructionReader();
  for (std::uint32_t offset = reader->Next(builder);
       offset != OgCfiInstructionReader::kEnd && offset != info.CodeSize(); offset = reader->Next(builder))
    builder.Advance(offset);
  builder.Flush();
  return builder.NeededVendorInfo();
}
