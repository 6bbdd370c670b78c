// The rule operations and the rule directives of common and data blocks.
#include "compiler_core/output/cfi/ACfiBlockBuilder.h"

ACfiBlockBuilder::~ACfiBlockBuilder() = default;

// Compares names in the order of blocks_ and returns the first match, or null when there is none.
// The block stays owned by blocks_.
ACfiBlock* ACfiBlockBuilder::FindBlock(const std::string& name) const {
  for (const auto& block : blocks_)
    if (block->Name() == name) return block.get();
  return nullptr;
}

// Emits an undefined rule for the parts at every depth, but not for the resource itself. The count
// is returned and not added to rules_, which therefore rises by one per directive however many
// parts a resource has.
std::int32_t ACfiBlockBuilder::UndefineParts(OgCallFrameInfoBuilder& rows, const ACfiResourceRecord& resource) {
  std::int32_t count = 0;
  ACfiForEachPart(resource, [&](ACfiResourceRecord& part) {
    rows.Undefined(part.handle);
    ++count;
  });
  return count;
}

// The one resource rule that leaves the parts alone: a concatenation takes its value from them, so
// undefining them here would wipe out the rules it depends on.
void ACfiBlockBuilder::ApplyConcat(ACfiBlock& block, const ACfiResourceRecord& resource) {
  block.Rows().Concat(resource.handle);
  ++rules_;
  block.MarkConcat(resource);
}

// The order is the same in most of the Apply methods: emit the row, count the rule, then settle
// the parts and the rule map. If the row call throws a CfiError, the directive is neither counted
// nor marked.
void ACfiBlockBuilder::ApplyUndefined(ACfiBlock& block, const ACfiResourceRecord& resource) {
  OgCallFrameInfoBuilder& rows = block.Rows();
  rows.Undefined(resource.handle);
  ++rules_;
  UndefineParts(rows, resource);
  block.MarkUndefined(resource);
}

void ACfiBlockBuilder::ApplyCfaExpression(ACfiBlock& block, const ACfiCfaRecord& cfa,
                                          const OgLocationExprRef& expression) {
  OgCallFrameInfoBuilder& rows = block.Rows();
  rows.CfaExpression(cfa.handle, expression);
  ++rules_;
  // A CFA may have no base resource; if it has one, only that resource's parts become undefined.
  // The rule map is not touched, as the rule belongs to the CFA and not to a resource.
  if (const ACfiResourceRecord* base = block.NamesBlock().CfaBaseResource(cfa)) UndefineParts(rows, *base);
}

void ACfiBlockBuilder::ApplyAssign(ACfiBlock& block, const ACfiResourceRecord& resource,
                                   const OgLocationExprRef& expression) {
  OgCallFrameInfoBuilder& rows = block.Rows();
  rows.Assign(resource.handle, expression);
  ++rules_;
  // The expression describes the resource as a whole, so rules left on its parts would compete
  // with it. For a resource without parts this call emits nothing.
  UndefineParts(rows, resource);
  block.MarkDefined(resource);
}

// Defines the CFA as a resource plus an offset. The offset is passed on as it was written, not
// divided by the data alignment.
void ACfiBlockBuilder::ApplyCfaOffset(ACfiBlock& block, const ACfiCfaRecord& cfa, const ACfiResourceRecord& resource,
                                      std::int32_t offset) {
  block.Rows().CfaOffset(cfa.handle, resource.handle, offset);
  ++rules_;
}

// Says that the resource's value lies in memory at the CFA plus the offset. It counts as a defined
// value in the rule map, so its parts lose their rules.
void ACfiBlockBuilder::ApplySavedInFrame(ACfiBlock& block, const ACfiResourceRecord& resource,
                                         const ACfiCfaRecord& cfa, std::int32_t offset) {
  OgCallFrameInfoBuilder& rows = block.Rows();
  rows.SavedInFrame(resource.handle, cfa.handle, offset);
  ++rules_;
  UndefineParts(rows, resource);
  block.MarkDefined(resource);
}

// Only the target's parts are undefined; the source resource and its parts keep their rules.
void ACfiBlockBuilder::ApplyCopyOf(ACfiBlock& block, const ACfiResourceRecord& resource,
                                   const ACfiResourceRecord& source) {
  OgCallFrameInfoBuilder& rows = block.Rows();
  rows.CopyOf(resource.handle, source.handle);
  ++rules_;
  UndefineParts(rows, resource);
  block.MarkDefined(resource);
}

void ACfiBlockBuilder::ApplySameValue(ACfiBlock& block, const ACfiResourceRecord& resource) {
  OgCallFrameInfoBuilder& rows = block.Rows();
  rows.SameValue(resource.handle);
  ++rules_;
  UndefineParts(rows, resource);
  block.MarkDefined(resource);
}

void ACfiBlockBuilder::ApplyUsage(ACfiBlock& block, const ACfiCfaRecord& cfa, bool used) {
  OgCallFrameInfoBuilder& rows = block.Rows();
  ++rules_;
  if (used)
    rows.Used(cfa.handle);
  else
    rows.Notused(cfa.handle);
}

// The common path of the rule directives. A CfiError thrown while rows are emitted becomes a
// reported error and a false result here, so the Apply methods need no handling of their own.
// Nothing here takes back what was emitted before the throw.
bool ACfiBlockBuilder::Rule(ACfiOutput& out, const Directive& directive) {
  return ApplyDirective(out, [&](ACfiBlock& block) {
    try {
      return directive(block);
    } catch (const CfiError& error) {
      out.Error(error.what());
      return false;
    }
  });
}

