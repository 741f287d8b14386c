#pragma once

#include "model.h"
#include "records.h"

#include <utility>
#include <vector>

namespace zob {

// The exchange sort every ordered list of the program uses: for i from first to last - 1 and k from
// last down to i + 1, items i and k swap when item k comes before item i. It is not stable, and callers
// rely on the order in which it leaves equal items, so it must not be replaced by another sort.
template <class List, class Before> void exchange_sort(List& items, int first, int last, Before before) {
    for (int i = first; i < last; ++i)
        for (int k = last; k > i; --k)
            if (before(items[k], items[i]))
                std::swap(items[k], items[i]);
}

// Candidates by distance, all positions from 0.
void sorteer(std::vector<tvondst>& list);
// Names from position 1 in UTF-16 code order, case-sensitive.
void sorteer(std::vector<Tnaam>& list);
// Area positions from position 1 by the areas' nivo.
void sorteer_trappenhuis(const Model& model, std::vector<int>& positions);

// Whether text a comes before text b when both are compared as UTF-16 code units.
bool utf16_less(std::string_view a, std::string_view b);

} // namespace zob
