// The handler units of the global operations: each gives the entries of the
// id-indexed handler table for its operations. An operation that no unit
// enters keeps its "not built yet" handler.
#pragma once

#include "Shared/RecTools/Calligraph/GlobalOperationSignature.h"

#include <span>

using TGlobalBindings = std::span<const BuiltIns::CGlobalBinding>;

// The fold steps, default values and value conversions.
TGlobalBindings ConversionOperationHandlers();
// Constructors of geometric values, fuzzy thresholds and intervals.
TGlobalBindings ConstructorOperationHandlers();
// Absolute values, minima and maxima, frames, offsets, angles, distances,
// sine and cosine.
TGlobalBindings FunctionOperationHandlers();
// The arithmetic operators.
TGlobalBindings ArithmeticOperationHandlers();
// The crisp comparisons and equalities.
TGlobalBindings ComparisonOperationHandlers();
// Printing, constants and the logical operators.
TGlobalBindings PrintingOperationHandlers();
// Scaling of thresholds and intervals and the fuzzy comparisons.
TGlobalBindings FuzzyOperationHandlers();
