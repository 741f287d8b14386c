#include "passage_types.h"

#include <array>
#include <string>
#include <string_view>
#include <unordered_map>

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

// The position in verbindingstypes of the first keyword in the text; 0 when there is none.
int keyword_type(std::string_view type) {
    for (const Keyword& k : kKeywords)
        if (type.find(k.word) != std::string_view::npos)
            return k.type;
    return 0;
}

// A file holds a few distinct passage texts many times over: each is searched once.
using KnownTypes = std::unordered_map<std::string, int>;

void normalise(const Model& model, UserInterface& ui, KnownTypes& known, int position, std::string& type) {
    auto at = known.find(type);
    if (at == known.end())
        at = known.emplace(type, keyword_type(type)).first;
    if (at->second != 0) {
        type = model.verbindingstypes.at(at->second);
        return;
    }
    ui.message("geen correct deurtype gevonden bij verbinding " + std::to_string(position) + " " +
               model.verbindingen[position].naam);
}

} // namespace

void update_verbindingteksten(Model& model, UserInterface& ui) {
    KnownTypes known;
    for (int i = 1; i <= model.nrverbindingen; ++i) {
        TVerbinding& v = model.verbindingen.at(i);
        normalise(model, ui, known, i, v.typeheen);
        normalise(model, ui, known, i, v.typeterug);
    }
}

} // namespace zob
