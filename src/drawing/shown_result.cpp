/*
 * Holds copies, not references, of the shown scenario, step, zones and passes, so later changes to
 * the model do not reach them and restore can be called more than once.
 */
#include "drawing/shown_result.h"

namespace zob {

ShownResult::ShownResult(const Model& model, const Calculation& calc)
    : brand_Gindex_(model.brand_Gindex), viewtijdstap_(model.viewtijdstap), B0buren_(calc.B0buren),
      B20buren_(calc.B20buren), B60buren_(calc.B60buren), nrB0buren_(calc.nrB0buren),
      nrB20buren_(calc.nrB20buren), nrB60buren_(calc.nrB60buren), B0str_(calc.B0str), B20str_(calc.B20str),
      B60str_(calc.B60str) {
    // Every record is copied, deleted ones and slot 0 included, so that a position here equals the
    // index in verbindingen.
    connections_.reserve(model.verbindingen.size());
    for (const TVerbinding& v : model.verbindingen)
        connections_.push_back({v.passheen, v.passterug, v.gevuld});
}

void ShownResult::restore(Model& model, Calculation& calc) const {
    model.brand_Gindex = brand_Gindex_;
    model.viewtijdstap = viewtijdstap_;
    // The list may have changed length since the copy. With 10 saved and 12 present, the last two
    // keep their current values. Nothing is redrawn here; that is left to the caller.
    for (std::size_t i = 0; i < model.verbindingen.size() && i < connections_.size(); ++i) {
        TVerbinding& v = model.verbindingen[i];
        v.passheen = connections_[i].heen;
        v.passterug = connections_[i].terug;
        v.gevuld = connections_[i].gevuld;
    }
    calc.B0buren = B0buren_;
    calc.B20buren = B20buren_;
    calc.B60buren = B60buren_;
    calc.nrB0buren = nrB0buren_;
    calc.nrB20buren = nrB20buren_;
    calc.nrB60buren = nrB60buren_;
    calc.B0str = B0str_;
    calc.B20str = B20str_;
    calc.B60str = B60str_;
}

} // namespace zob
