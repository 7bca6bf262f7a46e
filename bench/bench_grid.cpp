// The command grid at 20,000 rows of a generated master command list, timed in the same run
// against plain floors: loading the list into the grid against reading and splitting the
// same file's lines in plain C++; a Like filter against a plain case-insensitive substring
// loop over the same cells. The three-key sort and a find-next that walks the whole column
// and wraps have no floor; the sort's goal is under 100 ms.
#include "bench/benchmain.h"

#include "commands/CommandGrid.h"
#include "grid/GridView.h"
#include "grid/core/FilterEngine.h"
#include "grid/core/Spread.h"
#include "grid/core/modUtilSpread.h"

#include "testsupport/qvtest.h"

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kRows = 20000;
const char* const kCategories[]
    = {"Draw", "Draw:Lines", "Edit", "Edit:Copy", "MACRO", "View", "Symbols", "Tools:Measure", "none", "Info"};

struct Scene {
    qvtest::ProgramFolder pf;
    qvtest::Prompts prompts;
    Spread spr;
    CommandGrid grid{spr};
    FilterEngine tool;
    std::string native;

    Scene()
    {
        pf.writeFile(QStringLiteral("C:\\Quorvane\\Quorvane.ini"),
            "[CMDBLDR]\r\nCmdDir=Cmd\r\nMasterCommandFile=commands.qvn\r\n");
        pf.makeFolder(QStringLiteral("C:\\Quorvane\\Cmd"));
        QByteArray list;
        for (int i = 0; i < kRows; ++i) {
            list += "Tooltip number " + QByteArray::number(i) + " for drawing`|CMD" + QByteArray::number(i % 997)
                + " ARG" + QByteArray::number(i) + ";`" + kCategories[i % 10] + "`" + (i % 7 == 0 ? "user" : "")
                + "\r\n";
        }
        pf.writeFile(QStringLiteral("C:\\Quorvane\\Cmd\\commands.qvn"), list);
        native = pf.nativeOf(QStringLiteral("C:\\Quorvane\\Cmd\\commands.qvn")).toStdString();
        grid.SetCommandGridOptions();
        grid.LoadCommandList();
        tool.InitData(nullptr, &spr, 1);
    }
};

Scene& scene()
{
    static Scene* s = [] {
        auto* made = new Scene;
        qvbench::atExit([made] { delete made; });
        return made;
    }();
    return *s;
}

// The least a load does: read the file and split it into lines and fields.
bool plainLoad(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();
    std::vector<std::array<std::string, 4>> rows;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::size_t stop = end > start && text[end - 1] == '\r' ? end - 1 : end;
        std::array<std::string, 4> fields;
        std::size_t f = 0, from = start;
        for (; f < 3; ++f) {
            const std::size_t tick = text.find('`', from);
            if (tick == std::string::npos || tick >= stop)
                break;
            fields[f] = text.substr(from, tick - from);
            from = tick + 1;
        }
        fields[3] = text.substr(from, stop - from);
        rows.push_back(std::move(fields));
        start = end + 1;
    }
    return int(rows.size()) == kRows;
}

void BM_LoadCommandList(benchmark::State& state)
{
    Scene& s = scene();
    qvbench::paired(state,
        [&s] {
            s.grid.LoadCommandList();
            return s.spr.MaxRows() == kRows;
        },
        {{"plain_read_split", [&s] { return plainLoad(s.native); }}});
}
BENCHMARK(BM_LoadCommandList)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1);

// A Like filter that every row passes, so each run tests every cell and the grid stays whole.
void BM_LikeFilter(benchmark::State& state)
{
    Scene& s = scene();
    s.grid.LoadCommandList();
    const QString text = QStringLiteral("arg");
    qvbench::paired(state,
        [&s, &text] {
            s.tool.nFilterSpreadLike(text, CommandGrid::colCommand, 1);
            return s.spr.MaxRows() == kRows;
        },
        {{"plain_substring_loop", [&s, &text] {
              int hits = 0;
              const GridModel& m = s.spr.model();
              for (int r = 1; r <= m.maxRows(); ++r)
                  hits += m.cell(CommandGrid::colCommand, r).contains(text, Qt::CaseInsensitive) ? 1 : 0;
              return hits == kRows;
          }}});
}
BENCHMARK(BM_LikeFilter)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(1);

// A Like filter that removes nine rows in ten, the grid loaded again between runs.
void BM_LikeFilterRemoving(benchmark::State& state)
{
    Scene& s = scene();
    for (auto _ : state) {
        state.PauseTiming();
        s.grid.LoadCommandList();
        state.ResumeTiming();
        // Commands whose number ends in 9 stay: about one in ten.
        s.tool.nFilterSpreadLike(QStringLiteral("9 ;draw:lines"), CommandGrid::colCommand, 1);
    }
    s.grid.LoadCommandList();
}
BENCHMARK(BM_LikeFilterRemoving)->Unit(benchmark::kMicrosecond)->MinTime(1);

// The three-key sort, alternating direction so that no run starts from its own order.
void BM_ThreeKeySort(benchmark::State& state)
{
    Scene& s = scene();
    s.grid.LoadCommandList();
    bool ascending = false;
    for (auto _ : state) {
        s.spr.SortRows({CommandGrid::colCategory, CommandGrid::colTooltip, CommandGrid::colCommand}, ascending);
        ascending = !ascending;
    }
}
BENCHMARK(BM_ThreeKeySort)->Unit(benchmark::kMillisecond)->MinTime(1);

// Find-next from the first row for a text only the last row holds: the whole column, then
// the wrap to the top.
void BM_FindNext(benchmark::State& state)
{
    Scene& s = scene();
    s.grid.LoadCommandList();
    const QString last = QStringLiteral("ARG") + QString::number(kRows - 1) + QLatin1Char(';');
    for (auto _ : state) {
        modUtilSpread::SelectSprRow(s.spr, 1, -1, false);
        modUtilSpread::FindNextInSpreadLike(s.spr, last, CommandGrid::colCommand);
        modUtilSpread::FindNextInSpreadLike(s.spr, last, CommandGrid::colCommand);
    }
    if (s.spr.ActiveRow() != kRows)
        state.SkipWithError("the find did not end on the last row");
}
BENCHMARK(BM_FindNext)->Unit(benchmark::kMicrosecond)->MinTime(1);

}  // namespace
