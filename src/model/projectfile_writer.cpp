/*
 * Turns the building model and its project texts into the lines of a project file and puts them on
 * disk in one go. write_inputfile runs the save: it has the complete file built in memory first,
 * and only then hands the bytes to replace_file, so a model that is refused while building leaves
 * the disk untouched. A refusal travels as an exception from the record writers up to
 * write_inputfile, which turns it into a message. The names and the tosave flag in the model
 * change only after the disk has taken the file.
 */
#include "lookups.h"
#include "util/paths.h"
#include "projectfile.h"
#include "projectfile_disk.h"
#include "projectfile_format.h"
#include "util/atomic_file.h"

#include <new>
#include <stdexcept>
#include <string>

namespace zob {

namespace {

// The gauge over all records written; the window repaints after every step.
class SaveProgress {
public:
    // The total must count the same records that call step(), deleted labels and images included.
    // With no records at all step() is not called, so its division by the total does not run.
    SaveProgress(UserInterface& ui, long long total) : ui_(ui), total_(total) {}
    void step() {
        ++k_;
        // Multiplied before dividing, as the integer division would otherwise give 0 until the
        // last record: record 3 of 8 gives 300 / 8 = 37.
        ui_.progress(static_cast<int>(k_ * 100 / total_));
        ui_.processEvents();
    }

private:
    UserInterface& ui_;
    long long total_;
    long long k_ = 0;
};

// Thrown for a model the writer does not write because the reader would refuse the file; the reason
// is the message's second line.
struct Unreadable {
    std::string reason;
};

// Ends the reason of each Unreadable, so the user reads why the save was refused and not only what
// is odd in the model.
constexpr const char* kUnreadable = "; zo'n bestand kan niet worden geopend";

// Checked after every record, so that a model too large to be opened stops the save before its file
// has filled the memory.
void check_size(const LineWriter& w) {
    // A file of exactly the maximum size still passes. The shift by 20 turns the limit from bytes
    // into whole megabytes for the message.
    if (w.bytes().size() > kMaxProjectFileBytes)
        throw Unreadable{"het bestand zou groter worden dan " + std::to_string(kMaxProjectFileBytes >> 20) +
                         " MB" + kUnreadable};
}

void write_area(LineWriter& w, const Tgebied& g) {
    // Both checks come before the area's first line and name the area, so the user can find it in
    // the drawing.
    if (g.personen < 0)
        throw Unreadable{"het gebied \"" + g.naam + "\" heeft een negatief aantal personen (" +
                         std::to_string(g.personen) + ")" + kUnreadable};
    // A rectangle writes no vertex count, so a negative one matters only for the polygon form,
    // which is taken for any lctype other than "rect".
    if (g.lctype != "rect" && g.nr_vertex < 0)
        throw Unreadable{"het gebied \"" + g.naam + "\" heeft een negatief aantal hoekpunten" + kUnreadable};
    // The lines carry no field names: a value is known by its place alone, so adding, dropping or
    // swapping a line here changes the file format.
    w.jwriteln(g.naam);
    w.jwriteln(g.soort);
    w.jwriteln(g.id);
    w.jwriteln(g.index);
    w.jwriteln(g.personen);
    if (g.lctype == "rect") {
        w.jwriteln("rect");
        w.jwriteln_real(g.lc_x);
        w.jwriteln_real(g.lc_y);
        w.jwriteln_real(g.lc_breed);
        w.jwriteln_real(g.lc_hoog);
        w.jwriteln_real(g.lc_hoog);
    } else {
        w.jwriteln("poly");
        w.jwriteln(g.nr_vertex);
        // Vertices count from 1; position 0 is not written. at() throws when nr_vertex exceeds the
        // list, and write_inputfile reports that as a refusal.
        for (int j = 1; j <= g.nr_vertex; ++j) {
            w.jwriteln_real(g.vertices.at(j).x);
            w.jwriteln_real(g.vertices.at(j).y);
        }
    }
    w.jwriteln_real(g.text_dx);
    w.jwriteln_real(g.text_dy);
    w.jwriteln_real(g.lc_textangle);
    w.jwriteln_real(g.oppervlakte);
    w.jwriteln_real(g.nivo);
    w.jwriteln(g.ontruimingszone);
    w.jwriteln_real(g.opvangcapaciteit);
    w.jwriteln_real(g.ToppBovenbordes);
    w.jwriteln_real(g.ToppTussenbordes);
    w.jwriteln_real(g.Tbreed);
    w.jwriteln_real(g.Tbreed_corr);
    w.jwriteln(g.Treden);
    w.jwriteln_bool(g.deleted);
    w.jwriteln_bool(g.moved);
    w.jwriteln(g.bijeenkomstfunctie);
    w.jwriteln(g.vultijd);
    w.jwriteln(g.hellend);
    w.jwriteln(g.Uopvangcapaciteit);
    w.jwriteln(g.beschermdVR);
    w.jwriteln(g.vvr);
    w.jwriteln(g.trapeinde);
}

void write_connection(LineWriter& w, const TVerbinding& v, bool versie2018) {
    w.jwriteln(v.naam);
    w.jwriteln(v.soort);
    w.jwriteln(v.viewid);
    w.jwriteln(v.index);
    w.jwriteln(v.van_index);
    w.jwriteln(v.naar_index);
    // Both X values come first, then both Y values, not point by point.
    w.jwriteln_real(v.lc_X0);
    w.jwriteln_real(v.lc_X1);
    w.jwriteln_real(v.lc_Y0);
    w.jwriteln_real(v.lc_Y1);
    // The 2018 form has no lines for the text placement; the values are left out rather than
    // written as zeros, so the later lines move up by three.
    if (!versie2018) {
        w.jwriteln_real(v.text_dx);
        w.jwriteln_real(v.text_dy);
        w.jwriteln_real(v.lc_textangle);
    }
    w.jwriteln_real(v.breedheen);
    w.jwriteln_real(v.breedterug);
    w.jwriteln_real(v.dc_heen);
    w.jwriteln_real(v.dc_terug);
    w.jwriteln(v.maxpersheen);
    w.jwriteln(v.maxpersterug);
    w.jwriteln(v.brandwh);
    w.jwriteln(v.typeheen);
    w.jwriteln(v.typeterug);
    w.jwriteln(v.uitvoering);
    w.jwriteln_bool(v.deleted);
    w.jwriteln_bool(v.moved);
    w.jwriteln_bool(v.uitgang);
}

void write_label(LineWriter& w, const Ttekst& t, bool versie2018) {
    w.writeln(t.tekst);
    w.writeln(t.kleur);
    w.writeln_real(t.x);
    w.writeln_real(t.y);
    w.writeln_real(t.w);
    w.writeln_real(t.h);
    w.writeln_real(t.angle);
    if (!versie2018)
        w.writeln(t.align);
}

void write_image(LineWriter& w, const Tfiguur& p) {
    w.writeln(p.naam);
    w.writeln_real(p.x);
    w.writeln_real(p.y);
    w.writeln_real(p.w);
    w.writeln_real(p.h);
    w.writeln_real(p.angle);
}

// The whole file as it goes to disk. Stores the checksum in CRC_tekst.
std::string project_file_bytes(Model& model, SaveProgress& progress, bool versie2018,
                               const ProjectData& project) {
    LineWriter w;
    w.jwriteln(std::string(kVersionPrefix) + (versie2018 ? std::string(kVersion2018) : model.versie));
    w.jwriteln("gebieden");
    w.jwriteln(model.nrgebieden);
    // Deleted areas and connections are written too, with their flag, unlike deleted labels and
    // images. Connections refer to areas by index.
    for (int i = 1; i <= model.nrgebieden; ++i) {
        progress.step();
        write_area(w, model.gebieden.at(i));
        check_size(w);
    }
    w.jwriteln("verbindingen");
    w.jwriteln(model.nrverbindingen);
    for (int i = 1; i <= model.nrverbindingen; ++i) {
        progress.step();
        write_connection(w, model.verbindingen.at(i), versie2018);
        check_size(w);
    }
    w.jwriteln("ja");
    w.jwriteln(project.project);
    w.jwriteln(project.variant);
    check_size(w);
    w.jwriteln(static_cast<int>(project.omschrijving.size()));
    for (const std::string& line : project.omschrijving) {
        w.jwriteln(line);
        check_size(w);
    }

    // Taken before the checksum line itself and before the labels and images, so it does not
    // depend on those. It is set before the disk is asked, so a filled CRC_tekst is no proof of a
    // finished save.
    model.CRC_tekst = w.checksum();
    w.writeln(model.CRC_tekst);

    // The count has to equal the number of labels the loop writes, which skips the deleted ones.
    w.writeln(count_actieve_teksten(model));
    for (int i = 1; i <= model.nrteksten; ++i) {
        progress.step();
        if (!model.teksten[i].deleted)
            write_label(w, model.teksten[i], versie2018);
        check_size(w);
    }
    w.writeln(tel_figuren(model));
    for (int i = 1; i <= model.nrfiguren; ++i) {
        progress.step();
        if (!model.figuren[i].deleted)
            write_image(w, model.figuren[i]);
        check_size(w);
    }
    check_size(w);
    return w.take_bytes();
}

} // namespace

bool write_inputfile(Model& model, UserInterface& ui, const std::string& filenaam, bool versie2018,
                     const ProjectData& project) {
    const std::string name = strip_path(filenaam);
    SaveProgress progress(ui, static_cast<long long>(model.nrgebieden) + model.nrverbindingen +
                                  model.nrfiguren + model.nrteksten);
    ui.status("Opslaan: " + name);
    model.CRC_tekst.clear();
    // The busy state spans the whole build and the disk write, because step() processes window
    // events in between. The catches below let control reach the line that ends it.
    ui.busy_disable(true);

    bool written = false;
    // Why the disk did not take the file, or why the model was refused before the disk was asked.
    std::string why;
    // Stays empty when the disk was asked and failed; the message below uses that to choose
    // between a write failure and a refusal.
    std::string refusal;
    try {
        written = replace_file(filenaam, project_file_bytes(model, progress, versie2018, project), &why);
    } catch (const Unreadable& unreadable) {
        refusal = unreadable.reason;
    } catch (const std::out_of_range&) {
        // counts beyond the lists: nothing sound to write, and the old file stays
        refusal = "het model is niet in orde: een aantal is groter dan de lijst";
    } catch (const std::bad_alloc&) {
        refusal = "onvoldoende geheugen";
    }
    ui.busy_disable(false);

    if (!written) {
        ui.message(refusal.empty() ? failure_message(kWriteFailedMessage, why) : refusal_message(refusal));
        ui.focusDrawing();
        ui.progress(0);
        return false;
    }
    // Reached only after a successful write, so a failed save keeps the earlier file names and
    // leaves tosave as it was.
    model.savebestand = filenaam;
    model.printbestand = change_file_ext(filenaam, ".pdf");
    model.savepath = path(filenaam);
    model.tosave = false;
    ui.status(name + " opgeslagen.");
    ui.progress(0);
    return true;
}

} // namespace zob
