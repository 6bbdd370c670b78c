/* Invocations whose arguments run over several lines, and a name whose
   parenthesis comes on a later line. */
#define F(a, b) <a|b>
F(one,
  two)
F
(three, four)
F(
 (five,
  six),
 seven
)
