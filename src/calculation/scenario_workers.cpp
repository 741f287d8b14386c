#include "calculation/scenario_workers.h"

#include "calculation/drivers.h"
#include "model/issues.h"

#include <algorithm>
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

// Working fields that a scenario sets before it reads them but that nothing resets: an area's
// opvang_gebruikt (set while the fire area empties in the second run) and a connection's
// rest_dtheen/rest_dtterug (set for the suction connections of a zone short of persons). After a run
// one by one each record holds in them what the last scenario that set them left, or what it held
// before the run; a worker notes what each scenario set so that the merge can do the same.
struct Leftovers {
    struct Area {
        int index = 0;
        double opvang_gebruikt = 0;
    };
    struct Connection {
        int index = 0;
        int rest_dtheen = 0;
        int rest_dtterug = 0;
    };
    std::vector<Area> areas;
    std::vector<Connection> connections;
};

// Set values are never negative: a record still holding this was not set by the scenario.
constexpr int kNotSet = -1;

void mark_leftovers_not_set(Model& m) {
    for (Tgebied& g : m.gebieden)
        g.opvang_gebruikt = kNotSet;
    for (TVerbinding& v : m.verbindingen) {
        v.rest_dtheen = kNotSet;
        v.rest_dtterug = kNotSet;
    }
}

Leftovers leftovers_set(const Model& m) {
    Leftovers uit;
    for (std::size_t i = 0; i < m.gebieden.size(); ++i)
        if (m.gebieden[i].opvang_gebruikt != kNotSet)
            uit.areas.push_back({static_cast<int>(i), m.gebieden[i].opvang_gebruikt});
    for (std::size_t j = 0; j < m.verbindingen.size(); ++j) {
        const TVerbinding& v = m.verbindingen[j];
        if (v.rest_dtheen != kNotSet || v.rest_dtterug != kNotSet)
            uit.connections.push_back({static_cast<int>(j), v.rest_dtheen, v.rest_dtterug});
    }
    return uit;
}

// The leftover fields of the records as they were before the run.
Leftovers leftovers_before(const Model& m) {
    Leftovers uit;
    for (std::size_t i = 0; i < m.gebieden.size(); ++i)
        uit.areas.push_back({static_cast<int>(i), m.gebieden[i].opvang_gebruikt});
    for (std::size_t j = 0; j < m.verbindingen.size(); ++j)
        uit.connections.push_back(
            {static_cast<int>(j), m.verbindingen[j].rest_dtheen, m.verbindingen[j].rest_dtterug});
    return uit;
}

void put_leftovers(const Leftovers& l, std::vector<Tgebied>& gebieden, std::vector<TVerbinding>& verbindingen) {
    for (const Leftovers::Area& a : l.areas)
        if (a.index < static_cast<int>(gebieden.size()))
            gebieden[static_cast<std::size_t>(a.index)].opvang_gebruikt = a.opvang_gebruikt;
    for (const Leftovers::Connection& v : l.connections)
        if (v.index < static_cast<int>(verbindingen.size())) {
            verbindingen[static_cast<std::size_t>(v.index)].rest_dtheen = v.rest_dtheen;
            verbindingen[static_cast<std::size_t>(v.index)].rest_dtterug = v.rest_dtterug;
        }
}

// One task's run: filled by its worker, read by the calling thread under the pool's lock.
struct Run {
    // Starts as a copy of the scenario's block from before the run, since a run keeps the slots
    // beyond its last one.
    ScenarioBlock block;
    // Reports published so far.
    std::vector<Event> events;
    std::vector<Tfout> issues;
    Leftovers leftovers;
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

// Prepares a model copy and the calculation for task t as the run one by one has them when the task
// begins; the issues list of the copy collects the task's issues only.
void begin_task(Model& wm, Calculation& wc, const ScenarioTask& t) {
    wm.brand_Gindex = t.scenario;
    wm.nrfouten = 0;
    wc.nr_scenarios = t.begun;
    wc.progress_percent = t.percent;
    mark_leftovers_not_set(wm);
}

std::vector<Tfout> issues_of(const Model& wm) {
    return {wm.foutlijst.begin() + 1, wm.foutlijst.begin() + 1 + wm.nrfouten};
}

class Pool {
public:
    Pool(Model& m, Calculation& c, const std::vector<ScenarioTask>& tasks, const ScenarioRun& run)
        : m_(m), c_(c), tasks_(tasks), run_(run), runs_(tasks.size()) {}

