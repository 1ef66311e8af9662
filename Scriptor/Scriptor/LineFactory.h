// The line factory: every extracted line, and every line rebuilt from an
// existing one, becomes a line object here.
#pragma once

#include "Scriptor/Scriptor/Line.h"

#include "corvel/Setup.h"

// "Scribal\Logs\Options" "CorrectSlant": the factory measures and removes the slant.
extern const Corv::CCacheSetup<bool> CorrectSlant;

// Builds and prepares the line object of a line image: cleans the image,
// measures and removes its slant (description and cells move with the
// image), then makes a comb line when the flags ask for one
// (LINE_COMB_REQUESTED) and it can be prepared, else a free line. The line's
// slant is the measured one plus baseSlant. The caller's image and
// description are not changed; the x-height and baseline row must be at
// least 1 (internal error).
Corv::CPtr<CLine> CreateLine(const CRLEImage& image, const CLineDescription& description, Corv::u32 flags,
                             Corv::i32 mirrored, const Corv::rational& baseSlant);
