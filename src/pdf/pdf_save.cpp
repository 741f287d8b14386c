/*
 * Builds a PDF from a Document with qpdf and writes it to memory or to a file. Both saves first
 * turn the document into qpdf objects, with fonts, layers and images made before the pages that
 * refer to them, and then run the writer with the same settings. Page streams are registered as
 * callbacks that supply their bytes when the writer asks for them. For a file, the output passes
 * through a bounded queue to a second thread that fills an AtomicFile, and the commit comes only
 * after that thread has ended.
 */
#include "pdf_save.h"

#include "font_metrics.h"
#include "util/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include <qpdf/Buffer.hh>
#include <qpdf/Pipeline.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFWriter.hh>

namespace zob::pdf {

namespace {

using Obj = QPDFObjectHandle;

// At most four decimals, with trailing zeros trimmed: 595.27559 becomes 595.2756 and 10.5 stays
// 10.5.
Obj real(double v) {
    return Obj::newReal(v, 4, true);
}

Obj rect(const PdfRect& r) {
    Obj a = Obj::newArray();
    for (double v : {r.left, r.bottom, r.right, r.top})
        a.appendItem(real(v));
    return a;
}

// The descriptor names the font but holds no font program, so a reader supplies the glyphs itself
// and takes the spacing from the widths given here.
Obj font(QPDF& q, const char* baseFont, const FontMetrics& m, int flags, int stemV) {
    Obj descriptor = Obj::newDictionary();
    descriptor.replaceKey("/Type", Obj::newName("/FontDescriptor"));
    descriptor.replaceKey("/FontName", Obj::newName(baseFont));
    descriptor.replaceKey("/Flags", Obj::newInteger(flags));
    Obj bbox = Obj::newArray();
    for (int v : m.bbox)
        bbox.appendItem(Obj::newInteger(v));
    descriptor.replaceKey("/FontBBox", bbox);
    descriptor.replaceKey("/ItalicAngle", Obj::newInteger(m.italicAngle));
    descriptor.replaceKey("/Ascent", Obj::newInteger(m.ascent));
    descriptor.replaceKey("/Descent", Obj::newInteger(m.descent));
    descriptor.replaceKey("/CapHeight", Obj::newInteger(m.capHeight));
    descriptor.replaceKey("/StemV", Obj::newInteger(stemV));

    Obj widths = Obj::newArray();
    // One width for each code from /FirstChar to /LastChar, 224 in total. A reader looks up a code
    // by its distance from 32, so code 65 is entry 33; the loop and the two keys must change
    // together.
    for (int c = 32; c < 256; ++c)
        widths.appendItem(Obj::newInteger(m.widths[c]));
    Obj f = Obj::newDictionary();
    f.replaceKey("/Type", Obj::newName("/Font"));
    f.replaceKey("/Subtype", Obj::newName("/TrueType"));
    f.replaceKey("/BaseFont", Obj::newName(baseFont));
    f.replaceKey("/Encoding", Obj::newName("/WinAnsiEncoding"));
    f.replaceKey("/FirstChar", Obj::newInteger(32));
    f.replaceKey("/LastChar", Obj::newInteger(255));
    f.replaceKey("/Widths", widths);
    f.replaceKey("/FontDescriptor", q.makeIndirectObject(descriptor));
    return q.makeIndirectObject(f);
}

// The same dictionary maker serves the picture and its mask. The mask therefore has the picture's
// width and height, and its data must hold one grey byte per pixel once unpacked.
Obj image(QPDF& q, const ImageData& im) {
    auto dict = [&](int components) {
        Obj d = Obj::newDictionary();
        d.replaceKey("/Type", Obj::newName("/XObject"));
        d.replaceKey("/Subtype", Obj::newName("/Image"));
        d.replaceKey("/Width", Obj::newInteger(im.width));
        d.replaceKey("/Height", Obj::newInteger(im.height));
        d.replaceKey("/BitsPerComponent", Obj::newInteger(8));
        d.replaceKey("/ColorSpace", Obj::newName(components == 1   ? "/DeviceGray"
                                                 : components == 4 ? "/DeviceCMYK"
                                                                   : "/DeviceRGB"));
        return d;
    };
    Obj d = dict(im.components);
    if (im.dct) {
        // Already compressed: the JPEG bytes are the stream data as they stand.
        d.replaceKey("/Filter", Obj::newName("/DCTDecode"));
        // Each pair maps one ink's samples backwards, so that 0 reads as full ink and 255 as none,
        // which undoes the inversion.
        if (im.invertedCmyk)
            d.replaceKey("/Decode", Obj::parse("[1 0 1 0 1 0 1 0]"));
    } else {
        // The samples must be Flate data by now: this only labels them, and the writer's own
        // compression is turned off.
        d.replaceKey("/Filter", Obj::newName("/FlateDecode"));
    }
    if (!im.alpha.empty()) {
        Obj mask = dict(1);
        mask.replaceKey("/Filter", Obj::newName("/FlateDecode"));
        // The stream is reached again through the key to get its dictionary; both handles stand
        // for the same object.
        d.replaceKey("/SMask", q.newStream(im.alpha));
        d.getKey("/SMask").replaceDict(mask);
    }
    Obj s = q.newStream(im.samples);
    s.replaceDict(d);
    return s;
}

// Makes a text annotation and its popup, which refer to each other. The text becomes an indirect
// object first so that the popup can name it as /Parent, and gets its /Popup key afterwards. Only
// the popup is returned; the caller finds the text through /Parent.
Obj note(QPDF& q, const NoteAnnotation& n, const Obj& pageRef) {
    Obj text = Obj::newDictionary();
    text.replaceKey("/Type", Obj::newName("/Annot"));
    text.replaceKey("/Subtype", Obj::newName("/Text"));
    text.replaceKey("/Rect", rect(n.rect));
    text.replaceKey("/T", Obj::newUnicodeString(n.title));
    text.replaceKey("/Contents", Obj::newUnicodeString(n.contents));
    text.replaceKey("/Name", Obj::newName("/" + n.icon));
    text.replaceKey("/Open", Obj::newBool(n.open));
    text.replaceKey("/P", pageRef);
    Obj colour = Obj::newArray();
    for (double v : {n.colour.r, n.colour.g, n.colour.b})
        colour.appendItem(real(v));
    text.replaceKey("/C", colour);
    Obj textRef = q.makeIndirectObject(text);

    Obj popup = Obj::newDictionary();
    popup.replaceKey("/Type", Obj::newName("/Annot"));
    popup.replaceKey("/Subtype", Obj::newName("/Popup"));
    popup.replaceKey("/Rect", rect(n.popup));
    popup.replaceKey("/Open", Obj::newBool(n.open));
    popup.replaceKey("/Parent", textRef);
    popup.replaceKey("/P", pageRef);
    Obj popupRef = q.makeIndirectObject(popup);
    textRef.replaceKey("/Popup", popupRef);
    return popupRef;
}

// Appends one reference per group in the document's order, so group number n is found at index n -
// 1 when refs starts empty. Each group goes into the full list and into either the ON or the OFF
// list; as the base state is on, it is the OFF list that hides a layer at opening.
void add_layers(QPDF& q, const std::vector<LayerGroup>& groups, std::vector<Obj>& refs) {
    Obj all = Obj::newArray();
    Obj on = Obj::newArray();
    Obj off = Obj::newArray();
    for (const LayerGroup& g : groups) {
        Obj d = Obj::newDictionary();
        d.replaceKey("/Type", Obj::newName("/OCG"));
        d.replaceKey("/Name", Obj::newUnicodeString(g.name));
        refs.push_back(q.makeIndirectObject(d));
        all.appendItem(refs.back());
        (g.visible ? on : off).appendItem(refs.back());
    }
    if (groups.empty())
        return;
    Obj config = Obj::newDictionary();
    config.replaceKey("/Order", all);
    config.replaceKey("/ON", on);
    config.replaceKey("/OFF", off);
    config.replaceKey("/BaseState", Obj::newName("/ON"));
    Obj properties = Obj::newDictionary();
    properties.replaceKey("/OCGs", all);
    properties.replaceKey("/D", config);
    q.getRoot().replaceKey("/OCProperties", properties);
}

// Stream data as qpdf writes it: the packed bytes the document holds, piped into the file as they
// are, or bytes made for the file alone. The document outlives the objects made from it.
class StoredBytes {
public:
    // Copies nothing: the view points into the caller's string, which must stay in place and
    // unchanged until the writer has run.
    static StoredBytes held(const std::string& bytes) { return StoredBytes(nullptr, bytes); }
    // The string is shared rather than a plain member because std::function needs a copyable
    // callable. Copies share one string, and the view stays valid when the object is moved.
    static StoredBytes made(std::string bytes) {
        auto own = std::make_shared<const std::string>(std::move(bytes));
        return StoredBytes(own, *own);
    }
    std::size_t size() const { return bytes_.size(); }
    std::string_view bytes() const { return bytes_; }
    // Consumes nothing, so the same bytes can be supplied again if the writer asks twice. The
    // finish call tells the pipeline that the stream's data has ended.
    void operator()(Pipeline* out) const {
        out->write(reinterpret_cast<const unsigned char*>(bytes_.data()), bytes_.size());
        out->finish();
    }

private:
    StoredBytes(std::shared_ptr<const std::string> own, std::string_view bytes) : own_(std::move(own)), bytes_(bytes) {}
    std::shared_ptr<const std::string> own_;
    std::string_view bytes_;
};

// The page's streams as they go into the file: as packed, unless together they come to more than
// the budget, in which case they are packed again more tightly.
std::vector<StoredBytes> stored_page(const Page& p) {
    std::vector<StoredBytes> stored;
    std::size_t total = 0;
    for (const PageStream& s : p.streams) {
        stored.push_back(s.isPacked() ? StoredBytes::held(s.packed.get()) : StoredBytes::made(packed_stream(s)));
        total += stored.back().size();
    }
    // The sum over the page decides, not the size of a single stream, and then each stream is
    // repacked. The new bytes are complete before the assignment drops the old ones they are read
    // from.
    if (total > kPageBudget)
        for (StoredBytes& bytes : stored)
            bytes = StoredBytes::made(deflated(inflated(bytes.bytes()), kSmallPageCompression));
    return stored;
}

} // namespace

namespace {

// The document as qpdf objects.
std::unique_ptr<QPDF> assembled(const Document& document) {
    if (document.pageCount() == 0)
        throw std::runtime_error("Het document heeft geen pagina's");
    auto assembly = std::make_unique<QPDF>();
    QPDF& q = *assembly;
    q.emptyPDF();

    Obj fonts = Obj::newDictionary();
    fonts.replaceKey("/" + std::string(kRegularFont), font(q, "/Arial", arial_metrics(), 32, 80));
    fonts.replaceKey("/" + std::string(kBoldFont), font(q, "/Arial,Bold", arial_bold_metrics(), 32 | 262144, 140));

    std::vector<Obj> layers;
    add_layers(q, document.groups(), layers);
    std::vector<Obj> images;
    for (const ImageData& im : document.images())
        images.push_back(q.makeIndirectObject(image(q, im)));

    std::vector<Obj> pageRefs;
    for (const Page& p : document.pages()) {
        // Made indirect while still empty, because the notes' /P and the opening action refer to
        // it. Keys set later through this handle land in the same object.
        Obj page = q.makeIndirectObject(Obj::newDictionary());
        page.replaceKey("/Type", Obj::newName("/Page"));
        page.replaceKey("/MediaBox", rect({0, 0, p.size.width * kPointsPerMm, p.size.height * kPointsPerMm}));

        Obj resources = Obj::newDictionary();
        resources.replaceKey("/Font", fonts);
        Obj xobjects = Obj::newDictionary();
        Obj properties = Obj::newDictionary();
        Obj contents = Obj::newArray();
        // Every page offers every image by its name; each image object is written once.
        for (std::size_t i = 0; i < images.size(); ++i)
            xobjects.replaceKey("/Im" + std::to_string(i + 1), images[i]);
        // Groups count from 1, and 0 means the stream belongs to no layer: group 3 becomes /L3 and
        // takes layers[2]. The index is not checked, so a group number must not exceed the number
        // of groups.
        for (const PageStream& s : p.streams)
            if (s.group > 0)
                properties.replaceKey("/L" + std::to_string(s.group), layers[s.group - 1]);
        // Readers treat the /Contents array as one stream joined in order, so the order of the
        // page's streams is also the painting order.
        for (StoredBytes& stored : stored_page(p)) {
            Obj stream = q.newStream();
            stream.replaceStreamData(std::function<void(Pipeline*)>(std::move(stored)),
                                     Obj::newName("/FlateDecode"), Obj::newNull());
            contents.appendItem(stream);
        }
        resources.replaceKey("/XObject", xobjects);
        resources.replaceKey("/Properties", properties);
        page.replaceKey("/Resources", resources);
        page.replaceKey("/Contents", contents);

        Obj annots = Obj::newArray();
        for (const NoteAnnotation& n : p.notes) {
            Obj popup = note(q, n, page);
            annots.appendItem(popup.getKey("/Parent"));
            annots.appendItem(popup);
        }
        if (!p.notes.empty())
            page.replaceKey("/Annots", annots);
        q.addPage(page, false);
        pageRefs.push_back(page);
    }

    // Page numbers count from 1, so page 3 is pageRefs[2]. A number outside the document, such as
    // 0, leaves the file without an opening action.
    if (const int open = document.openActionPage(); open >= 1 && open <= document.pageCount()) {
        Obj action = Obj::newArray();
        action.appendItem(pageRefs[open - 1]);
        action.appendItem(Obj::newName("/Fit"));
        q.getRoot().replaceKey("/OpenAction", action);
    }
    if (!document.information().empty()) {
        Obj info = Obj::newDictionary();
        for (const auto& [key, value] : document.information())
            info.replaceKey("/" + key, Obj::newUnicodeString(value));
        q.getTrailer().replaceKey("/Info", q.makeIndirectObject(info));
    }

    return assembly;
}

// Writes the objects to the output the writer was given.
void write(QPDFWriter& w, const SaveOptions& options) {
    // Every stream is compressed already; qpdf encrypts them as they are.
    w.setCompressStreams(false);
    // Turning compression off is not enough by itself: at a higher decode level the writer would
    // unpack the Flate streams and store them unpacked.
    w.setDecodeLevel(qpdf_dl_none);
    // Layers are optional content, which readers know from version 1.5 on.
    w.setMinimumPDFVersion("1.5");
    if (options.protection) {
        const Protection& p = *options.protection;
        const Permissions& a = p.permissions;
        // Forbidding print wins over the quality setting, which only chooses between full and low
        // resolution when printing is allowed.
        const qpdf_r3_print_e print = !a.print ? qpdf_r3p_none : a.highQualityPrint ? qpdf_r3p_full : qpdf_r3p_low;
        w.setR3EncryptionParametersInsecure(p.userPassword.c_str(), p.ownerPassword.c_str(), a.accessibility,
                                            a.copy, a.assemble, a.annotate, a.fillForms, a.modify, print);
    }
    w.write();
}

// The file being written: qpdf's output is gathered in pieces of a megabyte, which a thread of their
// own hands to the file while qpdf encrypts what comes next; every few megabytes the disk is set to
// write what it has, so that the sync at the end waits for the last few megabytes only.
class FileOutput : public Pipeline {
public:
    explicit FileOutput(AtomicFile& file) : Pipeline("PDF-bestand", nullptr), file_(file) {
        piece_.reserve(kPiece);
        try {
            // Started in the constructor's body, when the mutex, the queue and the counters it
            // uses have been constructed.
            writer_ = std::thread([this] { writeQueued(); });
        } catch (const std::system_error&) {
            // Without a thread of its own the output is written as it comes.
        }
    }
    // The thread must be joined before the members go, and destroying a joinable std::thread would
    // end the program. Bytes still gathered in piece_ are not handed over here; that takes finish.
    ~FileOutput() override { close(); }
    FileOutput(const FileOutput&) = delete;
    FileOutput& operator=(const FileOutput&) = delete;

