#include "drawing/redraw.h"

#include "cad/current_engine.h"
#include "cad/drawing.h"
#include "cad/engine.h"
#include "cad/lc_api.h"
#include "calculation/analysis.h"
#include "calculation/type_text.h"
#include "drawing/arrows.h"
#include "drawing/engine_text.h"
#include "drawing/label_pool.h"
#include "drawing/prefetch.h"
#include "model/model_operations.h"

#include <QString>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <type_traits>
#include <string>
#include <vector>

namespace zob {

// What a label's text is formed from besides what the fingerprint holds: from an equal source it comes
// out equal, and need not be formed again. Not in the view of doors passed by more than 100 persons,
// whose counts come from every scenario.
struct LabelSource {
    std::string naam;
    std::string beschermdVR;
    // Persons shown in an area; net passes of a connection.
    int count = 0;
    // Passes of a connection during the step shown, as its label adds them.
    int step = 0;
    bool reusable = false;
};

// The source of a label as it is formed: the record's texts are named, not copied, until it is kept.
struct FormedSource {
    const std::string* naam = nullptr;
    // None for a connection.
    const std::string* beschermdVR = nullptr;
    int count = 0;
    int step = 0;
    bool reusable = false;

    LabelSource take() const {
        if (naam == nullptr)
            return {};
        return LabelSource{*naam, beschermdVR != nullptr ? *beschermdVR : std::string(), count, step, reusable};
    }
    // Makes kept equal to this source, copying only the texts that differ.
    void into(LabelSource& kept) const {
        if (kept.naam != *naam)
            kept.naam = *naam;
        if (beschermdVR == nullptr)
            kept.beschermdVR.clear();
        else if (kept.beschermdVR != *beschermdVR)
            kept.beschermdVR = *beschermdVR;
        kept.count = count;
        kept.step = step;
        kept.reusable = reusable;
    }
};

// What the last redraw wrote on the pooled labels and arrows, and a fingerprint of everything else it
// wrote, valid while the drawing's revision is the one it left.
struct RedrawMemory {
    struct Label {
        int handle = 0;
        int id = 0;
        // The background box's handle, once looked up.
        int box = 0;
        // A connection's label: whether the connection is a void (its kind is in the fingerprint).
        bool vide = false;
        std::string tekst;
        const char* kleur = "";
        double x = 0, y = 0, size = 0;
        LabelSource source;
        // CalcTekstBreedte(tekst), which the background box follows.
        double breedte = 0;
        // Whether the last redraw wrote the label: the next one likely writes it again.
        bool written = true;
    };
    struct Arrows {
        int heen = 0, terug = 0;
        ConnectionArrows corners;
        bool heenShown = false, terugShown = false;
        // What the corners follow from besides what the fingerprint holds.
        double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool lt100heen = false, lt100terug = false;
        bool placedFor(const TVerbinding& v) const {
            return x0 == v.lc_X0 && y0 == v.lc_Y0 && x1 == v.lc_X1 && y1 == v.lc_Y1 && lt100heen == v.LT100heen &&
                   lt100terug == v.LT100terug;
        }
        void place(const TVerbinding& v, const ConnectionArrows& at) {
            corners = at;
            x0 = v.lc_X0;
            y0 = v.lc_Y0;
            x1 = v.lc_X1;
            y1 = v.lc_Y1;
            lt100heen = v.LT100heen;
            lt100terug = v.LT100terug;
        }
    };

