/*
 * Connects the side panel's pages to the records through one table per page, in which each row
 * ties a control to a record member and to its rules for showing, writing and searching. Generic
 * functions walk these tables to show one or more records, check what was typed, write it back and
 * match records against search criteria. A "-" stands for values that differ between the records,
 * or for a field that does not apply, and is not written back. check_page must pass before the
 * grid2... functions run, and check_criteria before the ..._matches functions, because these
 * convert the texts again without catching errors.
 */
#include "drawing/page_tables.h"

#include "util/numbers.h"

#include <QString>

#include <cmath>
#include <numbers>

namespace zob {

namespace {

// Degrees per radian: angles are multiplied by it for showing and comparing, and divided by it
// when written.
constexpr double kDegrees = 180.0 / std::numbers::pi;

std::string figure_area(const Model&, const Tgebied& g) {
    return "f_opp: " + format_float(g.FigOpp, "0.0");
}

// An index outside the list shows an empty name instead of failing.
std::string van_name(const Model& m, const TVerbinding& v) {
    return v.van_index >= 0 && v.van_index < static_cast<int>(m.gebieden.size()) ? m.gebieden[v.van_index].naam
                                                                                : std::string();
}

std::string naar_name(const Model& m, const TVerbinding& v) {
    // Tested first, so an exit shows "buiten" whatever its naar_index holds.
    if (v.uitgang)
        return "buiten";
    return v.naar_index >= 0 && v.naar_index < static_cast<int>(m.gebieden.size())
               ? m.gebieden[v.naar_index].naam
               : std::string();
}

// Serves as the dashFor rule of the return-direction fields, which show "-" for an exit.
bool is_exit(const TVerbinding& v) {
    return v.uitgang;
}

// The persons typed are the persons present at the start of every run.
void persons_written(Model&, Tgebied& g) {
    g.personen_act = g.personen;
    g.quarantaine = 0;
}

// The next label drawn takes the height typed last.
void height_written(Model& m, Ttekst& t) {
    m.tekst_fontsize = t.h;
}

using G = Tgebied;
using V = TVerbinding;
using T = Ttekst;

// Rows are filled by position. After the pattern come the decimals for reading a typed number and
// the tolerance for merging records; the number after the criterion is the search tolerance. The
// optional functions at the end are shownBy, dashFor and afterWrite in that order, so nullptr
// holds the place of one that is skipped.
const PageField<G> kAreaFields[] = {
    {"lblFigopp", "f_opp", &G::FigOpp, Shown::Decimal, "0.0", 1, 0, WriteRule::None, false, Criterion::None, 0,
     figure_area},
    {"ed_Gnaam", "Naam", &G::naam, Shown::Text, "", 0, 0, WriteRule::Text, false, Criterion::NameContains, 0},
    {"ed_Gnivo", "Nivo [m]", &G::nivo, Shown::Decimal, "0.0##", 3, 1e-9, WriteRule::Decimal, false,
     Criterion::NumberWithin, 1e-5},
    {"ed_Goppervlakte", "Opvang opp [m2]", &G::oppervlakte, Shown::Decimal, "0.0", 1, 0, WriteRule::Decimal, true,
     Criterion::NumberWithin, 1e-5},
    {"ed_Gpersonen", "Personen", &G::personen, Shown::Integer, "", 0, 0, WriteRule::Integer, true,
     Criterion::IntegerEquals, 0, nullptr, nullptr, persons_written},
    {"combo_Gbijeenkomst", "Bijeenkomstfunctie", &G::bijeenkomstfunctie, Shown::Text, "", 0, 0,
     WriteRule::UpperText, false, Criterion::TextEquals, 0},
    {"combo_Uopvang", "Opvangcap. (pers/m2)", &G::Uopvangcapaciteit, Shown::Integer, "", 0, 0, WriteRule::Integer,
     true, Criterion::IntegerEquals, 0},
    {"combo_Gvluchtroute", "Beschermde vluchtroute", &G::beschermdVR, Shown::Text, "", 0, 0, WriteRule::UpperText,
     false, Criterion::TextEquals, 0},
    {"combo_gefaseerd", "Ontruimingszone", &G::ontruimingszone, Shown::Text, "", 0, 0, WriteRule::Text, false,
     Criterion::TextEquals, 0},
    {"combo_vultijd", "Beschikbaarheid route s", &G::vultijd, Shown::Integer, "", 0, 0, WriteRule::Vultijd, false,
     Criterion::None, 0},
    {"combo_hellend", "Hellende vloer", &G::hellend, Shown::Text, "", 0, 0, WriteRule::Hellend, false,
     Criterion::None, 0},
};

// Stairwell parts are Tgebied records too, so naam and nivo are in both tables under different
// controls. A merge tolerance of 0 compares the shown texts: widths that round to the same three
// decimals count as equal.
const PageField<G> kStairFields[] = {
    {"ed_Tnaam", "Naam", &G::naam, Shown::Text, "", 0, 0, WriteRule::Text, false, Criterion::NameContains, 0},
    {"ed_Tnivo", "Nivo [m]", &G::nivo, Shown::Decimal, "0.0##", 3, 0, WriteRule::Decimal, false,
     Criterion::NumberWithin, 1e-5},
    {"ed_Tbreed", "Breedte trap [m]", &G::Tbreed, Shown::Decimal, "0.0##", 3, 0, WriteRule::Decimal, true,
     Criterion::NumberWithin, 1e-5},
    {"ed_Tbreed_corr", "Gecorr. breedte trap [m]", &G::Tbreed_corr, Shown::Decimal, "0.0##", 3, 0,
     WriteRule::Decimal, true, Criterion::NumberWithin, 1e-5},
    {"ed_ToppBovenbordes", "Oppervl. hoofdbordes [m2]", &G::ToppBovenbordes, Shown::Decimal, "0.0", 1, 0,
     WriteRule::Decimal, true, Criterion::NumberWithin, 1e-5},
    {"ed_Topptussenbordes", "Oppervl. tussenbordes [m2]", &G::ToppTussenbordes, Shown::Decimal, "0.0", 1, 0,
     WriteRule::Decimal, true, Criterion::NumberWithin, 1e-5},
    {"ed_Treden", "Aantal treden", &G::Treden, Shown::Integer, "", 0, 0, WriteRule::Integer, true,
     Criterion::IntegerEquals, 0},
    {"combo_Tvvr", "Veiligheidsvluchtroute", &G::vvr, Shown::Text, "", 0, 0, WriteRule::UpperText, false,
     Criterion::TextEquals, 0},
    {"combo_Teindstuk", "Trapuitg. via aangr. gebied", &G::trapeinde, Shown::Text, "", 0, 0, WriteRule::UpperText,
     false, Criterion::None, 0},
};

// Van and Naar have no member. Their text comes from shownBy, and with no write rule, no criterion
// and a merge tolerance of 0 nothing reads or writes through the empty member.
const PageField<V> kConnectionFields[] = {
    {"ed_Vnaam", "Naam", &V::naam, Shown::Text, "", 0, 0, WriteRule::Text, false, Criterion::NameContains, 0},
    {"ed_Vvan", "Van", {}, Shown::Text, "", 0, 0, WriteRule::None, false, Criterion::None, 0, van_name},
    {"ed_Vnaar", "Naar", {}, Shown::Text, "", 0, 0, WriteRule::None, false, Criterion::None, 0, naar_name},
    {"combo_Vbrandwh", "Brandwerendheid \u2265", &V::brandwh, Shown::Text, "", 0, 0, WriteRule::Text, false,
     Criterion::TextEquals, 0},
    {"combo_Vtypeheen", "Type(heen)", &V::typeheen, Shown::Text, "", 0, 0, WriteRule::Text, false,
     Criterion::TextEquals, 0},
    {"ed_Vbreedheen", "Breedte [m] (heen)", &V::breedheen, Shown::Decimal, "0.0##", 3, 0, WriteRule::Decimal, true,
     Criterion::NumberWithin, 1e-5},
    {"combo_Vtypeterug", "Type(terug)", &V::typeterug, Shown::Text, "", 0, 0, WriteRule::Text, false,
     Criterion::TextEquals, 0, nullptr, is_exit},
    {"ed_Vbreedterug", "Breedte [m] (terug)", &V::breedterug, Shown::Decimal, "0.0##", 3, 0, WriteRule::Decimal,
     true, Criterion::NumberWithin, 1e-5, nullptr, is_exit},
    {"ed_maxpersheen", "Max. pers. heen", &V::maxpersheen, Shown::Integer, "", 0, 0, WriteRule::IntegerWhenFilled,
     true, Criterion::None, 0},
    {"ed_maxpersterug", "Max. pers. terug", &V::maxpersterug, Shown::Integer, "", 0, 0,
     WriteRule::IntegerWhenFilled, true, Criterion::None, 0},
};

// The angle is kept in radians but typed, merged and searched in degrees. The alignment has a
// write rule of its own that write_fields passes over, because grid2label sets it together with
// the label's x.
const PageField<T> kLabelFields[] = {
    {"edTekst", "Tekst", &T::tekst, Shown::Text, "", 0, 0, WriteRule::Text, false, Criterion::TextContains, 0},
    // The height shown is the one the label is drawn with; the record's fontsize is never set.
    {"edFontSize", "fontsize", &T::h, Shown::Decimal, "0.0##", 3, 0.001, WriteRule::Decimal, true,
     Criterion::NumberWithin, 0.001, nullptr, nullptr, height_written},
    {"edHoek", "hoek", &T::angle, Shown::Degrees, "0.0##", 3, 0.001, WriteRule::Radians, false,
     Criterion::DegreesWithin, 0.001},
    {"cbLabelAlign", "Tekst uitlijning", &T::align, Shown::Alignment, "", 0, 0, WriteRule::Alignment, false,
     Criterion::Filled, 0},
};

// Reads a double or int member alike; a text member gives 0.
template <class R> double number_of(const R& r, const PageField<R>& f) {
    if (auto p = std::get_if<double R::*>(&f.field))
        return r.**p;
    if (auto p = std::get_if<int R::*>(&f.field))
        return r.**p;
    return 0;
}

template <class R> std::string text_of(const R& r, const PageField<R>& f) {
    if (auto p = std::get_if<std::string R::*>(&f.field))
        return r.**p;
    return {};
}

// The order decides: a field that does not apply shows "-" before anything else, then a special
// text from shownBy, and only then the member itself.
template <class R> std::string shown_text(const Model& m, const R& r, const PageField<R>& f) {
    if (f.dashFor && f.dashFor(r))
        return "-";
    if (f.shownBy)
        return f.shownBy(m, r);
    switch (f.shown) {
    case Shown::Text:
        return text_of(r, f);
    case Shown::Decimal:
        return format_float(number_of(r, f), f.pattern);
    case Shown::Integer:
        return std::to_string(static_cast<int>(number_of(r, f)));
    case Shown::Degrees:
        return format_float(number_of(r, f) * kDegrees, f.pattern);
    case Shown::Alignment: {
        // Alignment codes start at 3, so code 4 gives item 1; a code outside the list shows an
        // empty text.
        const int item = static_cast<int>(number_of(r, f)) - 3;
        return item >= 0 && item < static_cast<int>(std::size(kAlignItems)) ? kAlignItems[item] : "";
    }
    }
    return {};
}

// The value a numeric merge compares: degrees for an angle.
template <class R> double compared_value(const R& r, const PageField<R>& f) {
    return f.shown == Shown::Degrees ? number_of(r, f) * kDegrees : number_of(r, f);
}

// Adds one record to the page. The first record fills each control, and later ones turn it into
// "-" where they differ. For an angle with tolerance 0.001, a shown 45.0 stays when the next label
// has 45.0005 and becomes "-" when it has 45.01.
template <class R> void merge(const Model& m, const R& r, std::span<const PageField<R>> fields, PageTexts& page) {
    for (const PageField<R>& f : fields) {
        const std::string shown = shown_text(m, r, f);
        // A flag, not an empty text, tells the first record: an empty first value must still count.
        if (page.merged.insert(f.control).second) {
            page.fill(f.control, shown);
            continue;
        }
        const std::string& current = page.text(f.control);
        // Once "-", a control stays so for the remaining records, also when the first record gave
        // the "-" itself.
        if (current == "-")
            continue;
        bool differs = current != shown;
        // The tolerance replaces the text comparison, so that rounding in the shown text need not
        // count as a difference. A "-" from the new record is no number and keeps the result of
        // the text comparison.
        if (f.tolerance > 0 && shown != "-") {
            try {
                differs = std::fabs(qstrtofloat(current) - compared_value(r, f)) > f.tolerance;
            } catch (const ConversionError&) {
                // A shown text that is no number cannot be close to one.
                differs = true;
            }
        }
        if (differs)
            page.fill(f.control, "-");
    }
}

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

std::string upper(const std::string& text) {
    return QString::fromStdString(text).toUpper().toStdString();
}

// Vultijd is left out although its member is a number: write_fields replaces any unlisted text by
// 60, so there is nothing to refuse.
bool numeric(WriteRule rule) {
    return rule == WriteRule::Decimal || rule == WriteRule::Radians || rule == WriteRule::Integer ||
           rule == WriteRule::IntegerWhenFilled;
}

std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// Checks the numbers that write_fields would write and returns a message for the first bad one. It
// changes no record, so a refused page leaves all records as they were.
template <class R> std::optional<std::string> check_fields(std::span<const PageField<R>> fields, const PageTexts& page) {
    for (const PageField<R>& f : fields) {
        if (!numeric(f.write))
            continue;
        const std::string& t = page.text(f.control);
        // Passes over the same texts as write_fields: mixed values, untouched ones, and a blank
        // where a blank means no change.
        if (t == "-" || !page.changed(f.control) ||
            (f.write == WriteRule::IntegerWhenFilled && trimmed(t).empty()))
            continue;
        double value = 0;
        try {
            // Uses the same conversions as write_fields, so that a text accepted here also
            // converts there.
            value = f.write == WriteRule::Integer || f.write == WriteRule::IntegerWhenFilled
                        ? jstrtoint(trimmed(t))
                        : Fstrtofloat(t, f.decimals);
        } catch (const ConversionError&) {
            return "Het veld " + quoted(f.caption) + " bevat geen geldig getal: " + quoted(t) +
                   ". Er is niets gewijzigd.";
        }
        if (f.notNegative && value < 0)
            return "Het veld " + quoted(f.caption) + " mag niet negatief zijn: " + quoted(t) +
                   ". Er is niets gewijzigd.";
    }
    return std::nullopt;
}

// A value for an int member loses its fraction. A text member is left alone.
template <class R> void set_number(R& r, const PageField<R>& f, double value) {
    if (auto p = std::get_if<double R::*>(&f.field))
        r.**p = value;
    else if (auto q = std::get_if<int R::*>(&f.field))
        r.**q = static_cast<int>(value);
}

template <class R> void set_text(R& r, const PageField<R>& f, std::string value) {
    if (auto p = std::get_if<std::string R::*>(&f.field))
        r.**p = std::move(value);
}

// Compares whole texts, so the caller trims first.
bool listed_vultijd(const std::string& text) {
    for (const char* listed : {"60", "90", "120", "150", "180", "210"})
        if (text == listed)
            return true;
    return false;
}

// Writes the changed texts of a page into one record. The page must have passed check_fields,
// since a conversion error here would leave the record half written.
template <class R>
void write_fields(Model& m, R& r, std::span<const PageField<R>> fields, const PageTexts& page) {
    for (const PageField<R>& f : fields) {
        const std::string& t = page.text(f.control);
        // A text the user left alone is not read back: it may show the value rounded.
        if (t == "-" || !page.changed(f.control))
            continue;
        switch (f.write) {
        // Nothing is written for these rules, and continue also skips afterWrite.
        case WriteRule::None:
        case WriteRule::Alignment:
            continue;
        case WriteRule::Text:
            set_text(r, f, t);
            break;
        case WriteRule::UpperText:
            set_text(r, f, upper(t));
            break;
        case WriteRule::Decimal:
            set_number(r, f, Fstrtofloat(t, f.decimals));
            break;
        case WriteRule::Radians:
            // A typed 90 is stored as 1.5708.
            set_number(r, f, Fstrtofloat(t, f.decimals) / kDegrees);
            break;
        case WriteRule::Integer:
            set_number(r, f, jstrtoint(trimmed(t)));
            break;
        case WriteRule::IntegerWhenFilled:
            // A blank keeps the record's present number instead of making it 0.
            if (trimmed(t).empty())
                continue;
            set_number(r, f, jstrtoint(trimmed(t)));
            break;
        case WriteRule::Vultijd: {
            // Only a listed time: a part of one ("6") is no smoke-filling time and would feed an end
            // criterion.
            const std::string v = trimmed(t);
            // "90" is stored as 90, while "75" or a blank becomes 60.
            set_number(r, f, listed_vultijd(v) ? jstrtoint(v) : 60);
            break;
        }
        case WriteRule::Hellend: {
            const std::string v = upper(trimmed(t));
            // "ja" becomes "JA"; a blank or any other word becomes "NEE".
            set_text(r, f, v == "JA" || v == "NEE" ? v : std::string("NEE"));
            break;
        }
        }
        // Runs only when this field was written, so editing just the name does not reset the
        // persons present.
        if (f.afterWrite)
            f.afterWrite(m, r);
    }
}

// Tells whether there is anything to search for. Text in a control without a criterion does not
// count; a chosen alignment does.
template <class R> bool fields_filled(std::span<const PageField<R>> fields, const PageTexts& page) {
    for (const PageField<R>& f : fields)
        if (f.criterion != Criterion::None && !page.text(f.control).empty())
            return true;
    return false;
}

bool integer_criterion(Criterion c) {
    return c == Criterion::IntegerEquals;
}

bool number_criterion(Criterion c) {
    return c == Criterion::NumberWithin || c == Criterion::DegreesWithin;
}

// Tries out the conversions of record_matches, one for one, and drops the results. Catching an
// error here, once, spares the search from meeting it at every record.
template <class R>
std::optional<std::string> check_criteria_fields(std::span<const PageField<R>> fields, const PageTexts& page) {
    for (const PageField<R>& f : fields) {
        const std::string& t = page.text(f.control);
        if (t.empty() || !(integer_criterion(f.criterion) || number_criterion(f.criterion)))
            continue;
        try {
            if (integer_criterion(f.criterion))
                jstrtoint(trimmed(t));
            else
                jstrtofloat(t);
        } catch (const ConversionError&) {
            return "Het veld " + quoted(f.caption) + " bevat geen geldig getal: " + quoted(t) + ".";
        }
    }
    return std::nullopt;
}

// A record matches when it meets every filled criterion. Empty controls ask nothing, so a wholly
// empty page matches each record; fields_filled tells that case apart.
template <class R> bool record_matches(const R& r, std::span<const PageField<R>> fields, const PageTexts& page) {
    for (const PageField<R>& f : fields) {
        const std::string& t = page.text(f.control);
        if (t.empty())
            continue;
        bool hit = true;
        switch (f.criterion) {
        // These never reject a record: a chosen alignment starts a search but does not narrow it.
        case Criterion::None:
        case Criterion::Filled:
            break;
        case Criterion::NameContains:
            // Names are compared ignoring case, whereas the label text below must match in case
            // too.
            hit = upper(text_of(r, f)).find(upper(t)) != std::string::npos;
            break;
        case Criterion::TextContains:
            hit = text_of(r, f).find(t) != std::string::npos;
            break;
        case Criterion::TextEquals:
            hit = text_of(r, f) == t;
            break;
        case Criterion::NumberWithin:
        case Criterion::DegreesWithin:
            // For an angle both sides are in degrees: a typed 45 finds a label stored as 0.7854
            // radians, because the difference is below 0.001.
            hit = std::fabs(jstrtofloat(t) - compared_value(r, f)) <= f.criterionTolerance;
            break;
        case Criterion::IntegerEquals:
            hit = jstrtoint(trimmed(t)) == static_cast<int>(number_of(r, f));
            break;
        }
        if (!hit)
            return false;
    }
    return true;
}

template <class R> void clear_fields(std::span<const PageField<R>> fields, PageTexts& page) {
    for (const PageField<R>& f : fields)
        page.fill(f.control, "");
}

} // namespace

std::span<const PageField<Tgebied>> area_fields() {
    return kAreaFields;
}

std::span<const PageField<Tgebied>> stair_fields() {
    return kStairFields;
}

std::span<const PageField<TVerbinding>> connection_fields() {
    return kConnectionFields;
}

std::span<const PageField<Ttekst>> label_fields() {
    return kLabelFields;
}

const std::string& PageTexts::text(const std::string& control) const {
    // Static because a reference to it is returned and must outlive the call. A control without a
    // text thus reads as empty.
    static const std::string empty;
    auto it = texts.find(control);
    return it == texts.end() ? empty : it->second;
}

bool PageTexts::changed(const std::string& control) const {
    const auto was = filled.find(control);
    // A control that was never filled counts as changed, so a text set on it is written.
    return was == filled.end() || was->second != text(control);
}

PageTexts& SidePanelTexts::page(SidePage p) {
    switch (p) {
    case SidePage::gebied:
        return gebied;
    case SidePage::trappenhuis:
        return trappenhuis;
    case SidePage::verbinding:
        return verbinding;
    case SidePage::label:
        // The label page is returned after the switch, so that the function returns a page for any
        // value.
        break;
    }
    return label;
}

const PageTexts& SidePanelTexts::page(SidePage p) const {
    // Casting const away does no harm here: the other overload only picks a member and changes
    // nothing.
    return const_cast<SidePanelTexts*>(this)->page(p);
}

// Call before showing a new selection. Emptying merged makes the next record count as the first
// again; without it, that record would be compared with the blank texts and turn filled fields
// into "-".
void clear_grid(SidePage page, PageTexts& texts) {
    texts.merged.clear();
    with_fields(page, [&](auto fields) { clear_fields(fields, texts); });
}

// Call once for each selected record; the calls together build the merged page.
void gebied2grid(const Model& model, int i, PageTexts& page) {
    merge(model, model.gebieden.at(i), area_fields(), page);
}

// Takes its record from gebieden as well; the caller picks this function for stairwell parts, as
// the record's kind is not tested here.
void trappenhuis2grid(const Model& model, int i, PageTexts& page) {
    merge(model, model.gebieden.at(i), stair_fields(), page);
}

void verbinding2grid(const Model& model, int i, PageTexts& page) {
    merge(model, model.verbindingen.at(i), connection_fields(), page);
}

void label2grid(const Model& model, int i, PageTexts& page) {
    merge(model, model.teksten.at(i), label_fields(), page);
}

std::optional<std::string> check_page(SidePage page, const PageTexts& texts) {
    // with_fields hands the lambda the page's table, whose record type differs per page; hence the
    // auto parameter.
    return with_fields(page, [&](auto fields) { return check_fields(fields, texts); });
}

void grid2gebied(Model& model, int i, const PageTexts& page) {
    // Raised even when no text turns out to be changed.
    model.need_update_view = true;
    write_fields(model, model.gebieden.at(i), area_fields(), page);
}

void grid2trappenhuis(Model& model, int i, const PageTexts& page) {
    model.need_update_view = true;
    write_fields(model, model.gebieden.at(i), stair_fields(), page);
}

void grid2verbinding(Model& model, int i, const PageTexts& page) {
    model.need_update_view = true;
    write_fields(model, model.verbindingen.at(i), connection_fields(), page);
}

// Writes the page into one label and lines the labels up. Call it with first set for the first
// label, then without it for the rest: the first stores its alignment and x in edit, and the
// others take them over. With "links" and labels at x = 10, 20 and 30, all end at x = 10 with
// alignment 3.
void grid2label(Model& model, EditState& edit, int i, bool first, const PageTexts& page) {
    model.need_update_view = true;
    Ttekst& t = model.teksten.at(i);
    write_fields(model, t, label_fields(), page);
    const std::string& align = page.text("cbLabelAlign");
    // An empty alignment asks for no lining up: x and the alignment stay, and edit is not touched.
    if (align.empty())
        return;
    if (first) {
        if (align == "links")
            edit.GlobLabelAlign = 3;
        else if (align == "midden")
            edit.GlobLabelAlign = 4;
        else if (align == "rechts")
            edit.GlobLabelAlign = 5;
        else
            // "-": the labels differ; each keeps its own, or all take the first one's when lined up.
            edit.GlobLabelAlign = t.align;
        t.align = edit.GlobLabelAlign;
        edit.GlobLabelX = t.x;
    } else {
        // Relies on the values stored by the call for the first label; y is left alone, so the
        // labels stay at their own heights.
        t.x = edit.GlobLabelX;
        t.align = edit.GlobLabelAlign;
    }
}

bool criteria_filled(SidePage page, const PageTexts& texts) {
    return with_fields(page, [&](auto fields) { return fields_filled(fields, texts); });
}

// Run this once before a search; the matching functions below rely on it.
std::optional<std::string> check_criteria(SidePage page, const PageTexts& texts) {
    return with_fields(page, [&](auto fields) { return check_criteria_fields(fields, texts); });
}

// Areas and stairwell parts share a record type, so the page chooses the table. Neither soort nor
// deleted is tested here; that is up to the caller.
bool gebied_matches(const Tgebied& g, SidePage page, const PageTexts& texts) {
    return record_matches(g, page == SidePage::trappenhuis ? stair_fields() : area_fields(), texts);
}

bool verbinding_matches(const TVerbinding& v, const PageTexts& texts) {
    return record_matches(v, connection_fields(), texts);
}

bool label_matches(const Ttekst& t, const PageTexts& texts) {
    return record_matches(t, label_fields(), texts);
}

} // namespace zob
