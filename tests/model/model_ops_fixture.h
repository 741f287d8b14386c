/*
 * Supplies model tests with helpers that add an area, connection, label or image both to the model
 * and to the drawing. Each helper fills the record, creates the entities, stores their ids in the
 * record and returns its 1-based position. The block and drawing come from the base fixture, so
 * its SetUp has to run first.
 */
#pragma once

#include "cad/cad_fixture.h"
#include "model/model.h"
#include "model/model_operations.h"
#include "projectfile_test_support.h"
#include "support/invariants.h"
#include "support/model_builder.h"
#include "support/recording_ui.h"

#include <string>
#include <utility>
#include <vector>

namespace zob::test {

// A fresh model beside a fresh drawing; records are filled and put into the drawing the way the
// program's own commands do it.
class ModelOpsTest : public cad::test::CadTest {
protected:
    void SetUp() override {
        CadTest::SetUp();
        m = fresh_model();
        // The two widths differ, so areas (0.35, weight 14) and connections (0.15, weight 6) can
        // be told apart in the drawing.
        m.Opties_3d.lijndikteG = 0.35;
        m.Opties_3d.lijndikteV = 0.15;
    }

    int addRectArea(double x, double y, double w, double h, const std::string& soort = "gebied") {
        Tgebied& g = newArea(soort);
        set_rectangle(g, x, y, w, h);
        maak_gebied(m, block, m.nrgebieden, "");
        EXPECT_SOUND(m, drw);
        return m.nrgebieden;
    }

    // The type and corners have to be in the record before maak_gebied draws it. An empty list is
    // allowed.
    int addPolyArea(const std::vector<std::pair<double, double>>& points) {
        Tgebied& g = newArea("gebied");
        g.lctype = "poly";
        setVertices(g, points);
        maak_gebied(m, block, m.nrgebieden, "");
        EXPECT_SOUND(m, drw);
        return m.nrgebieden;
    }

    // Corners go to slots 1 to nr_vertex; slot 0 and three trailing slots stay zero. Four points
    // give eight slots, with 5 to 7 as padding that code must not read as corners.
    static void setVertices(Tgebied& g, const std::vector<std::pair<double, double>>& points) {
        g.nr_vertex = static_cast<int>(points.size());
        g.vertices.assign(g.nr_vertex + 4, Tvertex{});
        for (int j = 1; j <= g.nr_vertex; ++j)
            g.vertices[j] = {points[j - 1].first, points[j - 1].second};
    }

    // One type serves both directions. The soundness check waits until both texts have their ids
    // in the record.
    int addConnection(double x0, double y0, double x1, double y1, const std::string& type = "ruimte / gang") {
        TVerbinding& v = new_connection(m, x0, y0, x1, y1);
        v.typeheen = type;
        v.typeterug = type;
        maak_verbinding(m, block, m.nrverbindingen);
        v.textid = textEntityId("V" + std::to_string(v.index), x0, y0);
        v.textid2 = textEntityId("2", x1, y1);
        EXPECT_SOUND(m, drw);
        return m.nrverbindingen;
    }

    // Neither this helper nor addImage checks soundness; a test that needs it must do so itself.
    int addLabel(const std::string& text, double x, double y) {
        Ttekst& t = new_label(m, text, x, y, 0.5);
        t.id = textEntityId(text, x, y);
        return m.nrteksten;
    }

    int addImage(double x, double y, double w, double h) {
        Tfiguur& f = take_position(m.figuren, ++m.nrfiguren);
        f.naam = "/nonexistent/plan.png";
        f.x = x;
        f.y = y;
        f.w = w;
        f.h = h;
        const int image = lcDrwAddImage(drw, "plan" + std::to_string(m.nrfiguren), f.naam);
        // The record refers to the placed reference, not to the image definition it shows.
        f.refid = lcPropGetInt(lcBlockAddImageRef(block, image, x, y, w, h, 0), LC_PROP_ENT_ID);
        return m.nrfiguren;
    }

    // Records hold entity ids, while the property calls take handles, so ids pass through here
    // first.
    int ent(int id) const { return lcDrwGetEntByID(drw, id); }
    bool erased(int id) const { return lcPropGetInt(ent(id), LC_PROP_ENT_ERASED) != 0; }

    Model m;
    RecordingUi ui;

private:
    // The returned reference points into the model's list, so finish with it before adding another
    // area. The name uses the count before the addition plus one, which is the new position.
    Tgebied& newArea(const std::string& soort) {
        Tgebied& g = new_area(m, "G" + std::to_string(m.nrgebieden + 1), soort);
        g.beschermdVR = "NEE";
        g.textid = textEntityId(g.naam, 0, 0);
        return g;
    }

    int textEntityId(const std::string& text, double x, double y) {
        return lcPropGetInt(lcBlockAddTextWin2(block, text, x, y, 4, 0.5, 1, 0, 0), LC_PROP_ENT_ID);
    }
};

} // namespace zob::test
