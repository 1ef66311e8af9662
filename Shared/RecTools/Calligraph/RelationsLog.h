// The relations log: a process-wide switch and the text the relations of a
// run append while it is on. Diff decisions clear it before they run and
// hand its text on when their caller asks for one.
#pragma once

#include "corvel/String.h"

void SetRelationsLogOn(bool on);
bool IsRelationsLogOn();
void ClearRelationsLog();
// Appends while the log is on.
void AppendRelationsLog(const Corv::CUnicodeString& text);
Corv::CUnicodeString GetRelationsLogText();