    // Fills the current piece to exactly kPiece before handing it over. With 1,048,000 bytes
    // gathered and 1,000 coming in, 576 complete the piece and 424 begin the next. After a
    // hand-over piece_ is empty again, so each round takes at least one byte.
    void write(unsigned char const* data, size_t len) override {
        while (len > 0) {
            const std::size_t n = std::min(len, kPiece - piece_.size());
            piece_.append(reinterpret_cast<const char*>(data), n);
            data += n;
            len -= n;
            if (piece_.size() == kPiece)
                hand_over();
        }
    }
    // Passes on the last, partly filled piece. It may still be queued on return; only close waits
    // for it. With nothing gathered, a call does nothing.
    void finish() override { hand_over(); }
    // Waits until everything handed over is written.
    void close() {
        // After the join the thread is no longer joinable, so a second call, as from the
        // destructor after a failed save, falls through.
        if (writer_.joinable()) {
            {
                // Set under the mutex so that the change cannot fall between the thread's check of
                // the condition and its going to sleep, which would leave the join waiting.
                std::lock_guard lock(mutex_);
                closing_ = true;
            }
            changed_.notify_all();
            writer_.join();
        }
    }

private:
    static constexpr std::size_t kPiece = std::size_t{1} << 20;
    // Bounds the memory when the disk is slower than qpdf: with four pieces waiting, hand_over
    // blocks until the thread takes one.
    static constexpr std::size_t kQueued = 4;
    static constexpr off_t kWriteBack = off_t{8} << 20;

