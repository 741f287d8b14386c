/*
 * Searches connections first and areas second, and adds one line and one issue for each hit, so
 * that both come in the same order.
 */
#include "drawing/name_search.h"

#include "model/issues.h"

#include <QString>

namespace zob {

namespace {

// upperText must already be in upper case; the caller converts it once for all names.
bool contains_ignoring_case(const std::string& naam, const QString& upperText) {
    return QString::fromStdString(naam).toUpper().contains(upperText);
}

} // namespace

std::vector<std::string> search_names(Model& model, const std::string& text) {
    std::vector<std::string> lines;
    // Comes before the test for an empty text, so that an empty search also clears the issues.
    model.nrfouten = 0;
    const QString upperText = QString::fromStdString(text).toUpper();
    if (upperText.isEmpty())
        return lines;
    for (int i = 1; i <= model.nrverbindingen; ++i) {
        const TVerbinding& v = model.verbindingen.at(i);
        if (v.deleted || !contains_ignoring_case(v.naam, upperText))
            continue;
        lines.push_back(v.naam + " verbinding");
        add_issue(model, i, 0, 0, "", 0, 0);
    }
    for (int i = 1; i <= model.nrgebieden; ++i) {
        const Tgebied& g = model.gebieden.at(i);
        if (g.deleted || !contains_ignoring_case(g.naam, upperText))
            continue;
        // Any soort other than "gebied" counts as a stairwell.
        lines.push_back(g.naam + (g.soort == "gebied" ? " gebied" : " trappenhuis"));
        add_issue(model, 0, i, 0, "", 0, 0);
    }
    return lines;
}

} // namespace zob
