// Comparisons of two target values of different integer types, made in a type that holds
// both: the loop analyses compare counter ranges with the ranges of the forms over them.
#pragma once

class PaType;
class SsValue;

// a > b and a < b, a of type ta and b of type tb. False when either type is not integral.
bool GoGreaterInCommonType(const SsValue& a, const SsValue& b, PaType* ta, PaType* tb);
bool GoLessInCommonType(const SsValue& a, const SsValue& b, PaType* ta, PaType* tb);
