#pragma once

#include "drawing/edit_state.h"
#include "model/model.h"

#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <variant>

// The side panel's four property pages as data. One table per page lists its controls with the record
// field each shows, how the field is shown, how typed text is read and checked, the tolerance of the
// merge and how the text is written back and searched for. Merging selected records into a page,
// writing a page back into records and selecting by criteria all walk these tables.

namespace zob {

enum class SidePage { gebied, trappenhuis, verbinding, label };

// How a field is shown on its page.
enum class Shown {
    Text,
    Decimal,   // with the field's pattern and the display separator
    Integer,
    Degrees,   // a radian angle shown in degrees with the field's pattern
    Alignment, // a label alignment 3, 4, 5 shown as "links", "midden", "rechts"
};

// How a page's text goes back into the record; fields showing "-" are never written.
enum class WriteRule {
    None,
    Text,
    UpperText,
    Decimal,           // read with "," or "." and rounded to the field's decimals
    Integer,
    IntegerWhenFilled, // an empty text leaves the field alone
    Radians,           // degrees read as Decimal, stored in radians
    Vultijd,           // a listed smoke-filling time, anything else 60
    Hellend,           // "JA" or "NEE" in upper case, anything else "NEE"
    Alignment,         // the label alignment and lining up, see grid2label
};

// How a filled field selects records.
enum class Criterion {
    None,
    NameContains,   // the upper-cased field contains the upper-cased text
    TextContains,   // case-sensitive
    TextEquals,
    NumberWithin,   // within the criterion tolerance
    IntegerEquals,
    DegreesWithin,  // a radian field against degrees, within the criterion tolerance
    Filled,         // counts as filled, matches every record
};

template <class R> using RecordField = std::variant<std::monostate, std::string R::*, double R::*, int R::*>;

template <class R> struct PageField {
    const char* control;
    // The caption that names the field in messages.
    const char* caption;
    RecordField<R> field;
    Shown shown;
    // Display pattern of Decimal and Degrees.
    const char* pattern;
    // Decimals kept by the Decimal and Radians write rules.
    int decimals;
    // Merge: numbers closer than this count as equal; 0 compares the shown texts.
    double tolerance;
    WriteRule write;
    // Persons, capacities, widths, surfaces, steps and text heights cannot be negative; levels can.
    bool notNegative;
    Criterion criterion;
    double criterionTolerance;
    // Shows a value the record does not hold itself (the names of a connection's areas, the figure area).
    std::string (*shownBy)(const Model&, const R&) = nullptr;
    // Shows "-" at once for such a record (an exit has no way back).
    bool (*dashFor)(const R&) = nullptr;
    // Runs after the field was written.
    void (*afterWrite)(Model&, R&) = nullptr;
};

std::span<const PageField<Tgebied>> area_fields();
std::span<const PageField<Tgebied>> stair_fields();
std::span<const PageField<TVerbinding>> connection_fields();
std::span<const PageField<Ttekst>> label_fields();

// Calls f with the field table of the page.
template <class F> auto with_fields(SidePage page, F&& f) {
    switch (page) {
    case SidePage::gebied:
        return f(area_fields());
    case SidePage::trappenhuis:
        return f(stair_fields());
    case SidePage::verbinding:
        return f(connection_fields());
    case SidePage::label:
        break;
    }
    return f(label_fields());
}

// The controls of one page with their texts, the texts the page was filled with, and which fields a
// first record was merged into.
struct PageTexts {
    std::map<std::string, std::string> texts;
    // A control that still shows what it was filled with was not changed by the user: writing the page
    // back leaves that field of every record as it is, also where the page shows the value rounded.
    std::map<std::string, std::string> filled;
    std::set<std::string> merged;

    const std::string& text(const std::string& control) const;
    // What the user typed or chose.
    void set(const std::string& control, std::string value) { texts[control] = std::move(value); }
    // What the page is filled with.
    void fill(const std::string& control, const std::string& value) {
        texts[control] = value;
        filled[control] = value;
    }
    // Whether the control's text differs from what it was filled with; a control never filled counts as
    // changed.
    bool changed(const std::string& control) const;
};

// The four property pages; alignLabels is the check box "Alle teksten op elkaar uitlijnen".
struct SidePanelTexts {
    PageTexts gebied;
    PageTexts trappenhuis;
    PageTexts verbinding;
    PageTexts label;
    bool alignLabels = false;

    PageTexts& page(SidePage p);
    const PageTexts& page(SidePage p) const;
};

// The items of the label alignment box, index = alignment - 3.
inline constexpr const char* kAlignItems[] = {"links", "midden", "rechts", "-", ""};

// Empties one page (clear_gebied_grid, ...): every control filled with an empty text, nothing merged.
void clear_grid(SidePage page, PageTexts& texts);

// Merge record i into its page: the first record fills a field, a later one that shows differently
// turns it into "-", which stays.
void gebied2grid(const Model& model, int i, PageTexts& page);
void trappenhuis2grid(const Model& model, int i, PageTexts& page);
void verbinding2grid(const Model& model, int i, PageTexts& page);
void label2grid(const Model& model, int i, PageTexts& page);

// The first changed field of the page whose text cannot be written (not a number, or negative where
// that makes no sense), as a message naming the field; nothing when the whole page can be written.
std::optional<std::string> check_page(SidePage page, const PageTexts& texts);

// Write the page into record i; fields showing "-" and fields the user did not change keep the
// record's own value. The page must have passed check_page.
void grid2gebied(Model& model, int i, const PageTexts& page);
void grid2trappenhuis(Model& model, int i, const PageTexts& page);
void grid2verbinding(Model& model, int i, const PageTexts& page);
// first: the first label of the apply, or every label when they are not lined up.
void grid2label(Model& model, EditState& edit, int i, bool first, const PageTexts& page);

// Whether any field that takes part in a search is filled.
bool criteria_filled(SidePage page, const PageTexts& texts);
// Whether the record matches every filled criterion of the page. The page must have passed
// check_criteria.
bool gebied_matches(const Tgebied& g, SidePage page, const PageTexts& texts);
bool verbinding_matches(const TVerbinding& v, const PageTexts& texts);
bool label_matches(const Ttekst& t, const PageTexts& texts);
// The first filled criterion field whose text is no number, as a message naming it.
std::optional<std::string> check_criteria(SidePage page, const PageTexts& texts);

} // namespace zob
