#include "calculation/scenario_workers.h"

#include "calculation/drivers.h"
#include "model/issues.h"

#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

namespace zob {

namespace {

// What a run on a worker told its observer, kept to be passed on in order.
struct Event {
    enum class Kind { Progress, Message, StopPoll };
    Kind kind = Kind::Progress;
    CalculationProgress report;
};

// One task's run: filled by its worker, read by the calling thread under the pool's lock.
struct Run {
    // The scenario's block before the run, and the one the run stores into: a copy of it, since a
    // later run keeps the slots beyond its last one.
    ScenarioBlock original;
    bool hadBlock = false;
    ScenarioBlock block;
    std::vector<Event> events;
    std::vector<Tfout> issues;
    CalculationEnd end = CalculationEnd::Completed;
    std::exception_ptr error;
    int worker = -1;
    bool done = false;
};

// A copy of the model for a worker: the records and settings, without the results and the undo ring,
// which no run reads.
Model working_copy(Model& m) {
    ResultStore results = std::move(m.resultaten);
    std::vector<Tsnapshot> snapshots = std::move(m.snapshots);
    struct PutBack {
        Model& m;
        ResultStore& results;
        std::vector<Tsnapshot>& snapshots;
        ~PutBack() {
            m.resultaten = std::move(results);
            m.snapshots = std::move(snapshots);
        }
    } putBack{m, results, snapshots};
    return m;
}

class Pool {
public:
    Pool(Calculation& c, const std::vector<ScenarioTask>& tasks, const ScenarioRun& run)
        : c_(c), tasks_(tasks), run_(run), runs_(tasks.size()) {}

    // Runs a worker; returns when no task is left or the run ends.
    void work(Model& wm, Calculation& wc, int worker) {
        for (;;) {
            const int k = next_.fetch_add(1);
            if (k >= static_cast<int>(tasks_.size()) || k > cutoff_.load())
                return;
            Run& r = runs_[static_cast<std::size_t>(k)];
            {
                std::lock_guard lock(mutex_);
                r.worker = worker;
            }
            const ScenarioTask& t = tasks_[static_cast<std::size_t>(k)];
            if (r.hadBlock)
                r.block = r.original;
            wm.brand_Gindex = t.scenario;
            wm.nrfouten = 0;
            wc.nr_scenarios = t.begun;
            wc.progress_percent = t.percent;
            WorkerObserver observer(*this, k);
            CalculationEnd end = CalculationEnd::Completed;
            std::exception_ptr error;
            try {
                end = run_(wm, wc, observer, r.block);
            } catch (...) {
                error = std::current_exception();
            }
            std::vector<Tfout> issues(wm.foutlijst.begin() + 1, wm.foutlijst.begin() + 1 + wm.nrfouten);
            {
                std::lock_guard lock(mutex_);
                r.end = end;
                r.error = error;
                r.issues = std::move(issues);
                r.done = true;
            }
            changed_.notify_all();
            // A run one by one ends with this scenario: the later ones are not needed.
            if (error || end != CalculationEnd::Completed) {
                lower_cutoff(k);
                return;
            }
        }
    }

    // How passing on ended: the last task begun and, when the observer asked to stop, at which of that
    // task's stop polls (counted from 1).
    struct Passed {
        int last = -1;
        int stopPoll = 0;
    };

    // Passes the tasks' reports on in order until one ends the run.
    Passed pass_on(CalculationObserver& observer) {
        for (int k = 0; k < static_cast<int>(tasks_.size()); ++k) {
            const ScenarioTask& t = tasks_[static_cast<std::size_t>(k)];
            c_.progress_percent = t.percent;
            observer.progress({CalculationProgress::Stage::ScenarioBegins, t.scenario, t.percent, {}});
            Run& r = runs_[static_cast<std::size_t>(k)];
            std::size_t seen = 0;
            int polls = 0;
            for (;;) {
                std::vector<Event> fresh;
                bool done = false;
                {
                    std::unique_lock lock(mutex_);
                    changed_.wait(lock, [&] { return r.events.size() > seen || r.done; });
                    fresh.assign(r.events.begin() + static_cast<std::ptrdiff_t>(seen), r.events.end());
                    seen = r.events.size();
                    done = r.done;
                }
                for (const Event& e : fresh) {
                    switch (e.kind) {
                    case Event::Kind::Progress:
                        observer.progress(e.report);
                        break;
                    case Event::Kind::Message:
                        observer.message(e.report.text);
                        break;
                    case Event::Kind::StopPoll:
                        ++polls;
                        if (observer.stopRequested()) {
                            stop();
                            return {k, polls};
                        }
                        break;
                    }
                }
                if (done)
                    break;
            }
            if (r.error || r.end != CalculationEnd::Completed)
                return {k, 0};
        }
        return {static_cast<int>(tasks_.size()) - 1, 0};
    }

    // Every run ends at its next stop poll and no task begins any more.
    void stop() {
        stopped_ = true;
        lower_cutoff(-1);
    }

    Run& run(int k) { return runs_[static_cast<std::size_t>(k)]; }

private:
    class WorkerObserver : public CalculationObserver {
    public:
        WorkerObserver(Pool& pool, int task) : pool_(pool), task_(task) {}
        void progress(const CalculationProgress& report) override { add({Event::Kind::Progress, report}); }
        void message(const std::string& text) override {
            add({Event::Kind::Message, {CalculationProgress::Stage::Scenario, 0, 0, text}});
        }
        bool stopRequested() override {
            add({Event::Kind::StopPoll, {}});
            return pool_.stopped_ || task_ > pool_.cutoff_.load();
        }

