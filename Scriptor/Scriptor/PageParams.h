// How the page driver reaches the session: its pooled parameters, the
// selection of the current parameters and the session identifier.
#pragma once

#include "inc/RecognizerBlock.h"
#include "inc/RecognizerParams.h"

#include "corvel/Types.h"

class CRecognizerParamsPool;
class CContext;

// The pool's parameters copy of a params id (not counted). An id the pool
// does not hold is the pool's bad-argument error.
IRecognizerParams* PageParams(const CRecognizerParamsPool* pool, Corv::i32 paramsId);
// True when the two params ids share one field context.
bool PageParamsShareContext(const CRecognizerParamsPool* pool, Corv::i32 firstId, Corv::i32 secondId);
// The field context of a params id.
const CContext& PageContext(const CRecognizerParamsPool* pool, Corv::i32 paramsId);
// The first word of the parameters' flags array (0 when there is none).
Corv::u32 PageParamsFlags(const IRecognizerParams* params);

// The session's selection of the current parameters and its identifier.
void PageSelectParams(Corv::i32 paramsId);
// The parameters selected last (the pool's error when none is).
IRecognizerParams* PageCurrentParams();
CRecognizerGuid PageSessionId();
// Lets the text recognisers read the selected parameters and the session's
// context switches (false: their defaults again).
void InstallPageTextSession(bool install);
