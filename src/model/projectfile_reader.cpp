#include "new_model.h"
#include "passage_types.h"
#include "util/paths.h"
#include "projectfile.h"
#include "projectfile_disk.h"
#include "projectfile_format.h"

#include <cstddef>
#include <new>
#include <string_view>
#include <utility>
#include <vector>

namespace zob {

namespace {

// Thrown when the file cannot be read as a project file; caught once, in read_inputfile. The reason
// goes to the user on the message's second line.
struct ReadFailure {
    std::string reason;
};

// Which lines the file's version holds. Each version added lines; files of older versions lack them.
struct VersionGates {
    bool trapeinde;
    bool areaTextPlacement;
    bool uopvangcapaciteit;
    bool vultijdHellend;
    bool connectionTextPlacement;
    bool labels;
    bool labelAlign;

    explicit VersionGates(std::string_view v)
        : trapeinde(!version_lower(v, "1.9")), areaTextPlacement(!version_lower(v, "2.0zz")),
          uopvangcapaciteit(!version_lower(v, "2.2zz")), vultijdHellend(!version_lower(v, "X3.3zz")),
          connectionTextPlacement(!version_lower(v, "X3.5")), labels(version_lower("3.0g", v)),
          labelAlign(version_lower("X3.4a", v)) {}

    // The fewest lines an area block can have (a polygon without vertices): what a count is checked
    // against before anything is allocated for it.
    std::size_t min_area_lines() const {
        return 21 + (areaTextPlacement ? 3 : 0) + (vultijdHellend ? 2 : 0) + (uopvangcapaciteit ? 1 : 0) +
               (trapeinde ? 1 : 0);
    }
    std::size_t connection_lines() const { return 23 + (connectionTextPlacement ? 3 : 0); }
    std::size_t label_lines() const { return 7 + (labelAlign ? 1 : 0); }
};

constexpr std::size_t kImageLines = 6;

// What the records of a file may take in memory: kMemoryPerFileByte times the file's size and the floor.
// That is what the densest file the writer writes asks for, so that every saved file opens again, while a
// crafted file of short lines cannot ask for more.
class MemoryBudget {
public:
    explicit MemoryBudget(std::size_t fileBytes) : left_(reader_memory_budget(fileBytes)) {}
    // False when the budget cannot pay; then nothing is charged.
    bool charge(std::size_t count, std::size_t bytesEach) {
        if (bytesEach != 0 && count > left_ / bytesEach)
            return false;
        left_ -= count * bytesEach;
        return true;
    }

private:
    std::size_t left_;
};

// Every record the writer writes, even one whose lines were all empty (two bytes each), stays within the
// budget its lines bring: an area of 28 lines with its spare vertices (32 lines as a rectangle), a vertex
// of 2, a connection and a label in the shorter 2018 layout (23 and 7), an image of 6 and a description
// line, whose text takes 32 bytes for the 2 of its line end.
constexpr std::size_t kLineEndBytes = 2;
constexpr bool within_budget(std::size_t memory, std::size_t lines) {
    return memory <= kMemoryPerFileByte * kLineEndBytes * lines;
}
static_assert(within_budget(sizeof(Tgebied) + 4 * sizeof(Tvertex), 28));
static_assert(within_budget(sizeof(Tgebied) + 8 * sizeof(Tvertex), 32));
static_assert(within_budget(sizeof(Tvertex), 2));
static_assert(within_budget(sizeof(TVerbinding), 23));
static_assert(within_budget(sizeof(Ttekst), 7));
static_assert(within_budget(sizeof(Tfiguur), 6));
static_assert(within_budget(sizeof(std::string), 1));

class FieldReader {
public:
    FieldReader(LineReader& in, MemoryBudget& budget) : in_(in), budget_(budget) {}

    std::string_view raw() {
        auto line = checked_ ? in_.jreadln() : in_.readln();
        if (!line)
            throw ReadFailure{"regel " + std::to_string(in_.line_number() + 1) +
                              ": het bestand houdt op waar nog gegevens horen"};
        return *line;
    }
    void skip() { raw(); }
    std::string text() {
        std::string t = cp1252_to_utf8(raw());
        if (t.size() > 15 && !budget_.charge(t.size(), 1)) // longer than fits inside the string
            refuse("de tekst vraagt meer geheugen dan bij de grootte van het bestand past");
        return t;
    }
    bool boolean() { return raw() == "1"; }

