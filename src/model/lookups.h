#pragma once

#include "model.h"

#include <unordered_map>

namespace zob {

// Position 1..nrgebieden of the first live area whose entity id is id; -1 when none.
int get_gebied_index(const Model& model, int id);
// get_gebied_index without a search: the answers of get_gebied_index at the time it was built. It stays
// right while no area changes its entity id or deleted flag, and it notices when areas are added or the
// list moves (it is then built again), not when a record changes in place: it serves a stretch of work
// whose area changes are known, such as the events of one redraw, and is dropped after it.
class AreaIndex {
public:
    // The position get_gebied_index(model, id) gives, building the index first when it was not built for
    // this model's areas.
    int find(const Model& model, int id);
    // Forgets what was built, so that the next find builds again.
    void clear();

private:
    std::unordered_map<int, int> first_;
    const Tgebied* areas_ = nullptr;
    int count_ = -1;
};

// Position 1..nrverbindingen of the first connection whose entity id is id, deleted ones included;
// -1 when none.
int get_verbinding_index(const Model& model, int id);
// Position 1..nrteksten of the first label whose entity id is id, deleted ones included; -1 when none.
int get_LABEL_index(const Model& model, int id);
// The entity id of the live area or connection that owns text entity t, 0 when none. The owner is
// reported in glob_select_id and glob_select_id_string ("gebied" or "verbinding"); a connection's
// second text leaves glob_select_id alone and glob_select_id_string empty.
int get_text_connected_item(Model& model, int t);
// The areas at the two ends of a connection line, 0 meaning outside: of the areas holding an end, the
// one that fits it most tightly.
void jpick_gebied2(const Model& model, double X0, double Y0, double X1, double Y1, int& g1, int& g2);
// The number of live labels.
int count_actieve_teksten(const Model& model);
// The number of live floor-plan images.
int tel_figuren(const Model& model);

} // namespace zob
