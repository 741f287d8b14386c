/*
 * Writes the result of an analysis as one diagnostic text, and renumbers the model's records once
 * deletions have left gaps. Both work on lists that count from 1, with a separate count rather
 * than the vector's size telling how many entries are valid. The dump only reads. The renaming
 * changes the model in place and leaves stale results, connection references and undo steps to its
 * caller.
 */
#include "debug_tools.h"

namespace zob {

namespace {

constexpr const char* kCrLf = "\r\n";

std::string area_name(const Model& m, int g) {
    return m.gebieden.at(static_cast<std::size_t>(g)).naam;
}

std::string connection_name(const Model& m, int v) {
    return m.verbindingen.at(static_cast<std::size_t>(v)).naam;
}

// Bounds-checked: a position outside the list throws std::out_of_range, and so does a negative
// one, which turns into a huge unsigned value.
template <class T> const T& at(const std::vector<T>& list, int i) {
    return list.at(static_cast<std::size_t>(i));
}

// The separator follows the last entry too, and an empty set still gives its line end.
void append_set(std::string& t, const std::vector<Tbrandbuur>& set, int count, const char* after) {
    for (int i = 1; i <= count; ++i)
        t += std::to_string(at(set, i).g_index) + after;
    t += kCrLf;
}

// Moves the kept records down in place: i scans, k counts the survivors. As k never passes i, no
// record is overwritten before it has been read. With 2 deleted out of 1 to 4, record 3 moves to
// 2, 4 moves to 3 and the count becomes 3.
template <class Record> void compact(std::vector<Record>& list, int& count, auto&& name) {
    int k = 0;
    for (int i = 1; i <= count; ++i) {
        if (list[static_cast<std::size_t>(i)].deleted)
            continue;
        ++k;
        if (k != i)
            list[static_cast<std::size_t>(k)] = list[static_cast<std::size_t>(i)];
        // The name is made after the move, from the record in its new place, because the naming of
        // areas looks at the record's kind.
        Record& kept = list[static_cast<std::size_t>(k)];
        kept.naam = name(kept, k);
    }
    count = k;
}

} // namespace

std::string structure_dump(const Model& m, const Calculation& c) {
    std::string t;
    for (int i = 1; i <= c.nrtrappenhuizen; ++i) {
        const Ttrappenhuis& trap = at(c.trappenhuizen, i);
        for (int j = 1; j <= trap.nrGDelen; ++j)
            t += area_name(m, at(trap.Gdelen, j)) + " ";
        t += "\rstandtijd:" + std::to_string(trap.standtijd) + kCrLf;
    }
    for (int i = 1; i <= c.nrtrappenhuizen; ++i) {
        const Ttrappenhuis& trap = at(c.trappenhuizen, i);
        for (int j = 1; j <= trap.nrTDelen; ++j)
            t += area_name(m, at(trap.Tdelen, j)) + " ";
        t += " Standtijd:" + std::to_string(trap.standtijd) + kCrLf;
    }
    append_set(t, c.B0buren, c.nrB0buren, " ");
    append_set(t, c.B20buren, c.nrB20buren, " ");
    append_set(t, c.B60buren, c.nrB60buren, " \r");

    t += std::string("zuigverbindingen:") + kCrLf;
    for (int i = 1; i <= c.nrzuigverbindingen; ++i)
        t += connection_name(m, at(c.zuigverbindingen, i).V_index) + " ";
    t += kCrLf;

    t += std::string("zuiggebieden:") + kCrLf;
    for (int i = 1; i <= c.nrzuiggebieden; ++i) {
        const Tzuiggebied& z = at(c.zuiggebieden, i);
        const Tgebied& g = at(m.gebieden, z.G_index);
        t += g.naam + " rank: " + std::to_string(z.Zrank) + " nrzv: " + std::to_string(g.nrzuigverbindingen);
        for (int j = 1; j <= g.nrzuigverbindingen; ++j)
            t += " " + connection_name(m, at(g.zuigverbindingen, j));
        t += kCrLf;
    }

    // The model's own list can still hold deleted records, so they are passed over here.
    for (int i = 1; i <= m.nrgebieden; ++i) {
        const Tgebied& g = at(m.gebieden, i);
        if (!g.deleted && g.bijeenkomstbuur == "JA")
            t += g.naam;
    }
    t += kCrLf;

    t += "zonezuigers";
    for (int i = 1; i <= c.nrzuigzones; ++i) {
        const Tzuigzone& zone = at(c.zuigzones, i);
        // The line break comes before each zone, so the heading ends its line here, or at the
        // break after the loop when there are no zones.
        t += kCrLf + std::to_string(i) + ": ";
        for (int j = 1; j <= zone.nrzuigV; ++j)
            t += " " + connection_name(m, at(zone.zuigv_indexen, j));
    }
    t += kCrLf;

    t += "zuigzones";
    for (int i = 1; i <= c.nrzuigzones; ++i) {
        const Tzuigzone& zone = at(c.zuigzones, i);
        t += kCrLf + std::to_string(i) + ": ";
        for (int j = 1; j <= zone.nrGebieden; ++j)
            t += " " + area_name(m, at(zone.gebiedindexen, j));
    }
    return t;
}

void rename_records(Model& model) {
    model.need_update_view = true;
    compact(model.verbindingen, model.nrverbindingen,
            [](const TVerbinding&, int k) { return "v" + std::to_string(k); });
    // Both kinds share one running number: a stairwell part in position 3 becomes "T3" and an
    // ordinary area after it "G4".
    compact(model.gebieden, model.nrgebieden, [](const Tgebied& g, int k) {
        return (g.soort == "trappenhuis" ? "T" : "G") + std::to_string(k);
    });
}

} // namespace zob