    int integer() { return integer_from(raw()); }
    int integer_or_zero() {
        const auto line = raw();
        return line.empty() ? 0 : integer_from(line);
    }
    // A count of persons: never below zero, which the calculation could only turn into nonsense.
    int persons() {
        const int n = integer();
        if (n < 0)
            fail("een aantal personen van 0 of meer");
        return n;
    }
    double real() { return real_from(raw()); }
    double real_or_zero() {
        const auto line = raw();
        return line.empty() ? 0 : real_from(line);
    }

    // A count of blocks that follow, each at least linesEach lines long and taking bytesEach in memory,
    // in a list with spare positions more (position 0, or room the tools expect): one that the rest of
    // the file cannot hold, or whose records would take more memory than a file of this size may ask
    // for, is as wrong as one that does not convert.
    int count(std::size_t linesEach, std::size_t bytesEach, std::size_t spare, bool emptyIsZero = false) {
        const int n = emptyIsZero ? integer_or_zero() : integer();
        if (n < 0)
            fail("een aantal van 0 of meer");
        if (static_cast<std::size_t>(n) > in_.remaining_lines() / linesEach)
            refuse("een kleiner aantal verwacht; " + std::to_string(n) +
                   " past niet in de rest van het bestand");
        if (!budget_.charge(static_cast<std::size_t>(n) + spare, bytesEach))
            refuse("een kleiner aantal verwacht; " + std::to_string(n) +
                   " vraagt meer geheugen dan bij de grootte van het bestand past");
        return n;
    }

    // Memory the records take beyond what their counts paid for.
    void charge(std::size_t count, std::size_t bytesEach) {
        if (!budget_.charge(count, bytesEach))
            refuse("het gebied vraagt meer geheugen dan bij de grootte van het bestand past");
    }

    // Lines after the checksum line are not covered by it.
    void stop_checksum() { checked_ = false; }

    // Refuses the line read last, which should have held what is expected.
    [[noreturn]] void fail(const std::string& expected) const { refuse(expected + " verwacht"); }
    [[noreturn]] void refuse(const std::string& why) const {
        throw ReadFailure{"regel " + std::to_string(in_.line_number()) + ": " + why};
    }

private:
    int integer_from(std::string_view line) const {
        int v = 0;
        if (!parse_integer(line, v))
            fail("een geheel getal");
        return v;
    }
    double real_from(std::string_view line) const {
        double v = 0;
        if (!parse_real(line, v))
            fail("een getal");
        return v;
    }

