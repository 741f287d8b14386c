#include "figure_pages.h"

#include "calculation/fire_zones.h"
#include "figures.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

// A figure page starts from what the page before left: the labels of its last drawn step, which widen
// the white boxes of the first step, and the document's drawing state. Both are those of the last
// drawn step alone, so a page drawn ahead first draws that step of the page before on a scratch
// branch and starts from what it leaves. When the pages are put in order, each page's assumption is
// checked against what the page before really left; a page that assumed otherwise is drawn again in
// order, so the document and the records are always those of drawing one page after the other.

namespace zob {

namespace {

// A page drawn on another thread asks nothing; its progress texts are kept for the main thread, which
// shows them when it puts the page in order.
class KeptProgressUi : public UserInterface {
public:
    std::vector<std::string> statusLines;
    void message(const std::string&) override {}
    Answer question(const std::string&, bool) override { return Answer::Cancel; }
    void status(const std::string&) override {}
    void progress(int) override {}
    void busy_disable(bool) override {}
    void processEvents() override {}
    void focusDrawing() override {}
    void statusLine(const std::string& text) override { statusLines.push_back(text); }
};

void fire_zones(Report& r, const FigurePage& p) {
    r.m.brand_Gindex = p.scenario;
    bepaal_brandgrenzen(r.m, r.c);
}

void draw_page(Report& r, const FigurePage& p, const std::string& B0str) {
    FigureState& s = r.st.figuur;
    s.brand_Gindex = p.scenario;
    s.B0str = B0str;
    for (int j = 0; j <= p.lastStep; ++j) {
        s.viewtijdstap = j;
        print_figuur(r);
    }
}

struct PageJob {
    int index = 0;
    FigurePage page;
    std::string B0str;
    // The page number before this page.
    int paginanr = 0;
    // The page drawn before this one, when this is not the first.
    std::optional<FigurePage> before;
    std::string beforeB0str;
    pdf::Document scratch;
    pdf::Document doc;
};

struct PageResult {
    // False when an error left the figure steps' own guard.
    bool drawn = false;
    // What the page assumed the page before left.
    std::vector<std::string> gebiedTekst;
    std::vector<std::string> verbindingTekst;
    pdf::DrawingState drawing;
    // The page and what it left.
    pdf::Document doc;
    FigureState figuur;
    FigureGeometry fig;
    std::string tijdtekst;
    int paginanr = 0;
    // The progress texts of the page, in the order it showed them.
    std::vector<std::string> statusLines;
};

// A report context of its own for a thread: the same model, options and layers, its own state.
struct Worker {
    KeptProgressUi ui;
    Report report;
    explicit Worker(Report& r) : report{r.m, r.c, ui, r.dialog, r.flags, r.input, {}, 1} {
        // What print_figuur reads of the report's state besides the figure's own.
        ReportState& st = report.st;
        st.layers = r.st.layers;
        st.PlattegrondenLaag = r.st.PlattegrondenLaag;
        st.notesLaag = r.st.notesLaag;
        st.printdatumstr = r.st.printdatumstr;
        st.bestanddatumstr = r.st.bestanddatumstr;
    }
};

PageResult draw_ahead(Worker& worker, const FigureState& start, const pdf::DrawingState& startDrawing, PageJob job) {
    Report& w = worker.report;
    PageResult res;
    try {
        w.st.figuur = start;
        pdf::DrawingState drawing = startDrawing;
        if (job.before) {
            w.st.pdfdoc = std::move(job.scratch);
            w.st.pdfdoc.setDrawingState(startDrawing);
            const int step = last_drawn_step(*job.before);
            // print_figuur starts the page at step 0 only.
            if (step > 0)
                w.st.pdfdoc.newPage("A4");
            w.st.figuur.brand_Gindex = job.before->scenario;
            w.st.figuur.B0str = job.beforeB0str;
            w.st.figuur.viewtijdstap = step;
            print_figuur(w);
            drawing = w.st.pdfdoc.drawingState();
        }
        res.gebiedTekst = w.st.figuur.gebiedTekst;
        res.verbindingTekst = w.st.figuur.verbindingTekst;
        res.drawing = drawing;
        w.st.pdfdoc = std::move(job.doc);
        w.st.pdfdoc.setDrawingState(drawing);
        w.st.paginanr = job.paginanr;
        worker.ui.statusLines.clear();
        draw_page(w, job.page, job.B0str);
        res.statusLines = std::move(worker.ui.statusLines);
        res.doc = std::move(w.st.pdfdoc);
        res.figuur = std::move(w.st.figuur);
        res.fig = w.st.fig;
        res.tijdtekst = w.st.tijdtekst;
        res.paginanr = w.st.paginanr;
        res.drawn = true;
    } catch (...) {
        // Drawn again in order, where the error shows as it would have.
    }
    w.st.pdfdoc = pdf::Document{};
    worker.ui.statusLines.clear();
    return res;
}

// Threads that draw pages ahead, each with its own report context, in the order they were handed in.
class PageWorkers {
public:
    PageWorkers(Report& r, int threads, const pdf::DrawingState& drawing)
        : start_(r.st.figuur), drawing_(drawing) {
        for (int i = 0; i < threads; ++i)
            workers_.push_back(std::make_unique<Worker>(r));
        try {
            for (auto& w : workers_)
                threads_.emplace_back([this, &w] { work(*w); });
        } catch (const std::system_error&) {
            // Fewer threads than asked for draw the pages, or none: then the caller draws them.
        }
    }
    ~PageWorkers() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
            jobs_.clear();
        }
        jobReady_.notify_all();
        for (std::thread& t : threads_)
            t.join();
    }
    PageWorkers(const PageWorkers&) = delete;
    PageWorkers& operator=(const PageWorkers&) = delete;

