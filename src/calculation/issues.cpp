#include "calculation/issues.h"

namespace zob {

void add_issue(Model& m, const Calculation& c, int o1, int o2, int o3, const std::string& text) {
    m.nrfouten = m.nrfouten + 1;
    if (static_cast<int>(m.foutlijst.size()) - 2 < m.nrfouten)
        m.foutlijst.resize(static_cast<std::size_t>(m.nrfouten) + 25);
    Tfout& f = m.foutlijst[static_cast<std::size_t>(m.nrfouten)];
    f.o1 = o1;
    f.o2 = o2;
    f.o3 = o3;
    f.foutstr = text;
    f.tijd = c.tijd;
    f.brandindex = m.brand_Gindex;
}

} // namespace zob
