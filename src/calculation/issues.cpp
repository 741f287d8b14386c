/*
 * Forwards an issue to append_fout with the run's time and m.brand_Gindex added.
 */
#include "calculation/issues.h"

#include "model/issue_list.h"

namespace zob {

void add_issue(Model& m, const Calculation& c, int o1, int o2, int o3, const std::string& text) {
    append_fout(m, o1, o2, o3, text, c.tijd, m.brand_Gindex);
}

} // namespace zob