    void hand_over() {
        if (piece_.empty())
            return;
        // There is no thread, so the piece is written here and its storage is kept for the next
        // one.
        if (!writer_.joinable()) {
            put(piece_);
            piece_.clear();
            return;
        }
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return queued_.size() < kQueued; });
        queued_.push_back(std::move(piece_));
        // Takes back the storage of a piece already written, so that a long save reuses a few
        // buffers instead of allocating one per megabyte.
        if (!spare_.empty()) {
            piece_ = std::move(spare_.back());
            spare_.pop_back();
        }
        // A spare still holds its old bytes. Clearing keeps its capacity, so the reserve allocates
        // only when no spare was available.
        piece_.clear();
        piece_.reserve(kPiece);
        lock.unlock();
        changed_.notify_all();
    }
    // The writing thread's loop. It holds the mutex only while touching the queue and the spares;
    // pieces leave in the order they came, so the file's bytes stay in sequence.
    void writeQueued() {
        std::unique_lock lock(mutex_);
        for (;;) {
            changed_.wait(lock, [this] { return closing_ || !queued_.empty(); });
            // Reached with an empty queue only when closing, so pieces still waiting at close are
            // written before the thread ends.
            if (queued_.empty())
                return;
            std::string piece = std::move(queued_.front());
            queued_.pop_front();
            // Released during the write so that qpdf can go on queueing. The notification then
            // wakes a hand_over that waits for the room just made.
            lock.unlock();
            changed_.notify_all();
            put(piece);
            lock.lock();
            spare_.push_back(std::move(piece));
        }
    }
    // On the writing thread, or on qpdf's when there is none. A failure is kept by the file, which
    // then drops the rest.
    void put(const std::string& piece) {
        if (!file_.write(piece))
            return;
        // The two counters need no lock, as put runs on one thread: the writer if it was started,
        // qpdf's otherwise.
        written_ += static_cast<off_t>(piece.size());
        // With full pieces of 1 MiB, the eighth brings the difference to 8 MiB, starts the
        // write-back of bytes 0 to 8 MiB and moves the start to 8 MiB.
        if (written_ - writingFrom_ >= kWriteBack) {
            // Only a start: a failure shows at the sync.
            ::sync_file_range(file_.descriptor(), writingFrom_, written_ - writingFrom_,
                              SYNC_FILE_RANGE_WRITE);
            writingFrom_ = written_;
        }
    }