    private:
        void add(Event e) {
            {
                std::lock_guard lock(pool_.mutex_);
                pool_.runs_[static_cast<std::size_t>(task_)].events.push_back(std::move(e));
            }
            pool_.changed_.notify_all();
        }
        Pool& pool_;
        int task_;
    };

    void lower_cutoff(int k) {
        int now = cutoff_.load();
        while (k < now && !cutoff_.compare_exchange_weak(now, k)) {
        }
    }

    Calculation& c_;
    const std::vector<ScenarioTask>& tasks_;
    const ScenarioRun& run_;
    std::vector<Run> runs_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::atomic<int> next_{0};
    // Tasks beyond this one are not begun, and end at their next stop poll.
    std::atomic<int> cutoff_{1 << 30};
    std::atomic<bool> stopped_{false};
};

// Passes nothing on and asks to stop at the given stop poll: for running a stopped scenario again
// on its own up to where the stop came.
class StopAtPoll : public CalculationObserver {
public:
    explicit StopAtPoll(int poll) : poll_(poll) {}
    void progress(const CalculationProgress&) override {}
    bool stopRequested() override { return ++polls_ >= poll_; }
    void message(const std::string&) override {}

private:
    int poll_;
    int polls_ = 0;
};

} // namespace

CalculationEnd run_scenarios_on_workers(Model& m, Calculation& c, const std::vector<ScenarioTask>& tasks,
                                        CalculationObserver& observer, unsigned workers, const ScenarioRun& run) {
    if (tasks.empty())
        return CalculationEnd::Completed;
    const Calculation start = c;
    Pool pool(c, tasks, run);
    for (std::size_t k = 0; k < tasks.size(); ++k) {
        Run& r = pool.run(static_cast<int>(k));
        r.hadBlock = m.resultaten.has(tasks[k].scenario);
        r.original = m.resultaten.take(tasks[k].scenario);
    }
    auto put_back_originals = [&](int from) {
        for (int k = from; k < static_cast<int>(tasks.size()); ++k)
            if (pool.run(k).hadBlock)
                m.resultaten.put(tasks[static_cast<std::size_t>(k)].scenario, std::move(pool.run(k).original));
    };

    const unsigned count = std::min<unsigned>(std::max(workers, 1u), static_cast<unsigned>(tasks.size()));
    std::vector<Model> models;
    std::vector<Calculation> calcs(count, start);
    for (unsigned w = 0; w < count; ++w)
        models.push_back(working_copy(m));

    Pool::Passed passed;
    try {
        std::vector<std::jthread> threads;
        // However the passing on ends, the workers end too before their state is read.
        struct StopOnExit {
            Pool& pool;
            bool armed = true;
            ~StopOnExit() {
                if (armed)
                    pool.stop();
            }
        } stopOnExit{pool};
        for (unsigned w = 0; w < count; ++w)
            threads.emplace_back([&, w] { pool.work(models[w], calcs[w], static_cast<int>(w)); });
        passed = pool.pass_on(observer);
        stopOnExit.armed = passed.last + 1 < static_cast<int>(tasks.size()) || passed.stopPoll > 0;
    } catch (...) {
        put_back_originals(0);
        throw;
    }

    const int last = passed.last;
    const ScenarioTask& t = tasks[static_cast<std::size_t>(last)];
    Run& lastRun = pool.run(last);
    Model* state = &models[static_cast<std::size_t>(lastRun.worker)];
    Calculation* calc = &calcs[static_cast<std::size_t>(lastRun.worker)];
    Model again;
    Calculation againCalc = start;
    if (passed.stopPoll > 0) {
        // The stop came while the scenario's reports were passed on, but its worker had run on: the
        // scenario runs once more on its own up to that stop poll, as a run one by one stops it.
        again = working_copy(m);
        again.brand_Gindex = t.scenario;
        again.nrfouten = 0;
        againCalc.nr_scenarios = t.begun;
        againCalc.progress_percent = t.percent;
        lastRun.block = lastRun.original;
        StopAtPoll stopAt(passed.stopPoll);
        try {
            lastRun.end = run(again, againCalc, stopAt, lastRun.block);
            lastRun.error = nullptr;
        } catch (...) {
            lastRun.error = std::current_exception();
        }
        lastRun.issues.assign(again.foutlijst.begin() + 1, again.foutlijst.begin() + 1 + again.nrfouten);
        state = &again;
        calc = &againCalc;
    }

    // The scenarios up to the last one begun keep their results and issues, in order; the later ones
    // keep what they had before the run.
    for (int k = 0; k <= last; ++k) {
        Run& r = pool.run(k);
        for (const Tfout& f : r.issues)
            add_issue(m, f.o1, f.o2, f.o3, f.foutstr, f.tijd, f.brandindex);
        m.resultaten.put(tasks[static_cast<std::size_t>(k)].scenario, std::move(r.block));
    }
    put_back_originals(last + 1);

    m.gebieden = std::move(state->gebieden);
    m.verbindingen = std::move(state->verbindingen);
    m.brand_Gindex = t.scenario;
    c = *calc;
    c.scenario_results = nullptr;
    if (lastRun.error)
        std::rethrow_exception(lastRun.error);
    return lastRun.end;
}

} // namespace zob
