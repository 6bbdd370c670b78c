// A trip count widened, one integer size at a time up to 32 bits, for as long as the target
// says that counting in the wider type pays.
#pragma once

class GoExprCvm;
class GoMakerBase;
class GoTargetControlAdvanced;

// Takes the count and answers it, wrapped in a conversion for each size it grew.
GoExprCvm* GoWidenCount(GoExprCvm* count, GoMakerBase& maker, GoTargetControlAdvanced& target);
