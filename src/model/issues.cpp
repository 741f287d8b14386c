/*
 * Adds issues to the model's list, whose count is kept apart from its size.
 */
#include "issues.h"

#include "model.h"

namespace zob {

void add_issue(Model& model, int o1, int o2, int o3, const std::string& text, int tijd, int brandindex) {
    ++model.nrfouten;
    // Entries start at index 1: on an empty list the first makes the size 26.
    if (static_cast<int>(model.foutlijst.size()) - 2 < model.nrfouten)
        model.foutlijst.resize(static_cast<std::size_t>(model.nrfouten) + 25);
    model.foutlijst[static_cast<std::size_t>(model.nrfouten)] = Tfout{o1, o2, o3, text, tijd, brandindex};
}

} // namespace zob
