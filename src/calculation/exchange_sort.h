#pragma once

#include <utility>
#include <vector>

namespace zob {

// The calculation's sorts: for each position i from first to last - 1, every later position k, taken
// from last down to i + 1, is exchanged with i when its item comes before the item at i. Not stable;
// the order of equal items is the one these exchanges leave, which the results depend on.
template <class T, class Before>
void exchange_sort(std::vector<T>& list, int first, int last, Before before) {
    if (first < 0 || last >= static_cast<int>(list.size()))
        return;
    for (int i = first; i < last; ++i)
        for (int k = last; k > i; --k)
            if (before(list[static_cast<std::size_t>(k)], list[static_cast<std::size_t>(i)]))
                std::swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(k)]);
}

} // namespace zob
