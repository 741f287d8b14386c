#pragma once

#include "calculation/calc_state.h"
#include "model/model.h"

#include <string>

namespace zob {

// The structure dump of the debug panel: the stairwells, fire-zone sets, suction connections, suction
// areas, areas next to an assembly function and suction zones of the last analysis, as one text with
// the line ends the dump has always had (CR LF, and a lone CR in a few places).
std::string structure_dump(const Model& model, const Calculation& calc);

// Closes the gaps of deleted connections and areas and renames what is left by position: "v1", "v2"…
// for connections, "G<k>" for areas and "T<k>" for stairwell parts. Records keep their drawing
// entities; a connection's area references are not rewritten (the next topology pass does that).
// Positions behind the new counts keep their old contents.
void rename_records(Model& model);

} // namespace zob
