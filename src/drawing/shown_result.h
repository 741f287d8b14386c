#pragma once

#include "calculation/calc_state.h"
#include "model/model.h"

#include <string>
#include <vector>

namespace zob {

// The result the drawing shows, as the records hold it: the scenario and step, the fire zones that
// colour the areas and count the threatened persons, and the connections' passes at the step, which
// every redraw writes on the labels and arrows. A report draws its figures through the same records and
// leaves them at its last figure; put back, the next redraw shows again what the slider shows.
class ShownResult {
public:
    explicit ShownResult(const Model& model, const Calculation& calc);
    void restore(Model& model, Calculation& calc) const;

private:
    struct Passes {
        int heen = 0;
        int terug = 0;
        bool gevuld = false;
    };
    int brand_Gindex_;
    int viewtijdstap_;
    std::vector<Passes> connections_;
    std::vector<Tbrandbuur> B0buren_, B20buren_, B60buren_;
    int nrB0buren_, nrB20buren_, nrB60buren_;
    std::string B0str_, B20str_, B60str_;
};

} // namespace zob
