/*
 * Empties the model in place for a new drawing by setting the counts to zero and keeping the lists
 * allocated.
 */
#include "new_model.h"

#include "model.h"

namespace zob {

void clear_for_new_model(Model& m) {
    m.brand_Gindex = 0;
    m.tosave = false;
    m.savebestand.clear();
    m.savepath.clear();
    m.printbestand.clear();
    m.glob_hEnt = 0;
    m.glob_id = 0;
    // Runs before glob_nrtekst is reset below, since that count bounds the loop.
    for (int i = 0; i <= m.glob_nrtekst && i < static_cast<int>(m.tekst_ids.size()); ++i)
        m.tekst_ids[i] = Tid{};
    m.nrtekst = 0;

    // Covers the whole allocated list, beyond nrgebieden too, but leaves position 0, the outside,
    // alone.
    for (std::size_t i = 1; i < m.gebieden.size(); ++i)
        m.gebieden[i].deleted = false;
    for (std::size_t i = 1; i < m.verbindingen.size(); ++i)
        m.verbindingen[i].deleted = false;
    for (std::size_t i = 1; i < m.teksten.size(); ++i)
        m.teksten[i].id = 0;

    m.nrteksten = 0;
    m.glob_nrtekst = 0;
    m.nrbol = 0;
    m.glob_nrbol = 0;
    m.nrgebieden = 0;
    m.nrverbindingen = 0;
    m.nrfiguren = 0;

    m.nrfouten = 0;
    m.resultaten.clear();
    m.need_update_view = false;
    m.viewtijdstap = 0;
}

} // namespace zob
