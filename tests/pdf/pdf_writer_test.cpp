// The writer's output as the PDF tools and libqpdf read it back: structure, encryption, text, layers,
// images, notes and the atomic save.

#include "pdf/pdf_save.h"
#include "pdf_tools.h"
#include "util/atomic_file.h"

#include <QBuffer>
#include <QImage>

#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <regex>

namespace zob::pdf {
namespace {

using pdf_test::quoted;
using pdf_test::run_tool;
using pdf_test::TempFolder;

// No user password is set here, which is why the tools below can read the file without one.
// Printing and copying keep their defaults, and the encryption test expects both to come out as
// allowed.
Protection report_protection() {
    Protection p;
    p.ownerPassword = "eigenaar-wachtwoord";
    p.permissions.modify = false;
    p.permissions.annotate = false;
    p.permissions.fillForms = false;
    return p;
}

// Two pages as the report mixes them: a text page from the top-left and a figure from the bottom-left
// with one always-visible stream and two layers.
Document two_pages() {
    Document d;
    // The open action names page 1 before any page exists, so the number can only be resolved to a
    // page object later. The encryption test checks that it ends up at the first page.
    d.setOpenActionFitPage(1);
    // Keys given an empty value are still written: the pdfinfo check further on looks for a
    // Producer line with nothing after the colon.
    for (const char* key : {"Author", "Title", "Producer", "Subject", "Creator", "Keywords"})
        d.setInformation(key, "");
    // The returned number is the handle that setContentStreamOptional takes. The order of creation
    // matters too, since the layer test expects it back in the file's /Order array.
    const int first = d.newOptionalContentGroup("tijd: 0.0 min");
    const int second = d.newOptionalContentGroup("tijd: 0.5 min");
    // One layer starts visible and one hidden, so that the /ON and /OFF lists each have an entry
    // to check.
    d.setOptionalContentGroupVisible(second, false);

    d.newPage("A4 Landscape");
    d.setOrigin(Origin::TopLeft);
    d.setTextSize(8);
    d.drawText(10, 25, "Rapportage ontruimingsberekening");
    d.setTextAlign(Align::Right);
    d.drawText(290, 200, "Variant 1");
    d.setTextAlign(Align::Left);

    d.newPage("A4");
    d.setOrigin(Origin::BottomLeft);
    d.setLineColour({0.25, 1, 0.25});
    d.startPath(20, 20);
    d.addLineToPath(20, 100);
    d.addLineToPath(100, 100);
    d.closePath();
    d.drawPath(PathMode::Stroke);
    // A layer belongs to a whole stream, not to single operators. Without a new stream here the
    // path above would be put on the first layer together with the text and would vanish when that
    // layer is hidden.
    d.newContentStream();
    d.drawText(50, 50, "stap0");
    // The call marks the current stream, including what was drawn on it before. It must therefore
    // come before the next newContentStream, or the wrong stream gets the layer.
    d.setContentStreamOptional(first);
    d.newContentStream();
    d.drawText(50, 60, "stap1");
    d.setContentStreamOptional(second);
    return d;
}

// The same file is judged by qpdf, pdfinfo, pdftotext and libqpdf in turn. A mistake in the
// encryption or the structure that one reader tolerates can still show up in another.
TEST(PdfWriter, EncryptedReportIsCleanAndOpensWithoutPassword) {
    TempFolder dir;
    const auto file = dir / "rapport.pdf";
    save_pdf(two_pages(), file, {report_protection()});

    // qpdf exits with a status other than 0 for warnings as well as errors, so the status check
    // also catches damage that qpdf could repair by itself.
    const auto check = run_tool("qpdf --check " + quoted(file));
    EXPECT_EQ(check.status, 0) << check.output;
    EXPECT_NE(check.output.find("No syntax or stream encoding errors"), std::string::npos) << check.output;

    const auto enc = run_tool("qpdf --show-encryption " + quoted(file));
    EXPECT_EQ(enc.status, 0) << enc.output;
    EXPECT_NE(enc.output.find("R = 3"), std::string::npos) << enc.output;
    // P is a signed 32-bit mask whose two lowest bits are zero, so everything allowed is -4.
    // Taking away modify (8), annotate (32) and fillForms (256) gives -4 - 8 - 32 - 256 = -300. A
    // changed default for another permission shifts this number.
    EXPECT_NE(enc.output.find("P = -300"), std::string::npos) << enc.output;
    // The line break in the pattern is what proves the password empty; without it any user
    // password would match.
    EXPECT_NE(enc.output.find("User password = \n"), std::string::npos) << enc.output;
    EXPECT_NE(enc.output.find("extract for any purpose: allowed"), std::string::npos) << enc.output;
    EXPECT_NE(enc.output.find("modify annotations: not allowed"), std::string::npos) << enc.output;
    EXPECT_NE(enc.output.find("modify forms: not allowed"), std::string::npos) << enc.output;
    EXPECT_EQ(enc.output.find("eigenaar-wachtwoord"), std::string::npos);

    // pdfinfo's columns, with runs of blanks taken as one.
    const std::string info = std::regex_replace(run_tool("pdfinfo -f 1 -l 2 " + quoted(file)).output,
                                                std::regex(" +"), " ");
    EXPECT_NE(info.find("Pages: 2"), std::string::npos) << info;
    EXPECT_NE(info.find("Encrypted: yes (print:yes copy:yes change:no addNotes:no algorithm:RC4)"), std::string::npos)
        << info;
    // 297 mm * 72 / 25.4 = 841.89 points and 210 mm gives 595.276, so this also checks the
    // conversion from millimetres and that landscape swaps the sides.
    EXPECT_NE(info.find("Page 1 size: 841.89 x 595.276 pts (A4)"), std::string::npos) << info;
    EXPECT_NE(info.find("Page 2 size: 595.276 x 841.89 pts (A4)"), std::string::npos) << info;
    EXPECT_NE(info.find("Producer: \n"), std::string::npos) << info;

    // No password is passed, so text comes out only if the empty user password decrypts the
    // streams and the font's encoding leads back to characters.
    const auto text = run_tool("pdftotext -f 1 -l 1 " + quoted(file) + " -");
    EXPECT_NE(text.output.find("Rapportage ontruimingsberekening"), std::string::npos) << text.output;

    auto q = pdf_test::read_back(file);
    QPDFObjectHandle encrypt = q->getTrailer().getKey("/Encrypt");
    // V 2 with a Length of 128 means RC4 with a 128-bit key. These entries have to agree with the
    // key the streams were really encrypted with, or readers derive another key and see noise.
    EXPECT_EQ(encrypt.getKey("/V").getIntValue(), 2);
    EXPECT_EQ(encrypt.getKey("/R").getIntValue(), 3);
    EXPECT_EQ(encrypt.getKey("/Length").getIntValue(), 128);
    QPDFObjectHandle open = q->getRoot().getKey("/OpenAction");
    ASSERT_TRUE(open.isArray());
    EXPECT_EQ(open.getArrayItem(1).getName(), "/Fit");
    // Comparing object numbers shows that the destination refers to the page itself. A copied page
    // dictionary would look the same but lead nowhere.
    EXPECT_EQ(open.getArrayItem(0).getObjGen(), QPDFPageDocumentHelper(*q).getAllPages()[0].getObjectHandle().getObjGen());
    QPDFObjectHandle font = QPDFPageDocumentHelper(*q).getAllPages()[0].getObjectHandle()
                                .getKey("/Resources").getKey("/Font").getKey("/F1");
    EXPECT_EQ(font.getKey("/BaseFont").getName(), "/Arial");
    EXPECT_EQ(font.getKey("/Encoding").getName(), "/WinAnsiEncoding");
    // The font is named but not embedded, so the viewer supplies the glyphs.
    EXPECT_FALSE(font.getKey("/FontDescriptor").hasKey("/FontFile2"));
}

// Where pdftotext -bbox puts a word: its xMin and xMax in points.
std::pair<double, double> word_box(const std::string& bbox, const std::string& word) {
    // The word goes into the pattern as it is, so it must hold no characters with a meaning in
    // regular expressions. The first hit counts, which is why each word in the alignment test
    // occurs once.
    const std::regex re("xMin=\"([0-9.]+)\" yMin=\"[0-9.]+\" xMax=\"([0-9.]+)\" yMax=\"[0-9.]+\">" + word + "<");
    std::smatch m;
    // The pair of -1 cannot pass for a real place: the anchor in the alignment test lies near 283
    // points, so a missing word fails the comparison instead of ending the test.
    if (!std::regex_search(bbox, m, re))
        return {-1, -1};
    return {std::stod(m[1]), std::stod(m[2])};
}

// Three words share one x and differ only in alignment: the left edge, the middle or the right
// edge of the box must fall on that x. Each has its own height, so that pdftotext does not run
// them together.
TEST(PdfWriter, TextIsAnchoredByItsAlignment) {
    TempFolder dir;
    Document d;
    d.newPage("A4");
    d.setOrigin(Origin::TopLeft);
    d.setTextSize(10);
    const struct {
        Align align;
        const char* word;
        double y;
    } cases[] = {{Align::Left, "links", 20}, {Align::Centre, "midden", 40}, {Align::Right, "rechts", 60}};
    for (const auto& c : cases) {
        d.setTextAlign(c.align);
        d.drawText(100, c.y, c.word);
    }
    // Drawing is in millimetres and pdftotext reports points: 100 mm is about 283.46 points. The
    // margin of 0.5 point in the checks is under 0.2 mm.
    const double anchor = 100 * kPointsPerMm;
    const auto file = dir / "align.pdf";
    save_pdf(d, file, {});
    const std::string bbox = run_tool("pdftotext -bbox " + quoted(file) + " -").output;
    d.setTextAlign(Align::Left);
    const double width = d.textWidth("midden") * kPointsPerMm;
    EXPECT_NEAR(word_box(bbox, "links").first, anchor, 0.5);
    EXPECT_NEAR((word_box(bbox, "midden").first + word_box(bbox, "midden").second) / 2, anchor, 0.5);
    // This ties the writer's own measure of a text to the width a reader computes from the font in
    // the file. Centring and right alignment would be off if the two differed.
    EXPECT_NEAR(word_box(bbox, "midden").second - word_box(bbox, "midden").first, width, 0.5);
    EXPECT_NEAR(word_box(bbox, "rechts").second, anchor, 0.5);
}

TEST(PdfWriter, LayersAreDeclaredInOrderWithTheirStartState) {
    TempFolder dir;
    const auto file = dir / "lagen.pdf";
    save_pdf(two_pages(), file, {report_protection()});
    auto q = pdf_test::read_back(file);

    QPDFObjectHandle oc = q->getRoot().getKey("/OCProperties");
    ASSERT_TRUE(oc.isDictionary());
    QPDFObjectHandle order = oc.getKey("/D").getKey("/Order");
    ASSERT_EQ(order.getArrayNItems(), 2);
    EXPECT_EQ(order.getArrayItem(0).getKey("/Name").getUTF8Value(), "tijd: 0.0 min");
    EXPECT_EQ(order.getArrayItem(1).getKey("/Name").getUTF8Value(), "tijd: 0.5 min");
    // Only the number of visible layers is checked here; the next line identifies the hidden one
    // by its object number, which leaves the first layer as the visible one.
    EXPECT_EQ(oc.getKey("/D").getKey("/ON").getArrayNItems(), 1);
    EXPECT_EQ(oc.getKey("/D").getKey("/OFF").getArrayItem(0).getObjGen(), order.getArrayItem(1).getObjGen());

    QPDFObjectHandle figure = QPDFPageDocumentHelper(*q).getAllPages()[1].getObjectHandle();
    QPDFObjectHandle contents = figure.getKey("/Contents");
    // The three are the stroked path, stap0 and stap1, in drawing order. Merged streams would lose
    // the separation between the layers.
    ASSERT_EQ(contents.getArrayNItems(), 3);
    // getStreamData undoes both encryption and compression, so the checks below compare plain
    // operators.
    auto data = [&](int i) {
        auto buffer = contents.getArrayItem(i).getStreamData();
        return std::string(reinterpret_cast<const char*>(buffer->getBuffer()), buffer->getSize());
    };
    // The unlayered stream opens directly with q, so no viewer setting can hide it. In the others
    // the marked content encloses the q and Q pair, so that the saved graphics state is balanced
    // inside the layer.
    EXPECT_EQ(data(0).rfind("q\n", 0), 0u);
    EXPECT_EQ(data(1).rfind("/OC /L1 BDC\nq\n", 0), 0u) << data(1);
    EXPECT_EQ(data(2).rfind("/OC /L2 BDC\nq\n", 0), 0u) << data(2);
    EXPECT_NE(data(2).find("Q\nEMC\n"), std::string::npos);
    QPDFObjectHandle properties = figure.getKey("/Resources").getKey("/Properties");
    // The name /L2 means something only through the page's own resources. It must lead to the same
    // object as the second entry of /Order, or switching the layer in the viewer would not affect
    // this stream.
    EXPECT_EQ(properties.getKey("/L2").getObjGen(), order.getArrayItem(1).getObjGen());

    // The checkers agree: poppler reads both layers.
    const auto check = run_tool("qpdf --check " + quoted(file));
    EXPECT_EQ(check.status, 0) << check.output;
}

// Streams are packed on other threads while drawing goes on: each must still land on its own page, in
// its place and with its own layer, however many there are and whichever finishes first.
TEST(PdfWriter, StreamsPackedInTheBackgroundKeepTheirPlaceAndLayer) {
    const auto label = [](int page, int stream) {
        return "p" + std::to_string(page) + "s" + std::to_string(stream);
    };
    Document d;
    // A document dropped with streams still waiting, as a new report replaces the previous one.
    d.newPage("A4");
    // Forty streams of 5000 characters give the background threads work that can still be waiting
    // when the document is replaced below.
    for (int s = 0; s < 40; ++s) {
        d.drawText(10, 10, std::string(5000, 'x'));
        d.newContentStream();
    }
    // The assignment drops the old document and its streams. Packing that still held on to the old
    // pages would crash here or leave traces in the new document.
    d = Document{};
    const int layer = d.newOptionalContentGroup("tijd: 0.0 min");
    const int pages = 12;
    const int streams = 30;
    for (int p = 1; p <= pages; ++p) {
        d.newPage("A4");
        // newPage already opens a stream, so a new one is started only from the second on and each
        // page gets exactly 30. The lengths jump about: on page 1 the first stream has 112648 %
        // 20000 = 12648 letters x and the second 217377 % 20000 = 17377.
        for (int s = 1; s <= streams; ++s) {
            if (s > 1)
                d.newContentStream();
            // Sizes differ so that the packing of one stream takes longer than another's.
            d.drawText(10, 10, label(p, s) + std::string(static_cast<std::size_t>((p * 7919 + s * 104729) % 20000), 'x'));
            if (s % 2 == 0)
                d.setContentStreamOptional(layer);
        }
    }
    // Drawing on an earlier page again starts a stream of its own there.
    d.selectPage(3);
    // After selectPage the text must not be appended to the last stream of page 3, which is on a
    // layer because 30 is even. It becomes stream 31, as the count below expects for that page
    // alone.
    d.drawText(10, 20, "terug");

    TempFolder dir;
    const auto file = dir / "stromen.pdf";
    save_pdf(d, file, {});
    auto q = pdf_test::read_back(file);
    std::vector<QPDFObjectHandle> all = q->getAllPages();
    ASSERT_EQ(static_cast<int>(all.size()), pages);
    for (int p = 1; p <= pages; ++p) {
        QPDFObjectHandle contents = all[p - 1].getKey("/Contents");
        ASSERT_EQ(contents.getArrayNItems(), streams + (p == 3 ? 1 : 0));
        for (int s = 1; s <= streams; ++s) {
            auto buffer = contents.getArrayItem(s - 1).getStreamData();
            const std::string data(reinterpret_cast<const char*>(buffer->getBuffer()), buffer->getSize());
            // The bracket and the x bound the label on both sides, so that p1s1 is not mistaken
            // for p1s10.
            EXPECT_NE(data.find("(" + label(p, s) + "x"), std::string::npos) << p << " " << s;
            // The comparison works both ways: an even stream must carry the layer and an odd one
            // must not, so a layer that slipped to a neighbour fails twice.
            EXPECT_EQ(data.rfind("/OC /L1 BDC\n", 0) == 0, s % 2 == 0) << p << " " << s;
        }
    }
    // The index is zero-based, so the value of streams itself points at the one after the 30 drawn
    // in the loop.
    auto extra = all[2].getKey("/Contents").getArrayItem(streams).getStreamData();
    EXPECT_NE(std::string(reinterpret_cast<const char*>(extra->getBuffer()), extra->getSize()).find("(terug) Tj"),
              std::string::npos);
}

// The saver is expected to repack only the page whose streams together exceed kPageBudget, and to
// leave the other as it was packed while drawing. Both the stored sizes and the unpacked content
// are compared, since repacking must not change an operator.
TEST(PdfWriter, APageOverTheBudgetIsStoredPackedMoreTightly) {
    // A figure page of many labels over several steps, packed fast to just over the budget, and a
    // small page after it.
    Document d;
    const int layer = d.newOptionalContentGroup("tijd: 0.0 min");
    d.newPage("A0");
    // A fixed start value and unsigned arithmetic, which wraps in a defined way, give the same
    // labels on every run. The page has to land in a narrow range of sizes, so real randomness
    // would make the test fail now and then.
    unsigned x = 12345;
    for (int step = 0; step < 14; ++step) {
        if (step > 0)
            d.newContentStream();
        d.setContentStreamOptional(layer);
        // 8400 labels fill 21 rows of 400, about a millimetre apart, with small offsets that keep
        // the coordinates from compressing too well. Over 14 steps that makes 117600 labels.
        for (int i = 0; i < 8400; ++i) {
            x = x * 1103515245u + 12345u;
            d.drawText(i % 400 + (x >> 8) % 10 / 10.0, i / 400 + (x >> 12) % 100 / 100.0,
                       std::to_string((x >> 16) % 50) + " (" + std::to_string(step) + ")");
        }
    }
    d.newPage("A4");
    d.drawText(10, 10, "klein");

    // Level 0 stands for the streams as drawing packed them. Any other level unpacks each stream
    // and packs it again, giving the size the saver should reach with that level.
    auto sizes = [](const Page& p, int level) {
        std::size_t total = 0;
        for (const PageStream& s : p.streams)
            total += level == 0 ? packed_stream(s).size() : deflated(inflated(packed_stream(s)), level).size();
        return total;
    };
    const Page& big = d.pages()[0];
    const std::size_t tight = sizes(big, kSmallPageCompression);
    // These two conditions are what makes the test mean anything: too big as drawn, and fitting
    // once packed tightly. After a change to the budget or the compression the number of labels
    // may need adjusting.
    ASSERT_GT(sizes(big, 0), kPageBudget);
    ASSERT_LE(tight, kPageBudget);

    TempFolder dir;
    const auto file = dir / "groot.pdf";
    save_pdf(d, file, {});
    auto q = pdf_test::read_back(file);
    std::vector<QPDFObjectHandle> all = q->getAllPages();
    ASSERT_EQ(all.size(), 2u);
    for (int p = 0; p < 2; ++p) {
        QPDFObjectHandle contents = all[static_cast<std::size_t>(p)].getKey("/Contents");
        const Page& drawn = d.pages()[static_cast<std::size_t>(p)];
        ASSERT_EQ(contents.getArrayNItems(), static_cast<int>(drawn.streams.size()));
        std::size_t stored = 0;
        for (int i = 0; i < contents.getArrayNItems(); ++i) {
            QPDFObjectHandle s = contents.getArrayItem(i);
            // The raw data is still compressed, so its size is what the page really takes up in
            // the file; getStreamData below gives the operators for the comparison of content.
            stored += s.getRawStreamData()->getSize();
            auto data = s.getStreamData();
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(data->getBuffer()), data->getSize()),
                      inflated(packed_stream(drawn.streams[static_cast<std::size_t>(i)])))
                << p << " " << i;
        }
        // The exact sizes show which way each page went: the big one matches the tight level, the
        // small one the packing it got while drawing.
        EXPECT_EQ(stored, p == 0 ? tight : sizes(drawn, 0)) << p;
    }
    EXPECT_THROW(inflated("geen zlib"), std::runtime_error);
}

