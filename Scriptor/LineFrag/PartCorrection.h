// The grapheme part correction: a wide piece read as a letter and a narrower
// piece inside it read as a part of that letter (the "i" in "j", the "0" in
// "Q"). Without correction the graph would prefer the part; here the letter
// is lifted to the part's confidence and the part loses a little.
#pragma once

class CImageSplitter;

// Runs the correction over the outgoing arcs of the vertex.
void CorrectPartAlternatives(CImageSplitter& vertex);
