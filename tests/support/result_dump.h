#pragma once

#include "model/model.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// A text form of everything a calculation stores in a model: per computed scenario the persons of
// every live area and the passers of every live connection in every one of the result slots, with
// lastcalc, and the issues list. Read only through the result store's public access (has and
// operator[]), so that it stays the same whatever the store's inner layout; scenarios, records and
// slots in index order.

namespace zob::test {

// FNV-1a over the bytes of a text: a fingerprint that is the same on every machine and build.
inline std::uint64_t fingerprint(const std::string& text) {
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char ch : text) {
        h ^= ch;
        h *= 1099511628211ull;
    }
    return h;
}

inline std::string hex(std::uint64_t value) {
    char buffer[17];
    std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(value));
    return buffer;
}

// The scenarios for which some live record holds results, in index order.
inline std::vector<int> computed_scenarios(const Model& m) {
    std::vector<int> uit;
    for (int s = 0; s <= m.nrgebieden; ++s) {
        bool computed = false;
        for (int i = 0; i <= m.nrgebieden && !computed; ++i) {
            const Tgebied& g = m.gebieden[static_cast<std::size_t>(i)];
            computed = !g.deleted && g.resultaten.has(s);
        }
        for (int j = 1; j <= m.nrverbindingen && !computed; ++j) {
            const TVerbinding& v = m.verbindingen[static_cast<std::size_t>(j)];
            computed = !v.deleted && v.resultaten.has(s);
        }
        if (computed)
            uit.push_back(s);
    }
    return uit;
}

// Every stored value of scenario s: one line per live area ("G index lastcalc : slot values") and per
// live connection ("V index lastcalc : heen values / terug values").
inline std::string scenario_dump(const Model& m, int s) {
    std::string uit;
    auto slots = [&uit](const auto& waarden) {
        for (int w : waarden) {
            uit += ' ';
            uit += std::to_string(w);
        }
    };
    for (int i = 0; i <= m.nrgebieden; ++i) {
        const Tgebied& g = m.gebieden[static_cast<std::size_t>(i)];
        if (g.deleted)
            continue;
        const Gresult& r = g.resultaten[s];
        uit += "G " + std::to_string(i) + " " + (g.resultaten.has(s) ? "" : "- ") + std::to_string(r.lastcalc) +
               " :";
        slots(r.personen);
        uit += '\n';
    }
    for (int j = 1; j <= m.nrverbindingen; ++j) {
        const TVerbinding& v = m.verbindingen[static_cast<std::size_t>(j)];
        if (v.deleted)
            continue;
        const Vresult& r = v.resultaten[s];
        uit += "V " + std::to_string(j) + " " + (v.resultaten.has(s) ? "" : "- ") + std::to_string(r.lastcalc) +
               " :";
        slots(r.passheen);
        uit += " /";
        slots(r.passterug);
        uit += '\n';
    }
    return uit;
}

// One line per computed scenario: its index, the lastcalc and the persons outside at that slot, and
// the fingerprint of its complete dump.
inline std::vector<std::string> scenario_summaries(const Model& m) {
    std::vector<std::string> uit;
    for (int s : computed_scenarios(m)) {
        const Gresult& buiten = m.gebieden[0].resultaten[s];
        const int laatste = buiten.lastcalc;
        const int naBuiten =
            laatste >= 0 && laatste < kResultSteps ? buiten.personen[static_cast<std::size_t>(laatste)] : -1;
        uit.push_back("scenario " + std::to_string(s) + " lastcalc " + std::to_string(laatste) + " buiten " +
                      std::to_string(naBuiten) + " " + hex(fingerprint(scenario_dump(m, s))));
    }
    return uit;
}

// One line per entry of the issues list.
inline std::vector<std::string> issue_lines(const Model& m) {
    std::vector<std::string> uit;
    for (int k = 1; k <= m.nrfouten; ++k) {
        const Tfout& f = m.foutlijst[static_cast<std::size_t>(k)];
        uit.push_back("issue " + std::to_string(f.brandindex) + " " + std::to_string(f.tijd) + " " +
                      std::to_string(f.o1) + " " + std::to_string(f.o2) + " " + std::to_string(f.o3) + " " +
                      f.foutstr);
    }
    return uit;
}

} // namespace zob::test
