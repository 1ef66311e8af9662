// The cut heuristics over a word variant: what the boundaries between its
// pieces cost when the line divider cut them.
#pragma once

class CContextVariant;

// The sum of the cut penalties of the variant's piece boundaries, up to the
// boundary before the piece that starts at record `limit` (0 for a limit
// below 1). A boundary counts when both pieces were cut from the line (their
// cut mark); the left piece's end cut kind and the right piece's start cut
// kind select the rules. A piece without a successor before the limit is the
// internal error CUTHEUR line 301.
int CalculateCuttingPenalty(const CContextVariant& variant, int limit);