    bool valid = false;
    bool partial = false;
    int drawing = 0;
    unsigned long long revision = 0;
    std::string fixed;
    int nrtekst = 0;
    int nrbol = 0;
    // In the order the redraw hands them out: area labels, then per connection its label.
    std::vector<Label> labels;
    // One per connection with arrows, in index order.
    std::vector<Arrows> arrows;
};

namespace {

bool ascii(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::string upper(const std::string& text) {
    // Plain ASCII, as nearly every record holds, upper-cases the same without a conversion.
    if (ascii(text)) {
        std::string result = text;
        for (char& c : result)
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
        return result;
    }
    return QString::fromStdString(text).toUpper().toStdString();
}

// Whether the text upper-cases to "NEE"; plain ASCII is compared as it stands.
bool upper_is_nee(const std::string& text) {
    if (!ascii(text))
        return upper(text) == "NEE";
    auto is = [](char c, char capital) { return c == capital || c == capital - 'A' + 'a'; };
    return text.size() == 3 && is(text[0], 'N') && is(text[1], 'E') && is(text[2], 'E');
}

// Appends the number as std::to_string writes it.
void append_number(std::string& text, int n) {
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    text.append(digits, end);
}

int entity(const DrawState& state, int id) {
    return lcDrwGetEntByID(state.hLcDrw, id);
}

void hide(const DrawState& state, int id) {
    if (const int h = entity(state, id); h > 0)
        lcEntErase(h, 1);
}

void free_pools(Model& model, const DrawState& state) {
    model.nrtekst = 0;
    model.nrbol = 0;
    for (int e = 1; e <= model.glob_nrtekst; ++e) {
        hide(state, model.tekst_ids.at(e).Tid);
        hide(state, model.tekst_ids.at(e).Lid);
    }
}

std::string gebied_label(const Model& model, const Tgebied& g) {
    const Tviewopties& o = model.Opties_3d;
    const bool beschermd = !upper_is_nee(g.beschermdVR);
    const bool named = (o.Gnamen && g.soort == "gebied" && !beschermd) ||
                       (o.Tnamen && g.soort == "trappenhuis") || (o.VRnamen && beschermd);
    std::string text = named ? g.naam : " ";
    if (o.Gaantal) {
        text += ':';
        append_number(text, g.personen_act + g.quarantaine);
    }
    return text;
}

// One label as the redraw gives it out.
struct LabelPlan {
    std::string tekst;
    const char* kleur = "";
    double x = 0, y = 0, angle = 0, size = 0;
    // Set when the text was formed anew, not taken over from the label shown.
    bool formed = false;
    FormedSource source;
};

bool labelled(const Tgebied& g) {
    return (g.soort == "gebied" || g.soort == "trappenhuis") && !g.deleted;
}

// shown: the label as the last redraw left it, whose text is taken over when formed from the same.
LabelPlan gebied_plan(const Model& model, const Tgebied& g, const RedrawMemory::Label* shown) {
    LabelPlan plan;
    const int count = g.personen_act + g.quarantaine;
    const LabelSource* before = shown != nullptr ? &shown->source : nullptr;
    if (before != nullptr && before->reusable && before->count == count && before->naam == g.naam &&
        before->beschermdVR == g.beschermdVR) {
        plan.tekst = shown->tekst;
    } else {
        plan.tekst = gebied_label(model, g);
        plan.formed = true;
        plan.source = FormedSource{&g.naam, &g.beschermdVR, count, 0, true};
    }
    plan.kleur = g.personen_act + g.quarantaine >= g.opvangcapaciteit ? "255,0,0"
                 : g.soort == "gebied"                                ? "0,175,0"
                                                                      : "175,175,250";
    plan.x = g.lc_x + g.text_dx;
    plan.y = g.lc_y + g.text_dy;
    plan.angle = g.lc_textangle;
    plan.size = model.Opties_3d.fontsizeG / 10.0;
    return plan;
}

RedrawMemory::Label remembered(int h, const LabelPlan& plan) {
    RedrawMemory::Label label;
    label.handle = h;
    label.id = lcPropGetInt(h, LC_PROP_ENT_ID);
    label.tekst = plan.tekst;
    label.kleur = plan.kleur;
    label.x = plan.x;
    label.y = plan.y;
    label.size = plan.size;
    label.source = plan.source.take();
    label.breedte = CalcTekstBreedte(plan.tekst);
    return label;
}

void draw_gebieden(Model& model, const DrawState& state, RedrawMemory& memory) {
    for (int i = 1; i <= model.nrgebieden; ++i) {
        Tgebied& g = model.gebieden.at(i);
        if (const int h = entity(state, g.id); h > 0)
            lcPropPutInt(h, LC_PROP_ENT_LWEIGHT, line_weight(model.Opties_3d.lijndikteG));
        if (!labelled(g))
            continue;
        const LabelPlan plan = gebied_plan(model, g, nullptr);
        const int h =
            get_Atekst(model, state, i, 0, plan.tekst, plan.kleur, plan.x, plan.y, plan.angle, 1, plan.size);
        g.currTekst = plan.tekst;
        memory.labels.push_back(remembered(h, plan));
        if (h > 0) {
            g.textid = lcPropGetInt(h, LC_PROP_ENT_ID);
            lcEntToTop(h);
        }
    }
}

void draw_teksten(Model& model, DrawState& state) {
    for (int k = 1; k <= model.nrteksten; ++k) {
        Ttekst& t = model.teksten.at(k);
        const int h = entity(state, t.id);
        if (t.deleted) {
            if (h > 0)
                lcPropPutInt(h, LC_PROP_ENT_INVISIBLE, 1);
        } else if (h <= 0) {
            // A label just drawn with the label tool: its text replaces the rectangle that placed it.
            state.globsoort = DrawMode::none;
            const int label = get_tekst(model, state, t.tekst, "125,125,125", t.x, t.y, t.angle, 3, t.h, t.w);
            // The prompt's "herhaal font size" holds for this label's height; every later label repeats
            // the height until the prompt says otherwise.
            state.herhaal_fontsize = true;
            t.id = lcPropGetInt(label, LC_PROP_ENT_ID);
            // The record holds the height the text got, fitted to the box or remembered, not the box's.
            t.h = lcPropGetFloat(label, LC_PROP_TEXT_HEIGHT);
            t.align = 3;
            hide(state, t.rectid);
            lcEntToTop(label);
        } else {
            lcPropPutStr(h, LC_PROP_TEXT_STR, engine_text(t.tekst));
            lcPropPutFloat(h, LC_PROP_TEXT_HEIGHT, t.h);
            lcPropPutFloat(h, LC_PROP_TEXT_ANGLE, t.angle);
            lcPropPutFloat(h, LC_PROP_TEXT_X, t.x);
            lcPropPutInt(h, LC_PROP_TEXT_ALIGN, t.align);
            lcPropPutFloat(h, LC_PROP_TEXT_Y, t.y);
        }
    }
}

// The most passes of the connection in any computed scenario and either direction, at each scenario's
// last step.
int meest_gepasseerd(const Model& model, const Calculation& calc, const DrawState& state, int j) {
    int M = 0;
    for (int k = 1; k <= calc.nr_scenarios; ++k) {
        const int g = get_gebiedindex(model, state.combo_brand.at(static_cast<std::size_t>(k - 1)));
        // A scenario whose fire area no longer exists has no results to show.
        if (g < 0)
            continue;
        const ScenarioBlock& r = model.resultaten[g];
        const int s = r.area_lastcalc(g);
        M = std::max({M, r.passheen(j, s), r.passterug(j, s)});
    }
    return M;
}

// The passes of the step shown as a connection's label adds them, along its net flow; 0 where the label
// adds none.
int stap_passages(const Model& model, const DrawState& state, int j, int net, bool vide) {
    if (!model.Opties_3d.Stappass || vide)
        return 0;
    int dheen = 0;
    int dterug = 0;
    const int s = model.viewtijdstap;
    if (s > 0 && model.up_to_date) {
        if (const StepValues::Passes* kept = state.stepValues.connection(model.brand_Gindex, s, j)) {
            dheen = kept->heen;
            dterug = kept->terug;
        } else {
            const ScenarioBlock& r = model.resultaten[model.brand_Gindex];
            dheen = r.passheen(j, s) - r.passheen(j, s - 1);
            dterug = r.passterug(j, s) - r.passterug(j, s - 1);
        }
    }
    return net >= 0 ? dheen - dterug : dterug - dheen;
}

std::string verbinding_label(const Model& model, const Calculation& calc, const DrawState& state, int j,
                             int net, bool vide, int stap) {
    const TVerbinding& v = model.verbindingen.at(j);
    const Tviewopties& o = model.Opties_3d;
    std::string text = o.Vnamen ? v.naam : " ";
    if (o.Vaantal && !vide) {
        text += '(';
        append_number(text, std::abs(model.LT100 ? meest_gepasseerd(model, calc, state, j) : net));
        text += ')';
    }
    if (o.Stappass && !vide && !model.LT100) {
        text += '[';
        append_number(text, stap);
        text += ']';
    }
    return text;
}

const char* kleur_brandwh(const std::string& brandwh) {
    if (brandwh == "B60")
        return "0,125,0";
    if (brandwh == "B30")
        return "200,0,0";
    if (brandwh == "B20")
        return "0,0,125";
    return "150,150,150";
}

void show_arrow(int h, bool shown) {
    if (h > 0)
        lcEntErase(h, shown ? 0 : 1);
}

void style_line(const Model& model, const DrawState& state, const TVerbinding& v) {
    const int h = entity(state, v.viewid);
    if (h <= 0)
        return;
    if (v.uitgang) {
        lcPropPutInt(h, LC_PROP_ENT_LWEIGHT, 55);
        lcPropPutStr(h, LC_PROP_ENT_COLOR, "0,0,255");
        lcPropPutStr(h, LC_PROP_ENT_LTYPE, "dash");
        return;
    }
    lcPropPutStr(h, LC_PROP_ENT_LTYPE, "continu");
    lcPropPutStr(h, LC_PROP_ENT_COLOR, kleur_brandwh(v.brandwh));
    if (contains(v.typeheen, "trap")) {
        lcPropPutInt(h, LC_PROP_ENT_LWEIGHT, 0);
        lcPropPutStr(h, LC_PROP_ENT_COLOR, "50,50,50");
    } else {
        lcPropPutInt(h, LC_PROP_ENT_LWEIGHT, line_weight(model.Opties_3d.lijndikteV));
    }
}

LabelPlan verbinding_plan(const Model& model, const Calculation& calc, const DrawState& state, int j, int net,
                          bool vide, const RedrawMemory::Label* shown) {
    const TVerbinding& v = model.verbindingen.at(j);
    LabelPlan plan;
    const int stap = stap_passages(model, state, j, net, vide);
    const LabelSource* before = shown != nullptr ? &shown->source : nullptr;
    if (before != nullptr && before->reusable && before->count == net && before->step == stap &&
        before->naam == v.naam) {
        plan.tekst = shown->tekst;
    } else {
        plan.tekst = verbinding_label(model, calc, state, j, net, vide, stap);
        plan.formed = true;
        plan.source = FormedSource{&v.naam, nullptr, net, stap, !model.LT100};
    }
    plan.x = (v.lc_X0 + v.lc_X1) / 2 + v.text_dx;
    plan.y = (v.lc_Y0 + v.lc_Y1) / 2 + v.text_dy;
    // Without an offset of its own the label stands beside the line instead of on it.
    if (std::fabs(v.text_dx) < 0.01 && std::fabs(v.text_dy) < 0.01)
        plan.x += 1;
    plan.kleur = v.gevuld ? "255,0,0" : net > 0 ? "100,100,255" : net < 0 ? "210" : "150,150,150";
    plan.angle = v.lc_textangle;
    plan.size = model.Opties_3d.fontsizeV / 10.0;
    return plan;
}

void draw_verbindingen(Model& model, const Calculation& calc, const DrawState& state, RedrawMemory& memory) {
    for (int i = 1; i <= model.nrverbindingen; ++i) {
        TVerbinding& v = model.verbindingen.at(i);
        if (v.deleted)
            continue;
        const int net = v.passheen - v.passterug;
        const bool vide = contains(v.typeheen, "vide");
        const LabelPlan plan = verbinding_plan(model, calc, state, i, net, vide, nullptr);
        const int h =
            get_Atekst(model, state, 0, i, plan.tekst, plan.kleur, plan.x, plan.y, plan.angle, 1, plan.size);
        v.currTekst = plan.tekst;
        v.textid = lcPropGetInt(h, LC_PROP_ENT_ID);
        memory.labels.push_back(remembered(h, plan));
        memory.labels.back().vide = vide;
        if (!vide) {
            RedrawMemory::Arrows arrows;
            arrows.place(v, draw_pijlen(model, state, i));
            arrows.heenShown = net >= 0;
            arrows.terugShown = !v.uitgang && net <= 0;
            show_arrow(v.lcPijlIndexheen, arrows.heenShown);
            if (!v.uitgang)
                show_arrow(v.lcPijlindexterug, arrows.terugShown);
            arrows.heen = v.lcPijlIndexheen;
            arrows.terug = v.uitgang ? 0 : v.lcPijlindexterug;
            memory.arrows.push_back(arrows);
        }
        v.textid2 = -1;
        style_line(model, state, v);
    }
}

void order_labels_and_areas(const Model& model, const DrawState& state) {
    for (int e = 1; e <= model.nrtekst; ++e) {
        if (const int box = entity(state, model.tekst_ids.at(e).Lid); box > 0)
            lcEntToBottom(box);
        if (const int text = entity(state, model.tekst_ids.at(e).Tid); text > 0)
            lcEntToTop(text);
    }
    // Stairwell parts go under the other areas.
    for (const bool trappenhuis : {true, false})
        for (int i = 1; i <= model.nrgebieden; ++i) {
            const Tgebied& g = model.gebieden.at(i);
            if ((g.soort == "trappenhuis") != trappenhuis)
                continue;
            if (const int h = entity(state, g.id); h > 0)
                lcEntToBottom(h);
        }
}

void draw_figuren(const Model& model, const DrawState& state) {
    for (int i = 1; i <= model.nrfiguren; ++i) {
        const Tfiguur& f = model.figuren.at(i);
        if (f.deleted)
            continue;
        const int h = entity(state, f.refid);
        if (h <= 0)
            continue;
        const bool erased = lcPropGetInt(h, LC_PROP_ENT_ERASED) == 1;
        if (model.show_bitmaps && erased)
            lcEntErase(h, 0);
        else if (!model.show_bitmaps && !erased)
            lcEntErase(h, 1);
        if (!model.show_bitmaps)
            continue;
        lcPropPutFloat(h, LC_PROP_IMGREF_X, f.x);
        lcPropPutFloat(h, LC_PROP_IMGREF_Y, f.y);
        lcPropPutFloat(h, LC_PROP_IMGREF_W, f.w);
        lcPropPutFloat(h, LC_PROP_IMGREF_H, f.h);
        lcPropPutStr(h, LC_PROP_ENT_LAYER, model.Opties_3d.LockPlattegronden ? "plattegronden" : "tekenen");
        lcEntToBottom(h);
    }
}

void hide_unused(const Model& model, const DrawState& state) {
    for (int n = model.nrbol + 1; n <= model.glob_nrbol; ++n)
        hide(state, model.bol_ids.at(n));
    if (!model.Opties_3d.TekstAchtergrond)
        for (int e = 1; e <= model.glob_nrtekst; ++e)
            hide(state, model.tekst_ids.at(e).Lid);
}

// Regenerates the text and box of a record whose text changed since the last regeneration. The text
// entity `written` was measured when it was written just now and needs nothing.
template <class Record> void regenerate_changed(const DrawState& state, Record& r, int blok, int written = 0) {
    if (r.lastTekst == r.currTekst)
        return;
    if (r.textid > 0 && r.textid != written)
        if (const int h = entity(state, r.textid); h > 0)
            lcDrwRegenViews(state.hLcDrw, h);
    if (blok > 0)
        if (const int h = entity(state, blok); h > 0)
            lcDrwRegenViews(state.hLcDrw, h);
    r.lastTekst = r.currTekst;
}

void regenerate(Model& model, const DrawState& state) {
    if (model.GlobRegenerate) {
        lcDrwRegenViews(state.hLcDrw, 0);
        return;
    }
    for (int i = 1; i <= model.nrgebieden; ++i)
        regenerate_changed(state, model.gebieden.at(i), model.gebieden.at(i).blokid);
    for (int i = 1; i <= model.nrverbindingen; ++i)
        regenerate_changed(state, model.verbindingen.at(i), model.verbindingen.at(i).blokId);
}

unsigned long long drawing_revision(const DrawState& state) {
    const cad::Drawing* drawing = cad::CurrentEngine::get().drawing(state.hLcDrw);
    return drawing != nullptr ? drawing->revision() : 0;
}

// Everything the redraw reads besides what the labels and arrows show, and the pools it writes into.
// Checked against the last one as it is formed: while it agrees, nothing is copied.
class Fingerprint {
public:
    explicit Fingerprint(const std::string* expected) : expected_(expected) {}
    template <class T> void add(const T& value) {
        static_assert(std::is_arithmetic_v<T>);
        // Compared in place as the bytes they are (a -0.0 is no 0.0 here): most of the fingerprint is
        // numbers, and a call per number would cost more than the comparison.
        if (!diverged_ && expected_ != nullptr && checked_ + sizeof value <= expected_->size()) {
            T before;
            std::memcpy(&before, expected_->data() + checked_, sizeof value);
            if (std::memcmp(&before, &value, sizeof value) == 0) {
                checked_ += sizeof value;
                return;
            }
        }
        append(&value, sizeof value);
    }
    void add(const std::string& text) {
        add(text.size());
        append(text.data(), text.size());
    }
    // Whether it came out as the expected one.
    bool same() const { return !diverged_ && expected_ != nullptr && checked_ == expected_->size(); }
    std::string take() {
        if (!diverged_)
            return expected_ != nullptr ? expected_->substr(0, checked_) : std::string();
        return std::move(bytes_);
    }

private:
    void append(const void* data, std::size_t size) {
        if (!diverged_) {
            if (expected_ != nullptr && checked_ + size <= expected_->size() &&
                std::memcmp(expected_->data() + checked_, data, size) == 0) {
                checked_ += size;
                return;
            }
            diverged_ = true;
            if (expected_ != nullptr) {
                bytes_.reserve(expected_->size());
                bytes_.assign(*expected_, 0, checked_);
            }
        }
        bytes_.append(static_cast<const char*>(data), size);
    }

    const std::string* expected_;
    std::size_t checked_ = 0;
    bool diverged_ = false;
    std::string bytes_;
};

// Records ahead for the fingerprint, which reads three or four lines of each.
constexpr int kAhead = 6;

void fingerprint(Fingerprint& f, const Model& model, const DrawState& state) {
    f.add(state.hLcDrw);
    f.add(model.glob_nrtekst);
    for (int e = 1; e <= model.glob_nrtekst; ++e) {
        f.add(model.tekst_ids.at(e).Tid);
        f.add(model.tekst_ids.at(e).Lid);
    }
    f.add(model.glob_nrbol);
    for (int n = 1; n <= model.glob_nrbol; ++n)
        f.add(model.bol_ids.at(n));
    const Tviewopties& o = model.Opties_3d;
    for (const bool flag : {o.Gnamen, o.Vnamen, o.Tnamen, o.Gaantal, o.VRnamen, o.Vaantal, o.Stappass,
                            o.LockPlattegronden, o.TekstAchtergrond, o.VerbindingHandhaven, model.LT100,
                            model.show_bitmaps})
        f.add(flag);
    f.add(o.fontsizeV);
    f.add(o.fontsizeG);
    f.add(o.lijndikteV);
    f.add(o.lijndikteG);
    f.add(model.nrgebieden);
    for (int i = 1; i <= model.nrgebieden; ++i) {
        const Tgebied& g = model.gebieden.at(i);
        if (const int next = record_ahead<kAhead>(model.gebieden, model.nrgebieden, i); next > 0) {
            const Tgebied& later = model.gebieden[static_cast<std::size_t>(next)];
            prefetch_fields(later.id, later.soort, later.lc_textangle, later.deleted);
        }
        f.add(g.id);
        f.add(g.soort);
        f.add(g.deleted);
        f.add(g.lc_textangle);
    }
    f.add(model.nrverbindingen);
    for (int i = 1; i <= model.nrverbindingen; ++i) {
        const TVerbinding& v = model.verbindingen.at(i);
        if (const int next = record_ahead<kAhead>(model.verbindingen, model.nrverbindingen, i); next > 0) {
            const TVerbinding& later = model.verbindingen[static_cast<std::size_t>(next)];
            prefetch_fields(later.viewid, later.deleted, later.brandwh, later.typeheen, later.lc_textangle);
        }
        f.add(v.viewid);
        f.add(v.deleted);
        f.add(v.uitgang);
        f.add(v.brandwh);
        f.add(v.typeheen);
        f.add(v.lc_textangle);
    }
    f.add(model.nrteksten);
    for (int k = 1; k <= model.nrteksten; ++k) {
        const Ttekst& t = model.teksten.at(k);
        f.add(t.id);
        f.add(t.deleted);
        f.add(t.tekst);
        f.add(t.h);
        f.add(t.angle);
        f.add(t.x);
        f.add(t.y);
        f.add(t.align);
        f.add(t.rectid);
    }
    f.add(model.nrfiguren);
    for (int i = 1; i <= model.nrfiguren; ++i) {
        const Tfiguur& fig = model.figuren.at(i);
        f.add(fig.refid);
        f.add(fig.deleted);
        f.add(fig.x);
        f.add(fig.y);
        f.add(fig.w);
        f.add(fig.h);
    }
}

// Whether the drawing is as the last redraw left it and a full redraw would write nothing but labels
// and arrows. Hiding and showing the pooled labels again, which only the full redraw does, raises the
// property event, whose handler marks the view changed and forgets the text being edited: the
// partial redraw also needs that state in place already. A selected label would be unselected by
// being hidden: with a selection the redraw is done in full.
bool partial_redraw_possible(const Model& model, const DrawState& state, const RedrawMemory& memory) {
    if (!(memory.valid && memory.drawing == state.hLcDrw && drawing_revision(state) == memory.revision &&
          model.need_update_view && model.glob_hEnt == 0 && model.glob_id == 0 &&
          lcPropGetInt(model_space(state), LC_PROP_BLOCK_NSEL) == 0))
        return false;
    Fingerprint f(&memory.fixed);
    fingerprint(f, model, state);
    return f.same();
}

// Writes the label's properties that differ from what the pool entry shows, and the box when the
// text or its place changed. Returns whether the text was written.
bool update_label(const Model& model, const DrawState& state, RedrawMemory::Label& shown, LabelPlan& plan,
                  int entry, bool connection) {
    const int h = shown.handle;
    const bool retext = plan.tekst != shown.tekst;
    const bool moved = plan.x != shown.x || plan.y != shown.y || plan.size != shown.size;
    const bool recoloured = std::strcmp(plan.kleur, shown.kleur) != 0;
    shown.written = retext || moved || recoloured;
    if (recoloured)
        lcPropPutStr(h, LC_PROP_ENT_COLOR, plan.kleur);
    if (retext) {
        if (engine_text_whole(plan.tekst))
            lcPropPutStr(h, LC_PROP_TEXT_STR, plan.tekst);
        else
            lcPropPutStr(h, LC_PROP_TEXT_STR, engine_text(plan.tekst));
    }
    if (plan.x != shown.x)
        lcPropPutFloat(h, LC_PROP_TEXT_X, plan.x);
    if (plan.y != shown.y)
        lcPropPutFloat(h, LC_PROP_TEXT_Y, plan.y);
    if (plan.size != shown.size)
        lcPropPutFloat(h, LC_PROP_TEXT_HEIGHT, plan.size);
    // The box's corners follow from the text's width in characters and the label's place; its angle is
    // in the fingerprint. Texts of the same width (a count going from 23 to 26) leave them where they are.
    const double breedte = retext ? CalcTekstBreedte(plan.tekst) : shown.breedte;
    const bool reshaped = breedte != shown.breedte;
    if (model.Opties_3d.TekstAchtergrond && (reshaped || moved)) {
        // The pool's entries are in the fingerprint: while it holds, the box stays the same entity.
        if (shown.box <= 0)
            shown.box = entity(state, model.tekst_ids.at(entry).Lid);
        if (shown.box > 0)
            put_label_box_corners(
                shown.box, label_box_corners(breedte, plan.x, plan.y, plan.angle, plan.size, connection));
    }
    if (retext) {
        shown.tekst = plan.tekst;
        shown.breedte = breedte;
    }
    if (plan.formed)
        plan.source.into(shown.source);
    shown.kleur = plan.kleur;
    shown.x = plan.x;
    shown.y = plan.y;
    shown.size = plan.size;
    return retext;
}

// The labels' entities lie scattered through memory: start loading those of the labels likely written
// next while this one is written.
class LabelPrefetch {
public:
    explicit LabelPrefetch(const std::vector<RedrawMemory::Label>& labels)
        : engine_(cad::CurrentEngine::get()), labels_(labels) {}
    void before(std::size_t label) const {
        if (label + 4 < labels_.size() && labels_[label + 4].written) {
            engine_.prefetchHandle(labels_[label + 4].handle);
            engine_.prefetchHandle(labels_[label + 4].box);
        }
        if (label + 2 < labels_.size() && labels_[label + 2].written) {
            engine_.prefetchEntity(labels_[label + 2].handle);
            engine_.prefetchEntity(labels_[label + 2].box);
        }
    }

private:
    const cad::Engine& engine_;
    const std::vector<RedrawMemory::Label>& labels_;
};

void update_arrow(int h, const ArrowCorners& shown, const ArrowCorners& wanted) {
    if (shown != wanted)
        lcPlinePutVers(h, 4, wanted.x, wanted.y);
}

// regenerate: whether each record is regenerated in the same walk (else the whole drawing is, after it).
// Regenerating an entity gives it the derived geometry it has after every write, but for a text whose
// style's metrics changed since it was measured: a background box comes out as it is, so the walk leaves
// the boxes alone, and the window is asked to repaint once at the end of the redraw.
void redraw_partially(Model& model, const Calculation& calc, const DrawState& state, RedrawMemory& memory,
                      bool regenerate) {
    model.nrtekst = memory.nrtekst;
    model.nrbol = memory.nrbol;
    std::size_t label = 0;
    const LabelPrefetch prefetch(memory.labels);
    for (int i = 1; i <= model.nrgebieden; ++i) {
        Tgebied& g = model.gebieden.at(i);
        int written = 0;
        if (labelled(g)) {
            prefetch.before(label);
            RedrawMemory::Label& shown = memory.labels.at(label++);
            LabelPlan plan = gebied_plan(model, g, shown.handle > 0 ? &shown : nullptr);
            if (shown.handle > 0 && update_label(model, state, shown, plan, static_cast<int>(label), false))
                written = shown.id;
            g.currTekst = plan.tekst;
            if (shown.handle > 0)
                g.textid = shown.id;
        }
        if (regenerate)
            regenerate_changed(state, g, 0, written);
    }
    std::size_t arrow = 0;
    for (int i = 1; i <= model.nrverbindingen; ++i) {
        TVerbinding& v = model.verbindingen.at(i);
        if (v.deleted) {
            if (regenerate)
                regenerate_changed(state, v, 0);
            continue;
        }
        const int net = v.passheen - v.passterug;
        prefetch.before(label);
        RedrawMemory::Label& shown = memory.labels.at(label++);
        const bool vide = shown.vide;
        LabelPlan plan =
            verbinding_plan(model, calc, state, i, net, vide, shown.handle > 0 ? &shown : nullptr);
        int written = 0;
        if (shown.handle > 0 && update_label(model, state, shown, plan, static_cast<int>(label), true))
            written = shown.id;
        v.currTekst = plan.tekst;
        v.textid = shown.id;
        if (regenerate)
            regenerate_changed(state, v, 0, written);
        if (!vide) {
            RedrawMemory::Arrows& arrows = memory.arrows.at(arrow++);
            if (!arrows.placedFor(v)) {
                const ConnectionArrows wanted = pijl_hoeken(model, v);
                update_arrow(arrows.heen, arrows.corners.heen, wanted.heen);
                if (wanted.hasTerug)
                    update_arrow(arrows.terug, arrows.corners.terug, wanted.terug);
                arrows.place(v, wanted);
            }
            if (arrows.heenShown != (net >= 0)) {
                arrows.heenShown = net >= 0;
                show_arrow(arrows.heen, arrows.heenShown);
            }
            if (!v.uitgang && arrows.terugShown != (net <= 0)) {
                arrows.terugShown = net <= 0;
                show_arrow(arrows.terug, arrows.terugShown);
            }
            v.lcPijlIndexheen = arrows.heen;
            if (!v.uitgang)
                v.lcPijlindexterug = arrows.terug;
        }
        v.textid2 = -1;
    }
}

RedrawMemory& memory_of(DrawState& state) {
    if (!state.redrawn)
        state.redrawn = std::make_shared<RedrawMemory>();
    return *state.redrawn;
}

} // namespace

bool last_redraw_partial(const DrawState& state) {
    return state.redrawn && state.redrawn->valid && state.redrawn->partial;
}

void forget_redraw(DrawState& state) {
    if (state.redrawn)
        state.redrawn->valid = false;
}

void toolbutton6Execute(Model& model, const Calculation& calc, DrawState& state) {
    RedrawMemory& memory = memory_of(state);
    const bool partial = partial_redraw_possible(model, state, memory);
    memory.valid = false;
    if (partial) {
        redraw_partially(model, calc, state, memory, !model.GlobRegenerate);
        if (model.GlobRegenerate)
            regenerate(model, state);
    } else {
        memory.labels.clear();
        memory.arrows.clear();
        free_pools(model, state);
        draw_gebieden(model, state, memory);
        draw_teksten(model, state);
        draw_verbindingen(model, calc, state, memory);
        order_labels_and_areas(model, state);
        draw_figuren(model, state);
        hide_unused(model, state);
        // Labels drawn with the label tool got their text just now.
        Fingerprint f(nullptr);
        fingerprint(f, model, state);
        memory.fixed = f.take();
        regenerate(model, state);
    }
    lcWndRedraw(state.hLcWnd);
    memory.nrtekst = model.nrtekst;
    memory.nrbol = model.nrbol;
    memory.drawing = state.hLcDrw;
    memory.revision = drawing_revision(state);
    memory.partial = partial;
    memory.valid = true;
}

} // namespace zob
