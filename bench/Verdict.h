#pragma once
#include <cstdio>
#include <map>
#include <string>

// One plain line per job against its goal, printed when the program ends: Google Benchmark runs a job
// several times while it settles on an iteration count, and only the last figure counts.
class Verdict {
public:
    // `value` and `goal` in `unit`; lower is better.
    static void Record(const std::string& job, double value, double goal, const std::string& unit) {
        Lines()[job] = {value, goal, unit};
    }

private:
    struct Line {
        double value = 0, goal = 0;
        std::string unit;
    };
    struct Printer {
        std::map<std::string, Line> lines;
        ~Printer() {
            for (const auto& [job, l] : lines)
                std::printf("verdict: %s: %.3g%s, goal at most %.3g%s: %s\n", job.c_str(), l.value, l.unit.c_str(), l.goal,
                            l.unit.c_str(), l.value <= l.goal ? "met" : "NOT MET");
        }
    };
    static std::map<std::string, Line>& Lines() {
        static Printer printer;
        return printer.lines;
    }
};
