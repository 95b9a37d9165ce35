// Read Nif-File (F6) on the game's Data folder and Extract (F7) of the whole list, in the
// real window driven by its keys as the GUI tests drive it, on a Data folder of 14,000
// NIFs: the data set's meshes archive (8,000) and loose NIFs (200), a mod archive (5,800),
// and the textures they use. Next to each, the same work of the core without a window,
// measured in the same run. The window keeps the settings of a first start: base textures,
// grouped by the NIF's name.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/progress.h"
#include "tests/writers/full_data_set.h"
#include "bench/engine/output_check.h"
#include "bench/engine/ratio_reporter.h"
#include "browse/archive_listing.h"
#include "browse/nif_list.h"
#include "browse/nif_list_building.h"
#include "bsa/archive_directories.h"
#include "extract/extract_command.h"
#include "extract/extract_run.h"
#include "tests/ui/program_fixture.h"
#include "tests/writers/game_data_writer.h"
#include "present/commands.h"
#include "ui/main_tree.h"
#include "ui/main_view.h"

namespace {

constexpr int kModNifs = 5800;
constexpr int kArchiveNifs = 8000 + kModNifs;
constexpr int kAllNifs = kArchiveNifs + 200;
// Every archive NIF has two textures, every loose one five; each NIF from an archive is
// also copied to the temporary folder to be read.
constexpr int kTexturesWritten = 2 * kArchiveNifs + 5 * 200;

// The data set with a mod archive, and the program started on its Data folder.
struct c_session {
    c_session()
    {
        std::vector<c_archivedFile> files;
        for (int i = 0; i < kModNifs; ++i) {
            files.push_back({"meshes\\mod\\set" + std::to_string(i / 50) + "\\mod" + std::to_string(i) + ".nif",
                             NifWithTextures({FullDataSetTexture((2 * i) % kFullDataSetTextures, ""),
                                              FullDataSetTexture((2 * i + 1) % kFullDataSetTextures, "")})});
        }
        if (!WriteArchive(data.game + "Mod Meshes.bsa", files)) {
            std::abort();
        }
        program.folderChoice = data.game.substr(0, data.game.size() - 1);
        program.Start();
        program.Action(cmdEnglish).trigger();
    }

    c_fullDataSet data;
    c_programFixture program;
};

// Lives while the application does: the program's windows must go first.
c_session* session = nullptr;

c_nifList& List()
{
    return session->program.View().List();
}

std::size_t FilesBelow(const std::string& folder)
{
    std::size_t count = 0;
    for (const auto& item : std::filesystem::recursive_directory_iterator(folder)) {
        count += item.is_regular_file() ? 1 : 0;
    }
    return count;
}

// An empty list, no archive listed yet and the Data folder selected in the tree, as for a
// first F6.
void PrepareReadNifFiles()
{
    if (List().RowCount() != 0) {
        session->program.Action(cmdDeleteAll).trigger();
    }
    FreeListings();
    QTreeWidgetItem* node = session->program.TreeNode(session->data.game);
    if (node == nullptr) {
        std::abort();
    }
    session->program.Tree().setCurrentItem(node);
    session->program.Tree().setFocus();
}

void FillTheList()
{
    if (List().RowCount() != kAllNifs) {
        PrepareReadNifFiles();
        session->program.PressKey(Qt::Key_F6);
    }
}

void EmptyWorkingFolders()
{
    EmptyFolders({c_appState.dataPath, c_appState.tempPath});
}

// Whether the extraction wrote every texture and every temporary NIF copy; the number of
// files is enough here, the engine's own benchmarks check each file.
bool WroteEverything()
{
    return FilesBelow(c_appState.dataPath) == kTexturesWritten && FilesBelow(c_appState.tempPath) == kArchiveNifs;
}

// Closes the error list, should the extraction show one, as the user would.
class c_errorListCloser {
public:
    c_errorListCloser()
    {
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [this] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                shown = true;
                if (auto* ok = modal->findChild<QPushButton*>(QStringLiteral("ok"))) {
                    ok->click();
                } else {
                    modal->close();
                }
            }
        });
        poll.start();
    }
    bool Shown() const { return shown; }

private:
    QTimer poll;
    bool shown = false;
};

void WindowReadNifFiles(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        PrepareReadNifFiles();
        const std::size_t questions = session->program.questions.size();
        state.ResumeTiming();
        session->program.PressKey(Qt::Key_F6);
        QApplication::processEvents();
        state.PauseTiming();
        if (List().RowCount() != kAllNifs || session->program.questions.size() != questions + 1) {
            state.SkipWithError("F6 did not ask once and list every NIF");
            break;
        }
        state.ResumeTiming();
    }
}

void CoreReadNifFiles(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        FreeListings();
        state.ResumeTiming();
        c_archiveDirectories directories;
        c_silentProgress progress;
        const c_nifListReport report = CollectNifEntries(session->data.game, directories, progress);
        c_nifList list;
        InsertNifEntries(list, report.entries, [](int) {});
        state.PauseTiming();
        if (list.RowCount() != kAllNifs) {
            state.SkipWithError("the core did not list every NIF");
            break;
        }
        state.ResumeTiming();
    }
}

void WindowExtract(benchmark::State& state)
{
    FillTheList();
    for (auto _ : state) {
        state.PauseTiming();
        EmptyWorkingFolders();
        const c_errorListCloser closer;
        state.ResumeTiming();
        session->program.PressKey(Qt::Key_F7);
        QApplication::processEvents();
        state.PauseTiming();
        if (closer.Shown() || session->program.StatusText() != "Complete" || !WroteEverything()) {
            state.SkipWithError(("F7 did not complete cleanly: " + session->program.StatusText()).c_str());
            break;
        }
        state.ResumeTiming();
    }
}

void CoreExtract(benchmark::State& state)
{
    FillTheList();
    const c_extractRequest request = RequestFromSettings();
    c_silentProgress progress;
    for (auto _ : state) {
        state.PauseTiming();
        EmptyWorkingFolders();
        state.ResumeTiming();
        const c_extractReport report = RunExtraction(request, progress);
        state.PauseTiming();
        if (!report.errorLines.empty() || report.writeFailures != 0 || !WroteEverything()) {
            state.SkipWithError("the core did not extract every texture");
            break;
        }
        state.ResumeTiming();
    }
}

BENCHMARK(WindowReadNifFiles)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(CoreReadNifFiles)->Unit(benchmark::kMillisecond)->UseRealTime();
// One extraction a repetition: emptying the folders between runs takes longer than the run.
BENCHMARK(WindowExtract)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(CoreExtract)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

int main(int argc, char** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    auto started = std::make_unique<c_session>();
    session = started.get();
    c_ratioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("WindowReadNifFiles", "CoreReadNifFiles");
    reporter.PrintRatio("WindowExtract", "CoreExtract");
    session = nullptr;
    started.reset();
    benchmark::Shutdown();
    return 0;
}
