// Times the making and the layout of release notes heavy with marks, as the
// update window shows them: one paragraph of 8000, 16000 and 32000
// characters in which every letter carries eight marks, one more than the
// document keeps, in Arabic and in Latin letters. The time should grow
// about in proportion to the length; the BigO and RMS lines give the fit.
//   build/bench/notes_bench
// runs on Qt's offscreen platform unless QT_QPA_PLATFORM names another.

#include "framework/core/TextControls.h"
#include "updateframework/ReleaseNotesDocument.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

// About the width of the notes box in the update window.
constexpr qreal NotesWidth = 400;

// Makes, at every iteration, a new document of the notes and lays it out
// whole. The notes are one paragraph of the letter, each time followed by the
// marks, as often as the benchmark's length allows.
void LayOut(benchmark::State &state, const QString &letter, const QString &marks)
{
    const QString unit = letter + marks;
    const qsizetype letters = state.range(0) / unit.size();
    const qsizetype length = letters * unit.size();
    const QString notes = QLatin1String("<p>") + unit.repeated(letters) + QLatin1String("</p>");
    bool formatted = true;
    for (auto _ : state) {
        ReleaseNotesDocument document;
        document.setNotes(notes);
        document.setTextWidth(NotesWidth);
        QSizeF size = document.documentLayout()->documentSize();
        benchmark::DoNotOptimize(size);
        formatted = formatted && document.isFormatted();
    }
    if (!formatted)
        state.SkipWithError("the notes are shown as plain text");
    state.SetComplexityN(length);
    state.counters["characters"] = benchmark::Counter(double(length) * double(state.iterations()),
                                                      benchmark::Counter::kIsRate);
}

// Eight marks (tanwin fathatan) on every letter beh.
void BM_ArabicNotes(benchmark::State &state)
{
    LayOut(state, QStringLiteral(u"\u0628"), QString(fw::MaxClusterLength, QChar(0x064B)));
}

// Eight different accents, grave to dot above, on every letter a.
void BM_LatinNotes(benchmark::State &state)
{
    QString marks;
    for (char16_t mark = 0x0300; mark < 0x0300 + fw::MaxClusterLength; ++mark)
        marks += QChar(mark);
    LayOut(state, QStringLiteral("a"), marks);
}

void lengths(benchmark::internal::Benchmark *b)
{
    b->Arg(8000)->Arg(16000)->Arg(32000)->Unit(benchmark::kMillisecond);
    b->Iterations(3)->Complexity(benchmark::oN);
}

BENCHMARK(BM_ArabicNotes)->Apply(lengths);
BENCHMARK(BM_LatinNotes)->Apply(lengths);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Qt finds the fonts of both scripts at their first layout, before any
    // timing.
    ReleaseNotesDocument fonts;
    fonts.setNotes(QStringLiteral(u"<p>a\u0628</p>"));
    fonts.setTextWidth(NotesWidth);
    fonts.documentLayout()->documentSize();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
