// An output segment as the back end sees it: name, part alignment, kind, part type and flag
// word, as the target's segment table makes them; data generation, function generation and the
// low-level graphs open their parts through it. BeAllSegments is the module's set of them.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

class BeSegment {
 public:
  // `kind` is 0 to 17; what each kind stands for is the target's, the back end relies only on
  // which kinds are writable and on kind 17 reaching the output generator as kind 1.
  BeSegment(std::string name, uint16_t alignment, int32_t kind, int32_t partType, int32_t flag)
      : name_(std::move(name)), alignment_(alignment), kind_(kind), partType_(partType), flag_(flag) {}

  const std::string& Name() const { return name_; }
  // The boundary the segment's parts start on.
  uint16_t Alignment() const { return alignment_; }
  int32_t Kind() const { return kind_; }
  // The kind handed to the output generator.
  int32_t OutputKind() const { return kind_ == 17 ? 1 : kind_; }
  // Handed unchanged to the output generator as the type of the segment's relocatable parts.
  int32_t PartType() const { return partType_; }
  int32_t Flag() const { return flag_; }
  // A kind above 17 ends the run.
  bool IsWritable() const;

 private:
  std::string name_;
  uint16_t alignment_;
  int32_t kind_;
  int32_t partType_;
  int32_t flag_;
};

// The module's segment set, ordered by name; it owns its records.
class BeAllSegments {
 public:
  const BeSegment* Find(const std::string& name) const;
  size_t Size() const { return segments_.size(); }

 private:
  std::map<std::string, std::unique_ptr<BeSegment>> segments_;
};
