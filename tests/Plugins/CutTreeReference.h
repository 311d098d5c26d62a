#pragma once
// The cutting-table program as the re-reading algorithm writes it: every region of a cut tree
// reads the sheet's whole cut list again through the host's interfaces. The reference that the
// plug-in's own walk is compared with.
#include <string>
#include <vector>

#include "tests/Plugins/PlotSolutionDouble.h"

struct TReferencePlot {
  std::string Program;                // the file's bytes in a single-byte code page
  std::vector<std::u16string> Boxes;  // the text of each error box, in order
  std::vector<bool> Plotted;          // for each sheet, whether it is marked plotted
};

// The program of a solution whose sheets all pass the material and device checks, with the
// caption texts of the English language file.
TReferencePlot ReferencePlot(TTestSolution& aSolution);