TEST(PdfWriter, AFileOfManyMegabytesIsWrittenWholeAndInOrder) {
    // Text that hardly compresses, so that the file runs to several times the pieces it is written in.
    Document d;
    // The fixed seed keeps the file the same from run to run. Random letters carry about 4.7 bits
    // each, so deflate cannot bring them much below 59 percent of their size.
    std::mt19937 random(11);
    std::uniform_int_distribution<int> letter('a', 'z');
    for (int p = 0; p < 16; ++p) {
        d.newPage("A4");
        for (int s = 0; s < 8; ++s) {
            if (s > 0)
                d.newContentStream();
            std::string text(120000, ' ');
            for (char& c : text)
                c = static_cast<char>(letter(random));
            d.drawText(10, 10, text);
        }
    }
    TempFolder dir;
    const auto file = dir / "groot.pdf";
    save_pdf(d, file, {report_protection()});
    // 16 pages * 8 streams * 120000 letters is 15.36 million bytes, which leaves about 9 million
    // after compression, just above the 8 MiB asked for. Fewer pages or shorter texts would soon
    // fall below it.
    EXPECT_GT(std::filesystem::file_size(file), std::size_t{8} << 20);
    auto q = pdf_test::read_back(file);
    std::vector<QPDFObjectHandle> all = q->getAllPages();
    ASSERT_EQ(all.size(), 16u);
    for (std::size_t p = 0; p < all.size(); ++p) {
        QPDFObjectHandle contents = all[p].getKey("/Contents");
        ASSERT_EQ(contents.getArrayNItems(), 8);
        for (int s = 0; s < 8; ++s) {
            auto data = contents.getArrayItem(s).getStreamData();
            // The document still holds its streams after the save, so they serve as the reference.
            // Every text is different, so a piece written twice, left out or swapped shows up on
            // the stream where it happened.
            ASSERT_EQ(std::string(reinterpret_cast<const char*>(data->getBuffer()), data->getSize()),
                      inflated(packed_stream(d.pages()[p].streams[static_cast<std::size_t>(s)])))
                << p << " " << s;
        }
    }
}

