#pragma once

namespace HyperCasualTemplate {

// The level numbers the game plays: 1 to 100000. Far past any designed table (the tables
// wrap or hold their last value after level 100), and small enough that whatever is counted
// or computed from a level number stays far from overflow. The command line refuses a level
// outside it; a saved level outside it, and a next level past the last, are held within it.
class LevelRange {
public:
    static constexpr int kFirst = 1;
    static constexpr int kLast = 100000;

    static constexpr bool Contains(int level) { return level >= kFirst && level <= kLast; }
    // `level` held within the range, with a warning the first time each level outside it is
    // met.
    static int Held(int level);
    // Forgets which levels were warned about, so each is warned about again (a test's fresh
    // start in a process that ran others).
    static void ForgetWarnings();
};

}  // namespace HyperCasualTemplate
