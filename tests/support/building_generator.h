#pragma once

#include "support/model_builder.h"

#include <cstdint>
#include <string>

// Generated office-like buildings for invariant tests and benchmarks: floors 3 m apart, each a row
// of areas joined by doors of various widths and fire ratings, two stairwells at the ends of the rows,
// and on the ground floor an exit from a middle area and from the foot of each stairwell.
//
// A door of type "deur tegen vluchtri.(bestaand)" lets at most 60 persons through per run, so in a
// long row a stretch between two such doors keeps most of its persons: of the 5 x 38 building only
// about half ever leave. An evacuable building replaces these doors by double doors and gives the
// stairs 2.4 m, so that everybody is out well before the run's last step; the random choices stay the
// same, so both forms of a building differ only there.

namespace zob::test {

struct Gebouw {
    int verdiepingen = 2;
    int gebiedenPerVerdieping = 4;
    std::uint32_t zaad = 1;
    // No run-capped doors in the rows and wide stairs: the whole building can be evacuated.
    bool ontruimbaar = false;
};

inline Model genereer_gebouw(const Gebouw& opzet) {
    std::uint32_t toestand = opzet.zaad * 2654435761u + 12345u;
    auto volgende = [&](std::uint32_t n) {
        toestand = toestand * 1664525u + 1013904223u;
        return (toestand >> 8) % n;
    };
    const std::string deuren[] = {kEnkeleDeur, kDubbeleDeur, kGang, kTegenBestaand, kTegen37};
    const double breedtes[] = {0.8, 0.9, 1.2, 1.6, 2.4};
    const std::string brand[] = {"geen", "geen", "geen", "B30", "B60", "B20"};

    ModelBuilder b;
    int vorigeLinks = 0;
    int vorigeRechts = 0;
    for (int f = 0; f < opzet.verdiepingen; ++f) {
        double nivo = 3.0 * f;
        int eerste = 0;
        int vorige = 0;
        for (int a = 0; a < opzet.gebiedenPerVerdieping; ++a) {
            int g = b.area("V" + std::to_string(f) + "G" + std::to_string(a), nivo,
                           static_cast<int>(volgende(45)));
            b.g(g).oppervlakte = 8.0 + volgende(30);
            b.g(g).vultijd = 60 + 30 * static_cast<int>(volgende(3));
            b.place(g, 10.0 * a, 20.0 * f);
            if (vorige > 0) {
                // Drawn in this order, the one the buildings were first generated with.
                const std::string& brandwh = brand[volgende(6)];
                const double breedte = breedtes[volgende(5)];
                std::string deur = deuren[volgende(5)];
                if (opzet.ontruimbaar && deur == kTegenBestaand)
                    deur = kDubbeleDeur;
                b.connect(vorige, g, deur, breedte, brandwh);
            } else {
                eerste = g;
            }
            vorige = g;
        }
        int links = b.stair_part("TA" + std::to_string(f), nivo);
        int rechts = b.stair_part("TB" + std::to_string(f), nivo);
        b.place(links, -10.0, 20.0 * f);
        b.place(rechts, 10.0 * opzet.gebiedenPerVerdieping, 20.0 * f);
        b.connect(eerste, links, kDubbeleDeur, 1.2, "B30");
        b.connect(vorige, rechts, kDubbeleDeur, 1.2, "B30");
        if (f == 0) {
            b.exit(links, kDubbeleDeur, 1.6);
            b.exit(rechts, kDubbeleDeur, 1.6);
            b.exit(eerste + opzet.gebiedenPerVerdieping / 2, kEnkeleDeur, 1.0);
        } else {
            const double trap = opzet.ontruimbaar ? 2.4 : 1.2;
            b.connect(vorigeLinks, links, kTrap, trap, "B60");
            b.connect(vorigeRechts, rechts, kTrap, trap, "B60");
        }
        vorigeLinks = links;
        vorigeRechts = rechts;
    }
    return b.model();
}

} // namespace zob::test
