/*
 * Defines the destructor and makes asking for text an internal error.
 */
#include "Scriptor/Scriptor/TerminateSignal.h"

CTerminateSignal::~CTerminateSignal() = default;

Corv::CUnicodeString CTerminateSignal::GetErrorText() const { CORV_INTERNAL_ERROR("Scriptor/PAGEREC", 33); }
