/*
 * Computes a quality's logarithm from its raw fixed-point value.
 */
#include "Shared/Interpreter/FuzzyValues.h"

#include "Toolvane/FixedLog.h"

CFixedNumber CQuality::Log2() const { return FixedLog2(ToFixedNumber().Raw()); }
