// Times the making and the layout of release notes heavy with marks, as the
// update window shows them, at 8000, 16000 and 32000 characters:
// - one paragraph in which every letter carries eight marks, one more than
//   the document keeps, in Arabic and in Latin letters;
// - plain notes of dotted circles with a virama after U+FDD0, in a font twice
//   the usual size, so that the paragraph is broken into lines;
// - preformatted notes of Latin letters of eight marks, each after a
//   carriage return.
// The time should grow about in proportion to the length; the BigO and RMS
// lines give the fit.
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
// whole. The notes are the unit as often as the benchmark's length allows,
// between the start and the end; they must show formatted, or plain.
void LayOut(benchmark::State &state, const QString &unit, bool formatted = true,
            const QString &start = QStringLiteral("<p>"),
            const QString &end = QStringLiteral("</p>"))
{
    const qsizetype units = state.range(0) / unit.size();
    const qsizetype length = units * unit.size();
    const QString notes = start + unit.repeated(units) + end;
    bool shownAsAsked = true;
    for (auto _ : state) {
        ReleaseNotesDocument document;
        document.setNotes(notes);
        document.setTextWidth(NotesWidth);
        QSizeF size = document.documentLayout()->documentSize();
        benchmark::DoNotOptimize(size);
        shownAsAsked = shownAsAsked && document.isFormatted() == formatted;
    }
    if (!shownAsAsked)
        state.SkipWithError(formatted ? "the notes are shown as plain text"
                                      : "the notes are shown formatted");
    state.SetComplexityN(length);
    state.counters["characters"] = benchmark::Counter(double(length) * double(state.iterations()),
                                                      benchmark::Counter::kIsRate);
}

// Eight different accents, grave to dot above.
QString LatinMarks()
{
    QString marks;
    for (char16_t mark = 0x0300; mark < 0x0300 + fw::MaxClusterLength; ++mark)
        marks += QChar(mark);
    return marks;
}

// Eight marks (tanwin fathatan) on every letter beh.
void BM_ArabicNotes(benchmark::State &state)
{
    LayOut(state, QStringLiteral(u"\u0628") + QString(fw::MaxClusterLength, QChar(0x064B)));
}

// Eight different accents on every letter a.
void BM_LatinNotes(benchmark::State &state)
{
    LayOut(state, QStringLiteral("a") + LatinMarks());
}

// Dotted circles with a virama, which join one another in a paragraph of
// their own, after U+FDD0, in plain notes broken into the lines of a font
// twice the usual size.
void BM_PlainNotesInLargeLines(benchmark::State &state)
{
    const QFont usual = QApplication::font();
    QFont large = usual;
    large.setPixelSize(32);
    QApplication::setFont(large);
    LayOut(state, QStringLiteral(u"\u25CC\u094D"), false, QStringLiteral(u"Bigger rabbits\uFDD0"),
           QString());
    QApplication::setFont(usual);
}

// Latin letters of eight marks, each after a carriage return, in
// preformatted text, where Qt drops the carriage returns.
void BM_PreformattedNotes(benchmark::State &state)
{
    LayOut(state, QStringLiteral("\ra") + LatinMarks(), true, QStringLiteral("<pre>"),
           QStringLiteral("</pre>"));
}

void lengths(benchmark::internal::Benchmark *b)
{
    b->Arg(8000)->Arg(16000)->Arg(32000)->Unit(benchmark::kMillisecond);
    b->Iterations(3)->Complexity(benchmark::oN);
}

BENCHMARK(BM_ArabicNotes)->Apply(lengths);
BENCHMARK(BM_LatinNotes)->Apply(lengths);
BENCHMARK(BM_PlainNotesInLargeLines)->Apply(lengths);
BENCHMARK(BM_PreformattedNotes)->Apply(lengths);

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