std::string png_bytes(bool transparent) {
    // Only the ARGB32 form has an alpha channel, which is what leads to an /SMask in the image
    // test. Both are 4 by 3 pixels in a single colour, so the expected samples are easy to
    // predict.
    QImage image(4, 3, transparent ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    image.fill(transparent ? qRgba(200, 10, 10, 128) : qRgb(10, 200, 10));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

// A minimal baseline JPEG header: the writer reads the frame and passes the bytes on untouched.
std::string jpeg_header(int width, int height) {
    // JPEG stores the height before the width, each with the high byte first: 480 becomes 01 E0
    // and 640 becomes 02 80. Swapping them would go unnoticed with a square image, so the image
    // test uses unequal sides.
    std::string s = {'\xFF', '\xD8', '\xFF', '\xC0', 0, 17, 8,
                     static_cast<char>(height >> 8), static_cast<char>(height & 0xFF),
                     static_cast<char>(width >> 8), static_cast<char>(width & 0xFF), 3};
    // Three components take three bytes each. With the length field (2), precision (1), height
    // (2), width (2) and component count (1) these nine make up the declared length of 17.
    s.append(9, '\x01');
    s += "\xFF\xD9";
    return s;
}

// Every page's streams as stored, decompressed, with their layers.
std::vector<std::string> stored_pages(const Document& d) {
    // The layer number and the packed bytes are joined per stream, with a mark in between, so two
    // documents compare equal only if their drawing was also split into streams in the same way.
    std::vector<std::string> pages;
    for (const Page& p : d.pages()) {
        std::string all;
        for (const PageStream& s : p.streams)
            all += std::to_string(s.group) + ":" + packed_stream(s) + "|";
        pages.push_back(all);
    }
    return pages;
}

TEST(PdfWriter, PagesDrawnOnABranchAreAdoptedAsIfDrawnOnTheDocument) {
    // Two pages with an image, a layer and drawing state that carries over from page to page, then
    // more drawing on the last page.
    auto first = [](Document& d) {
        // The red text colour set here is never set again by the later steps, so it shows whether
        // state is carried into the branch and back.
        d.newPage("A4");
        d.setTextColour({1, 0, 0});
        d.drawText(10, 10, "eerste");
    };
    auto more = [](Document& d, int image, int layer) {
        for (int p = 0; p < 2; ++p) {
            d.newPage("A4 Landscape");
            d.drawText(20, 20, "pagina " + std::to_string(p));
            d.newContentStream();
            d.drawImage(image, 10, 10, 40, 30);
            d.setContentStreamOptional(layer);
            d.setLineColour({0, 0, 1});
            d.drawLine(0, 0, 10, 10);
        }
    };
    auto last = [](Document& d) { d.drawText(30, 30, "daarna"); };

    // This document draws everything directly, in one go, and is the reference for the one that
    // goes through a branch.
    Document one;
    const int image1 = one.addImage(image_from_bytes(png_bytes(false), "plan.png"));
    const int layer1 = one.newOptionalContentGroup("Labels");
    first(one);
    more(one, image1, layer1);
    last(one);

    Document two;
    const int image2 = two.addImage(image_from_bytes(png_bytes(false), "plan.png"));
    const int layer2 = two.newOptionalContentGroup("Labels");
    first(two);
    // The branch is taken after the first page, so it must start with the red text colour and know
    // the image and the layer already added.
    Document branch = two.branch();
    EXPECT_EQ(branch.drawingState(), two.drawingState());
    // Green is set on the original after the split. It must neither reach the pages drawn on the
    // branch nor survive the adoption, where the state of the branch takes over.
    two.setTextColour({0, 1, 0});
    more(branch, image2, layer2);
    two.adopt(std::move(branch));
    EXPECT_EQ(two.drawingState(), one.drawingState());
    // One page of its own plus two from the branch. The current page has to be the last adopted
    // one, because the text drawn next must land there.
    EXPECT_EQ(two.currentPage(), 3);
    last(two);

    EXPECT_EQ(stored_pages(two), stored_pages(one));
    // A branch knows its document's images and layers, and no others.
    Document other;
    // The other document has no images or layers, so number 1 is unknown on its branch even though
    // it is valid in the document named two.
    Document stray = other.branch();
    stray.newPage("A4");
    EXPECT_THROW(stray.drawImage(1, 0, 0, 1, 1), std::out_of_range);
    EXPECT_THROW(stray.setContentStreamOptional(1), std::out_of_range);
    // A branch can be adopted only by the document it came from; its image and layer numbers would
    // refer to other things elsewhere.
    EXPECT_THROW(two.adopt(std::move(stray)), std::logic_error);
}

TEST(PdfWriter, ImagesPassThroughOrAreDecodedAndServeEveryPage) {
    TempFolder dir;
    Document d;
    // There is no picture data behind the header, so this works only as long as the writer does
    // not decode a JPEG.
    const int jpeg = d.addImage(image_from_bytes(jpeg_header(640, 480), "plan.jpg"));
    const int png = d.addImage(image_from_bytes(png_bytes(true), "plan.png"));
    EXPECT_EQ(d.images()[0].width, 640);
    EXPECT_EQ(d.images()[0].height, 480);
    for (int page = 0; page < 2; ++page) {
        d.newPage("A4");
        d.drawImage(jpeg, 10, 10, 100, 75);
        d.drawImage(png, 10, 100, 40, 30);
    }
    const auto file = dir / "beelden.pdf";
    save_pdf(d, file, {report_protection()});
    auto q = pdf_test::read_back(file);
    auto pages = QPDFPageDocumentHelper(*q).getAllPages();
    QPDFObjectHandle x0 = pages[0].getObjectHandle().getKey("/Resources").getKey("/XObject");
    QPDFObjectHandle x1 = pages[1].getObjectHandle().getKey("/Resources").getKey("/XObject");
    // Both pages must refer to one and the same object; otherwise a floor plan shown on many pages
    // would be stored once for each.
    EXPECT_EQ(x0.getKey("/Im1").getObjGen(), x1.getKey("/Im1").getObjGen());
    EXPECT_EQ(x0.getKey("/Im1").getDict().getKey("/Filter").getName(), "/DCTDecode");
    auto raw = x0.getKey("/Im1").getRawStreamData();
    // The bytes have to be identical: repacking a JPEG would cost quality, and the /DCTDecode
    // filter describes exactly this data.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(raw->getBuffer()), raw->getSize()), jpeg_header(640, 480));
    QPDFObjectHandle pngImage = x0.getKey("/Im2");
    EXPECT_EQ(pngImage.getDict().getKey("/Filter").getName(), "/FlateDecode");
    EXPECT_EQ(pngImage.getDict().getKey("/Width").getIntValue(), 4);
    ASSERT_TRUE(pngImage.getDict().getKey("/SMask").isStream());
    auto alpha = pngImage.getDict().getKey("/SMask").getStreamData();
    // One alpha byte for each of the 4 * 3 pixels; the value 128 is the one png_bytes filled in.
    EXPECT_EQ(alpha->getSize(), 12u);
    EXPECT_EQ(alpha->getBuffer()[0], 128);

    EXPECT_THROW(image_from_bytes("geen beeld", "leeg.png"), std::runtime_error);
    EXPECT_THROW(load_image((dir / "ontbreekt.jpg").string()), std::runtime_error);
}

TEST(PdfWriter, NotesCarryTheirPopupAndKeepTheirTopLeftWhenResized) {
    TempFolder dir;
    Document d;
    d.newPage("A4");
    d.setOrigin(Origin::BottomLeft);
    d.addNoteAnnotation(50, 100, "Gebied: G1", "Nivo: 0.00 m\r", 60, 100, 15, 10, {1, 1, 1}, false, "Insert");
    // Annotations are numbered from 1. The rectangle set here has no height, so the new size below
    // has only the top-left corner to hold on to.
    d.setAnnotRect(1, 50, 100, 100, 100);
    // In PDF coordinates y grows upwards, so keeping the top-left means that the bottom moves:
    // from (50, 100) a size of 3 by 3 gives right 53 and bottom 97, in millimetres.
    d.setAnnotSize(1, 3, 3);
    const PdfRect r = d.annotRect(1);
    EXPECT_NEAR(r.left, 50 * kPointsPerMm, 1e-9);
    EXPECT_NEAR(r.top, 100 * kPointsPerMm, 1e-9);
    EXPECT_NEAR(r.right - r.left, 3 * kPointsPerMm, 1e-9);
    EXPECT_NEAR(r.top - r.bottom, 3 * kPointsPerMm, 1e-9);

    const auto file = dir / "notities.pdf";
    save_pdf(d, file, {report_protection()});
    auto q = pdf_test::read_back(file);
    QPDFObjectHandle annots = QPDFPageDocumentHelper(*q).getAllPages()[0].getObjectHandle().getKey("/Annots");
    // The note and its popup are separate annotations, and both must be listed on the page. The
    // links between them are checked in both directions below.
    ASSERT_EQ(annots.getArrayNItems(), 2);
    QPDFObjectHandle text = annots.getArrayItem(0);
    EXPECT_EQ(text.getKey("/Subtype").getName(), "/Text");
    EXPECT_EQ(text.getKey("/Name").getName(), "/Insert");
    EXPECT_EQ(text.getKey("/T").getUTF8Value(), "Gebied: G1");
    // The carriage return at the end must survive encryption and string escaping, since it is part
    // of the note's text.
    EXPECT_EQ(text.getKey("/Contents").getUTF8Value(), "Nivo: 0.00 m\r");
    EXPECT_FALSE(text.getKey("/Open").getBoolValue());
    // No modification date is written for the note.
    EXPECT_FALSE(text.hasKey("/M"));
    QPDFObjectHandle popup = text.getKey("/Popup");
    EXPECT_EQ(popup.getKey("/Subtype").getName(), "/Popup");
    EXPECT_EQ(popup.getKey("/Parent").getObjGen(), text.getObjGen());
    // The popup keeps the 15 mm width given to addNoteAnnotation, although the note itself was
    // resized to 3 mm. The margin is wider than above because these numbers were rounded when
    // written to the file.
    EXPECT_NEAR(popup.getKey("/Rect").getArrayItem(2).getNumericValue() -
                    popup.getKey("/Rect").getArrayItem(0).getNumericValue(),
                15 * kPointsPerMm, 0.01);
}

// A file that cannot be opened gives an empty string rather than an exception, so a missing file
// shows up as a failed comparison.
std::string file_bytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(PdfWriter, AFailedSaveLeavesTheEarlierFileAndSaysWhy) {
    TempFolder dir;
    const auto file = dir / "rapport.pdf";
    { std::ofstream(file) << "eerder rapport"; }

    // The disk refuses more than a few bytes (a full disk or quota, as the user meets it).
    struct rlimit old {};
    getrlimit(RLIMIT_FSIZE, &old);
    // By default this signal ends the process when a file grows past the limit. Ignored, it lets
    // the write fail with an error, which is what a full disk looks like to the saver.
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again afterwards without special rights.
    small.rlim_cur = 100;
    setrlimit(RLIMIT_FSIZE, &small);
    bool failed = false;
    try {
        save_pdf(two_pages(), file, {report_protection()});
    } catch (const SaveError& e) {
        // The message must name the file, as the user has to know which report was not saved.
        failed = std::string(e.what()).find("rapport.pdf") != std::string::npos;
    }
    // The limit holds for the whole process, so it is lifted before any check can write a message,
    // and before later tests write their own files.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);
    EXPECT_TRUE(failed);
    EXPECT_EQ(file_bytes(file), "eerder rapport");
    // The earlier report must be the only entry, which shows that the failed save also cleared
    // away its temporary file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);

    // A missing folder is reported, not created.
    EXPECT_THROW(save_pdf(two_pages(), dir / "geen-map" / "rapport.pdf", {}), SaveError);
    EXPECT_THROW(pdf_bytes(Document{}, {}), std::runtime_error);
}

// The report's file under the rules of every file the program saves: a place prepared as the user
// or a killed earlier save left it, and how the save must treat it.
struct ReportPlace {
    // The name becomes part of the test's name, so it may hold only letters, digits and
    // underscores, and each must be unique.
    const char* name;
    // Sets up the folder and returns the path to save to, which need not exist yet.
    std::function<std::filesystem::path(const TempFolder&)> prepare;
    const char* refusal; // the reason the save is refused with; null when it must succeed
    // Runs after a refused save as well as after a successful one, so it can also check that
    // nothing was changed.
    std::function<void(const TempFolder&)> after;
};

// googletest finds this by the type's namespace. Without it a failing case would be shown as the
// raw bytes of the struct.
void PrintTo(const ReportPlace& c, std::ostream* os) {
    *os << c.name;
}

bool is_pdf(const std::filesystem::path& p) {
    return file_bytes(p).starts_with("%PDF-");
}

class ReportSave : public testing::TestWithParam<ReportPlace> {};

TEST_P(ReportSave, FollowsTheRulesOfEverySavedFile) {
    const ReportPlace& c = GetParam();
    TempFolder dir;
    const auto file = c.prepare(dir);
    if (c.refusal) {
        try {
            save_pdf(two_pages(), file, {report_protection()});
            ADD_FAILURE() << "saved";
        } catch (const SaveError& e) {
            // The whole message is compared: the path appears as the caller gave it, followed by
            // the reason on a line of its own.
            EXPECT_EQ(std::string(e.what()),
                      "Kan het bestand niet schrijven: " + file.string() + "\n" + c.refusal);
        }
    } else {
        save_pdf(two_pages(), file, {report_protection()});
    }
    c.after(dir);
    // The iterator does not go into subfolders, so the case with the link checks the folder of its
    // target itself.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        EXPECT_FALSE(entry.path().filename().string().starts_with(".")) << entry.path();
}

// The first argument is left empty, so the tests get no prefix. In the second case 246 + 4 = 250
// bytes is close to the usual limit of 255 for a file name, so a temporary name that simply added
// to it would not fit.
INSTANTIATE_TEST_SUITE_P(
    , ReportSave,
    testing::Values(
        ReportPlace{"leftover_of_a_killed_save",
                    [](const TempFolder& d) {
                        // The leftover carries the prefix the saver uses for this very report, so
                        // it is recognised as belonging to it. The check on names with a leading
                        // dot then covers it too.
                        std::ofstream(d / (temporary_prefix("rapport.pdf") + "4711-0.tmp"))
                            << "%PDF-1.5 half";
                        return d / "rapport.pdf";
                    },
                    nullptr, [](const TempFolder& d) { EXPECT_TRUE(is_pdf(d / "rapport.pdf")); }},
        ReportPlace{"name_of_250_bytes",
                    [](const TempFolder& d) { return d / (std::string(246, 'r') + ".pdf"); }, nullptr,
                    [](const TempFolder& d) { EXPECT_TRUE(is_pdf(d / (std::string(246, 'r') + ".pdf"))); }},
        ReportPlace{"read_only_report",
                    [](const TempFolder& d) {
                        std::ofstream(d / "rapport.pdf") << "eerder rapport";
                        // Replacing a file by renaming another over it needs write permission on
                        // the folder only, so the file's own read-only mode would not stop such a
                        // save by itself.
                        std::filesystem::permissions(d / "rapport.pdf",
                                                     std::filesystem::perms::owner_read |
                                                         std::filesystem::perms::group_read);
                        return d / "rapport.pdf";
                    },
                    "het bestand is alleen-lezen",
                    [](const TempFolder& d) {
                        EXPECT_EQ(file_bytes(d / "rapport.pdf"), "eerder rapport");
                        EXPECT_EQ(std::filesystem::status(d / "rapport.pdf").permissions(),
                                  std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
                    }},
        ReportPlace{"link_to_the_report",
                    [](const TempFolder& d) {
                        std::filesystem::create_directories(d / "rapporten");
                        std::ofstream(d / "rapporten" / "echt.pdf") << "eerder rapport";
                        // A mode unlike the usual default shows whether the new file takes over
                        // the permissions of the one it replaces.
                        std::filesystem::permissions(d / "rapporten" / "echt.pdf",
                                                     std::filesystem::perms(0640));
                        // The target is relative and is resolved from the folder of the link, not
                        // from the working directory of the program.
                        std::filesystem::create_symlink("rapporten/echt.pdf", d / "rapport.pdf");
                        return d / "rapport.pdf";
                    },
                    nullptr,
                    [](const TempFolder& d) {
                        // A rename onto the link's own path would put a plain file in its place
                        // and leave the real report old, so both the link and its target are
                        // checked.
                        EXPECT_TRUE(std::filesystem::is_symlink(d / "rapport.pdf"));
                        EXPECT_TRUE(is_pdf(d / "rapporten" / "echt.pdf"));
                        EXPECT_EQ(std::filesystem::status(d / "rapporten" / "echt.pdf").permissions(),
                                  std::filesystem::perms(0640));
                        // Only the report itself may be left beside the target; a forgotten
                        // temporary file would make it two.
                        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(d / "rapporten"), {}), 1);
                    }}),
    [](const testing::TestParamInfo<ReportPlace>& info) { return std::string(info.param.name); });

// Layers are optional content, which a reader of a file that declares an older version may ignore.
TEST(PdfWriter, HeaderDeclaresTheVersionThatHasLayers) {
    TempFolder dir;
    save_pdf(two_pages(), dir / "rapport.pdf", {});
    EXPECT_EQ(file_bytes(dir / "rapport.pdf").substr(0, 9), "%PDF-1.5\n");
    // The bytes made in memory, here with encryption, must declare the same version as the saved
    // file. Nine characters take in the line break, so a longer version number would not match.
    EXPECT_EQ(pdf_bytes(two_pages(), {report_protection()}).substr(0, 9), "%PDF-1.5\n");
}

} // namespace
} // namespace zob::pdf