    bool started() const { return !threads_.empty(); }

    void submit(PageJob job) {
        {
            std::lock_guard lock(mutex_);
            jobs_.push_back(std::move(job));
        }
        jobReady_.notify_one();
    }

    PageResult take(int index) {
        std::unique_lock lock(mutex_);
        resultReady_.wait(lock, [&] { return results_.count(index) != 0; });
        PageResult res = std::move(results_.at(index));
        results_.erase(index);
        return res;
    }

private:
    void work(Worker& w) {
        for (;;) {
            PageJob job;
            {
                std::unique_lock lock(mutex_);
                jobReady_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
                if (stopping_)
                    return;
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            const int index = job.index;
            PageResult res = draw_ahead(w, start_, drawing_, std::move(job));
            {
                std::lock_guard lock(mutex_);
                results_.emplace(index, std::move(res));
            }
            resultReady_.notify_all();
        }
    }

    const FigureState start_;
    const pdf::DrawingState drawing_;
    std::vector<std::unique_ptr<Worker>> workers_;
    std::mutex mutex_;
    std::condition_variable jobReady_;
    std::condition_variable resultReady_;
    std::deque<PageJob> jobs_;
    std::map<int, PageResult> results_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

void print_in_order(Report& r, const std::vector<FigurePage>& pages) {
    for (const FigurePage& p : pages) {
        fire_zones(r, p);
        if (p.lastStep >= 0)
            draw_page(r, p, r.c.B0str);
    }
}

} // namespace

int last_drawn_step(const FigurePage& p) {
    return p.scenario > 0 ? std::min(p.lastStep, kLastFireStep) : p.lastStep;
}

void print_scenario_figures(Report& r, const std::vector<FigurePage>& pages) {
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const int threads = r.figureThreads > 0 ? r.figureThreads : cores;
    const auto drawnPages = std::count_if(pages.begin(), pages.end(), [](const FigurePage& p) { return p.lastStep >= 0; });
    if (threads < 2 || drawnPages < 2) {
        print_in_order(r, pages);
    } else {
        pdf::Document& d = r.st.pdfdoc;
        PageWorkers workers(r, static_cast<int>(std::min<std::ptrdiff_t>(threads, drawnPages)), d.drawingState());
        if (!workers.started()) {
            print_in_order(r, pages);
        } else {
            struct Pending {
                int index;
                FigurePage page;
                std::string B0str;
            };
            std::deque<Pending> pending;
            // Pages drawn ahead but not yet in the document: enough to keep every thread busy.
            const std::size_t window = 2 * static_cast<std::size_t>(threads);
            auto put_in_order = [&] {
                const Pending p = std::move(pending.front());
                pending.pop_front();
                PageResult res = workers.take(p.index);
                const FigureState& now = r.st.figuur;
                if (res.drawn && res.drawing == d.drawingState() && res.gebiedTekst == now.gebiedTekst &&
                    res.verbindingTekst == now.verbindingTekst) {
                    d.adopt(std::move(res.doc));
                    r.st.figuur = std::move(res.figuur);
                    r.st.fig = res.fig;
                    r.st.tijdtekst = std::move(res.tijdtekst);
                    r.st.paginanr = res.paginanr;
                    for (const std::string& text : res.statusLines) {
                        r.ui.statusLine(text);
                        r.ui.processEvents();
                    }
                } else {
                    ++r.st.figurePagesRedrawn;
                    draw_page(r, p.page, p.B0str);
                }
            };
            std::optional<FigurePage> before;
            std::string beforeB0str;
            int paginanr = r.st.paginanr;
            int index = 0;
            std::exception_ptr failure;
            for (const FigurePage& p : pages) {
                try {
                    fire_zones(r, p);
                } catch (...) {
                    failure = std::current_exception();
                    break;
                }
                if (p.lastStep < 0)
                    continue;
                workers.submit({index, p, r.c.B0str, paginanr, before, beforeB0str, d.branch(), d.branch()});
                pending.push_back({index, p, r.c.B0str});
                ++index;
                ++paginanr;
                before = p;
                beforeB0str = r.c.B0str;
                while (pending.size() >= window)
                    put_in_order();
            }
            while (!pending.empty())
                put_in_order();
            if (failure) {
                r.st.figuur.brand_Gindex = r.m.brand_Gindex;
                std::rethrow_exception(failure);
            }
        }
    }
    if (!pages.empty())
        r.st.figuur.brand_Gindex = r.m.brand_Gindex;
}

} // namespace zob
