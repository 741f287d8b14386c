#include "passage_types.h"

#include <array>
#include <string>
#include <string_view>

namespace zob {

namespace {

struct Keyword {
    std::string_view word;
    int type; // position in verbindingstypes
};

// Searched in this order: "37/min" before "tegen", "opentrap" before "trap".
constexpr std::array<Keyword, 14> kKeywords = {{{"bestaand", 1},
                                                {"nieuw", 2},
                                                {"37/min", 3},
                                                {"tegen", 2},
                                                {"ruimte", 4},
                                                {"dubbel", 5},
                                                {"enkel", 6},
                                                {"opentrap", 13},
                                                {"trap", 7},
                                                {"hellingbaan", 8},
                                                {"vide", 9},
                                                {"45 p/", 10},
                                                {"90 p/", 11},
                                                {"andere", 12}}};

void normalise(const Model& model, UserInterface& ui, int position, std::string& type) {
    for (const Keyword& k : kKeywords) {
        if (type.find(k.word) != std::string::npos) {
            type = model.verbindingstypes.at(k.type);
            return;
        }
    }
    ui.message("geen correct deurtype gevonden bij verbinding " + std::to_string(position) + " " +
               model.verbindingen[position].naam);
}

} // namespace

void update_verbindingteksten(Model& model, UserInterface& ui) {
    for (int i = 1; i <= model.nrverbindingen; ++i) {
        TVerbinding& v = model.verbindingen.at(i);
        normalise(model, ui, i, v.typeheen);
        normalise(model, ui, i, v.typeterug);
    }
}

} // namespace zob
