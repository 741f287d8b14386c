#pragma once

#include "support/model_builder.h"

#include <cstdint>
#include <string>

// Generated office-like buildings for invariant tests and benchmarks: floors 3 m apart, each a row
// of areas joined by doors of various widths and fire ratings, two stairwells at the ends of the rows,
// and on the ground floor an exit from a middle area and from the foot of each stairwell.

namespace zob::test {

struct Gebouw {
    int verdiepingen = 2;
    int gebiedenPerVerdieping = 4;
    std::uint32_t zaad = 1;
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
            if (vorige > 0)
                b.connect(vorige, g, deuren[volgende(5)], breedtes[volgende(5)], brand[volgende(6)]);
            else
                eerste = g;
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
            b.connect(vorigeLinks, links, kTrap, 1.2, "B60");
            b.connect(vorigeRechts, rechts, kTrap, 1.2, "B60");
        }
        vorigeLinks = links;
        vorigeRechts = rechts;
    }
    return b.model();
}

} // namespace zob::test