    // Runs a worker; returns when no task is left or the run ends.
    void work(Model& wm, Calculation& wc, int worker) {
        for (;;) {
            const int k = next_.fetch_add(1);
            if (k >= static_cast<int>(tasks_.size()) || k > cutoff_.load())
                return;
            Run& r = runs_[static_cast<std::size_t>(k)];
            const ScenarioTask& t = tasks_[static_cast<std::size_t>(k)];
            {
                // The calling thread puts finished blocks into the store meanwhile.
                std::lock_guard lock(mutex_);
                r.worker = worker;
                if (m_.resultaten.has(t.scenario))
                    r.block = m_.resultaten[t.scenario];
            }
            begin_task(wm, wc, t);
            WorkerObserver observer(*this, k);
            CalculationEnd end = CalculationEnd::Completed;
            std::exception_ptr error;
            try {
                end = run_(wm, wc, observer, r.block);
            } catch (...) {
                error = std::current_exception();
            }
            std::vector<Tfout> issues = issues_of(wm);
            Leftovers leftovers = leftovers_set(wm);
            {
                std::lock_guard lock(mutex_);
                observer.publish_locked();
                r.end = end;
                r.error = error;
                r.issues = std::move(issues);
                r.leftovers = std::move(leftovers);
                r.done = true;
            }
            wake(k);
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

    // Passes the tasks' reports on in order until one ends the run. The results and issues of every
    // task passed on completely go into the model as it ends.
    Passed pass_on(CalculationObserver& observer) {
        for (int k = 0; k < static_cast<int>(tasks_.size()); ++k) {
            const ScenarioTask& t = tasks_[static_cast<std::size_t>(k)];
            c_.progress_percent = t.percent;
            observer.progress({CalculationProgress::Stage::ScenarioBegins, t.scenario, t.percent, {}});
            Run& r = runs_[static_cast<std::size_t>(k)];
            passing_ = k;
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
            merge_results(k);
        }
        return {static_cast<int>(tasks_.size()) - 1, 0};
    }

    // The task's results and issues go into the model, after those of the tasks before it.
    void merge_results(int k) {
        Run& r = runs_[static_cast<std::size_t>(k)];
        for (const Tfout& f : r.issues)
            add_issue(m_, f.o1, f.o2, f.o3, f.foutstr, f.tijd, f.brandindex);
        std::lock_guard lock(mutex_);
        m_.resultaten.put(tasks_[static_cast<std::size_t>(k)].scenario, std::move(r.block));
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
        void progress(const CalculationProgress& report) override {
            pending_.push_back({Event::Kind::Progress, report});
            publish_when_passed_on();
        }
        void message(const std::string& text) override {
            pending_.push_back({Event::Kind::Message, {CalculationProgress::Stage::Scenario, 0, 0, text}});
            publish_when_passed_on();
        }
        // Answered later, in order, by the calling thread's observer; the worker only ends when the
        // whole run ends.
        bool stopRequested() override {
            pending_.push_back({Event::Kind::StopPoll, {}});
            publish();
            return pool_.stopped_ || task_ > pool_.cutoff_.load();
        }
        // While the calling thread passes this task's reports on, each goes to it as it comes, so that
        // the window hears of every step as in the run one by one; a task ahead of it publishes only
        // at its stop polls and at its end.
        void publish_when_passed_on() {
            if (pool_.passing_.load() == task_)
                publish();
        }
        void publish() {
            {
                std::lock_guard lock(pool_.mutex_);
                publish_locked();
            }
            pool_.wake(task_);
        }
        void publish_locked() {
            std::vector<Event>& events = pool_.runs_[static_cast<std::size_t>(task_)].events;
            events.insert(events.end(), std::make_move_iterator(pending_.begin()),
                          std::make_move_iterator(pending_.end()));
            pending_.clear();
        }

    private:
        Pool& pool_;
        int task_;
        std::vector<Event> pending_;
    };

    // Wakes the calling thread when it waits for this task's reports. It sets passing_ before it takes
    // the lock to look for them, so that a report published after its look finds passing_ set.
    void wake(int task) {
        if (passing_.load() == task)
            changed_.notify_one();
    }

    void lower_cutoff(int k) {
        int now = cutoff_.load();
        while (k < now && !cutoff_.compare_exchange_weak(now, k)) {
        }
    }

    Model& m_;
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
    // The task whose reports the calling thread passes on.
    std::atomic<int> passing_{0};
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
    Pool pool(m, c, tasks, run);

    const unsigned count = std::min<unsigned>(std::max(workers, 1u), static_cast<unsigned>(tasks.size()));
    // Each worker makes its own copies of the model and the calculation, so that the copying does not
    // hold up the start of the others.
    const Model basis = working_copy(m);
    std::vector<Model> models(count);
    std::vector<Calculation> calcs(count);

    Pool::Passed passed;
    {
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
            threads.emplace_back([&, w] {
                models[w] = basis;
                calcs[w] = start;
                pool.work(models[w], calcs[w], static_cast<int>(w));
            });
        passed = pool.pass_on(observer);
        stopOnExit.armed = passed.last + 1 < static_cast<int>(tasks.size()) || passed.stopPoll > 0;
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
        begin_task(again, againCalc, t);
        lastRun.block = m.resultaten.has(t.scenario) ? m.resultaten[t.scenario] : ScenarioBlock{};
        StopAtPoll stopAt(passed.stopPoll);
        try {
            lastRun.end = run(again, againCalc, stopAt, lastRun.block);
            lastRun.error = nullptr;
        } catch (...) {
            lastRun.error = std::current_exception();
        }
        lastRun.issues = issues_of(again);
        lastRun.leftovers = leftovers_set(again);
        state = &again;
        calc = &againCalc;
    }
    if (passed.stopPoll > 0 || lastRun.error || lastRun.end != CalculationEnd::Completed)
        pool.merge_results(last);

    // The records as the last scenario left them, with the leftovers of the earlier ones.
    std::vector<Tgebied> gebieden = std::move(state->gebieden);
    std::vector<TVerbinding> verbindingen = std::move(state->verbindingen);
    put_leftovers(leftovers_before(m), gebieden, verbindingen);
    for (int k = 0; k <= last; ++k)
        put_leftovers(pool.run(k).leftovers, gebieden, verbindingen);
    m.gebieden = std::move(gebieden);
    m.verbindingen = std::move(verbindingen);
    m.globvultijd = state->globvultijd;
    m.brand_Gindex = t.scenario;
    c = *calc;
    c.scenario_results = nullptr;
    if (lastRun.error)
        std::rethrow_exception(lastRun.error);
    return lastRun.end;
}

} // namespace zob
