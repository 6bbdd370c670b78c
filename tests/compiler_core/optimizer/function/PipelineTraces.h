// The pass traces the pipelines must give for one function "f" whose every pass is a stand-in
// that changes nothing, written from the per-function pipeline tables: at level class 0 with
// every flag clear, and at level class 2 with every flag and global option flag 22 set.
#pragma once

// Two raw string literals hold the text a pipeline run is expected to give, one line per pass in
// running order. A line gives the function, the pipeline, the step label, the pass and its
// outcome: "ran", or "off" with the flag or level that held it back. A step with several passes
// repeats its label, as phase1 3 does for three. Each literal begins right after the opening
// parenthesis and ends with a newline, so indenting a line or adding a blank one changes the
// expected text. A nested pipeline held back leaves one line, such as "phase1 16 phase1x: off
// (level)", and none for its own steps.
inline const char* const lowLevelTrace = R"(f: phase1 1 separate-exception-flow: ran
f: phase1 2 remove-inline-leave: ran
f: phase1 3 simplify: ran
f: phase1 3 remove-unreachable: ran
f: phase1 3 build-trees: ran
f: phase1 4 data: ran
f: phase1 5 string-folding: ran
f: phase1 6 switch-narrowing: ran
f: phase1 6 data: ran
f: phase1 7 forward-substitution: ran
f: phase1 8 update: ran
f: phase1 9 return-type: ran
f: phase1 10 update: ran
f: phase1 11 widening: off (flag 30)
f: phase1 12 peephole: ran
f: phase1 13 update: ran
f: phase1 14 rewrite-round: ran
f: phase1 15 update: ran
f: phase1 16 phase1x: off (level)
f: phase2 1 phase2-prepare: ran
f: phase2 2 update: ran
f: phase2 3 phase2x: off (level)
f: phase2 4 update: ran
f: phase3 1 remove-inline-leave: ran
f: vn0 1 value-numbering: ran
f: vn0 3 update: ran
f: phase3 3 update: ran
f: passes 1 update: ran
f: passes 2 noop-removal: ran
f: passes 2 boolean-expansion: ran
f: passes 3 update: ran
f: passes 4 clamp-recognition: off (flag 29)
f: passes 5 update: ran
f: passes 6 conditional-formation: ran
f: passes 7 increment-folding: off (level)
f: passes 8 volatile-temporaries: ran
f: passes 9 bitfield-rewriting: ran
f: passes 10 call-result-forwarding: ran
f: passes 10 call-forwarding: ran
f: passes 10 compound-assignment: ran
f: passes 11 gcse: off (flag 2)
f: passes 12 address-constant-hoisting: ran
f: passes 13 variable-shattering: off (flag 24)
f: passes 14 simplify: ran
f: passes 14 remove-unreachable: ran
f: passes 14 build-trees: ran
f: passes 15 linearize: ran
)";

// No line here says "off". Where a nested pipeline runs, its own lines stand in place of the
// calling step's line: after phase1 15 comes phase1x 1, with no phase1 16, and the phase3x lines
// stand between phase3 1 and 3, where the low trace has vn0. Value numbering nests once more: vn1
// appears twice, in place of phase1x 11 and between phase2x 9a and 9b, and vn3 replaces phase3x
// 12. A pass that runs can bring a further line under the same label: widening is followed by
// "phase1 11 data", which the low trace lacks because widening is off there. Between
// loop-optimizer-begin and loop-optimizer-end the refreshes are "update-keep"; the plain "update"
// returns only after the end, so the order of 9b to 9f matters.
inline const char* const highLevelTrace = R"(f: phase1 1 separate-exception-flow: ran
f: phase1 2 remove-inline-leave: ran
f: phase1 3 simplify: ran
f: phase1 3 remove-unreachable: ran
f: phase1 3 build-trees: ran
f: phase1 4 data: ran
f: phase1 5 string-folding: ran
f: phase1 6 switch-narrowing: ran
f: phase1 6 data: ran
f: phase1 7 forward-substitution: ran
f: phase1 8 update: ran
f: phase1 9 return-type: ran
f: phase1 10 update: ran
f: phase1 11 widening: ran
f: phase1 11 data: ran
f: phase1 12 peephole: ran
f: phase1 13 update: ran
f: phase1 14 rewrite-round: ran
f: phase1 15 update: ran
f: phase1x 1 update: ran
f: phase1x 2 parameter-pass: ran
f: phase1x 3 update: ran
f: phase1x 4 fp-rewrite: ran
f: phase1x 5 update: ran
f: phase1x 6 forward-substitution: ran
f: phase1x 7 update: ran
f: phase1x 8 copy-propagation: ran
f: phase1x 9 merge-tails: ran
f: phase1x 10 update: ran
f: vn1 1 value-numbering: ran
f: vn1 3 update: ran
f: phase1x 12 update: ran
f: phase1x 13 peephole: ran
f: phase1x 14 update: ran
f: phase1x 15 merge-tails: ran
f: phase1x 15 data: ran
f: phase1x 16 dead-code: ran
f: phase1x 16 update: ran
f: phase2 1 phase2-prepare: ran
f: phase2 2 update: ran
f: phase2x 1 update: ran
f: phase2x 2 peephole: ran
f: phase2x 3 update: ran
f: phase2x 4 rewrite-round: ran
f: phase2x 5 update: ran
f: phase2x 6 dead-code: ran
f: phase2x 6 update: ran
f: phase2x 7 update: ran
f: phase2x 8 scalar-promotion: ran
f: phase2x 8 update: ran
f: phase2x 9a update: ran
f: vn1 1 value-numbering: ran
f: vn1 3 update: ran
f: phase2x 9b loop-optimizer-begin: ran
f: phase2x 9c loop-optimizer: ran
f: phase2x 9d update-keep: ran
f: phase2x 9e dead-code: ran
f: phase2x 9e update-keep: ran
f: phase2x 9f loop-optimizer-end: ran
f: phase2x 9f update: ran
f: phase2x 10 scalar-promotion: ran
f: phase2x 11 update: ran
f: phase2 4 update: ran
f: phase3 1 remove-inline-leave: ran
f: phase3x 1 update: ran
f: phase3x 2 string-folding: ran
f: phase3x 3 data: ran
f: phase3x 4 copy-propagation: ran
f: phase3x 5 data: ran
f: phase3x 6 dead-code: ran
f: phase3x 6 update: ran
f: phase3x 7 data: ran
f: phase3x 8 forward-substitution: ran
f: phase3x 9 data: ran
f: phase3x 10 peephole: ran
f: phase3x 11 update: ran
f: vn3 1 value-numbering: ran
f: vn3 3 update: ran
f: phase3x 13 update: ran
f: phase3x 14 dead-code: ran
f: phase3x 14 update: ran
f: phase3x 15 update: ran
f: phase3 3 update: ran
f: passes 1 update: ran
f: passes 2 noop-removal: ran
f: passes 2 boolean-expansion: ran
f: passes 3 update: ran
f: passes 4 clamp-recognition: ran
f: passes 5 update: ran
f: passes 6 conditional-formation: ran
f: passes 7 increment-folding: ran
f: passes 8 volatile-temporaries: ran
f: passes 9 bitfield-rewriting: ran
f: passes 10 call-result-forwarding: ran
f: passes 10 call-forwarding: ran
f: passes 10 compound-assignment: ran
f: passes 11 gcse: ran
f: passes 12 address-constant-hoisting: ran
f: passes 13 variable-shattering: ran
f: passes 14 simplify: ran
f: passes 14 remove-unreachable: ran
f: passes 14 build-trees: ran
f: passes 15 linearize: ran
)";
