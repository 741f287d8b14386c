#pragma once

#include <cstddef>
#include <vector>

namespace zob {

// Starts loading the cache lines that hold the given fields. The records of a model lie hundreds of
// bytes apart, so a walk over thousands of them waits on memory at nearly every record unless it asks
// for those a few ahead while it works on this one. Reads and changes nothing.
template <class... Fields> void prefetch_fields(const Fields&... fields) {
    (__builtin_prefetch(&fields), ...);
}

// The position of the record a walk over records 1 to count asks for while it works on record i, so far
// ahead that its lines have come by the time the walk reaches it; 0 past the last one.
template <int Ahead, class Record> int record_ahead(const std::vector<Record>& records, int count, int i) {
    const int next = i + Ahead;
    return next <= count && static_cast<std::size_t>(next) < records.size() ? next : 0;
}

} // namespace zob
