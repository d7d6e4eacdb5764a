// Runs every fuzz target without libFuzzer: each corpus and regression input as it is, then
// a fixed number of seeded mutations of each, so any compiler's build checks the targets. An
// input NAME with a file NAME.expect beside it must have an outcome (what the target made of
// it) that contains the text of NAME.expect; a target without outcomes cannot have one.
// usage: fuzz_regressions [--mutations N] [TARGET=FILE_OR_FOLDER]...
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz/FuzzTargets.h"

namespace fs = std::filesystem;

namespace {

// Binary mode keeps line ends and control bytes as they are on every platform, so a target sees
// exactly the stored input.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// One mutation in the manner of a fuzzer: flip, insert, erase, duplicate, cut or splice.
std::string Mutate(std::string s, const std::vector<std::string>& pool, std::mt19937_64& rng) {
    // Gives 0 to n - 1, and 0 for n = 0 so the modulo never divides by zero. Callers pass size + 1
    // where the end position must be possible too.
    auto pick = [&rng](size_t n) { return n == 0 ? size_t{0} : static_cast<size_t>(rng() % n); };
    static const char* tokens[] = {"\"",    "{",    "}",  "[", "]",  ",", ":", "-1",
                                   "1e999", "null", "\n", "%", "\\", " ", "0"};
    // One to four edits, as pick(4) gives 0 to 3. Each edit works on the result of the one before,
    // so s can become empty midway; hence the empty checks in the cases that index into it.
    const int edits = 1 + static_cast<int>(pick(4));
    for (int e = 0; e < edits; ++e) {
        switch (pick(6)) {
            case 0:
                if (!s.empty()) s[pick(s.size())] ^= static_cast<char>(1u << pick(8));
                break;
            case 1: s.insert(pick(s.size() + 1), tokens[pick(std::size(tokens))]); break;
            case 2:
                if (!s.empty()) {
                    const size_t at = pick(s.size());
                    // With 10 bytes and at = 7, the minimum is 3, so 1 to 3 bytes go; one erase
                    // takes 16 bytes at most.
                    s.erase(at, 1 + pick(std::min<size_t>(16, s.size() - at)));
                }
                break;
            case 3:
                if (!s.empty()) {
                    const size_t at = pick(s.size());
                    // substr returns a copy and stops at the end of s, so neither the insertion
                    // nor a length past the end can disturb the bytes being duplicated.
                    s.insert(pick(s.size() + 1), s.substr(at, 1 + pick(32)));
                }
                break;
            case 4: s.resize(pick(s.size() + 1)); break;
            default: {
                // Needs a pool with at least one entry, which main ensures by adding the empty
                // input before it mutates anything.
                const std::string& other = pool[pick(pool.size())];
                s = s.substr(0, pick(s.size() + 1)) + other.substr(pick(other.size() + 1));
                break;
            }
        }
    }
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    int mutations = 100;
    std::map<std::string, std::vector<fs::path>> sources;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // A trailing --mutations without a value fails this test and, having no '=', ends in the
        // usage message.
        if (a == "--mutations" && i + 1 < argc) {
            mutations = std::atoi(argv[++i]);
            continue;
        }
        const size_t eq = a.find('=');
        if (eq == std::string::npos) {
            std::cerr << "usage: fuzz_regressions [--mutations N] [TARGET=FILE_OR_FOLDER]...\n";
            return 2;
        }
        // Splits at the first '=', so the path may contain more of them. Naming a target again
        // adds to its list.
        sources[a.substr(0, eq)].push_back(a.substr(eq + 1));
    }
    int passed = 0, failed = 0;
    for (const auto& target : tillwick::fuzz::kTargets) {
        std::vector<std::string> inputs;
        bool expectationsMet = true;
        // Checks the expectation on the unmutated input, at once. A mismatch is only noted, so the
        // target's remaining inputs and mutations still run and it counts as failed at the end.
        auto take = [&](const fs::path& file) {
            inputs.push_back(ReadAll(file));
            fs::path expectFile = file;
            expectFile += ".expect";
            std::error_code ec;
            if (!fs::is_regular_file(expectFile, ec)) return;
            std::string expected = ReadAll(expectFile);
            while (!expected.empty() && (expected.back() == '\n' || expected.back() == '\r')) expected.pop_back();
            if (!target.outcome) {
                std::cout << target.name << ": " << expectFile.string() << ": this target has no outcome to check\n";
                expectationsMet = false;
                return;
            }
            const std::string& in = inputs.back();
            const std::string got = target.outcome(reinterpret_cast<const uint8_t*>(in.data()), in.size());
            // find reports an empty text as present in any string, so an empty expectation would
            // pass unnoticed; it counts as a failure instead.
            if (expected.empty() || got.find(expected) == std::string::npos) {
                std::cout << target.name << ": " << file.string() << ": expected \"" << expected << "\", got \"" << got
                          << "\"\n";
                expectationsMet = false;
            }
        };
        for (const fs::path& p : sources[target.name]) {
            std::error_code ec;
            if (fs::is_directory(p, ec)) {
                std::vector<fs::path> files;
                for (const auto& entry : fs::directory_iterator(p, ec))
                    if (entry.is_regular_file() && entry.path().extension() != ".expect") files.push_back(entry.path());
                // Directory order is unspecified. Sorting keeps it from changing which random
                // numbers meet which input, and which input a splice picks.
                std::sort(files.begin(), files.end());
                for (const fs::path& f : files) take(f);
            } else if (fs::is_regular_file(p, ec)) {
                take(p);
            }
        }
        inputs.push_back("");  // nothing at all is input too
        // Seeded anew for each target, so its mutations do not depend on the targets that ran
        // before it.
        std::mt19937_64 rng(0x7111u);
        size_t runs = 0;
        for (const std::string& in : inputs) {
            target.run(reinterpret_cast<const uint8_t*>(in.data()), in.size());
            ++runs;
            std::string m = in;
            for (int k = 0; k < mutations; ++k) {
                // With 100 mutations, k = 0, 8, ... 96 run the seed itself again (13 runs) and the
                // other 87 run mutants, each up to seven steps away from it.
                m = k % 8 == 0 ? in : Mutate(std::move(m), inputs, rng);  // walk away from the seed, then restart
                target.run(reinterpret_cast<const uint8_t*>(m.data()), m.size());
                ++runs;
            }
        }
        std::cout << target.name << ": " << inputs.size() << " inputs, " << runs << " runs\n";
        ++(expectationsMet ? passed : failed);
    }
    std::cout << passed << " passed, " << failed << " failed\n";
    return failed == 0 ? 0 : 1;
}
