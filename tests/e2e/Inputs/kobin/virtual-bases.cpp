// A class with two virtual bases: one with a member, which the class lays out as a field of
// its own, and an empty one, which has no field.
struct Counter { int count; };
struct Tag { };
struct Tally : virtual Counter, virtual Tag { int step; };

Tally tally;

int read() { return tally.step + tally.count; }