    LineReader& in_;
    MemoryBudget& budget_;
    bool checked_ = true;
};

void read_rectangle(FieldReader& f, Tgebied& g) {
    g.lc_x = f.real();
    g.lc_y = f.real();
    g.lc_breed = f.real();
    g.lc_hoog = f.real();
    f.skip(); // the height a second time
    // Rectangles are edited as polygons from here on.
    g.lctype = "poly";
    g.nr_vertex = 4;
    f.charge(8, sizeof(Tvertex));
    g.vertices.assign(8, Tvertex{});
    const double hb = g.lc_breed / 2;
    const double hh = g.lc_hoog / 2;
    g.vertices[1] = {g.lc_x - hb, g.lc_y - hh};
    g.vertices[2] = {g.lc_x - hb, g.lc_y + hh};
    g.vertices[3] = {g.lc_x + hb, g.lc_y + hh};
    g.vertices[4] = {g.lc_x + hb, g.lc_y - hh};
}

void read_polygon(FieldReader& f, Tgebied& g) {
    // Positions 1 to nr_vertex, and four more of spare room the drawing tools expect.
    g.nr_vertex = f.count(2, sizeof(Tvertex), 4);
    g.vertices.reserve(static_cast<std::size_t>(g.nr_vertex) + 4);
    g.vertices.assign(1, Tvertex{});
    double minx = 1e9, miny = 1e9, maxx = -1e9, maxy = -1e9;
    for (int j = 1; j <= g.nr_vertex; ++j) {
        Tvertex& p = g.vertices.emplace_back();
        p.x = f.real();
        p.y = f.real();
        if (p.x < minx)
            minx = p.x;
        if (p.x > maxx)
            maxx = p.x;
        if (p.y < miny)
            miny = p.y;
        if (p.y > maxy)
            maxy = p.y;
    }
    g.lc_breed = maxx - minx;
    g.lc_hoog = maxy - miny;
    g.lc_x = (maxx + minx) / 2;
    g.lc_y = (maxy + miny) / 2;
    g.vertices.resize(static_cast<std::size_t>(g.nr_vertex) + 4);
}

void read_area(FieldReader& f, const VersionGates& gates, Tgebied& g) {
    g.naam = f.text();
    g.soort = f.text();
    g.id = f.integer_or_zero();
    g.index = f.integer_or_zero();
    g.personen = f.persons();
    g.personen_act = g.personen;
    g.lctype = f.text();
    if (g.lctype == "rect")
        read_rectangle(f, g);
    else
        read_polygon(f, g);
    if (gates.areaTextPlacement) {
        g.text_dx = f.real();
        g.text_dy = f.real();
        g.lc_textangle = f.real();
    }
    g.oppervlakte = f.real();
    g.nivo = f.real();
    g.ontruimingszone = f.text();
    g.opvangcapaciteit = f.real();
    g.ToppBovenbordes = f.real();
    g.ToppTussenbordes = f.real();
    g.Tbreed = f.real();
    g.Tbreed_corr = f.real();
    g.Treden = f.integer();
    g.deleted = f.boolean();
    g.moved = f.boolean();
    g.bijeenkomstfunctie = f.text();
    if (gates.vultijdHellend) {
        g.vultijd = f.integer();
        g.hellend = f.text();
    } else {
        g.vultijd = 60;
        g.hellend = "NEE";
    }
    g.Uopvangcapaciteit = gates.uopvangcapaciteit ? f.integer() : 4;
    g.beschermdVR = f.text();
    g.vvr = f.text();
    if (gates.trapeinde)
        f.skip();
    // The stair-end mark is worked out again by every run; a stored value would only mislead it.
    g.trapeinde = "NEE";
}

void read_connection(FieldReader& f, const VersionGates& gates, TVerbinding& v) {
    v.naam = f.text();
    v.soort = f.text();
    v.viewid = f.integer();
    v.index = f.integer();
    v.van_index = f.integer();
    v.naar_index = f.integer();
    v.lc_X0 = f.real();
    v.lc_X1 = f.real();
    v.lc_Y0 = f.real();
    v.lc_Y1 = f.real();
    if (gates.connectionTextPlacement) {
        v.text_dx = f.real();
        v.text_dy = f.real();
        v.lc_textangle = f.real();
    }
    v.breedheen = f.real();
    v.breedterug = f.real();
    v.dc_heen = f.real();
    v.dc_terug = f.real();
    f.skip();
    f.skip();
    v.maxpersheen = 9999;
    v.maxpersterug = 9999;
    v.brandwh = f.text();
    v.typeheen = f.text();
    v.typeterug = f.text();
    v.uitvoering = f.text();
    v.deleted = f.boolean();
    v.moved = f.boolean();
    v.uitgang = f.boolean();
}

void read_label(FieldReader& f, const VersionGates& gates, Ttekst& t) {
    t.tekst = f.text();
    t.kleur = f.text();
    t.x = f.real();
    t.y = f.real();
    t.w = f.real();
    t.h = f.real();
    t.angle = f.real();
    t.align = gates.labelAlign ? f.integer() : 4;
    t.deleted = false;
}

void read_image(FieldReader& f, Tfiguur& p) {
    p.naam = f.text();
    p.x = f.real_or_zero();
    p.y = f.real_or_zero();
    p.w = f.real_or_zero();
    p.h = f.real_or_zero();
    p.angle = f.real_or_zero();
    p.deleted = false;
}

// Makes room for count records after position 0 without making them: the records are made as they
// are read, so that a count whose records are not there costs nothing.
template <class T> void make_room(std::vector<T>& list, int count) {
    list.resize(1);
    list.reserve(static_cast<std::size_t>(count) + 1);
}

// Fills the model's lists from the file's bytes and returns the project data.
ProjectData read_model(Model& model, UserInterface& ui, std::string_view bytes) {
    LineReader in(bytes);
    MemoryBudget budget(bytes.size());
    FieldReader f(in, budget);

    const std::string_view first = f.raw();
    if (first.substr(0, 7) != kVersionPrefix)
        f.fail(std::string("\"") + kVersionPrefix + "\" en de versie");
    const std::string version = cp1252_to_utf8(first.substr(7, 99));
    const VersionGates gates(version);

    f.skip(); // "gebieden"
    const int nrgebieden = f.count(gates.min_area_lines(), sizeof(Tgebied), 1, true);
    make_room(model.gebieden, nrgebieden);
    model.nrgebieden = nrgebieden;
    for (int i = 1; i <= nrgebieden; ++i)
        read_area(f, gates, model.gebieden.emplace_back());

    f.skip(); // "verbindingen"
    const int nrverbindingen = f.count(gates.connection_lines(), sizeof(TVerbinding), 1);
    make_room(model.verbindingen, nrverbindingen);
    model.nrverbindingen = nrverbindingen;
    for (int i = 1; i <= nrverbindingen; ++i)
        read_connection(f, gates, model.verbindingen.emplace_back());

    ProjectData project;
    f.skip(); // "ja"
    project.project = f.text();
    project.variant = f.text();
    const int lines = f.count(1, sizeof(std::string), 0);
    project.omschrijving.reserve(static_cast<std::size_t>(lines));
    for (int i = 0; i < lines; ++i)
        project.omschrijving.push_back(f.text());

    model.CRC_tekst = in.checksum();
    f.stop_checksum();
    if (f.raw() != model.CRC_tekst) {
        ui.message(kChecksumMessage);
        ui.focusDrawing();
    }

    model.nrteksten = 0;
    if (gates.labels) {
        const int nrteksten = f.count(gates.label_lines(), sizeof(Ttekst), 1);
        make_room(model.teksten, nrteksten);
        model.nrteksten = nrteksten;
        for (int i = 1; i <= nrteksten; ++i)
            read_label(f, gates, model.teksten.emplace_back());
    }

    model.nrfiguren = 0;
    if (!in.at_end()) {
        const int nrfiguren = f.count(kImageLines, sizeof(Tfiguur), 1, true);
        make_room(model.figuren, nrfiguren);
        model.nrfiguren = nrfiguren;
        for (int i = 1; i <= nrfiguren; ++i)
            read_image(f, model.figuren.emplace_back());
    }
    return project;
}

// What a failed load leaves: the empty model of "Nieuw", bound to no file, with the lists back at
// their start-up length so that nothing of the rejected file stays allocated.
void empty_model(Model& model) {
    clear_for_new_model(model);
    for (Tid& t : model.tekst_ids)
        t = Tid{};
    model.gebieden.resize(1);
    model.verbindingen.assign(1, TVerbinding{});
    model.teksten.clear();
    model.figuren.assign(1, Tfiguur{});
}

} // namespace

bool read_inputfile(Model& model, UserInterface& ui, const std::string& filenaam, ProjectData& project) {
    model.savebestand = filenaam;
    model.printbestand = change_file_ext(filenaam, ".pdf");
    model.savepath = path(filenaam);
    model.CRC_tekst.clear();

    bool loaded = false;
    std::string why;
    try {
        const auto bytes = read_file_bytes(filenaam, kMaxProjectFileBytes, &why);
        if (!bytes)
            throw ReadFailure{why};
        project = read_model(model, ui, *bytes);
        loaded = true;
    } catch (const ReadFailure& failure) {
        why = failure.reason;
    } catch (const std::bad_alloc&) {
        why = "onvoldoende geheugen";
    }

    if (loaded) {
        model.show_bitmaps = true;
        update_verbindingteksten(model, ui);
    } else {
        ui.message(failure_message(kReadFailedMessage, why));
        ui.focusDrawing();
        empty_model(model);
    }

    model.tosave = false;
    model.busycalc = false;
    ui.busy_disable(false);
    model.need_update_view = true;
    return loaded;
}

} // namespace zob