    AtomicFile& file_;
    std::string piece_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::string> queued_;
    std::vector<std::string> spare_;
    bool closing_ = false;
    off_t written_ = 0;
    off_t writingFrom_ = 0;
    std::thread writer_;
};

} // namespace

// The assembled objects must live until the writer is done, since it fetches the page streams
// while writing. The finished buffer is then copied into the returned string.
std::string pdf_bytes(const Document& document, const SaveOptions& options) {
    const auto q = assembled(document);
    QPDFWriter w(*q);
    w.setOutputMemory();
    write(w, options);
    auto buffer = w.getBufferSharedPointer();
    return std::string(reinterpret_cast<const char*>(buffer->getBuffer()), buffer->getSize());
}

void save_pdf(const Document& document, const std::string& fileName, const SaveOptions& options) {
    AtomicFile file(fileName);
    // Builds the error when called, not here, so the message carries the reason the file holds at
    // that moment.
    auto refused = [&] {
        return SaveError("Kan het bestand niet schrijven: " + fileName + "\n" + file.why());
    };
    // Checked before the document is assembled, so a target that cannot be written costs no
    // further work.
    if (!file.ok())
        throw refused();
    auto q = assembled(document);
    {
        // The block ends the output before the commit: its destructor waits for the writing
        // thread, which may still hold queued pieces after finish.
        FileOutput output(file);
        try {
            QPDFWriter w(*q);
            w.setOutputPipeline(&output);
            write(w, options);
            output.finish();
        } catch (const std::exception&) {
            // The thread is stopped first, because it may still be writing to the file that is
            // about to be marked as failed. Nothing is rethrown; reporting is left to the commit
            // check below.
            output.close();
            file.fail(EIO);
        }
    }
    // The objects go while the disk is still writing.
    q.reset();
    if (!file.commit())
        throw refused();
}

} // namespace zob::pdf
