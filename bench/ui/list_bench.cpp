// The NIF list of the real window with 20,000 rows, each next to its floor measured in
// the same run: the same work on the core list alone, with no view attached. The filter's
// keystrokes have no floor; their goal is under 50 ms each.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/status.h"
#include "browse/nif_list_building.h"
#include "ui/main_frm.h"
#include "ui/main_view.h"

namespace {

constexpr int kRows = 20000;

std::vector<std::string> Entries()
{
    std::vector<std::string> entries;
    for (int i = 0; i < kRows; ++i) {
        entries.push_back("/games/Oblivion/Data/Oblivion - Meshes:bsa\\meshes\\clutter\\folder" + std::to_string(i % 97) +
                          "\\mesh" + std::to_string(i * 7919 % kRows) + ".nif");
    }
    return entries;
}

void DefaultPlacement()
{
    c_appState.WindowLeft = 0;
    c_appState.WindowTop = 0;
    c_appState.WindowWidth = 800;
    c_appState.WindowHeight = 640;
    c_appState.Splitter = 300;
}

// Read Nif-File's inserting pass: status number, peek and fitting as the command does them.
void InsertLikeTheCommand(const std::vector<std::string>& entries)
{
    for (std::size_t i = 0; i < entries.size(); ++i) {
        c_appState.nifCount = static_cast<std::int32_t>(i);
        InsertNifEntry(entries[i]);
    }
    RestoreArrowCursor();
}

// Every entry inserted straight into the window's list, without the command's status work.
void FillList(CmainFrm& frame, const std::vector<std::string>& entries)
{
    for (const std::string& entry : entries) {
        frame.formPane->List().InsertTop(NifNameOf(entry), entry);
    }
}

void BM_InsertIntoTheWindow(benchmark::State& state)
{
    DefaultPlacement();
    CmainFrm frame;
    frame.show();
    const std::vector<std::string> entries = Entries();
    for (auto _ : state) {
        frame.formPane->List().DeleteAll();
        InsertLikeTheCommand(entries);
        QApplication::processEvents();
    }
}

void BM_InsertIntoTheCoreListFloor(benchmark::State& state)
{
    const std::vector<std::string> entries = Entries();
    for (auto _ : state) {
        c_nifList list;
        for (const std::string& entry : entries) {
            list.InsertTop(NifNameOf(entry), entry);
        }
        benchmark::DoNotOptimize(list.RowCount());
    }
}

void BM_SortInTheWindow(benchmark::State& state)
{
    DefaultPlacement();
    CmainFrm frame;
    frame.show();
    FillList(frame, Entries());
    frame.formPane->SelectAllRows();
    for (auto _ : state) {
        frame.formPane->SortByColumn(1);
        QApplication::processEvents();
    }
}

void BM_SortTheCoreListFloor(benchmark::State& state)
{
    c_nifList list;
    for (const std::string& entry : Entries()) {
        list.InsertTop(NifNameOf(entry), entry);
    }
    list.SelectAll(true);
    bool ascending = true;
    for (auto _ : state) {
        ascending = !ascending;
        list.Sort(1, ascending);
    }
}

// One keystroke in the filter box on 20,000 rows, the list repainted: typing a name letter by
// letter, then taking the letters back. The filter's texts are folded on the first keystroke
// after the list changed; that one is measured on its own below.
void BM_FilterKeystrokeInTheWindow(benchmark::State& state)
{
    DefaultPlacement();
    CmainFrm frame;
    frame.show();
    FillList(frame, Entries());
    QLineEdit& filter = frame.formPane->FilterBox();
    const QString typed = QStringLiteral("Folder4\\mesh1");
    filter.setText(typed.left(1));
    QApplication::processEvents();
    int length = 1;
    int direction = 1;
    for (auto _ : state) {
        if (length + direction < 0 || length + direction > typed.size()) {
            direction = -direction;
        }
        length += direction;
        filter.setText(typed.left(length));
        QApplication::processEvents();
    }
}

void BM_FilterFirstKeystrokeAfterSortInTheWindow(benchmark::State& state)
{
    DefaultPlacement();
    CmainFrm frame;
    frame.show();
    FillList(frame, Entries());
    QLineEdit& filter = frame.formPane->FilterBox();
    int column = 0;
    for (auto _ : state) {
        state.PauseTiming();
        filter.clear();
        column = 1 - column;
        frame.formPane->SortByColumn(column);
        QApplication::processEvents();
        state.ResumeTiming();
        filter.setText(QStringLiteral("m"));
        QApplication::processEvents();
    }
}

BENCHMARK(BM_InsertIntoTheWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InsertIntoTheCoreListFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortInTheWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortTheCoreListFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilterKeystrokeInTheWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilterFirstKeystrokeAfterSortInTheWindow)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
