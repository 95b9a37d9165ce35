/*
 * Damages copies of the sample archives and runs the command-line tool on them, looking for
 * crashes and for writes outside the output folders. A mutant depends only on the archive's
 * relative path, its bytes and its number, so a reported failure can be made again from its name.
 * Each mutant gets a sandbox of its own, which is sealed once the archive and the output folder
 * are in place and before the first command starts. The four commands share that sandbox, and its
 * escapes are read after the last of them. Failures are gathered over the whole run and asserted
 * once at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "tests/attack/escape_sandbox.h"
#include "tests/hostile/cli_process.h"

namespace fs = std::filesystem;

namespace {

// Mutants per archive; QM_MUTANTS raises it for a long run, QM_MUTANT_FIRST starts later
// (a failure names its mutant by that number).
constexpr std::size_t kMutantsPerArchive = 10;
// Limits only the lines listed in the failure message; the counts in the summary cover every
// failure.
constexpr std::size_t kShownFailures = 12;

// An unset or empty variable gives the fallback. Text that does not begin with a number is read as
// 0, not as the fallback.
std::size_t FromEnvironment(const char* variable, std::size_t fallback)
{
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0' ? static_cast<std::size_t>(std::strtoull(value, nullptr, 10)) : fallback;
}

// Every archive below the samples' bsa folder, by path relative to it.
std::vector<std::string> SampleArchives(const std::string& folder)
{
    std::vector<std::string> archives;
    std::error_code error;
    // With the error code, a folder that cannot be read ends the walk without an exception, and
    // the archives found so far are returned.
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::string extension = it->path().extension().string();
        // Lower-casing lets ".BSA" match too. The parameter is unsigned char because tolower is
        // undefined for negative values other than EOF.
        std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) { return std::tolower(c); });
        if (it->is_regular_file() && extension == ".bsa") {
            archives.push_back(fs::relative(it->path(), folder).string());
        }
    }
    // A directory walk has no fixed order; sorting keeps the order of runs and failures the same
    // on every machine.
    std::sort(archives.begin(), archives.end());
    return archives;
}

// A file that cannot be opened reads as an empty string.
std::string Read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The archive with one byte in a hundred (at least one) changed, at places and to values
// that the archive's name and the mutant's number fix.
std::string Mutant(const std::string& name, const std::string& original, std::size_t number)
{
    // Mixes the name into the seed byte by byte, so that archives get different sequences for the
    // same mutant number. The unsigned multiplication wraps around, which is well defined.
    std::uint64_t seed = 1469598103934665603ULL;
    for (const char c : name) {
        seed = (seed ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    }
    // The standard fixes this generator's output, and the code below reduces it with % instead of
    // a distribution, whose results differ between standard libraries.
    std::mt19937_64 generator(seed ^ (number * 0x9E3779B97F4A7C15ULL));
    std::string mutant = original;
    // Without this, the % below would divide by zero.
    if (mutant.empty()) {
        return mutant;
    }
    // A set counts a place drawn twice only once, so exactly that many different bytes change: 50
    // for 5000 bytes, 1 for 99. Its sorted order also fixes which value goes to which place.
    std::set<std::size_t> places;
    const std::size_t changes = std::max<std::size_t>(1, mutant.size() / 100);
    while (places.size() < changes) {
        places.insert(static_cast<std::size_t>(generator() % mutant.size()));
    }
    for (const std::size_t place : places) {
        // The mask is 1 to 255 and never 0, so the byte is sure to differ from the original.
        mutant[place] = static_cast<char>(mutant[place] ^ static_cast<char>(1 + generator() % 255));
    }
    return mutant;
}

// list, unpack, nifs and extract (every option) on a mutant that lies in a game Data folder
// as its meshes archive.
TEST(ArchiveMutationCli, MutatedSampleArchivesNeitherCrashTheToolNorLeaveItsFolders)
{
    const std::string samples = std::string(QM_SAMPLES_DIR) + "/bsa";
    if (!fs::is_directory(samples)) {
        GTEST_SKIP() << "no sample archives at " << samples;
    }
    const std::vector<std::string> archives = SampleArchives(samples);
    // A samples folder without archives fails here, as the loops below would otherwise pass
    // without a single run.
    ASSERT_FALSE(archives.empty());
    const std::size_t first = FromEnvironment("QM_MUTANT_FIRST", 0);
    const std::size_t count = FromEnvironment("QM_MUTANTS", kMutantsPerArchive);

    std::vector<std::string> failures;
    std::map<std::string, int> crashes{{"list", 0}, {"unpack", 0}, {"nifs", 0}, {"extract", 0}};
    int runs = 0;
    int escapingMutants = 0;
    for (const std::string& archive : archives) {
        const std::string original = Read(samples + "/" + archive);
        for (std::size_t number = first; number < first + count; ++number) {
            c_escapeSandbox sandbox;
            ASSERT_TRUE(sandbox.Ready());
            const std::string meshes = sandbox.Game() + "/Oblivion - Meshes.bsa";
            // The unnamed stream is closed at the end of the statement, so the whole mutant is
            // written before the tool opens it.
            std::ofstream(meshes, std::ios::binary) << Mutant(archive, original, number);
            const std::string unpacked = sandbox.AddOutput("Unpacked");
            sandbox.Seal();

            // The map is walked in key order: extract, list, nifs, unpack. Later commands find the
            // folders as the earlier ones left them.
            const std::map<std::string, std::vector<std::string>> commands{
                {"list", {"list", meshes}},
                {"unpack", {"unpack", meshes, unpacked}},
                {"nifs", {"nifs", meshes}},
                {"extract",
                 {"extract", "--game", sandbox.Game(), "--out", sandbox.Work(), "--temp", sandbox.Temp(), "--texture",
                  "--normal", "--glow", "--by-nif", "--by-textures", "--meshes", "--lang", "en", meshes}}};
            const std::string mutant = archive + " mutant " + std::to_string(number);
            for (const auto& [command, args] : commands) {
                const c_cliRun run = RunCli(args);
                ++runs;
                if (run.Crashed()) {
                    ++crashes[command];
                    failures.push_back(mutant + ", " + command + ": " + run.Describe());
                }
            }
            // Looked at once for all four commands, so an escape is reported with its mutant but
            // not with the command that made it.
            const std::vector<std::string> escapes = sandbox.Escapes();
            if (!escapes.empty()) {
                ++escapingMutants;
                failures.push_back(mutant + ": " + std::to_string(escapes.size()) +
                                   " entries outside the output folders, first " + escapes.front());
            }
        }
    }
    std::string summary = std::to_string(archives.size()) + " archives, mutants " + std::to_string(first) + " to " +
                          std::to_string(first + count - 1) + ", " + std::to_string(runs) + " runs; crashed:";
    for (const auto& [command, crashed] : crashes) {
        summary += " " + command + " " + std::to_string(crashed);
    }
    summary += "; mutants written outside the output folders: " + std::to_string(escapingMutants);
    // Printed on success as well, so that a passing run still shows how much it covered.
    std::printf("%s\n", summary.c_str());
    for (std::size_t i = 0; i < failures.size() && i < kShownFailures; ++i) {
        summary += "\n  " + failures[i];
    }
    EXPECT_TRUE(failures.empty()) << summary;
}

}  // namespace
