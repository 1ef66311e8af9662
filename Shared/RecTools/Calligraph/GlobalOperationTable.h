// The global operation table: the 431 operations that belong to no type
// (adapters, default values, conversions, constructors, fuzzy thresholds and
// intervals, functions, printing, relations, constants and operators), ids
// 1536..1966, and the 33 hidden default providers of the methods' defaulted
// parameters. The rows are generated data (GlobalOperations.inc); the
// descriptors, their argument arrays and parameter records are built from
// them at registration, and the implementations come from the id-indexed
// handler table (GlobalOperationHandlers.h).
#pragma once

#include "Shared/RecTools/Calligraph/GlobalOperationHandlers.h"
#include "corvel/Types.h"

#include <span>

inline constexpr int MAX_GLOBAL_OPERATION_ARGUMENTS = 6;

// One argument of a row: its type id and its parameter name, or null when the
// argument has no parameter record.
struct CGlobalArgumentRow {
  int Type = -1;
  const char16_t* ParameterName = nullptr;
};

// One row of the table.
struct CGlobalOperationRow {
  Corv::i32 Id;
  // The keyword; null for an operator.
  const char16_t* Keyword;
  // The negative operator code of an operator; 0 for a keyword.
  Corv::i32 OperatorCode;
  Corv::u16 Flags;
  int Result;
  // The instruction number the operation must receive; read by the tests
  // only (numbering computes it).
  Corv::i32 Instruction;
  // Null for the "Печать" operations.
  const char* CodeTemplate;
  int ArgumentCount;
  CGlobalArgumentRow Arguments[MAX_GLOBAL_OPERATION_ARGUMENTS];
};

// The 431 rows in id order.
std::span<const CGlobalOperationRow> GlobalOperationRows();

// The hidden default providers: global descriptors with an empty name, flags
// 1, no arguments, no template and result TDistance, each registered just
// below the method whose defaulted parameter it serves. Each writes 0.
inline constexpr int HIDDEN_DEFAULT_PROVIDERS_COUNT = 33;
inline constexpr Corv::i32 HIDDEN_DEFAULT_PROVIDER_IDS[HIDDEN_DEFAULT_PROVIDERS_COUNT] = {
    569, 571, 573, 575, 599, 601, 664, 666, 668, 670, 693,  695,  811,  813,  832,  834,  836,
    838, 886, 888, 890, 892, 915, 917, 966, 968, 970, 972, 996, 998, 1161, 1164, 1166,
};

// Registers the providers and the global operations into the global registry
// in id order (after the generic operations, which set the registries up).
void RegisterGlobalOperations();
