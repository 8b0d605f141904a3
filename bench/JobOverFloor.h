#pragma once
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ratio>
#include <string>
#include <vector>

#include "Verdict.h"

// A job and its floor timed in turns within one benchmark, so both see the same machine; reports the
// medians and their ratio beside the goal.
class JobOverFloor {
public:
    using Clock = std::chrono::steady_clock;

    void Add(Clock::duration job, Clock::duration floor) {
        jobs.push_back(job);
        floors.push_back(floor);
    }

    // The medians in `Unit` (milliseconds unless told); `title` names the verdict line.
    template <typename Unit = std::milli>
    void Report(benchmark::State& state, const std::string& title, const std::string& jobName, const std::string& floorName,
                double goal) const {
        if (jobs.empty()) return;
        const double job = std::chrono::duration<double, Unit>(Median(jobs)).count();
        const double floor = std::chrono::duration<double, Unit>(Median(floors)).count();
        state.counters[jobName] = job;
        state.counters[floorName] = floor;
        state.counters["ratio"] = job / floor;
        state.counters["goal_ratio"] = goal;
        Verdict::Record(title + " (" + jobName + " over " + floorName + ")", job / floor, goal, "x");
    }

private:
    static Clock::duration Median(std::vector<Clock::duration> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    }

    std::vector<Clock::duration> jobs, floors;
};