namespace {

std::string Neither(const std::string& name) { return name + " is not a resource or CFA identifier"; }

// The resource a rule for one resource names; null, reported, when it is none.
const ACfiResourceRecord* RuleTarget(ACfiOutput& out, ACfiBlock& block, const std::string& target) {
  const ACfiResourceRecord* resource = block.NamesBlock().TableResource(target);
  if (!resource) out.Error(target + " is not a resource identifier");
  return resource;
}

}  // namespace

bool ACfiBlockBuilder::Undefined(ACfiOutput& out, const std::string& target) {
  return Rule(out, [&](ACfiBlock& block) {
    const ACfiResourceRecord* resource = RuleTarget(out, block, target);
    if (resource) ApplyUndefined(block, *resource);
    return resource != nullptr;
  });
}

bool ACfiBlockBuilder::Samevalue(ACfiOutput& out, const std::string& target) {
  return Rule(out, [&](ACfiBlock& block) {
    const ACfiResourceRecord* resource = RuleTarget(out, block, target);
    if (resource) ApplySameValue(block, *resource);
    return resource != nullptr;
  });
}

bool ACfiBlockBuilder::Concat(ACfiOutput& out, const std::string& target) {
  return Rule(out, [&](ACfiBlock& block) {
    const ACfiResourceRecord* resource = RuleTarget(out, block, target);
    if (!resource) return false;
    // Without parts there is nothing to join, so the directive is refused before any row is
    // emitted.
    if (resource->parts.empty()) {
      out.Error("The rule concat is used on resource " + resource->name + " which doesn't have resource parts");
      return false;
    }
    ApplyConcat(block, *resource);
    return true;
  });
}

bool ACfiBlockBuilder::Assign(ACfiOutput& out, const std::string& target, const OgLocationExprRef& expression) {
  return Rule(out, [&](ACfiBlock& block) {
    const ACfiNamesBlock& names = block.NamesBlock();
    // Resource names are tried before CFA names, so a name found in both tables is treated as the
    // resource.
    if (const ACfiResourceRecord* resource = names.TableResource(target)) {
      ApplyAssign(block, *resource, expression);
    } else if (const ACfiCfaRecord* cfa = names.TableCFA(target)) {
      ApplyCfaExpression(block, *cfa, expression);
    } else {
      out.Error(Neither(target));
      return false;
    }
    return true;
  });
}

// The kinds of the two names choose the rule. Resource from resource is a copy; resource from CFA
// means saved in the frame at offset 0; CFA from resource sets the CFA to that resource plus 0. A
// CFA cannot be copied from another CFA, so that pair ends in an error.
bool ACfiBlockBuilder::Copy(ACfiOutput& out, const std::string& target, const std::string& source) {
  return Rule(out, [&](ACfiBlock& block) {
    const ACfiNamesBlock& names = block.NamesBlock();
    const ACfiResourceRecord* sourceResource = names.TableResource(source);
    if (const ACfiResourceRecord* resource = names.TableResource(target)) {
      if (sourceResource) {
        ApplyCopyOf(block, *resource, *sourceResource);
      } else if (const ACfiCfaRecord* cfa = names.TableCFA(source)) {
        ApplySavedInFrame(block, *resource, *cfa, 0);
      } else {
        out.Error("The resource " + source + " is not defined");
        return false;
      }
    } else if (const ACfiCfaRecord* cfa = names.TableCFA(target)) {
      if (!sourceResource) {
        out.Error("The resource " + source + " is not defined");
        return false;
      }
      ApplyCfaOffset(block, *cfa, *sourceResource, 0);
    } else {
      out.Error(Neither(target));
      return false;
    }
    return true;
  });
}

bool ACfiBlockBuilder::Offset(ACfiOutput& out, const std::string& target, const std::string& base,
                              std::int32_t offset) {
  return Rule(out, [&](ACfiBlock& block) {
    // This read fixes the data alignment, even when the directive is refused further down. Holding
    // it in 64 bits makes the remainder and the division below 64-bit too, so the smallest 32-bit
    // offset divided by -1 does not overflow.
    const std::int64_t alignment = block.DataAlignment();
    if (offset % alignment != 0) {
      out.Error("Offset not correctly data-aligned");
      return false;
    }
    // The remainder was 0, so the division is exact. With an alignment of 4, an offset of 6 has
    // already been refused, while -8 gives -2 steps.
    const std::int64_t steps = offset / alignment;
    const ACfiNamesBlock& names = block.NamesBlock();
    const ACfiResourceRecord* baseResource = names.TableResource(base);
    // Looked up only when the base is not a resource, so at most one of the two base pointers is
    // set.
    const ACfiCfaRecord* baseCfa = baseResource ? nullptr : names.TableCFA(base);
    if (const ACfiResourceRecord* resource = names.TableResource(target)) {
      if (baseResource) {
        out.Error("This is not a value expression");
        return false;
      }
      if (!baseCfa) {
        out.Error(Neither(target));
        return false;
      }
      if (steps > 0) {
        out.Error("Offset not correctly data-aligned (wrong sign)");
        return false;
      }
      // The rule receives the offset as written; `steps` serves only the checks.
      ApplySavedInFrame(block, *resource, *baseCfa, offset);
      return true;
    }
    const ACfiCfaRecord* cfa = names.TableCFA(target);
    if (!cfa || (!baseResource && !baseCfa)) {
      out.Error(Neither(target));
      return false;
    }
    if (baseCfa) {
      out.Error("CFA " + base + " not legal here");
      return false;
    }
    if (steps < 0) {
      out.Error("Offset not correctly data-aligned (wrong sign)");
      return false;
    }
    ApplyCfaOffset(block, *cfa, *baseResource, offset);
    return true;
  });
}
