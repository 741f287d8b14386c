/*
 * Gives the report's pages a common start and footer: start_text_page raises the counter and
 * resets the text state, and draw_footer prints that counter in the label. The page must be
 * started before its footer is drawn, or the label carries the previous number.
 */
#include "report_pages.h"

namespace zob {

namespace {

struct FooterPlaces {
    double labelX, labelY, productX, productY, dateX, dateY;
};

FooterPlaces places(Footer kind) {
    switch (kind) {
    case Footer::Landscape:
        return {290, 200, 10, 200, 10, 205};
    case Footer::Portrait:
        return {200, 280, 10, 280, 10, 285};
    case Footer::A3:
        return {400, 280, 10, 280, 10, 285};
    }
    return {};
}

} // namespace

void start_text_page(Report& r, std::string_view sizeName) {
    ++r.st.paginanr;
    pdf::Document& d = r.st.pdfdoc;
    d.newPage(sizeName);
    d.setOrigin(pdf::Origin::TopLeft);
    d.setTextSize(kBaseTextSize);
    d.setTextColour({0, 0, 0});
    d.setTextAlign(pdf::Align::Left);
}

std::string page_label(const Report& r) {
    return r.input.ed_variant + " " + std::to_string(r.st.paginanr);
}

std::string product_line(const Report& r) {
    return "Zobrelin " + r.m.versie + " " + "\xC2\xA9 Zobrelin, rekenmodel ontruiming";
}

std::string print_date_line(const Report& r) {
    return "Printdatum: " + r.st.printdatumstr;
}

void draw_footer(Report& r, Footer kind) {
    pdf::Document& d = r.st.pdfdoc;
    const FooterPlaces p = places(kind);
    // The label's x is its right edge, so a longer label grows inward; left alignment returns for
    // the lines below and for what follows the footer.
    d.setTextAlign(pdf::Align::Right);
    d.drawText(p.labelX, p.labelY, page_label(r));
    d.setTextAlign(pdf::Align::Left);
    d.drawText(p.productX, p.productY, product_line(r));
    d.drawText(p.dateX, p.dateY, print_date_line(r));
}

// Exceptions not derived from std::exception still propagate.
void ignoring_errors(const std::function<void()>& step) {
    try {
        step();
    } catch (const std::exception&) {
        // The report goes on with what was drawn.
    }
}

} // namespace zob
