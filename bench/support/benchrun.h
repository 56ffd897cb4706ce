#pragma once
// What the benchmarks' entry routines share: the command line HOST PORT
// [SIZE] and the shortest time of the rounds.

#include <cstdio>
#include <cstdlib>
#include <limits>

// The server a benchmark runs against and the size of its generated data.
struct BenchArgs {
    const char *host = nullptr;
    int port = 0;
    int size = 0;
};

// Reads HOST PORT [SIZE] (no SIZE when `sizeName` is null); without HOST and
// PORT prints the usage and gives false.
inline bool ReadBenchArgs(int argc, char **argv, const char *sizeName, int defaultSize,
                          BenchArgs &args)
{
    if (argc < 3) {
        if (sizeName)
            std::fprintf(stderr, "usage: %s HOST PORT [%s]\n", argv[0], sizeName);
        else
            std::fprintf(stderr, "usage: %s HOST PORT\n", argv[0]);
        return false;
    }
    args.host = argv[1];
    args.port = std::atoi(argv[2]);
    args.size = argc > 3 ? std::atoi(argv[3]) : defaultSize;
    return true;
}

// A benchmark and its baseline alternate for this many rounds, so that
// neither always meets the warmer server, and each keeps its best.
constexpr int kBenchRounds = 3;

// The shortest of the times of a benchmark's rounds.
class ShortestTime {
public:
    // True when `seconds` is the shortest yet, so that the caller keeps
    // what else that round measured.
    bool Keep(double seconds)
    {
        if (seconds >= m_seconds)
            return false;
        m_seconds = seconds;
        return true;
    }
    double Seconds() const { return m_seconds; }

private:
    double m_seconds = std::numeric_limits<double>::infinity();
};
