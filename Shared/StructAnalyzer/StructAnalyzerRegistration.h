// Load-time registration of the analyzer: the "CElement" class record for
// polymorphic reading and the text of the analyzer's interpreter error.
#pragma once

void RegisterStructAnalyzer();
void UnregisterStructAnalyzer();
